#pragma once

#include "core/input.h"
#include "core/panel.h"
#include "drive/error_lists.h"

namespace t4200 {

// Where each group of the fault page keeps its entries and its selection.
ErrorList ErrorListOf(ErrorGroup group);
ListBox& ListOf(Panel& panel, ErrorGroup group);
const ListBox& ListOf(const Panel& panel, ErrorGroup group);

// Whether the group's button is held (alarms, operator errors) rather than clicked.
inline bool IsHeld(ErrorGroup group) {
    return group == ErrorGroup::Alarm || group == ErrorGroup::OperatorError;
}

}  // namespace t4200
