/*
 * Builds the HTML reference pages from the drive's parameter and monitor tables, the error lists
 * and the register rows. Each page builder returns a ReferencePage whose Body is only a fragment
 * of HTML; HtmlDocument wraps such a fragment into a whole page. The group pages and their index
 * walk ParameterTable in the same order, skip the same placeholder records and take their file
 * names from GroupFile, which keeps the index's links in step with the pages. Both expect the
 * parameters of a group to stand next to each other in the table. DriveState is only read, and
 * nothing is kept from one call to the next.
 */
#include "docgen/reference_html.h"

#include <array>
#include <cmath>

#include "drive/error_lists.h"
#include "fieldbus/register_csv.h"
#include "operator/number_text.h"
#include "parameters/parameter_number.h"
#include "text/html_escaped.h"

namespace t4200::docgen {
namespace {

// What the parameters of each group letter are about, for headings.
struct LetterTopic {
    char Letter;
    std::string_view Name;
};
// LetterName searches this table from the front, so the entries need no particular order, but each
// letter should occur once: the first match wins.
constexpr std::array kLetterTopics{
    LetterTopic{'A', "Initialization and access"},
    LetterTopic{'B', "Application"},
    LetterTopic{'C', "Tuning"},
    LetterTopic{'D', "References"},
    LetterTopic{'E', "Motor data"},
    LetterTopic{'F', "Option cards"},
    LetterTopic{'H', "Terminal functions"},
    LetterTopic{'L', "Protection"},
    LetterTopic{'N', "Special adjustments"},
    LetterTopic{'O', "Operator"},
};

std::string LetterName(char letter) {
    for (const LetterTopic& topic : kLetterTopics) {
        if (topic.Letter == letter) {
            return std::string(topic.Name);
        }
    }
    // A letter without a topic still gets a usable heading: 'Q' would give "Group Q".
    return "Group " + std::string(1, letter);
}

// The braces matter: they make a string of the two characters, 'B' and '1' giving "B1". With
// parentheses the letter would be taken as a repeat count.
std::string GroupName(char letter, char digit) {
    return std::string{letter, digit};
}

// The one place where a group's file name is made, for example "Group_B1.htm". The pages are
// stored under it and the index links to it, and both also compare it to notice that a new group
// begins.
std::string GroupFile(char letter, char digit) {
    return "Group_" + GroupName(letter, digit) + ".htm";
}

// Table records with '-' as their group letter belong to no group and appear neither on a page nor
// in the index.
bool IsPlaceholder(const TableRecord& record) {
    return record.GroupLetter == '-';
}

// The decimals come from the entry's step, just as in RangeText, so the default and the limits in
// one row have the same precision.
std::string ValueText(const ParameterEntry& entry, float value) {
    if (entry.HexDisplay != 0) {
        return HexText(value, 4) + " (hex)";
    }
    return FixedText(value, DecimalsOfStep(entry.RangeStep));
}

// Works on the record type that parameters and monitors share; the caller decides about hex, and
// MonitorPage passes false. The result already contains an HTML entity, so it must not go through
// HtmlEscaped again.
std::string RangeText(const TableRecord& record, bool hex) {
    if (hex) {
        return HexText(record.MinValue, 4) + " &ndash; " + HexText(record.MaxValue, 4);
    }
    const int decimals = DecimalsOfStep(record.RangeStep);
    return FixedText(record.MinValue, decimals) + " &ndash; " +
           FixedText(record.MaxValue, decimals);
}

// "V/f / speed feedback / open-loop vector / PM" levels; a dash where the parameter is absent.
std::string LevelsText(const ColumnLevels& levels) {
    std::string text;
    for (const std::uint8_t level : levels) {
        // Levels 2, 0, 2, 2 become "2 / &ndash; / 2 / 2". Testing for empty text is enough to
        // leave out the first separator, because every level adds at least one character.
        // std::to_string prints the small integer as a number, where appending it directly would
        // add a character with that code.
        text += (text.empty() ? "" : " / ") +
                (level == 0 ? std::string("&ndash;") : std::to_string(level));
    }
    return text;
}

std::string SelectionsText(const ParameterEntry& entry) {
    // Without selections nothing is returned, so that the name cell gets no empty list.
    if (entry.SelItems.size() == 0) {
        return {};
    }
    std::string list = "<ul class=\"selections\">";
    for (const SelectionItem& item : entry.SelItems) {
        list += "<li>" + HtmlEscaped(item.Text) + "</li>";
    }
    return list + "</ul>";
}

std::string ParameterRow(const ParameterEntry& entry) {
    // The name is escaped before the note is added; the other way round the note's tags would show
    // up as text.
    std::string name = HtmlEscaped(entry.Name);
    if (entry.Hidden != 0) {
        name += " <i>(not listed on the keypad)</i>";
    }
    const std::string number = FormatParameterNumber(entry.Number());
    // The seven cells must stay in the order of the headings in kParameterHead. The number is also
    // the name of an anchor, so a link can jump straight to the parameter's row.
    return "<tr><td class=\"number\"><a name=\"" + number + "\"></a>" + number + "</td><td>" +
           name + SelectionsText(entry) + "</td><td>" + RangeText(entry, entry.HexDisplay != 0) +
           "</td><td>" + HtmlEscaped(entry.Units) + "</td><td>" +
           ValueText(entry, entry.DefaultValue) + "</td><td>" + LevelsText(entry.Levels) +
           "</td><td>" + (entry.RunEdit != 0 ? "yes" : "no") + "</td></tr>\n";
}

// Opens a table that ParameterGroupPages closes after the last row. The string is constructed
// during program start, so no static initializer in another source file may call
// ParameterGroupPages.
const std::string kParameterHead =
    "<table class=\"reference\"><tr><th>No.</th><th>Name and selections</th><th>Range</th>"
    "<th>Unit</th><th>Default</th><th>Access level<br>V/f / PG / OLV / PM</th><th>During "
    "run</th></tr>\n";

// Gives a complete section, heading and closed table included. An empty list leaves a table with
// only its heading row.
std::string ErrorTable(std::string_view heading, ErrorList list) {
    std::string html = "<h2>" + std::string(heading) +
                       "</h2>\n<table class=\"reference\"><tr><th>Display</th><th>Code</th>"
                       "<th>Meaning</th></tr>\n";
    for (const ErrorRecord& record : ErrorEntries(list)) {
        html += "<tr><td class=\"number\">" + HtmlEscaped(record.Display) + "</td><td>" +
                std::to_string(record.Code) + "</td><td>" + HtmlEscaped(record.Description) +
                "</td></tr>\n";
    }
    return html + "</table>\n";
}

}  // namespace

// The title is plain text and is escaped here, while the body must be finished HTML, because it is
// inserted unchanged.
std::string HtmlDocument(std::string_view title, std::string_view body,
                         std::string_view stylesheet) {
    std::string head =
        "<html>\n<head>\n<meta http-equiv=\"Content-Type\" "
        "content=\"text/html; charset=utf-8\">\n<title>" +
        HtmlEscaped(title) + "</title>\n";
    // Without a stylesheet the link element is left out altogether, rather than written with an
    // empty address.
    if (!stylesheet.empty()) {
        head += "<link rel=\"stylesheet\" type=\"text/css\" href=\"" + std::string(stylesheet) +
                "\">\n";
    }
    return head + "</head>\n<body>\n" + std::string(body) + "</body>\n</html>\n";
}

std::vector<ReferencePage> ParameterGroupPages(const DriveState& state) {
    std::vector<ReferencePage> pages;
    for (const ParameterEntry& entry : state.ParameterTable) {
        // Skipping before the file names are compared means that a placeholder in the middle of a
        // group does not split its page.
        if (IsPlaceholder(entry)) {
            continue;
        }
        const std::string file = GroupFile(entry.GroupLetter, entry.GroupDigit);
        // Only the last page is compared, so a page ends as soon as the group changes: B1-01,
        // B1-02, B2-01 give two pages. A group that came back later in the table would start a
        // second page with the same file name.
        if (pages.empty() || pages.back().File != file) {
            const std::string group = GroupName(entry.GroupLetter, entry.GroupDigit);
            pages.push_back({file, "Parameters " + group,
                             "<h1>Parameters " + group + "</h1>\n<p class=\"letter\">" +
                                 LetterName(entry.GroupLetter) +
                                 "</p>\n<p><a href=\"Parameters.htm\">All parameter groups</a> "
                                 "| <a href=\"EditingValues.htm\">How to change a value</a></p>\n" +
                                 kParameterHead});
        }
        pages.back().Body += ParameterRow(entry);
    }
    // The tables are closed in a pass of their own, since a group's end only shows when the next
    // one begins or the table runs out. Rows can therefore be appended to the last page without
    // any special case.
    for (ReferencePage& page : pages) {
        page.Body += "</table>\n";
    }
    return pages;
}

ReferencePage ParameterIndexPage(const DriveState& state) {
    std::string body =
        "<h1>Parameters</h1>\n<p>Every parameter of the simulated drive, group by group. The "
        "access level gives, for each control method of A1-02 (V/f, V/f with speed feedback, "
        "open-loop vector, PM motor), the drive table's level of the parameter; a dash means "
        "the parameter does not exist in that method. The simulator shows every parameter of "
        "the control method, whatever A1-01 holds.</p>\n";
    // Zero stands for "no letter yet", which also means that no list is open; the checks for
    // closing a list here and after the loop depend on it.
    char letter = 0;
    std::string last_file;
    for (const ParameterEntry& entry : state.ParameterTable) {
        if (IsPlaceholder(entry)) {
            continue;
        }
        // A new letter closes the list of the one before and opens its own. The last file name
        // needs no reset here, because it contains the letter and so differs anyway.
        if (entry.GroupLetter != letter) {
            body += std::string(letter != 0 ? "</ul>\n" : "") + "<h2>" +
                    std::string(1, entry.GroupLetter) + ": " + LetterName(entry.GroupLetter) +
                    "</h2>\n<ul>\n";
            letter = entry.GroupLetter;
        }
        const std::string file = GroupFile(entry.GroupLetter, entry.GroupDigit);
        if (file != last_file) {
            // Each group gets one line, with the name of its first parameter in the table as a
            // sample of what it holds.
            body += "<li><a href=\"" + file + "\">" +
                    GroupName(entry.GroupLetter, entry.GroupDigit) +
                    "</a>: " + HtmlEscaped(entry.Name) + " &hellip;</li>\n";
            last_file = file;
        }
    }
    // The last letter has no successor to close its list. If the table held only placeholders, no
    // list was opened and none may be closed.
    if (letter != 0) {
        body += "</ul>\n";
    }
    body += "<p>See also the <a href=\"Monitors.htm\">monitors</a>.</p>\n";
    return {"Parameters.htm", "Parameters", body};
}

ReferencePage MonitorPage(const DriveState& state) {
    std::string body =
        "<h1>Monitors</h1>\n<p>The U-monitors show the drive's state. They are read-only: "
        "choose them in the monitor mode of the keypad.</p>\n<table class=\"reference\"><tr>"
        "<th>No.</th><th>Name</th><th>Unit</th><th>Range</th><th>Access level<br>V/f / PG / OLV / "
        "PM</th></tr>\n";
    for (const MonitorEntry& entry : state.MonitorTable) {
        // The cells follow the order of the headings above. The monitors are listed as they stand
        // in the table, without the placeholder check made for parameters.
        body += "<tr><td class=\"number\">" + FormatParameterNumber(entry.Number()) + "</td><td>" +
                HtmlEscaped(entry.Name) + "</td><td>" + HtmlEscaped(entry.Units) + "</td><td>" +
                RangeText(entry, false) + "</td><td>" + LevelsText(entry.Levels) + "</td></tr>\n";
    }
    body +=
        "</table>\n<p><a href=\"Parameters.htm\">Parameters</a>, <a href=\"RegisterMap.htm\">"
        "Register map</a> (the monitors' registers)</p>\n";
    return {"Monitors.htm", "Monitors", body};
}

// Needs no DriveState, as the rows come from the error lists alone.
ReferencePage ErrorListPage() {
    std::string body =
        "<h1>Fault and alarm lists</h1>\n<p>These are the codes the simulated drive shows. "
        "<a href=\"FaultsAndAlarms.htm\">Faults and alarms</a> tells how to raise them on the "
        "\"Fault and Alarms\" page and how to recover.</p>\n";
    body += ErrorTable("Faults", ErrorList::Fault);
    body += ErrorTable("Alarms", ErrorList::Alarm);
    body += ErrorTable("Operator errors", ErrorList::OperatorError);
    body += ErrorTable("Auto-tuning errors", ErrorList::AutoTuning);
    return {"ErrorLists.htm", "Fault and alarm lists", body};
}

// The file name in the introduction comes from kRegisterMapFile, so the text follows when that
// constant changes. The rows come from RegisterRows in the order it returns them.
ReferencePage RegisterMapPage(const DriveState& state) {
    std::string body =
        "<h1>Register map</h1>\n<p>The registers a network peer reads and writes, the same rows as "
        "the file <code>" +
        std::string(kRegisterMapFile) +
        "</code> beside this help file. An address is the 0-based address of a request. A value "
        "is held in its register multiplied by its scale, two's complement when it may be "
        "negative; a value one register cannot hold takes two, high word first. Registers 16 "
        "... 255 are the drive's own block.</p>\n<table class=\"reference\"><tr><th>Address</th>"
        "<th>No.</th><th>Name</th><th>Access</th><th>Unit</th><th>Scale</th></tr>\n";
    for (const RegisterRow& row : RegisterRows(state)) {
        body += "<tr><td class=\"number\">" + std::to_string(row.Address) + "</td><td>" +
                HtmlEscaped(row.Number) + "</td><td>" + HtmlEscaped(row.Name) + "</td><td>" +
                row.Access + "</td><td>" + HtmlEscaped(row.Unit) + "</td><td>" +
                std::to_string(row.Scale) + "</td></tr>\n";
    }
    body +=
        "</table>\n<p><a href=\"Parameters.htm\">Parameters</a>, <a href=\"Monitors.htm\">"
        "Monitors</a></p>\n";
    return {"RegisterMap.htm", "Register map", body};
}

}  // namespace t4200::docgen
