#include "core/error_groups.h"

namespace t4200 {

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

}  // namespace t4200
