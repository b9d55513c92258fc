// t4200-helpgen SOURCE OUTPUT: lays out the help project in OUTPUT for the help compiler: the
// hand-written pages of SOURCE, the reference pages made from the simulator's own tables (so
// the help never disagrees with the simulator), the contents file and the project file.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "core/simulator.h"
#include "docgen/reference_html.h"
#include "fieldbus/register_csv.h"
#include "text/html_escaped.h"

namespace fs = std::filesystem;
using t4200::docgen::ReferencePage;

namespace {

constexpr std::string_view kStylesheet = "help.css";
// The name serves both the file Generate writes and the project's Contents file entry, so the two
// cannot differ.
constexpr std::string_view kContentsFile = "Contents.hhc";

// Ends the run: main catches it as a std::exception, prints its text and returns 1.
struct HelpError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Binary mode hands over the bytes as they are, with no line-end conversion on Windows.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw HelpError("cannot read " + path.string());
    }
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteText(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // Flushing brings out write errors that buffering would hide until the stream closes. A file
    // that could not be opened is caught here too, as its stream is already in a failed state.
    if (!out.flush()) {
        throw HelpError("cannot write " + path.string());
    }
}

// Takes the first title element, in upper or lower case, without attributes or inner tags:
// <TITLE>Welcome</TITLE> gives Welcome. A page without one stops the run, since the contents need
// a name for it.
std::string PageTitle(const std::string& html, const std::string& file) {
    static const std::regex title(R"(<title>([^<]*)</title>)", std::regex::icase);
    std::smatch match;
    if (!std::regex_search(html, match, title)) {
        throw HelpError(file + " has no title");
    }
    return match[1];
}

// The title is escaped because it goes inside an attribute. The li is left open, so a ul written
// straight after it nests below this entry.
std::string ContentsEntry(const std::string& title, const std::string& file) {
    return "<li><object type=\"text/sitemap\"><param name=\"Name\" value=\"" +
           t4200::HtmlEscaped(title) + "\"><param name=\"Local\" value=\"" + file +
           "\"></object>\n";
}

// The contents follow SOURCE/contents.txt, one page a line; the group pages sit below the
// parameter index.
std::string Contents(const fs::path& order_file, const std::map<std::string, std::string>& titles,
                     const std::vector<ReferencePage>& group_pages) {
    std::string hhc = "<html>\n<body>\n<ul>\n";
    std::ifstream order(order_file);
    if (!order) {
        throw HelpError("cannot read " + order_file.string());
    }
    // A line is compared with the page names exactly as it stands, with no blanks trimmed; empty
    // lines and those starting with # are passed over.
    for (std::string file; std::getline(order, file);) {
        if (file.empty() || file.front() == '#') {
            continue;
        }
        // The titles cover copied and generated pages alike, so the order file may name either.
        const auto title = titles.find(file);
        if (title == titles.end()) {
            throw HelpError("contents name a page that does not exist: " + file);
        }
        hhc += ContentsEntry(title->second, file);
        // The group pages are added here from the tables, so the order file need not list them.
        if (file == "Parameters.htm") {
            hhc += "<ul>\n";
            for (const ReferencePage& page : group_pages) {
                hhc += ContentsEntry(page.Title, page.File);
            }
            hhc += "</ul>\n";
        }
    }
    return hhc + "</ul>\n</body>\n</html>\n";
}

std::string Project(const std::set<std::string>& files) {
    std::string hhp =
        "[OPTIONS]\nCompiled file=T4200SIM.chm\nContents file=" + std::string(kContentsFile) +
        "\nDefault topic=Welcome.htm\nTitle=T4200 Programming Simulator Help\n"
        "Language=0x409 English (United States)\n\n[FILES]\n";
    // The set gives the names sorted and without duplicates, so the order in which the directory
    // was read does not show in the project.
    for (const std::string& file : files) {
        hhp += file + "\n";
    }
    return hhp;
}

// The steps depend on their order: the contents need the title of each page they name, and the
// project needs the full list of files, so both come after the copied and the generated pages.
void Generate(const fs::path& source, const fs::path& output) {
    t4200::Simulator simulator;
    // No virtual time passes after Start, so the pages show the drive's values as it starts.
    if (const auto error = simulator.Start("t4200-helpgen")) {
        throw HelpError(*error);
    }
    const t4200::DriveState& drive = simulator.Drive();

    fs::create_directories(output);
    std::set<std::string> files;
    std::map<std::string, std::string> titles;
    for (const fs::directory_entry& entry : fs::directory_iterator(source)) {
        const std::string name = entry.path().filename().string();
        const std::string extension = entry.path().extension().string();
        // The comparison is case-sensitive, and files of other kinds, contents.txt among them, are
        // not copied.
        if (extension != ".htm" && extension != ".css" && extension != ".png") {
            continue;
        }
        fs::copy_file(entry.path(), output / name, fs::copy_options::overwrite_existing);
        files.insert(name);
        if (extension == ".htm") {
            titles[name] = PageTitle(ReadText(entry.path()), name);
        }
    }

    std::vector<ReferencePage> pages = t4200::docgen::ParameterGroupPages(drive);
    // Copied before the index, monitor, error and register pages join the list, because only the
    // group pages are nested in the contents.
    const std::vector<ReferencePage> group_pages = pages;
    pages.push_back(t4200::docgen::ParameterIndexPage(drive));
    pages.push_back(t4200::docgen::MonitorPage(drive));
    pages.push_back(t4200::docgen::ErrorListPage());
    pages.push_back(t4200::docgen::RegisterMapPage(drive));
    for (const ReferencePage& page : pages) {
        // Written after the copying, so a generated page replaces a copied one of the same name,
        // in the file and in its title.
        WriteText(output / page.File,
                  t4200::docgen::HtmlDocument(page.Title, page.Body, kStylesheet));
        files.insert(page.File);
        titles[page.File] = page.Title;
    }

    WriteText(output / kContentsFile, Contents(source / "contents.txt", titles, group_pages));
    // Has to precede the call to Project, which lists what the set holds at that moment.
    files.insert(std::string(kContentsFile));
    WriteText(output / "T4200SIM.hhp", Project(files));
    // For an HMI tool to import; installed beside the help file, not compiled into it.
    WriteText(output / t4200::docgen::kRegisterMapFile, t4200::RegisterMapCsv(drive));
}

}  // namespace

int main(int argc, char** argv) {
    // A wrong call returns 2 and a failed run 1, so a build script can tell them apart.
    if (argc != 3) {
        std::cerr << "usage: t4200-helpgen SOURCE OUTPUT\n";
        return 2;
    }
    try {
        Generate(argv[1], argv[2]);
    } catch (const std::exception& error) {
        std::cerr << "t4200-helpgen: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
