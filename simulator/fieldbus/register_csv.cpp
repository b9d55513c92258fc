/*
 * Lists the drive's registers as rows of text and joins those rows into a CSV file. RegisterRows
 * takes the fields from BuildRegisterMap, looks up the table record behind each one for its name
 * and unit, and writes one row per register. RegisterMapCsv only formats these rows, so the file
 * and any other user of the rows show the same map.
 */
#include "fieldbus/register_csv.h"

#include "fieldbus/register_map.h"
#include "parameters/monitor_table.h"
#include "parameters/parameter_table.h"

namespace t4200 {

namespace {

// A field quoted when it holds a comma or a quote, its quotes doubled.
std::string CsvField(const std::string& text) {
    // For example, the text a "b", c becomes "a ""b"", c", which a reader takes as one field.
    if (text.find_first_of(",\"") == std::string::npos) {
        return text;
    }
    std::string quoted = "\"";
    for (const char c : text) {
        quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    }
    return quoted + "\"";
}

// The status has no record of its own and would be looked up here as a parameter, so the caller
// must ignore the result for it.
const TableRecord* RecordOf(const DriveState& drive, const RegisterField& field) {
    if (field.Kind == RegisterKind::Monitor) {
        const auto fetched = FetchMonitor(drive, field.Number);
        return fetched ? fetched->Entry : nullptr;
    }
    const auto fetched = FetchParameter(drive, field.Number);
    return fetched ? fetched->Entry : nullptr;
}

}  // namespace

std::vector<RegisterRow> RegisterRows(const DriveState& drive) {
    std::vector<RegisterRow> rows;
    // The loop keeps the temporary map alive because Fields is a direct member of it; a getter
    // returning a reference would not do so in C++20.
    for (const RegisterField& field : BuildRegisterMap(drive).Fields) {
        const TableRecord* record = RecordOf(drive, field);
        const bool status = field.Kind == RegisterKind::Status;
        const std::string name =
            status ? "Status (bits: 0 run, 1 reverse, 2 ready, 3 fault, 4 alarm, 5 remote)"
                   : (record != nullptr ? record->Name : std::string());
        // A wide field at 24 gives row 24 for the high word and row 25 for the low word, both with
        // the scale of the whole value.
        for (int word = 0; word < field.Words; ++word) {
            const char* part = field.Words == 1 ? "" : (word == 0 ? " (high word)" : " (low word)");
            rows.push_back({static_cast<std::uint16_t>(field.Address + word),
                            status ? "status" : FormatParameterNumber(field.Number), name + part,
                            field.Writable() ? "read/write" : "read",
                            record != nullptr && !status ? record->Units : std::string(),
                            field.Scale});
        }
    }
    return rows;
}

std::string RegisterMapCsv(const DriveState& drive) {
    std::string csv = "address,number,name,access,unit,scale\n";
    for (const RegisterRow& row : RegisterRows(drive)) {
        csv += std::to_string(row.Address) + "," + row.Number + "," + CsvField(row.Name) + "," +
               row.Access + "," + CsvField(row.Unit) + "," + std::to_string(row.Scale) + "\n";
    }
    return csv;
}

}  // namespace t4200
