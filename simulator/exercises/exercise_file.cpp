/*
 * Turns the TOML text of an exercise into an Exercise, or into one error with its line number.
 * ParseExercise first turns away overly deep keys, then lets the TOML reader build a table, and
 * ReadExercise walks that table section by section. Each section is wrapped in a Members object,
 * which rejects unknown keys and checks types and ranges as values are fetched. The first problem
 * ends the reading: Refuse throws a Refusal from wherever it is found, and ParseExercise turns it
 * into the returned error. The drive model passed in supplies the parameters, monitors and ranges
 * that the file is checked against.
 */
#include "exercises/exercise_file.h"

#include <toml++/toml.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string>

#include "drive/error_lists.h"
#include "exercises/goal_checks.h"
#include "exercises/key_depth.h"
#include "parameters/monitor_table.h"
#include "parameters/parameter_table.h"
#include "text/trimmed.h"

namespace t4200 {

namespace {

// The longest the start state may run and the longest time limit: a day of drive time.
constexpr double kLongestSeconds = 24.0 * 3600.0;

// The deepest key an exercise file has is three parts ("start.knobs.A1"); far deeper ones are
// refused before the TOML reader sees them.
constexpr int kMostKeyParts = 32;

// U1-02. Its maximum value is the upper limit for a goal's frequency and for the tolerance around
// it.
constexpr ParameterNumber kOutputFrequencyMonitor{'U', '1', 2};

// Thrown rather than returned, so the nested readers need no error paths. It is not a
// std::exception: a handler for that type would miss it, and ParseExercise has to catch it by this
// type.
struct Refusal {
    int Line = 0;
    std::string What;
};

int LineOf(const toml::source_region& source) {
    return static_cast<int>(source.begin.line);
}

// Being noreturn, it may stand as the last statement of a function that returns a value, as the
// readers below use it.
[[noreturn]] void Refuse(const toml::source_region& where, std::string what) {
    throw Refusal{LineOf(where), std::move(what)};
}

std::string Quoted(std::string_view text) {
    return "'" + std::string(text) + "'";
}

// 2.5 rather than 2.500000.
std::string ShortText(double value) {
    std::string text = std::to_string(value);
    // std::to_string writes six decimals, so the search stops at the decimal point at the latest
    // and zeros before it stay: 10.000000 becomes "10." and then "10".
    text.erase(text.find_last_not_of('0') + 1);
    if (text.ends_with('.')) {
        text.pop_back();
    }
    return text;
}

// The members of a table, each looked at once; any other key is refused by name, so a misspelt
// key is never silently ignored.
class Members {
public:
    // The check runs over the whole table before a value is read, so a misspelt required key is
    // reported as unknown, with the list of known ones, and not as missing.
    Members(const toml::table& table, std::string where,
            std::initializer_list<std::string_view> known)
        : table_(table), where_(std::move(where)) {
        for (const auto& [key, node] : table) {
            if (std::ranges::find(known, key.str()) == known.end()) {
                std::string list;
                for (const std::string_view name : known) {
                    list += (list.empty() ? "" : ", ") + std::string(name);
                }
                // The position is that of the key itself, so the error points at the misspelt line
                // and not at the head of the table.
                Refuse(key.source(), "unknown key " + Quoted(key.str()) + " in " + where_ +
                                         " (known keys: " + list + ")");
            }
        }
    }

    const toml::table& Table() const { return table_; }
    const std::string& Where() const { return where_; }
    const toml::node* Find(std::string_view key) const { return table_.get(key); }

    const toml::node& Required(std::string_view key) const {
        if (const toml::node* node = Find(key)) {
            return *node;
        }
        // A missing key has no position of its own, so the error carries that of the table that
        // lacks it.
        Refuse(table_.source(), where_ + " needs " + Quoted(key));
    }

    std::string String(const toml::node& node, std::string_view key) const {
        if (const auto* text = node.as_string()) {
            return text->get();
        }
        Refuse(node.source(), Quoted(key) + " must be a text in quotes");
    }
    std::optional<std::string> OptionalString(std::string_view key) const {
        const toml::node* node = Find(key);
        return node ? std::optional(String(*node, key)) : std::nullopt;
    }
    std::optional<bool> OptionalBool(std::string_view key) const {
        const toml::node* node = Find(key);
        if (node == nullptr) {
            return std::nullopt;
        }
        if (const auto* flag = node->as_boolean()) {
            return flag->get();
        }
        Refuse(node->source(), Quoted(key) + " must be true or false");
    }
    std::optional<double> OptionalNumber(std::string_view key, double low, double high) const {
        const toml::node* node = Find(key);
        return node ? std::optional(Number(*node, key, low, high)) : std::nullopt;
    }

