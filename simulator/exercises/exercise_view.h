#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/simulator.h"
#include "exercises/exercise.h"

namespace t4200 {

// What grading may see of a simulator, read-only, in the words of the goals.
class ExerciseView {
public:
    // What ActiveError is drawn from.
    struct ErrorFacts {
        bool Active = false;
        int Kind = 0;
        std::int16_t Code = 0;

        bool operator==(const ErrorFacts&) const = default;
    };
    // What every answer but Parameter is drawn from: while the facts stay the same, so do the
    // answers. Taking them costs a few loads, so a grader can look every tick and work out its
    // goals again only when they changed.
    struct DriveFacts {
        bool PowerOn = false;
        float OutputFrequency = 0.0F;
        bool LocalMode = false;
        bool RunFromOperator = false;
        bool ReferenceFromOperator = false;
        ErrorFacts Error;
        std::array<bool, kOutputCount> Outputs{};
        // Showing() as plain fields: an optional built field by field on every look stalled
        // the loads that compare it.
        bool ShowsItem = false;
        ParameterNumber Showing;

        bool operator==(const DriveFacts&) const = default;
    };

    explicit ExerciseView(const Simulator& simulator) : simulator_(simulator) {}

    DriveFacts Facts() const;
    ErrorFacts Error() const {
        const DriveState& drive = simulator_.Drive();
        return {drive.FaultActive, drive.ErrorKind, drive.ErrorCode};
    }
    // What Parameter is drawn from.
    SettingsStamp Settings() const { return StampOf(simulator_.Drive()); }

    std::int64_t NowMs() const { return simulator_.Timers().NowMs(); }
    bool PowerOn() const { return simulator_.Controls().MainPower; }
    float OutputFrequency() const { return simulator_.Drive().OutputFrequency; }
    t4200::Motion Motion() const;
    CommandSource RunSource() const;
    CommandSource ReferenceSource() const;
    bool OutputClosed(std::size_t index) const;  // MA, P1, P2
    // The display name of the active error ("oC"), empty when none is active.
    std::string_view ActiveError() const;
    // The active value of a parameter, available or not.
    std::optional<float> Parameter(ParameterNumber number) const;
    // The parameter whose number or value the keypad shows, or the monitor whose value it shows.
    std::optional<ParameterNumber> Showing() const;

private:
    // The browse list whose current item the keypad shows, none when it shows no parameter
    // or monitor.
    const BrowseLists* ShownList() const;

    const Simulator& simulator_;
};

}  // namespace t4200
