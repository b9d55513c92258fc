#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "parameters/table_record.h"

namespace t4200 {

// One function a multi-function terminal can take, e.g. "40 Forward Run Command (NO)".
struct SelectionItem {
    std::string Text;
    std::array<std::uint8_t, kColumnCount> Modes{};  // offered in column c when Modes[c] != 0
    int Code = -1;  // the hexadecimal number the text starts with; -1 when it has none
};

// The selection items of one parameter in the order they were added, with an index from code to
// the first item of that code: the control loop looks the current code up on every tick.
class SelectionList {
public:
    void Add(SelectionItem item);
    void Clear();

    // The first item with the code, or none.
    const SelectionItem* Find(int code) const;

    std::size_t size() const { return items_.size(); }
    const SelectionItem& operator[](std::size_t index) const { return items_[index]; }
    const SelectionItem& front() const { return items_.front(); }
    const SelectionItem& back() const { return items_.back(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    std::vector<SelectionItem> items_;
    std::vector<std::int16_t> first_of_code_;  // code -> item index; -1 = none
};

}  // namespace t4200
