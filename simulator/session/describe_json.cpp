/*
 * Writes a parameter or a monitor as one JSON object. Both functions start from CommonMembers,
 * which hands back a writer that is still open, add the members of their kind and close it with
 * Done. A monitor writes fixed zeros for run_edit, app_preset, hidden and selections, so a reader
 * finds those names in both kinds; "hex" belongs to parameters and "format" to monitors.
 */
#include "session/describe_json.h"

#include "parameters/parameter_number.h"
#include "text/json_text.h"

namespace t4200 {

namespace {

// The result is either a string or an array: "all", "none", or the positions of the set bits, so
// bits 0 and 2 out of more give 0 and 2.
std::string Variants(const VariantSet& variants) {
    if (variants.all()) {
        return JsonString("all");
    }
    if (variants.none()) {
        return JsonString("none");
    }
    JsonWriter members = JsonWriter::Array();
    for (std::size_t i = 0; i < variants.size(); ++i) {
        if (variants.test(i)) {
            members.Json(std::to_string(i));
        }
    }
    return members.Done();
}

std::string Values(const ColumnValues& values) {
    JsonWriter list = JsonWriter::Array();
    for (const float value : values) {
        list.Json(NumberText(value));
    }
    return list.Done();
}

std::string Levels(const ColumnLevels& levels) {
    JsonWriter list = JsonWriter::Array();
    for (const std::uint8_t level : levels) {
        // A uint8_t is a character type; to_string widens it to int, so level 2 is written as the
        // digit 2 and not as a control character.
        list.Json(std::to_string(level));
    }
    return list.Done();
}

// The members both kinds share, up to and including "edit_type".
JsonWriter CommonMembers(std::string_view kind, const TableRecord& record, float default_value) {
    JsonWriter json = JsonWriter::Object();
    json.Text("kind", kind)
        .Text("number", FormatParameterNumber(record.Number()))
        .Integer("list_no", record.ListNo)
        .Integer("address", record.Address)
        .Text("name", record.Name)
        .Text("units", record.Units)
        .Json("values", Values(record.Values))
        .Number("default", default_value)
        .Number("min", record.MinValue)
        .Number("max", record.MaxValue)
        .Number("step", record.RangeStep)
        .Json("levels", Levels(record.Levels))
        .Integer("edit_type", record.EditType);
    return json;
}

}  // namespace

std::string DescribeParameter(const ParameterEntry& entry) {
    return CommonMembers("parameter", entry, entry.DefaultValue)
        .Integer("run_edit", entry.RunEdit)
        .Integer("hex", entry.HexDisplay)
        .Integer("app_preset", entry.AppPreset)
        .Integer("hidden", entry.Hidden)
        .Json("variants", Variants(entry.Variants))
        .Integer("selections", entry.SelCount())
        .Done();
}

std::string DescribeMonitor(const MonitorEntry& entry) {
    // No default is read from a monitor entry, so the shared "default" member gets 0.
    return CommonMembers("monitor", entry, 0.0F)
        .Integer("run_edit", 0)
        .Integer("format", entry.DisplayFormat)
        .Integer("app_preset", 0)
        .Integer("hidden", 0)
        .Json("variants", Variants(entry.Variants))
        .Integer("selections", 0)
        .Done();
}

}  // namespace t4200
