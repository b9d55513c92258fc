/*
 * Writes one table entry, a parameter or a monitor, as a JSON object on one line. CommonKeys opens
 * the object and leaves it open; each Describe function appends the keys of its kind and the
 * closing brace. A monitor gets constants for keys such as "run_edit" and "selections", so a
 * reader finds them in both kinds.
 */
#include "cli/describe_json.h"

#include "cli/json_text.h"
#include "parameters/parameter_number.h"

namespace t4200 {

namespace {

// A full or empty set becomes a word; a partial one lists its bit positions, so bits 0 and 2 give
// [0,2].
std::string Variants(const VariantSet& variants) {
    if (variants.all()) {
        return "\"all\"";
    }
    if (variants.none()) {
        return "\"none\"";
    }
    std::string members = "[";
    for (std::size_t i = 0; i < variants.size(); ++i) {
        if (variants.test(i)) {
            if (members.size() > 1) {
                members += ',';
            }
            members += std::to_string(i);
        }
    }
    return members + "]";
}

template <class Array>
std::string List(const Array& items) {
    std::string text = "[";
    for (const auto& item : items) {
        if (text.size() > 1) {
            text += ',';
        }
        // decltype(item) is a const reference, which is_floating_point would reject, hence the
        // decay. Floats go through NumberText because std::to_string would fix them at six
        // decimals, turning 0.5 into 0.500000.
        if constexpr (std::is_floating_point_v<std::decay_t<decltype(item)>>) {
            text += NumberText(item);
        } else {
            text += std::to_string(item);
        }
    }
    return text + "]";
}

// The keys both kinds share, up to and including "step".
std::string CommonKeys(const char* kind, const TableRecord& record, float default_value) {
    // The first piece must be a std::string, since two character pointers cannot be added.
    return std::string("{\"kind\":\"") + kind + "\",\"number\":" +
           JsonString(FormatParameterNumber(record.Number())) +
           ",\"list_no\":" + std::to_string(record.ListNo) +
           ",\"address\":" + std::to_string(record.Address) + ",\"name\":" + JsonString(record.Name) +
           ",\"units\":" + JsonString(record.Units) + ",\"values\":" + List(record.Values) +
           ",\"default\":" + NumberText(default_value) + ",\"min\":" + NumberText(record.MinValue) +
           ",\"max\":" + NumberText(record.MaxValue) + ",\"step\":" + NumberText(record.RangeStep) +
           ",\"levels\":" + List(record.Levels) +
           ",\"edit_type\":" + std::to_string(record.EditType);
}

}  // namespace

std::string DescribeParameter(const ParameterEntry& entry) {
    return CommonKeys("parameter", entry, entry.DefaultValue) +
           ",\"run_edit\":" + std::to_string(entry.RunEdit) +
           ",\"hex\":" + std::to_string(entry.HexDisplay) +
           ",\"app_preset\":" + std::to_string(entry.AppPreset) +
           ",\"hidden\":" + std::to_string(entry.Hidden) + ",\"variants\":" + Variants(entry.Variants) +
           ",\"selections\":" + std::to_string(entry.SelCount()) + "}";
}

std::string DescribeMonitor(const MonitorEntry& entry) {
    // The default passed here is a plain zero and is printed as the monitor's "default".
    return CommonKeys("monitor", entry, 0.0F) + ",\"run_edit\":0" +
           ",\"format\":" + std::to_string(entry.DisplayFormat) +
           ",\"app_preset\":0,\"hidden\":0,\"variants\":" + Variants(entry.Variants) +
           ",\"selections\":0}";
}

}  // namespace t4200
