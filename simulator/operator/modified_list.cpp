/*
 * Collects the changed parameters as labels in a fixed array and turns the selected label back
 * into a parameter number. The list is a snapshot: a value changed later has no effect on it until
 * it is built again.
 */
#include "operator/modified_list.h"

#include <cctype>

#include "operator/number_text.h"
#include "parameters/drive_state.h"
#include "parameters/parameter_model.h"

namespace t4200 {

namespace {

bool IsAddressGroup(const ParameterEntry& entry) {
    return std::toupper(static_cast<unsigned char>(entry.GroupLetter)) == 'A' &&
           entry.GroupDigit == '2';
}

}  // namespace

void BuildModifiedList(OperatorState& op, const DriveState& drive) {
    op.ModifiedList.fill({});
    op.ModifiedIndex = 1;
    std::size_t count = 0;
    for (const ParameterEntry& entry : drive.ParameterTable) {
        // A full array ends the walk, so further changed parameters are left out.
        if (count == op.ModifiedList.size()) {
            break;
        }
        if (IsParameterAvailable(drive, entry) && entry.EditType <= edit_type::kSelection &&
            !IsAddressGroup(entry) && IsModified(drive, entry)) {
            op.ModifiedList[count++] =
                std::string{entry.GroupLetter, entry.GroupDigit, '-'} + TwoDigits(entry.ParamNo);
        }
    }
    op.ModifiedCount = static_cast<std::int32_t>(count);
}

const std::string* CurrentModifiedEntry(const OperatorState& op) {
    // The index counts from 1. With an empty list, index 1 exceeds count 0 and gives null; index 3
    // reads array slot 2.
    if (op.ModifiedIndex < 1 || op.ModifiedIndex > op.ModifiedCount) {
        return nullptr;
    }
    return &op.ModifiedList[static_cast<std::size_t>(op.ModifiedIndex - 1)];
}

std::optional<ParameterNumber> CurrentModifiedParameter(const OperatorState& op) {
    const std::string* entry = CurrentModifiedEntry(op);
    return entry != nullptr ? ParseParameterNumber(*entry) : std::nullopt;
}

}  // namespace t4200
