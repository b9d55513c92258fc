#pragma once

#include "core/input.h"
#include "drive/error_lists.h"

namespace t4200 {

// The error list each group of the fault page picks from.
ErrorList ErrorListOf(ErrorGroup group);

// Whether the group's button is held (alarms, operator errors) rather than clicked.
inline bool IsHeld(ErrorGroup group) {
    return group == ErrorGroup::Alarm || group == ErrorGroup::OperatorError;
}

}  // namespace t4200