    static double Number(const toml::node& node, std::string_view key, double low, double high) {
        // The node's type is tested besides the conversion, so only TOML integers and floats pass.
        // TOML also allows inf and nan; nan has to be caught here because it compares false with
        // both limits below and would pass the range test.
        const std::optional<double> value = node.value<double>();
        if (!value || !(node.is_integer() || node.is_floating_point()) || !std::isfinite(*value)) {
            Refuse(node.source(), Quoted(key) + " must be a number");
        }
        // Both limits are themselves allowed.
        if (*value < low || *value > high) {
            Refuse(node.source(), Quoted(key) + " must be within " + ShortText(low) + " ... " +
                                      ShortText(high) + ", not " + ShortText(*value));
        }
        return *value;
    }

    // A choice among names, such as "forward"; the list names them in the error.
    template <class T>
    std::optional<T> OptionalChoice(
        std::string_view key, std::initializer_list<std::pair<std::string_view, T>> choices) const {
        const toml::node* node = Find(key);
        if (node == nullptr) {
            return std::nullopt;
        }
        const std::string text = String(*node, key);
        std::string list;
        // The list of names grows while the search runs, so it is complete exactly when nothing
        // matched and the error needs it.
        for (const auto& [name, value] : choices) {
            if (name == text) {
                return value;
            }
            list += (list.empty() ? "" : ", ") + std::string(name);
        }
        Refuse(node->source(), Quoted(key) + " is one of " + list + ", not " + Quoted(text));
    }

