/*
 * Keeps items in insertion order beside an index by code, so Find needs no search; Add and Clear
 * must change both vectors together.
 */
#include "parameters/selection_list.h"

#include <utility>

namespace t4200 {

void SelectionList::Add(SelectionItem item) {
    if (item.Code >= 0) {
        const auto code = static_cast<std::size_t>(item.Code);
        if (code >= first_of_code_.size()) {
            first_of_code_.resize(code + 1, -1);
        }
        // A repeated code keeps pointing at its first item.
        if (first_of_code_[code] < 0) {
            // Taken before push_back, while size() is still the new item's index.
            first_of_code_[code] = static_cast<std::int16_t>(items_.size());
        }
    }
    items_.push_back(std::move(item));
}

void SelectionList::Clear() {
    items_.clear();
    first_of_code_.clear();
}

const SelectionItem* SelectionList::Find(int code) const {
    if (code < 0 || static_cast<std::size_t>(code) >= first_of_code_.size()) {
        return nullptr;
    }
    const std::int16_t index = first_of_code_[static_cast<std::size_t>(code)];
    return index < 0 ? nullptr : &items_[static_cast<std::size_t>(index)];
}

}  // namespace t4200
