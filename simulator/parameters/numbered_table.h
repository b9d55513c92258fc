#pragma once

#include <array>
#include <atomic>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "parameters/table_record.h"

namespace t4200 {

// A fixed list of numbers resolved to their places in a table, so that reading them is an array
// access. Valid while the table keeps the numbering it was resolved for.
struct ResolvedPositions {
    std::uint64_t Numbering = 0;           // the table's numbering; 0: never resolved
    std::vector<std::uint16_t> Positions;  // entry index + 1, 0 where the table has no such number
};

// A table of records in definition order that answers "first record with this number" like a
// scan from list number 1 upwards would, through an index kept in step with the numbers.
// Records never move: the table reserves its full capacity up front.
template <class Entry>
class NumberedTable {
public:
    explicit NumberedTable(std::size_t capacity) : capacity_(capacity) {
        entries_.reserve(capacity);
    }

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
            IndexFirst(number, index);
            ++indexed_count_;
        } else if (!was_indexed || !(old == number)) {
            Reindex();
        } else {
            return;
        }
        numbering_ = NewNumbering();
        revision_ = numbering_;
    }

    // Names the table's current assignment of numbers to records; it changes with every change
    // of that assignment and is never the same for two different assignments in the process.
    std::uint64_t Numbering() const { return numbering_; }

    // Names what the table holds: it changes with the numbering and with every NoteChange, which
    // the writers of values and definitions call. Process-unique like Numbering, so a revision
    // seen on one table never names another's contents.
    std::uint64_t Revision() const { return revision_; }
    void NoteChange() { revision_ = NewNumbering(); }

    // Resolves the numbers for the table's current numbering.
    void Resolve(std::span<const ParameterNumber> numbers, ResolvedPositions& resolved) const {
        resolved.Positions.resize(numbers.size());
        for (std::size_t i = 0; i < numbers.size(); ++i) {
            const auto index = IndexOf(numbers[i]);
            resolved.Positions[i] = index ? static_cast<std::uint16_t>(*index + 1U) : 0U;
        }
        resolved.Numbering = numbering_;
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
    // Numbers of the usual form (letter A-Z, digit 0-9, number 0-99) are found through a table
    // per group; anything else through a map.
    static constexpr std::size_t kLetters = 26;
    static constexpr std::size_t kDigits = 10;
    static constexpr std::size_t kNumbers = 100;
    using GroupNumbers = std::array<std::uint16_t, kNumbers>;  // entry index + 1; 0 = none

    static std::optional<std::size_t> GroupOf(ParameterNumber number) {
        const auto letter =
            static_cast<std::size_t>(static_cast<unsigned char>(number.Letter) - 'A');
        const auto digit = static_cast<std::size_t>(static_cast<unsigned char>(number.Digit) - '0');
        if (letter >= kLetters || digit >= kDigits || number.Number >= kNumbers) {
            return std::nullopt;
        }
        return letter * kDigits + digit;
    }

    static std::array<std::int16_t, kLetters * kDigits> MakeEmptySlots() {
        std::array<std::int16_t, kLetters * kDigits> slots{};
        slots.fill(-1);
        return slots;
    }

    static std::uint64_t NewNumbering() {
        static std::atomic<std::uint64_t> last{0};
        return ++last;
    }

    static std::uint32_t KeyOf(ParameterNumber number) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(number.Letter)) << 24 |
               static_cast<std::uint32_t>(static_cast<unsigned char>(number.Digit)) << 16 |
               number.Number;
    }

    std::optional<std::size_t> IndexOf(ParameterNumber number) const {
        if (const auto group = GroupOf(number)) {
            const std::int16_t slot = group_slots_[*group];
            if (slot < 0) {
                return std::nullopt;
            }
            const std::uint16_t entry =
                group_numbers_[static_cast<std::size_t>(slot)][number.Number];
            return entry == 0 ? std::nullopt : std::optional<std::size_t>(entry - 1U);
        }
        const auto found = other_numbers_.find(KeyOf(number));
        if (found == other_numbers_.end()) {
            return std::nullopt;
        }
        return found->second;
    }

    // Records the entry unless an earlier one has the same number.
    void IndexFirst(ParameterNumber number, std::size_t index) {
        const auto group = GroupOf(number);
        if (!group) {
            other_numbers_.try_emplace(KeyOf(number), static_cast<std::uint16_t>(index));
            return;
        }
        std::int16_t& slot = group_slots_[*group];
        if (slot < 0) {
            slot = static_cast<std::int16_t>(group_numbers_.size());
            group_numbers_.emplace_back();
        }
        std::uint16_t& entry = group_numbers_[static_cast<std::size_t>(slot)][number.Number];
        if (entry == 0) {
            entry = static_cast<std::uint16_t>(index + 1);
        }
    }

    void Reindex() {
        group_slots_.fill(-1);
        group_numbers_.clear();
        other_numbers_.clear();
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            IndexFirst(entries_[i].Number(), i);
        }
        indexed_count_ = entries_.size();
    }

    std::size_t capacity_;
    std::vector<Entry> entries_;
    std::array<std::int16_t, kLetters* kDigits> group_slots_ = MakeEmptySlots();
    std::vector<GroupNumbers> group_numbers_;
    std::unordered_map<std::uint32_t, std::uint16_t> other_numbers_;
    std::size_t indexed_count_ = 0;  // entries [0, indexed_count_) are in the index
    std::uint64_t numbering_ = NewNumbering();
    std::uint64_t revision_ = numbering_;
};

}  // namespace t4200
