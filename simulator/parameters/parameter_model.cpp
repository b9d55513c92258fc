/*
 * Runs the start-up build and the keypad initialization codes over the same catalogues. Both load
 * the default tables first, then define parameters, then monitors; a build creates records, while
 * a reinitialization refills them by position.
 */
#include "parameters/parameter_model.h"

#include <algorithm>
#include <array>

#include "parameters/monitor_catalogue.h"
#include "parameters/parameter_catalogue.h"
#include "parameters/selection_lists.h"
#include "parameters/table_definition_error.h"

namespace t4200 {

ModelCatalogues BuiltInCatalogues() {
    return {BuiltInParameterCatalogue, BuiltInMonitorCatalogue};
}

std::optional<std::string> StartParameterModel(DriveState& state, std::string_view program_path,
                                               const ModelCatalogues& catalogues) {
    try {
        InitializeDriveState(state, program_path);
        state.LastBuiltListNo = 0;
        state.LastMonitorListNo = 0;
        // Must precede the catalogue call, which takes its defaults from the state as it is at
        // that moment.
        LoadDefaultTables(state);
        ParameterCatalogue(state, BuildMode::Build, catalogues.Parameters(state));
        ClearSelectionCounts(state);
        BuildAllSelectionLists(state);
        MonitorCatalogue(state, BuildMode::Build, catalogues.Monitors());
    } catch (const TableDefinitionError& error) {
        return error.what();
    }
    return std::nullopt;
}

bool IsInitializationCode(int code) {
    static constexpr std::array kCodes = {1110, 2220, 3330, 4440, 5550};
    return std::find(kCodes.begin(), kCodes.end(), code) != kCodes.end();
}

bool InitializeParameters(DriveState& state, int code, const ModelCatalogues& catalogues) {
    if (!IsInitializationCode(code)) {
        return false;
    }
    // The accepted codes fit in 16 bits, the largest being 5550. Checking first matters: 66646
    // would otherwise narrow to 1110.
    state.InitializationMode = static_cast<std::int16_t>(code);
    // The other accepted codes only record the mode.
    if (code == initialization::kTwoWire || code == initialization::kThreeWire) {
        LoadDefaultTables(state);
        ParameterCatalogue(state, BuildMode::Reinitialize, catalogues.Parameters(state));
        MonitorCatalogue(state, BuildMode::Reinitialize, catalogues.Monitors());
        BuildAllSelectionLists(state);
    }
    return true;
}

}  // namespace t4200
