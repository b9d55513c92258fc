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

# Grading and replay carry out inputs only: a recording someone sent reads or writes no other file.
printf 'precious\n' > "$work/class/victim.t4200rec"
for line in "params save $work/class/victim.t4200rec" "params save $work/written.txt modified" \
    "params load $work/class/victim.t4200rec" "params diff drive defaults"; do
    printf 'key down\n%s\n' "$line" > "$work/sent.t4200rec"
    out=$("$cli" --exercise "$work/accel.exercise.toml" "$work/sent.t4200rec" 2>"$work/err")
    check "$line: status" 2 "$?"
    check "$line: why" \
        "error: line 2: params reads or writes other files; grading and replay carry out a session's inputs only" \
        "$(cat "$work/err")"
done
check "no file written" "precious" "$(cat "$work/class/victim.t4200rec")"
[[ ! -e "$work/written.txt" ]] || { echo "FAIL: a graded script wrote a file"; failures=$((failures + 1)); }
rm "$work/class/victim.t4200rec"

# A set load is recorded as the values it stored; an exercise refuses them unless it allows sets.
printf 'store C1-01 5\nwait 10\n' > "$work/loaded.t4200rec"
"$cli" --exercise "$work/accel.exercise.toml" "$work/loaded.t4200rec" >/dev/null 2>"$work/err"
check "store refused status" 2 "$?"
check "store refused message" \
    "error: line 1: store loads a value of a parameter set, and the exercise does not allow parameter sets" \
    "$(cat "$work/err")"
sed 's/^task = .*/&\nset_files = "allowed"/' "$work/accel.exercise.toml" > "$work/sets.exercise.toml"
out=$("$cli" --exercise "$work/sets.exercise.toml" "$work/loaded.t4200rec"); status=$?
check "store allowed" 0 "$status"
check "store allowed result" \
    '{"exercise":"Accel","result":"passed","reason":"","time_ms":0,"keys":0,"goals":[{"text":"C1-01 = 5","met":true,"reached_ms":0}]}' \
    "$out"
# store repeats what the load did: A1-02 switches the control method's column, A1-03 initializes.
out=$(printf 'store A1-02 2\nset C1-01 7\nstore A1-03 2220\nget C1-01\nstate\n' | "$cli" |
    sed 's/.*"ControlMethodColumn":\([0-9]*\).*/column \1/')
check "store A1-02 and A1-03" "C1-01 = 10
column 1" "$out"
printf 'store A1-03 1234\n' | "$cli" >/dev/null 2>"$work/err"
check "store of no code" "error: line 1: '1234' cannot be stored into 'A1-03'" "$(cat "$work/err")"

# A given-up session records the give-up and ends there.
printf 'key down\ngive up\nkey down\nget C1-01\n' > "$work/gave-up.t4200rec"
out=$("$cli" --exercise "$work/accel.exercise.toml" "$work/gave-up.t4200rec"); status=$?
check "given up status" 1 "$status"
check "given up result" \
    '{"exercise":"Accel","result":"failed","reason":"given up","time_ms":0,"keys":1,"goals":[{"text":"C1-01 = 5","met":false,"reached_ms":null}]}' \
    "$out"

# Grading ends once the outcome is decided: months of waiting past a time limit take no time.
sed 's/^keys = 30/&\ntime_s = 2/' "$work/accel.exercise.toml" > "$work/quick.exercise.toml"
mkdir "$work/slow"
printf 'power on\nwait 10000000000\nget C1-01\n' > "$work/slow/idle.t4200rec"
out=$(timeout 60 "$cli" --exercise "$work/quick.exercise.toml" "$work/slow/idle.t4200rec")
check "long wait status" 1 "$?"
check "long wait result" \
    '{"exercise":"Accel","result":"failed","reason":"the time limit was passed","time_ms":2010,"keys":0,"goals":[{"text":"C1-01 = 5","met":false,"reached_ms":null}]}' \
    "$out"
timeout 60 "$cli" --exercise "$work/quick.exercise.toml" "$work/slow" >/dev/null
check "long wait in a folder" 1 "$?"

# Entries that cannot be read are rows of their own, wherever they come in the folder.
mkdir "$work/links" "$work/links/folder.t4200rec"
cp "$work/anna.t4200rec" "$work/links/"
ln -s "$work/missing" "$work/links/zz-dangling.t4200rec"
ln -s loop.t4200rec "$work/links/loop.t4200rec"
out=$("$cli" --exercise "$work/accel.exercise.toml" "$work/links"); status=$?
check "links status" 2 "$status"
check "links table" \
    "recording             result  goals  time      keys  note
anna.t4200rec         passed  1/1    0.0 s     18
folder.t4200rec       bad     -      -         -     the file is a folder
loop.t4200rec         bad     -      -         -     the file cannot be read: Too many levels of symbolic links
zz-dangling.t4200rec  bad     -      -         -     the file cannot be read: No such file or directory
4 recordings: 1 passed, 0 failed, 3 not playable" "$out"

# A folder of several exercises' recordings: each against the exercise it names.
mkdir "$work/mixed"
{ echo 'seed 4'; echo '# exercise: accel.exercise.toml'; tail -n +2 "$work/anna.t4200rec"; } \
    > "$work/mixed/anna.t4200rec"
printf 'seed 4\n# exercise: quick.exercise.toml\npower on\nwait 5000\n' > "$work/mixed/ben.t4200rec"
printf 'power on\n' > "$work/mixed/carl.t4200rec"
out=$("$cli" --exercise "$work/accel.exercise.toml" "$work/mixed"); status=$?
check "one exercise, mixed folder: status" 2 "$status"
check "one exercise, mixed folder: the other exercise is flagged" \
    "recording      result  goals  time      keys  note
anna.t4200rec  passed  1/1    0.0 s     18
ben.t4200rec   bad     -      -         -     recorded for the exercise quick.exercise.toml, which was not given
carl.t4200rec  failed  0/1    0.0 s     0     the goals were not reached
3 recordings: 1 passed, 1 failed, 1 not playable" "$out"
out=$("$cli" --exercise "$work/accel.exercise.toml" --exercise "$work/quick.exercise.toml" \
    "$work/mixed"); status=$?
check "two exercises: status" 2 "$status"
check "two exercises: each against its own" \
    "recording      exercise             result  goals  time      keys  note
anna.t4200rec  accel.exercise.toml  passed  1/1    0.0 s     18
ben.t4200rec   quick.exercise.toml  failed  0/1    2.0 s     0     the time limit was passed
carl.t4200rec  -                    bad     -      -         -     names no exercise; grade it with its own --exercise
3 recordings: 1 passed, 1 failed, 1 not playable" "$out"
"$cli" --exercise "$work/accel.exercise.toml" --exercise "$work/quick.exercise.toml" \
    "$work/anna.t4200rec" >/dev/null 2>&1
check "two exercises for one script" 2 "$?"

exit $((failures > 0))
