/*
 * Lines up two parameter sets by ListNo and prints where they disagree. CompareSets walks the
 * drive's table instead of the sets, which gives the table's order and leaves out a set value
 * whose ListNo the table lacks. DifferenceTable then keeps the differing rows and pads them into
 * columns.
 */
#include "parameter_sets/set_compare.h"

#include <algorithm>
#include <array>

#include "text/trimmed.h"

namespace t4200 {

std::vector<CompareRow> CompareSets(const DriveState& drive, const ParameterSet& left,
                                    const ParameterSet& right) {
    std::vector<CompareRow> rows;
    for (const ParameterEntry& entry : drive.ParameterTable) {
        const auto left_value = left.find(entry.ListNo);
        const auto right_value = right.find(entry.ListNo);
        const bool in_left = left_value != left.end();
        const bool in_right = right_value != right.end();
        if (!in_left && !in_right) {
            continue;
        }
        CompareRow row{entry.Number(), entry.Name,
                       in_left ? SetValueText(entry, left_value->second) : "-",
                       in_right ? SetValueText(entry, right_value->second) : "-", entry.Units};
        // Compares the stored numbers, not their texts, and a parameter held by one side only
        // counts as a difference. The iterators are read only when both sides have the entry.
        row.Differs = in_left != in_right || (in_left && left_value->second != right_value->second);
        rows.push_back(std::move(row));
    }
    return rows;
}

std::string DifferenceTable(const std::vector<CompareRow>& rows, const std::string& left_title,
                            const std::string& right_title) {
    using Cells = std::array<std::string, 5>;
    std::vector<Cells> table{{"number", "name", left_title, right_title, "unit"}};
    for (const CompareRow& row : rows) {
        if (row.Differs) {
            table.push_back(
                {FormatParameterNumber(row.Number), row.Name, row.Left, row.Right, row.Units});
        }
    }
    // The heading is the first row, so a size of 1 means that no row differed.
    if (table.size() == 1) {
        return "no differences\n";
    }
    std::array<std::size_t, 5> widths{};
    for (const Cells& cells : table) {
        for (std::size_t i = 0; i < cells.size(); ++i) {
            widths[i] = std::max(widths[i], cells[i].size());
        }
    }
    std::string text;
    for (const Cells& cells : table) {
        std::string line;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            line += cells[i];
            if (i + 1 < cells.size()) {
                // Two blanks separate the widest cell from the next column: under the heading
                // "number", "B1-01" gets 6 - 5 + 2 = 3.
                line.append(widths[i] - cells[i].size() + 2, ' ');
            }
        }
        // The last cell is not padded, but an empty unit would leave the padding of the cell
        // before it at the line's end.
        text += std::string(WithoutTrailing(line, " ")) + '\n';
    }
    return text;
}

}  // namespace t4200
