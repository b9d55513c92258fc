#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "parameters/table_record.h"

namespace t4200 {

// A table of records in definition order that answers "first record with this number" like a
// scan from list number 1 upwards would, through an index kept in step with the numbers.
// Records never move: the table reserves its full capacity up front.
template <class Entry>
class NumberedTable {
public:
    explicit NumberedTable(std::size_t capacity) : capacity_(capacity) { entries_.reserve(capacity); }

    std::size_t Capacity() const { return capacity_; }
    std::size_t Count() const { return entries_.size(); }
    Entry& operator[](std::size_t index) { return entries_[index]; }
    const Entry& operator[](std::size_t index) const { return entries_[index]; }
    auto begin() { return entries_.begin(); }
    auto end() { return entries_.end(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

    Entry& Append() {
        assert(entries_.size() < capacity_);
        return entries_.emplace_back();
    }

    // Every change of a record's number goes through here so that the index stays exact.
    void AssignNumber(std::size_t index, ParameterNumber number) {
        Entry& entry = entries_[index];
        const ParameterNumber old = entry.Number();
        const bool was_indexed = index < indexed_count_;
        entry.GroupLetter = number.Letter;
        entry.GroupDigit = number.Digit;
        entry.ParamNo = number.Number;
        if (!was_indexed && index == indexed_count_) {
            first_index_.try_emplace(KeyOf(number), static_cast<std::uint16_t>(index));
            ++indexed_count_;
        } else if (!was_indexed || !(old == number)) {
            Reindex();
        }
    }

    Entry* Find(ParameterNumber number) {
        const auto index = IndexOf(number);
        return index ? &entries_[*index] : nullptr;
    }
    const Entry* Find(ParameterNumber number) const {
        const auto index = IndexOf(number);
        return index ? &entries_[*index] : nullptr;
    }

private:
    static std::uint32_t KeyOf(ParameterNumber number) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(number.Letter)) << 24 |
               static_cast<std::uint32_t>(static_cast<unsigned char>(number.Digit)) << 16 |
               number.Number;
    }

    std::optional<std::size_t> IndexOf(ParameterNumber number) const {
        const auto found = first_index_.find(KeyOf(number));
        if (found == first_index_.end()) {
            return std::nullopt;
        }
        return found->second;
    }

    void Reindex() {
        first_index_.clear();
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            first_index_.try_emplace(KeyOf(entries_[i].Number()), static_cast<std::uint16_t>(i));
        }
        indexed_count_ = entries_.size();
    }

    std::size_t capacity_;
    std::vector<Entry> entries_;
    std::unordered_map<std::uint32_t, std::uint16_t> first_index_;
    std::size_t indexed_count_ = 0;  // entries [0, indexed_count_) are in the index
};

}  // namespace t4200
