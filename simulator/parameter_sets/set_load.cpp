/*
 * Loads a parameter set into a drive and works out which values such a set needs. LoadSetIntoDrive
 * parses and checks the text; only a file without problems goes on to ApplySetFile, which orders
 * the lines and hands each to StoreSetValue. What changed is found by comparing DriveSet before
 * and after. SetAfterLoading runs the same store path on a copy, and ModifiedSet repeats that
 * trial until no further value has to be added.
 */
#include "parameter_sets/set_load.h"

#include <algorithm>

#include "operator/application_presets.h"
#include "operator/parameter_store.h"
#include "parameter_sets/set_check.h"
#include "parameters/parameter_model.h"
#include "text/saturating_cast.h"

namespace t4200 {

namespace {

constexpr ParameterNumber kApplicationSelection{'A', '1', 6};

const SetLine* LineOf(const SetFile& file, ParameterNumber number) {
    const auto found = std::find_if(file.Lines.begin(), file.Lines.end(),
                                    [&](const SetLine& line) { return line.Number == number; });
    return found == file.Lines.end() ? nullptr : &*found;
}

std::vector<SetChange> Changes(const DriveState& drive, const ParameterSet& before,
                               const ParameterSet& after) {
    std::vector<SetChange> changes;
    const auto text = [&](const ParameterSet& set, std::uint16_t list_no) -> std::string {
        const auto value = set.find(list_no);
        return value == set.end() ? "-"
                                  : SetValueText(EntryOfListNo(drive, list_no), value->second);
    };
    for (const ParameterEntry& entry : drive.ParameterTable) {
        const auto old_value = before.find(entry.ListNo);
        const auto new_value = after.find(entry.ListNo);
        const bool in_before = old_value != before.end();
        const bool in_after = new_value != after.end();
        // Presence is compared first, so the values are read only when both sets hold the number;
        // one that neither holds is no change.
        if (in_before != in_after || (in_before && old_value->second != new_value->second)) {
            changes.push_back(
                {entry.Number(), text(before, entry.ListNo), text(after, entry.ListNo)});
        }
    }
    return changes;
}

// A1-03 first, then A1-02, then the rest in table order; a number no parameter has is left out.
std::vector<const SetLine*> StoreOrder(const DriveState& drive, const SetFile& file) {
    // The pointers lead into file.Lines, so the file must outlive the order and its lines must
    // stay put. Initialization comes first because it would overwrite values stored before it; the
    // control method follows because later values belong to the column it selects.
    std::vector<const SetLine*> order;
    for (const ParameterNumber first : {kInitializeParameters, kControlMethodSelection}) {
        if (const SetLine* line = LineOf(file, first)) {
            order.push_back(line);
        }
    }
    std::vector<std::pair<std::uint16_t, const SetLine*>> rest;
    for (const SetLine& line : file.Lines) {
        if (line.Number != kInitializeParameters && line.Number != kControlMethodSelection) {
            if (const ParameterEntry* entry = FindByNumber(drive, line.Number)) {
                rest.emplace_back(entry->ListNo, &line);
            }
        }
    }
    std::sort(rest.begin(), rest.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [list_no, line] : rest) {
        order.push_back(line);
    }
    return order;
}

}  // namespace

bool StoreSetValue(DriveState& drive, ParameterNumber number, float value) {
    if (number == kInitializeParameters) {
        const int code = RoundedTo<int>(value);
        if (!InitializeParameters(drive, code)) {
            return false;
        }
        if (code == initialization::kTwoWire || code == initialization::kThreeWire) {
            if (const auto preset = FetchParameter(drive, kApplicationSelection)) {
                ApplyApplicationPreset(drive, RoundedTo<int>(preset->Value));
            }
        }
        return true;
    }
    if (FindByNumber(drive, number) == nullptr) {
        return false;
    }
    if (number == kControlMethodSelection) {
        const auto column = ControlMethodColumnOf(value);
        if (!column) {
            return false;
        }
        // The column changes before the store, so StoreSetting already works in the new one; an
        // unknown code has returned above with the column untouched.
        drive.ControlMethodColumn = *column;
    }
    StoreSetting(drive, number, value);
    return true;
}

std::vector<std::pair<ParameterNumber, float>> ApplySetFile(DriveState& drive,
                                                            const SetFile& file) {
    std::vector<std::pair<ParameterNumber, float>> stored;
    for (const SetLine* line : StoreOrder(drive, file)) {
        // The line is listed as stored whatever StoreSetValue returns, so the file has to be
        // checked beforehand.
        StoreSetValue(drive, line->Number, line->Value);
        stored.emplace_back(line->Number, line->Value);
    }
    return stored;
}

ParameterSet SetAfterLoading(const DriveState& drive, const SetFile& file) {
    DriveState loaded = drive;
    ApplySetFile(loaded, file);
    return DriveSet(loaded);
}

ParameterSet ModifiedSet(const DriveState& drive, const DriveState& fresh) {
    const ParameterSet drive_set = DriveSet(drive);
    ParameterSet modified;
    SetFile file;
    const auto take = [&](std::uint16_t list_no, float value) {
        modified[list_no] = value;
        // ApplySetFile uses just the number and the value, so the other fields stay zero or empty.
        file.Lines.push_back({0, EntryOfListNo(fresh, list_no).Number(), value, 0, {}});
    };
    for (const ParameterNumber number : {kInitializeParameters, kControlMethodSelection}) {
        if (const ParameterEntry* entry = FindByNumber(fresh, number)) {
            if (const auto value = drive_set.find(entry->ListNo); value != drive_set.end()) {
                take(value->first, value->second);
            }
        }
    }
    // Each round loads the lines gathered so far into a copy of the fresh drive and takes the
    // values that still differ. A new line can alter a value that matched before, so another round
    // follows whenever one was added: if round one takes A1-06 and this shifts an A2 value, round
    // two takes that A2 value and round three finds nothing. Numbers already taken are skipped, so
    // the loop ends at the latest when modified holds all of drive_set.
    for (bool grew = true; grew;) {
        grew = false;
        const ParameterSet loaded = SetAfterLoading(fresh, file);
        for (const auto& [list_no, value] : drive_set) {
            const auto found = loaded.find(list_no);
            if ((found == loaded.end() || found->second != value) && !modified.contains(list_no)) {
                take(list_no, value);
                grew = true;
            }
        }
    }
    return modified;
}

LoadResult LoadSetIntoDrive(DriveState& drive, std::string_view text) {
    const SetFile file = ParseSetFile(text);
    LoadResult result;
    result.Problems = CheckSetFile(drive, file, drive.ForwardRun || drive.ReverseRun);
    result.NotASet = !file.NotASet.empty();
    if (!result.Problems.empty()) {
        return result;
    }
    const ParameterSet before = DriveSet(drive);
    result.Stored = ApplySetFile(drive, file);
    result.Changes = Changes(drive, before, DriveSet(drive));
    return result;
}

}  // namespace t4200
