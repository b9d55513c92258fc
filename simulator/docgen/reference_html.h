#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "parameters/drive_state.h"

namespace t4200::docgen {

// One page of generated reference text: its file name, its title and the HTML of its body.
struct ReferencePage {
    std::string File;
    std::string Title;
    std::string Body;
};

// A whole HTML page around a body; stylesheet may be empty.
std::string HtmlDocument(std::string_view title, std::string_view body,
                         std::string_view stylesheet = {});

// One page per parameter group (letter and digit) in table order, named like "Group_B1.htm",
// each with every parameter of the group: number, name, range, unit, default, access levels per
// control method, change during run and its selection texts.
std::vector<ReferencePage> ParameterGroupPages(const DriveState& state);

// The index of the group pages, "Parameters.htm", grouped by letter.
ReferencePage ParameterIndexPage(const DriveState& state);

// Every U-monitor with number, name, unit and range, "Monitors.htm".
ReferencePage MonitorPage(const DriveState& state);

// The register map a network peer addresses, "RegisterMap.htm": the rows of the CSV file
// written beside the help file.
ReferencePage RegisterMapPage(const DriveState& state);
inline constexpr std::string_view kRegisterMapFile = "T4200REGS.csv";

// The fault, alarm, operator-error and auto-tuning error lists, "ErrorLists.htm".
ReferencePage ErrorListPage();

}  // namespace t4200::docgen
