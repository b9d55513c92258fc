#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "parameters/drive_state.h"
#include "parameters/monitor_table.h"
#include "parameters/parameter_table.h"

namespace t4200 {

// The built-in tables the model is made from. Tests put small faulty ones in their place.
struct ModelCatalogues {
    std::function<std::vector<ParameterDefinition>(const DriveState&)> Parameters;
    std::function<std::vector<MonitorDefinition>()> Monitors;
};

ModelCatalogues BuiltInCatalogues();

// Builds the parameter table, its selection lists and the monitor table from scratch.
// Returns the text of the error box when a built-in definition is inconsistent; the program
// shows it and ends.
[[nodiscard]] std::optional<std::string> StartParameterModel(
    DriveState& state, std::string_view program_path,
    const ModelCatalogues& catalogues = BuiltInCatalogues());

// 1110, 2220, 3330, 4440 and 5550: the codes A1-03 accepts.
bool IsInitializationCode(int code);

// Carries out an accepted A1-03 code: every code becomes the InitializationMode; 2220 and 3330
// also return every parameter in every column and every monitor to its default. Returns false
// and changes nothing for a code A1-03 does not accept. Throws TableDefinitionError when the
// catalogues no longer fit the tables they built.
bool InitializeParameters(DriveState& state, int code,
                          const ModelCatalogues& catalogues = BuiltInCatalogues());

}  // namespace t4200
