#!/usr/bin/env bash
# t4200sim-cli grading sessions of an exercise: results, exit statuses, a folder of recordings,
# and the seed line that makes a recording replay exactly.
set -u
cli=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

check() {  # description, expected, actual
    if [[ "$2" != "$3" ]]; then
        printf 'FAIL: %s\n  expected: %q\n  actual:   %q\n' "$1" "$2" "$3"
        failures=$((failures + 1))
    fi
}

# seed N on the first line replays as --seed N does (the DC bus monitor draws from it).
a=$(printf 'seed 9\npower on\nwait 5000\nmonitor U1-07\nstate\n' | "$cli")
b=$(printf 'power on\nwait 5000\nmonitor U1-07\nstate\n' | "$cli" --seed 9)
c=$(printf 'power on\nwait 5000\nmonitor U1-07\nstate\n' | "$cli" --seed 10)
check "seed line as --seed" "$b" "$a"
[[ "$b" != "$c" ]] || { echo "FAIL: another seed gives the same state"; failures=$((failures + 1)); }
printf 'seed -1\n' | "$cli" 2>"$work/err"; check "bad seed status" 2 "$?"
check "bad seed message" "error: line 1: '-1' is not a seed: a whole number from 0 to 4294967295" \
    "$(cat "$work/err")"

cat > "$work/accel.exercise.toml" <<'TOML'
title = "Accel"
task = "Set C1-01 to 5.0 s."
[start]
power = true
[limits]
keys = 30
[[goal]]
parameter = "C1-01"
value = 5.0
TOML
# The keypad way to C1-01 = 5.0: All Parameters, letter C, the number, edit, tens down, units up.
printf '%s\n' 'seed 4' 'key down' 'key down' 'key enter' 'key up' 'key up' 'key enter' \
    'key enter' 'key enter' 'wait 10' 'key reset' 'key reset' 'key down' 'key reset' \
    'key up' 'key up' 'key up' 'key up' 'key up' 'key enter' 'wait 2000' > "$work/anna.t4200rec"

out=$("$cli" --exercise "$work/accel.exercise.toml" "$work/anna.t4200rec"); status=$?
check "passed status" 0 "$status"
check "passed result" \
    '{"exercise":"Accel","result":"passed","reason":"","time_ms":10,"keys":18,"goals":[{"text":"C1-01 = 5","met":true,"reached_ms":10}]}' \
    "$out"

printf 'wait 100\nget C1-01\n' > "$work/ben.t4200rec"
out=$("$cli" --exercise "$work/accel.exercise.toml" < "$work/ben.t4200rec" -); status=$?
check "not passed status" 1 "$status"
check "script output, then the result" \
    'C1-01 = 10
{"exercise":"Accel","result":"failed","reason":"the goals were not reached","time_ms":100,"keys":0,"goals":[{"text":"C1-01 = 5","met":false,"reached_ms":null}]}' \
    "$out"

printf 'set C1-01 5\n' > "$work/cheat.t4200rec"
"$cli" --exercise "$work/accel.exercise.toml" "$work/cheat.t4200rec" >/dev/null 2>"$work/err"
check "set refused status" 2 "$?"
check "set refused message" \
    "error: line 1: set is not a trainee's input; parameters are changed with the keypad" \
    "$(cat "$work/err")"

printf 'title = "x"\ntask = "y"\n[[goal]]\nparameter = "C1-01"\nvalue = 5\nwithn = 1\n' \
    > "$work/bad.exercise.toml"
"$cli" --exercise "$work/bad.exercise.toml" "$work/anna.t4200rec" >/dev/null 2>"$work/err"
check "bad exercise status" 2 "$?"
check "bad exercise names the line" \
    "t4200sim-cli: $work/bad.exercise.toml: line 6: unknown key 'withn' in [[goal]] (known keys: text, hold_s, parameter, value, within, event, error, power, motor, run_source, reference_source, frequency, outputs, showing)" \
    "$(cat "$work/err")"
"$cli" --exercise "$work/missing.toml" "$work/anna.t4200rec" >/dev/null 2>&1
check "missing exercise status" 2 "$?"
"$cli" --exercise "$work/accel.exercise.toml" >/dev/null 2>&1
check "nothing to grade status" 2 "$?"

# A folder: every recording in name order, a summary, and the worst status.
mkdir "$work/class"
cp "$work/anna.t4200rec" "$work/ben.t4200rec" "$work/class/"
printf 'key sideways\n' > "$work/class/carl.t4200rec"
echo "not a recording" > "$work/class/notes.txt"
out=$("$cli" --exercise "$work/accel.exercise.toml" "$work/class"); status=$?
check "folder status with a bad recording" 2 "$status"
check "folder table" \
    "recording      result  goals  time      keys  note
anna.t4200rec  passed  1/1    0.0 s     18
ben.t4200rec   failed  0/1    0.1 s     0     the goals were not reached
carl.t4200rec  bad     -      -         -     error: line 1: usage: key up|down|enter|esc|reset|lore|run|stop
3 recordings: 1 passed, 1 failed, 1 not playable" "$out"
rm "$work/class/carl.t4200rec"
"$cli" --exercise "$work/accel.exercise.toml" "$work/class" >/dev/null; check "folder failed" 1 "$?"
rm "$work/class/ben.t4200rec"
"$cli" --exercise "$work/accel.exercise.toml" "$work/class" >/dev/null; check "folder passed" 0 "$?"

exit $((failures > 0))
