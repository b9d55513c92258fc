#include "core/error_groups.h"

namespace t4200 {

namespace {

template <typename PanelModel>
auto& SelectList(PanelModel& panel, ErrorGroup group) {
    switch (group) {
        case ErrorGroup::Fault:
            return panel.Fault_List;
        case ErrorGroup::AutoTuning:
            return panel.Autotune_Fault;
        case ErrorGroup::Alarm:
            return panel.Alarm_List;
        case ErrorGroup::OperatorError:
            break;
    }
    return panel.Opr_Alarm_List;
}

}  // namespace

ErrorList ErrorListOf(ErrorGroup group) {
    switch (group) {
        case ErrorGroup::Fault:
            return ErrorList::Fault;
        case ErrorGroup::AutoTuning:
            return ErrorList::AutoTuning;
        case ErrorGroup::Alarm:
            return ErrorList::Alarm;
        case ErrorGroup::OperatorError:
            break;
    }
    return ErrorList::OperatorError;
}

ListBox& ListOf(Panel& panel, ErrorGroup group) {
    return SelectList(panel, group);
}

const ListBox& ListOf(const Panel& panel, ErrorGroup group) {
    return SelectList(panel, group);
}

}  // namespace t4200
