/*
 * Lays out the drive's values as network registers and converts values to and from register words.
 * BuildRegisterMap picks the entries of the active variant, gives each a scale, sign and width
 * from its table record, and sorts the fields by address. FieldAt and MapCollisions both rely on
 * that order. EncodeRegisters and DecodeRegisters work from the field alone, so both sides agree
 * on scale and sign.
 */
#include "fieldbus/register_map.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "parameters/parameter_table.h"

namespace t4200 {

namespace {

std::int32_t ScaleOf(const TableRecord& record) {
    // A step below 0.5 rounds to 0, so the scale is held to at least 1; DecodeRegisters divides by
    // it.
    return std::max(1, static_cast<std::int32_t>(std::lround(record.RangeStep)));
}

// One register holds 0 ... 65535, or -32768 ... 32767 for a value that may be negative.
bool FitsOneRegister(const TableRecord& record, std::int32_t scale) {
    // The limits are compared as scaled: 0 to 6000 at scale 10 ends at 60000 and fits, while -100
    // to 400 at scale 100 ends at 40000, above 32767, and needs two registers.
    const double low = static_cast<double>(record.MinValue) * scale;
    const double high = static_cast<double>(record.MaxValue) * scale;
    if (low < 0.0) {
        return low >= std::numeric_limits<std::int16_t>::min() &&
               high <= std::numeric_limits<std::int16_t>::max();
    }
    return high <= std::numeric_limits<std::uint16_t>::max();
}

RegisterField FieldOf(const TableRecord& record, RegisterKind kind, std::uint16_t address) {
    RegisterField field;
    field.Address = address;
    field.Kind = kind;
    field.Number = record.Number();
    field.Scale = ScaleOf(record);
    // The same sign test as in FitsOneRegister, so the width was chosen for the range the field is
    // encoded with.
    field.Signed = record.MinValue < 0.0F;
    // A monitor has one register; its value is held to what the register shows.
    field.Words = kind == RegisterKind::Parameter && !FitsOneRegister(record, field.Scale) ? 2 : 1;
    return field;
}

// A numbered entry of the active variant; the tables' blank rows have no number.
bool IsInActiveVariant(const DriveState& drive, const TableRecord& record) {
    const auto variant = static_cast<std::size_t>(drive.ActiveVariant);
    // The variant is checked for a negative value and against the size before test, as a negative
    // one becomes a huge index in the cast.
    return record.GroupLetter != '-' && drive.ActiveVariant >= 0 &&
           variant < record.Variants.size() && record.Variants.test(variant);
}

bool IsMappedParameter(const DriveState& drive, const ParameterEntry& entry) {
    return IsInActiveVariant(drive, entry) && entry.Hidden == 0 && entry.Address != 0 &&
           entry.Address != kNoAddress;
}

std::string Described(const RegisterField& field) {
    if (field.Kind == RegisterKind::Status) {
        return "status";
    }
    return FormatParameterNumber(field.Number);
}

}  // namespace

const RegisterField* RegisterMap::FieldAt(std::uint16_t address) const {
    // The first field beginning above the address; the one before it may hold the address.
    const auto after = std::upper_bound(
        Fields.begin(), Fields.end(), address,
        [](std::uint16_t wanted, const RegisterField& field) { return wanted < field.Address; });
    if (after == Fields.begin()) {
        return nullptr;
    }
    // With a wide field at 24, address 25 finds it as the last field beginning at or below 25, and
    // Last() confirms the hit. An address in a gap fails that check. The pointer is into Fields,
    // so it is valid only while the map lives unchanged.
    const RegisterField& field = *std::prev(after);
    return address <= field.Last() ? &field : nullptr;
}

RegisterMap BuildRegisterMap(const DriveState& drive) {
    RegisterMap map;
    RegisterField status;
    status.Address = kStatusRegister;
    status.Kind = RegisterKind::Status;
    map.Fields.push_back(status);
    std::uint16_t monitor_address = kFirstMonitorRegister;
    for (const MonitorEntry& monitor : drive.MonitorTable) {
        // Monitors are numbered as they are taken, so skipped entries leave no gap and a change of
        // variant can move the later ones.
        if (IsInActiveVariant(drive, monitor) && monitor.Address != 0) {  // U1-00: no signal
            map.Fields.push_back(FieldOf(monitor, RegisterKind::Monitor, monitor_address++));
        }
    }
    std::uint16_t wide_address = kFirstWideRegister;
    for (const ParameterEntry& entry : drive.ParameterTable) {
        if (IsMappedParameter(drive, entry)) {
            RegisterField field = FieldOf(entry, RegisterKind::Parameter, entry.Address);
            // Four wide parameters fill 24 to 31. A fifth would begin at 32, on the first monitor,
            // which MapCollisions then reports.
            if (field.Words == 2) {
                field.Address = wide_address;
                wide_address += 2;
            }
            map.Fields.push_back(field);
        }
    }
    // FieldAt searches by halves and needs this order. Fields with equal addresses keep the order
    // they were added in, so collision messages come out the same each time.
    std::stable_sort(
        map.Fields.begin(), map.Fields.end(),
        [](const RegisterField& a, const RegisterField& b) { return a.Address < b.Address; });
    return map;
}

std::vector<std::string> MapCollisions(const RegisterMap& map) {
    std::vector<std::string> collisions;
    for (std::size_t i = 0; i < map.Fields.size(); ++i) {
        const RegisterField& field = map.Fields[i];
        // Comparing neighbours is enough to detect a clash: if a field reaches into a later one,
        // it also reaches into the one right after it, which begins no higher.
        if (i > 0 && field.Address <= map.Fields[i - 1].Last()) {
            collisions.push_back(Described(field) + " at " + std::to_string(field.Address) +
                                 " shares a register with " + Described(map.Fields[i - 1]));
        }
        // Wide parameters are left out because BuildRegisterMap puts them in this block on
        // purpose.
        if (field.Kind == RegisterKind::Parameter && field.Words == 1 &&
            field.Address <= kOwnBlockLast && field.Last() >= kOwnBlockFirst) {
            collisions.push_back(Described(field) + " at " + std::to_string(field.Address) +
                                 " lies in our own block");
        }
    }
    return collisions;
}

std::vector<std::uint16_t> EncodeRegisters(const RegisterField& field, float value) {
    // Worked out in double, which holds the 32-bit limits exactly where a float would round them.
    const double scaled = std::round(static_cast<double>(value) * field.Scale);
    double low = 0.0;
    double high = 0.0;
    if (field.Words == 2) {
        low = field.Signed ? std::numeric_limits<std::int32_t>::min() : 0.0;
        high = field.Signed ? std::numeric_limits<std::int32_t>::max()
                            : std::numeric_limits<std::uint32_t>::max();
    } else {
        low = field.Signed ? std::numeric_limits<std::int16_t>::min() : 0.0;
        high = field.Signed ? std::numeric_limits<std::int16_t>::max()
                            : std::numeric_limits<std::uint16_t>::max();
    }
    // NaN, which no table value should hold, reads as 0.
    const double held = std::isnan(scaled) ? 0.0 : std::clamp(scaled, low, high);
    // Goes through a 64-bit integer, since converting a negative double straight to an unsigned
    // type is undefined. At scale 100, -1.5 becomes -150 and its low word 65386; a wide 100000 at
    // scale 1 becomes the words 1 and 34464.
    const auto bits = static_cast<std::uint32_t>(static_cast<std::int64_t>(held));
    if (field.Words == 2) {
        return {static_cast<std::uint16_t>(bits >> 16U), static_cast<std::uint16_t>(bits)};
    }
    return {static_cast<std::uint16_t>(bits)};
}

// The span is not checked, so a field of two words needs two entries.
float DecodeRegisters(const RegisterField& field, std::span<const std::uint16_t> words) {
    double raw = 0.0;
    if (field.Words == 2) {
        const std::uint32_t bits = (std::uint32_t{words[0]} << 16U) | words[1];
        raw = field.Signed ? static_cast<double>(static_cast<std::int32_t>(bits))
                           : static_cast<double>(bits);
    } else {
        // The cast to a signed type brings the sign back: 65386 reads as -150 and, at scale 100,
        // gives -1.5.
        raw = field.Signed ? static_cast<double>(static_cast<std::int16_t>(words[0]))
                           : static_cast<double>(words[0]);
    }
    return static_cast<float>(raw / field.Scale);
}

}  // namespace t4200
