/*
 * Works out the frequency reference in stages that each rework FrequencyReference in place.
 * SelectBaseReference overwrites it and so has to come first; the later stages replace, scale or
 * limit what they find.
 */
#include "drive/frequency_reference.h"

#include <algorithm>
#include <array>

#include "drive/input_functions.h"
#include "drive/parameter_reads.h"
#include "parameters/drive_state.h"
#include "text/saturating_cast.h"

namespace t4200 {

namespace {

constexpr float kAnalogFullScale = 1000.0F;

// A parameter without a value leaves the reference as it was.
void ReadReference(DriveState& drive, TickParameter number) {
    if (const auto value = GetParameterValue(drive, number)) {
        drive.FrequencyReference = *value;
    }
}

}  // namespace

void SelectBaseReference(DriveState& drive, std::optional<float> b1_01) {
    if (drive.ReferenceFromOperator || drive.LocalMode) {
        ReadReference(drive, Tp("D1-01"));
        return;
    }
    const float max_frequency = GetParameterValue(drive, Tp("E1-04")).value_or(drive.MaxFrequency);
    // A missing B1-01 becomes -1, which matches no source and so gives a zero reference.
    const int source = b1_01 ? TruncatedTo<int>(*b1_01) : -1;
    if (source == 1) {
        const bool a1_is_reference = drive.A1Function == 0.0F || drive.A2Function == 0.0F;
        drive.FrequencyReference =
            a1_is_reference ? drive.AnalogA1 * max_frequency / kAnalogFullScale : 0.0F;
    } else if (source == 4) {
        drive.FrequencyReference = drive.PulseInputPercent * max_frequency / 100.0F;
    } else {
        drive.FrequencyReference = 0.0F;
    }
}

void ApplyMultiStepAndJog(DriveState& drive) {
    static constexpr std::array<TickParameter, 16> kSteps = {
        Tp("D1-01"), Tp("D1-02"), Tp("D1-03"), Tp("D1-04"), Tp("D1-05"), Tp("D1-06"),
        Tp("D1-07"), Tp("D1-08"), Tp("D1-09"), Tp("D1-10"), Tp("D1-11"), Tp("D1-12"),
        Tp("D1-13"), Tp("D1-14"), Tp("D1-15"), Tp("D1-16")};
    // The four inputs form a binary number: steps 1 and 4 together give 5, which picks D1-06. Zero
    // keeps the base reference, so the first table entry is never read here.
    const std::size_t index = (InForce(drive, InputFlag::MultiStep1) ? 1U : 0U) +
                              (InForce(drive, InputFlag::MultiStep2) ? 2U : 0U) +
                              (InForce(drive, InputFlag::MultiStep4) ? 4U : 0U) +
                              (InForce(drive, InputFlag::MultiStep8) ? 8U : 0U);
    if (index > 0) {
        ReadReference(drive, kSteps[index]);
    }
    // The jogs come after the multi-step speed and so override it. With both directional jogs in
    // force, reverse wins because it is applied last.
    if (InForce(drive, InputFlag::Jog)) {
        ReadReference(drive, Tp("D1-17"));
    }
    if (InForce(drive, InputFlag::ForwardJog)) {
        ReadReference(drive, Tp("D1-17"));
        drive.ForwardRun = true;
        drive.ReverseRun = false;
    }
    if (InForce(drive, InputFlag::ReverseJog)) {
        ReadReference(drive, Tp("D1-17"));
        drive.ForwardRun = false;
        drive.ReverseRun = true;
    }
}

// The order matters: a gain of 500 turns 40 Hz into 20 Hz, and zeroing for A1 comes before the A2
// bias, which then stands alone. With a 60 Hz maximum, a bias of 250 adds 15 Hz.
void ApplyAnalogCombinations(DriveState& drive, std::optional<float> b1_01) {
    const float limit = drive.MaxFrequency;
    if (b1_01 && *b1_01 == 1.0F) {
        if (drive.A1Function != 1.0F && drive.A2Function == 1.0F) {
            // A2 is a gain of the reference.
            drive.FrequencyReference = std::clamp(
                drive.FrequencyReference * drive.AnalogA2 / kAnalogFullScale, -limit, limit);
        }
        if (drive.A1Function == 1.0F) {
            drive.FrequencyReference = 0.0F;
        }
        if (drive.A2Function == 0.0F) {
            // A2 adds to the reference.
            drive.FrequencyReference =
                std::clamp(limit * drive.AnalogA2 / kAnalogFullScale + drive.FrequencyReference,
                           -limit, limit);
        }
    }
    // Comes last so that it also discards an A2 bias added above.
    if (drive.A1Function == 0.0F && b1_01 && *b1_01 >= 1.0F && drive.PidMode > 0) {
        drive.FrequencyReference = 0.0F;
    }
}

void LimitToMaxFrequency(DriveState& drive) {
    // std::clamp needs a lower bound no greater than the upper one, which a negative maximum would
    // break.
    const float limit = std::max(drive.MaxFrequency, 0.0F);
    drive.FrequencyReference = std::clamp(drive.FrequencyReference, -limit, limit);
}

}  // namespace t4200
