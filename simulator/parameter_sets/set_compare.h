#pragma once

#include <string>
#include <vector>

#include "parameter_sets/set_values.h"

namespace t4200 {

// One parameter of two sets side by side; a side that lacks it shows "-".
struct CompareRow {
    ParameterNumber Number;
    std::string Name;
    std::string Left;
    std::string Right;
    std::string Units;
    bool Differs = false;
};

// Every parameter of either set, in table order.
std::vector<CompareRow> CompareSets(const DriveState& drive, const ParameterSet& left,
                                    const ParameterSet& right);

// The rows as a text table with a heading, columns padded to line up: those that differ only,
// or "no differences".
std::string DifferenceTable(const std::vector<CompareRow>& rows, const std::string& left_title,
                            const std::string& right_title);

}  // namespace t4200