    const toml::table* OptionalTable(std::string_view key) const {
        const toml::node* node = Find(key);
        if (node == nullptr) {
            return nullptr;
        }
        if (const auto* table = node->as_table()) {
            return table;
        }
        Refuse(node->source(), Quoted(key) + " must be a table");
    }

private:
    // A reference, not a copy: the parsed table must outlive the Members object, and so must nodes
    // handed out by Find and Required.
    const toml::table& table_;
    std::string where_;
};

ParameterNumber NumberOf(std::string_view text, const toml::source_region& where,
                         const DriveState& model, bool monitors_too) {
    // Two separate refusals: text that has no parameter number form, and a well-formed number this
    // drive model does not have. Callers that pass false for monitors_too can therefore look up
    // the returned number with FindByNumber and get an entry.
    const auto number = ParseParameterNumber(text);
    if (!number) {
        Refuse(where, Quoted(text) + " is not a parameter number such as C1-01");
    }
    if (FindByNumber(model, *number) == nullptr &&
        !(monitors_too && FetchMonitor(model, *number))) {
        Refuse(where, "the drive has no " +
                          std::string(monitors_too ? "parameter or monitor " : "parameter ") +
                          Quoted(text));
    }
    return *number;
}

// The code of a fault-list entry by its display name ("oC").
std::optional<std::int16_t> FaultCode(std::string_view name) {
    // The name from the file is compared as written, while the display text goes through
    // WithoutSpaces first. Only the fault list is searched, because the code is meant for
    // injection at the start; names from the other two lists yield nothing.
    for (const ErrorRecord& record : ErrorEntries(ErrorList::Fault)) {
        if (WithoutSpaces(record.Display) == name) {
            return record.Code;
        }
    }
    return std::nullopt;
}

bool IsErrorName(std::string_view name) {
    // Goals may name errors from all three lists, more than the start state can inject.
    for (const ErrorList list :
         {ErrorList::Fault, ErrorList::AutoTuning, ErrorList::OperatorError}) {
        for (const ErrorRecord& record : ErrorEntries(list)) {
            if (WithoutSpaces(record.Display) == name) {
                return true;
            }
        }
    }
    return false;
}

std::string ErrorName(const Members& members, std::string_view key, bool special_names) {
    const toml::node& node = members.Required(key);
    std::string name = members.String(node, key);
    // The special names none and any are accepted only where the caller allows them, which is a
    // check of the drive's present error. An event does without them: it leaves the error out to
    // mean any.
    if ((special_names && (name == kNoError || name == kAnyError)) || IsErrorName(name)) {
        return name;
    }
    Refuse(node.source(), Quoted(name) +
                              " is not the display name of a fault or error (oC, "
                              "oL1, EF3, oPE05 ...)" +
                              std::string(special_names ? ", nor none or any" : ""));
}

StartState ReadStart(const toml::table& table, const DriveState& model) {
    const Members start(table, "[start]",
                        {"seed", "power", "parameters", "inputs", "baseblock", "knobs", "board",
                         "model", "wait_ms", "fault"});
    StartState state;
    // The largest 32-bit value passes through double without loss, so the range check is enough
    // for the conversion.
    state.Seed = static_cast<std::uint32_t>(
        start.OptionalNumber("seed", 0, std::numeric_limits<std::uint32_t>::max()).value_or(1));
    state.Power = start.OptionalBool("power").value_or(false);
    if (const toml::table* parameters = start.OptionalTable("parameters")) {
        // A table keeps its keys sorted; the file's order is the order a trainer set them in.
        using Place = std::pair<std::uint32_t, std::uint32_t>;  // line, column
        std::vector<std::pair<Place, std::pair<ParameterNumber, float>>> by_place;
        for (const auto& [key, node] : *parameters) {
            const ParameterNumber number = NumberOf(key.str(), key.source(), model, false);
            // The limits of float keep the narrowing below finite.
            const double value =
                Members::Number(node, key.str(), -std::numeric_limits<float>::max(),
                                std::numeric_limits<float>::max());
            const Place place{key.source().begin.line, key.source().begin.column};
            by_place.push_back({place, {number, static_cast<float>(value)}});
        }
        std::ranges::sort(by_place, {}, &decltype(by_place)::value_type::first);
        for (const auto& entry : by_place) {
            state.Parameters.push_back(entry.second);
        }
    }
    if (const toml::table* inputs = start.OptionalTable("inputs")) {
        const Members switches(*inputs, "[start.inputs]",
                               {"S1", "S2", "S3", "S4", "S5", "S6", "S7"});
        for (std::size_t i = 0; i < kInputCount; ++i) {
            // A switch the file does not name stays without a value, which is different from
            // false: it keeps the position the program starts with.
            state.Inputs[i] = switches.OptionalBool("S" + std::to_string(i + 1));
        }
    }
    state.Baseblock = start.OptionalBool("baseblock");
    if (const toml::table* knobs = start.OptionalTable("knobs")) {
        const Members positions(*knobs, "[start.knobs]", {"A1", "A2", "RP", "current", "torque"});
        state.A1Volts = positions.OptionalNumber("A1", 0, 10);
        state.A2Volts = positions.OptionalNumber("A2", 0, 10);
        state.PulsePercent = positions.OptionalNumber("RP", 0, 100);
        state.CurrentPercent = positions.OptionalNumber("current", 0, 200);
        state.TorquePercent = positions.OptionalNumber("torque", 0, 200);
    }
    state.AlternateBoard =
        start.OptionalChoice<bool>("board", {{"standard", false}, {"alternate", true}})
            .value_or(false);
    state.Model = start
                      .OptionalChoice<DriveModel>("model", {{"original", DriveModel::kOriginal},
                                                            {"realistic", DriveModel::kRealistic}})
                      .value_or(DriveModel::kOriginal);
    // Given in milliseconds here, while the time limit and the hold time are given in seconds.
    state.WaitMs =
        std::llround(start.OptionalNumber("wait_ms", 0, kLongestSeconds * 1000).value_or(0));
    if (const toml::node* fault = start.Find("fault")) {
        const std::string name = start.String(*fault, "fault");
        state.FaultCode = FaultCode(name);
        if (!state.FaultCode) {
            Refuse(fault->source(), Quoted(name) + " is not in the fault list (oC, oL1, GF ...)");
        }
        // Relies on the power key having been read further up; without that key power is off, so a
        // fault needs power = true written out.
        if (!state.Power) {
            Refuse(fault->source(), "a fault can only be injected with power = true");
        }
    }
    return state;
}

Limits ReadLimits(const toml::table& table) {
    const Members limits(table, "[limits]", {"time_s", "keys"});
    Limits result;
    // The lower limit of 0.001 s is one millisecond, so a given time limit never rounds to 0.
    if (const auto seconds = limits.OptionalNumber("time_s", 0.001, kLongestSeconds)) {
        result.TimeMs = std::llround(*seconds * 1000.0);
    }
    if (const toml::node* keys = limits.Find("keys")) {
        // Tested apart from the range because Number also takes floats, and the conversion to int
        // would quietly turn 2.5 keys into 2.
        if (!keys->is_integer()) {
            Refuse(keys->source(), "'keys' must be a whole number");
        }
        result.Keys = static_cast<int>(Members::Number(*keys, "keys", 1, 1'000'000));
    }
    return result;
}

std::optional<CommandSource> SourceChoice(const Members& goal, std::string_view key) {
    return goal.OptionalChoice<CommandSource>(
        key, {{"keypad", CommandSource::Keypad}, {"terminals", CommandSource::Terminals}});
}

// What keeps every value the parameter can hold outside the goal's band, if anything does: its
// range, its decimals (C1-01 holds 5.0 or 5.1, never 5.05) or, for a selection, its list of codes.
std::optional<std::string> WhyNeverMet(const ParameterEntry& entry, const ParameterGoal& goal) {
    // Uses the same test that grades the goal, on a float as well, so a goal is refused here by
    // the rule it would be judged by later.
    const auto in_band = [&](double value) {
        return MeetsParameterGoal(goal, static_cast<float>(value));
    };
    // Refused only if the band misses the range entirely. With a maximum of 400, a goal of 405
    // within 3 reaches down to 402 and is refused, while within 5 it touches 400 and goes on to
    // the next checks.
    if (goal.Value + goal.Within < entry.MinValue || goal.Value - goal.Within > entry.MaxValue) {
        return "takes " + ShortText(entry.MinValue) + " ... " + ShortText(entry.MaxValue);
    }
    if (entry.EditType == edit_type::kSelection) {
        // A selection holds only its listed codes, so the range and step size say too little: a
        // code missing from the middle of the list would pass both.
        const bool listed = std::ranges::any_of(
            entry.SelItems, [&](const SelectionItem& item) { return in_band(item.Code); });
        return listed ? std::nullopt : std::optional<std::string>("has no such selection");
    }
    // The band is centred on the goal's value: if the step nearest to it is outside, all are.
    const double nearest = std::round(double{goal.Value} * entry.RangeStep) / entry.RangeStep;
    // With a RangeStep of 10, a goal of 5.05 has 5.1 as its nearest step. With a tolerance of 0 it
    // is refused as holding steps of 0.1; with a tolerance of 0.1 it stands.
    if (!in_band(nearest)) {
        return "holds steps of " + ShortText(1.0F / entry.RangeStep);
    }
    return std::nullopt;
}

GoalCheck ReadCheck(const Members& goal, const DriveState& model) {
    const bool parameter = goal.Find("parameter") != nullptr;
    const bool event = goal.Find("event") != nullptr;
    // 'error' names the event's error, or else is a check of the drive.
    const bool drive =
        std::ranges::any_of(std::initializer_list<std::string_view>{"power", "motor", "run_source",
                                                                    "reference_source", "frequency",
                                                                    "outputs", "showing"},
                            [&](std::string_view key) { return goal.Find(key) != nullptr; }) ||
        (!event && goal.Find("error") != nullptr);
    // The three flags add up to the number of kinds found, and exactly one is wanted. A goal with
    // both 'parameter' and 'motor' gives 2 and is refused, as is one with only a 'text', which
    // gives 0. An 'event' with an 'error' counts once.
    if (parameter + event + drive != 1) {
        Refuse(goal.Table().source(),
               std::string(parameter + event + drive == 0 ? "a goal needs a check"
                                                          : "a goal checks one thing") +
                   ": a 'parameter' with its 'value', an 'event', or the drive ('motor', "
                   "'frequency', 'error', 'outputs', 'showing' ...)");
    }
    if (parameter) {
        const toml::node& number = goal.Required("parameter");
        ParameterGoal check{
            NumberOf(goal.String(number, "parameter"), number.source(), model, false)};
        check.Value = static_cast<float>(Members::Number(goal.Required("value"), "value",
                                                         -std::numeric_limits<float>::max(),
                                                         std::numeric_limits<float>::max()));
        check.Within = static_cast<float>(goal.OptionalNumber("within", 0, 1e6).value_or(0));
        // NumberOf has already refused a number that FindByNumber cannot find, so there is an
        // entry to refer to. The entry supplies the range, steps and selections for the check that
        // follows.
        const ParameterEntry& entry = *FindByNumber(model, check.Number);
        if (const auto why = WhyNeverMet(entry, check)) {
            Refuse(goal.Required("value").source(), FormatParameterNumber(check.Number) + " " +
                                                        *why + ", so the goal " +
                                                        ShortText(check.Value) +
                                                        " can never be met");
        }
        return check;
    }
    if (event) {
        // The key is known to be present, so the choice either yields a value or throws, and the
        // optional is never empty here.
        const auto kind = *goal.OptionalChoice<EventKind>(
            "event", {{"error_raised", EventKind::ErrorRaised},
                      {"error_cleared", EventKind::ErrorCleared},
                      {"stopped_with_stop_key", EventKind::StoppedWithStopKey}});
        EventGoal check{kind};
        // Without an 'error' key the name stays empty, which stands for any error.
        if (goal.Find("error") != nullptr) {
            if (kind == EventKind::StoppedWithStopKey) {
                Refuse(goal.Find("error")->source(), "the STOP key event names no error");
            }
            check.Error = ErrorName(goal, "error", false);
        }
        return check;
    }
    DriveGoal check;
    check.Power = goal.OptionalBool("power");
    check.Motion = goal.OptionalChoice<Motion>(
        "motor",
        {{"forward", Motion::Forward}, {"reverse", Motion::Reverse}, {"stopped", Motion::Stopped}});
    check.RunSource = SourceChoice(goal, "run_source");
    check.ReferenceSource = SourceChoice(goal, "reference_source");
    // The output frequency monitor's scale: the drive never shows a higher one.
    const double highest_hz = FetchMonitor(model, kOutputFrequencyMonitor)->Entry->MaxValue;
    if (const auto frequency = goal.OptionalNumber("frequency", 0, highest_hz)) {
        check.FrequencyHz = static_cast<float>(*frequency);
        // Without 'within' the tolerance is 0.01 Hz. It is read only together with a frequency; a
        // tolerance on its own is refused further down.
        check.WithinHz =
            static_cast<float>(goal.OptionalNumber("within", 0, highest_hz).value_or(0.01));
    }
    if (goal.Find("error") != nullptr) {
        check.Error = ErrorName(goal, "error", true);
    }
    if (const toml::table* outputs = goal.OptionalTable("outputs")) {
        const Members closed(*outputs, "outputs", {"MA", "P1", "P2"});
        // The order must be that of DriveGoal's Outputs: MA, P1, P2. An output that is not named
        // stays without a value and is not checked.
        check.Outputs = {closed.OptionalBool("MA"), closed.OptionalBool("P1"),
                         closed.OptionalBool("P2")};
    }
    if (const toml::node* showing = goal.Find("showing")) {
        // The one place where a monitor is accepted as well as a parameter, since the keypad can
        // show both.
        check.Showing = NumberOf(goal.String(*showing, "showing"), showing->source(), model, true);
    }
    if (goal.Find("within") != nullptr && !check.FrequencyHz) {
        Refuse(goal.Find("within")->source(), "'within' belongs to a 'frequency' or a 'value'");
    }
    return check;
}

std::vector<Goal> ReadGoals(const Members& file, const DriveState& model) {
    const toml::node& node = file.Required("goal");
    const toml::array* goals = node.as_array();
    // The tests build on each other: a node that is no array stops at the first one. The last one
    // guarantees that each element is a table, which the loop relies on when it dereferences
    // as_table.
    if (goals == nullptr || goals->empty() || !goals->is_array_of_tables()) {
        Refuse(node.source(), "the goals are [[goal]] tables, at least one");
    }
    std::vector<Goal> result;
    for (const toml::node& element : *goals) {
        const Members goal(
            *element.as_table(), "[[goal]]",
            {"text", "hold_s", "parameter", "value", "within", "event", "error", "power", "motor",
             "run_source", "reference_source", "frequency", "outputs", "showing"});
        // The check is read before the text because a goal without a 'text' is described from its
        // check.
        GoalCheck check = ReadCheck(goal, model);
        std::string text = goal.OptionalString("text").value_or(DescribeGoal(check));
        // Only a 'text' written in the file may be empty at this point. The refusal looks that key
        // up and uses it unchecked, so DescribeGoal must return some words for each kind of check.
        if (text.empty()) {
            Refuse(goal.Find("text")->source(),
                   "the goal's text is empty; leave 'text' out to show the goal itself");
        }
        std::int64_t hold_ms = 0;
        if (const auto seconds = goal.OptionalNumber("hold_s", 0, kLongestSeconds)) {
            if (IsEventGoal(check)) {
                Refuse(goal.Find("hold_s")->source(), "an event happens once; only a state holds");
            }
            hold_ms = std::llround(*seconds * 1000.0);
            // The hold time is added only to a generated description, giving for example an ending
            // of "for 5 s". A text from the file is shown as the trainer wrote it.
            if (!goal.Find("text")) {
                text += " for " + ShortText(*seconds) + " s";
            }
        }
        result.push_back({std::move(text), std::move(check), hold_ms});
    }
    return result;
}

Exercise ReadExercise(const toml::table& table, const DriveState& model) {
    const Members file(table, "the exercise",
                       {"title", "task", "ordered", "set_files", "start", "limits", "goal"});
    Exercise exercise;
    exercise.Title = file.String(file.Required("title"), "title");
    exercise.Task = file.String(file.Required("task"), "task");
    // Only the title has to have content; an empty task is accepted.
    if (exercise.Title.empty()) {
        Refuse(file.Required("title").source(), "the title is empty");
    }
    exercise.Ordered = file.OptionalBool("ordered").value_or(false);
    exercise.SetFilesAllowed =
        file.OptionalChoice<bool>("set_files", {{"refused", false}, {"allowed", true}})
            .value_or(false);
    // Without a [start] or [limits] table the defaults of the Exercise stand: power off, seed 1,
    // no time limit and no key limit.
    if (const toml::table* start = file.OptionalTable("start")) {
        exercise.Start = ReadStart(*start, model);
    }
    if (const toml::table* limits = file.OptionalTable("limits")) {
        exercise.Limits = ReadLimits(*limits);
    }
    exercise.Goals = ReadGoals(file, model);
    return exercise;
}

// The TOML reader's "Error while parsing key-value pair: expected value, saw '\n'" said as the
// other refusals are: what the line is not, then what was expected there, on one line.
std::string TomlSyntaxError(std::string_view description) {
    constexpr std::string_view kReaderPrefix = "Error while parsing ";
    // The example above loses its prefix, is split at the first colon, and ends as "not valid TOML
    // in this key-value pair: expected value, found the end of the line".
    if (description.starts_with(kReaderPrefix)) {
        description.remove_prefix(kReaderPrefix.size());
    }
    const auto colon = description.find(": ");
    // A description starting with "root" names no part a trainer would recognise, so the message
    // stays general; the words up to the colon are still dropped below. Without a colon the whole
    // description is kept.
    const std::string_view part = colon == std::string_view::npos || description.starts_with("root")
                                      ? std::string_view{}
                                      : description.substr(0, colon);
    std::string text =
        part.empty() ? "not valid TOML: " : "not valid TOML in this " + std::string(part) + ": ";
    for (const char c :
         colon == std::string_view::npos ? description : description.substr(colon + 2)) {
        // Line breaks and other control characters become spaces, which keeps the message on one
        // line. The cast matters where char is signed: bytes of non-ASCII text would be negative
        // there and would be blanked too.
        text += static_cast<unsigned char>(c) < 0x20 ? ' ' : c;
    }
    // The order counts: the second pattern is also the beginning of the first, so trying it first
    // would leave the end of a line shown as '\n'.
    for (const auto& [reader_words, plain] :
         {std::pair{"saw '\\n'", "found the end of the line"}, std::pair{"saw '", "found '"}}) {
        if (const auto at = text.find(reader_words); at != std::string::npos) {
            text.replace(at, std::string_view(reader_words).size(), plain);
        }
    }
    return std::string(WithoutTrailing(text, " "));
}

}  // namespace

std::variant<Exercise, ExerciseFileError> ParseExercise(std::string_view text,
                                                        const DriveState& model) {
    // Has to come before the parse, since its purpose is to keep such keys away from the TOML
    // reader.
    if (const auto line = LineOfDeepKey(text, kMostKeyParts)) {
        return ExerciseFileError{*line, "a key of more than " + std::to_string(kMostKeyParts) +
                                            " dotted parts; no key of an exercise file is as deep"};
    }
    try {
        // The table must live until ReadExercise returns, because the Members objects and nodes
        // only refer into it. The Exercise holds its own copies of the texts, so it can outlast
        // the table.
        const toml::table table = toml::parse(text);
        return ReadExercise(table, model);
    } catch (const toml::parse_error& error) {
        // Syntax errors come from the TOML reader with its own wording, so they are rephrased
        // here; refusals already carry a finished sentence. Exceptions of other types pass through
        // to the caller.
        return ExerciseFileError{LineOf(error.source()), TomlSyntaxError(error.description())};
    } catch (const Refusal& refusal) {
        return ExerciseFileError{refusal.Line, refusal.What};
    }
}

}  // namespace t4200
