/*
 * Turns raw simulator state into the terms goals are written in. Facts gathers the plain values
 * that let a grader notice a change cheaply, while the other methods work out one answer each when
 * a goal asks for it. Facts and Showing share ShownList, so both agree on when the keypad shows an
 * item. Nothing is stored here: each call reads the simulator as it stands.
 */
#include "exercises/exercise_view.h"

#include "drive/error_lists.h"
#include "operator/browse_lists.h"
#include "parameters/parameter_table.h"
#include "text/trimmed.h"

namespace t4200 {

ExerciseView::DriveFacts ExerciseView::Facts() const {
    const DriveState& drive = simulator_.Drive();
    DriveFacts facts{PowerOn(),
                     drive.OutputFrequency,
                     drive.LocalMode,
                     drive.RunFromOperator,
                     drive.ReferenceFromOperator,
                     Error(),
                     {OutputClosed(0), OutputClosed(1), OutputClosed(2)}};
    // With no list shown, ShowsItem and Showing keep their defaults, so two such looks compare
    // equal.
    if (const BrowseLists* shown = ShownList()) {
        facts.ShowsItem = true;
        facts.Showing = CurrentItem(*shown);
    }
    return facts;
}

// The sign of the output frequency gives the direction: 12.5 is forward, -12.5 reverse, and
// exactly zero counts as stopped.
Motion ExerciseView::Motion() const {
    const float frequency = OutputFrequency();
    if (frequency > 0.0F) {
        return Motion::Forward;
    }
    return frequency < 0.0F ? Motion::Reverse : Motion::Stopped;
}

CommandSource ExerciseView::RunSource() const {
    const DriveState& drive = simulator_.Drive();
    // Local mode puts the keypad in charge whatever RunFromOperator says.
    return drive.LocalMode || drive.RunFromOperator ? CommandSource::Keypad
                                                    : CommandSource::Terminals;
}

CommandSource ExerciseView::ReferenceSource() const {
    const DriveState& drive = simulator_.Drive();
    return drive.LocalMode || drive.ReferenceFromOperator ? CommandSource::Keypad
                                                          : CommandSource::Terminals;
}

bool ExerciseView::OutputClosed(std::size_t index) const {
    const PanelIndications& shown = simulator_.Indications();
    switch (index) {
        case 0:
            return shown.MA.Lit;
        case 1:
            return shown.P1.Lit;
        // Any index from 2 up answers for P2, so callers must stay below kOutputCount.
        default:
            return shown.P2.Lit;
    }
}

std::string_view ExerciseView::ActiveError() const {
    const DriveState& drive = simulator_.Drive();
    if (!drive.FaultActive) {
        return {};
    }
    // The kinds as the display tells them apart: faults, auto-tuning errors, operator errors.
    const ErrorList list = drive.ErrorKind == 1   ? ErrorList::AutoTuning
                           : drive.ErrorKind >= 2 ? ErrorList::OperatorError
                                                  : ErrorList::Fault;
    // Looked at every tick: a view into the built-in list, without a copy.
    for (const ErrorRecord& record : ErrorEntries(list)) {
        if (record.Code == drive.ErrorCode) {
            // The leading blanks go, since goals compare this name exactly.
            return WithoutLeading(record.Display, " ");
        }
    }
    // An active error without a list entry still needs a non-empty name, because empty means that
    // no error is active.
    return "--";
}

std::optional<float> ExerciseView::Parameter(ParameterNumber number) const {
    if (const auto fetched = FetchParameter(simulator_.Drive(), number)) {
        return fetched->Value;
    }
    return std::nullopt;
}

std::optional<ParameterNumber> ExerciseView::Showing() const {
    if (const BrowseLists* shown = ShownList()) {
        return CurrentItem(*shown);
    }
    return std::nullopt;
}

const BrowseLists* ExerciseView::ShownList() const {
    // The operator mode alone does not decide: without main power no item counts as shown.
    if (!PowerOn()) {
        return nullptr;
    }
    const OperatorState& op = simulator_.Operator();
    switch (op.Mode) {
        case OperatorMode::kParameterList:
        case OperatorMode::kParameterEdit:
            // This points into the live operator state, so callers read the current item at once
            // and do not keep the pointer.
            return &op.ParameterBrowse;
        case OperatorMode::kMonitorValue:
            return &op.MonitorBrowse;
        default:
            return nullptr;
    }
}

}  // namespace t4200
