#!/usr/bin/env bash
# Runs t4200sim-cli as a real program: scripts from files and standard input, exit statuses.
set -u
cli=$1
readme=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

check() {  # description, expected, actual
    if [[ "$2" != "$3" ]]; then
        printf 'FAIL: %s\n  expected: %q\n  actual:   %q\n' "$1" "$2" "$3"
        failures=$((failures + 1))
    fi
}

printf 'get H1-01\nset D1-01 30\nget D1-01\nwait 100\n' > "$work/script.txt"
out=$("$cli" "$work/script.txt" 2>&1); status=$?
check "script file output" $'H1-01 = 64\nD1-01 = 30' "$out"
check "script file status" 0 "$status"

out=$(printf 'get A1-01\n' | "$cli" --seed 42 2>&1); status=$?
check "standard input" "A1-01 = 2" "$out"
check "standard input status" 0 "$status"

out=$(printf 'get A1-01\n\nbogus here\nget A1-02\n' | "$cli" 2>"$work/err"); status=$?
check "output before a bad line" "A1-01 = 2" "$out"
check "bad line message" "error: line 3: unknown command 'bogus'" "$(cat "$work/err")"
check "bad line status" 2 "$status"

"$cli" "$work/missing.txt" >/dev/null 2>"$work/err"; status=$?
check "missing script status" 2 "$status"
check "missing script message" "t4200sim-cli: cannot read $work/missing.txt" "$(cat "$work/err")"

out=$("$cli" --help 2>&1); status=$?
check "--help status" 0 "$status"
check "--help usage" "usage: t4200sim-cli [--seed N] [SCRIPT]" "${out%%$'\n'*}"
out=$("$cli" --version 2>&1); status=$?
check "--version" "t4200sim-cli 1.8.1.1" "$out"
check "--version status" 0 "$status"
"$cli" --bogus >/dev/null 2>&1; check "unknown option" 2 "$?"
"$cli" --seed >/dev/null 2>&1; check "--seed without a number" 2 "$?"
"$cli" --seed x1 >/dev/null 2>&1; check "--seed not a number" 2 "$?"
"$cli" a.txt b.txt >/dev/null 2>&1; check "two scripts" 2 "$?"

# A thousand long waits (about 2.8 hours of drive time) finish.
yes 'wait 10000' | head -n 1000 > "$work/long.txt"
echo 'state' >> "$work/long.txt"
out=$("$cli" "$work/long.txt"); status=$?
check "long run status" 0 "$status"
[[ "$out" == '{"time_ms":10000000,'* ]] || { echo "FAIL: long run state: ${out:0:60}"; failures=$((failures + 1)); }

# Output that cannot be written is a failure, not a success.
printf 'describe all\n' > "$work/describe.txt"
"$cli" "$work/describe.txt" >/dev/full 2>"$work/err"; status=$?
check "full disk status" 3 "$status"
check "full disk message" "t4200sim-cli: writing the output failed: No space left on device" "$(cat "$work/err")"
"$cli" "$work/describe.txt" >&- 2>"$work/err"; status=$?
check "closed output status" 3 "$status"
# A closed pipe is told as the other failed writes, whether or not the caller ignores SIGPIPE.
for ignore in "trap '' PIPE" ":"; do
    status=$( (eval "$ignore"; "$cli" "$work/describe.txt" 2>"$work/err" | head -c 1 >/dev/null; echo "${PIPESTATUS[0]}") )
    check "broken pipe status ($ignore)" 3 "$status"
    check "broken pipe message ($ignore)" "t4200sim-cli: writing the output failed: Broken pipe" "$(cat "$work/err")"
done
# So are a graded run's results: they are its whole point.
exercise=$(dirname "$readme")/exercises/01-read-a-monitor.exercise.toml
printf 'wait 10\n' > "$work/short.t4200rec"
"$cli" --exercise "$exercise" "$work/short.t4200rec" >/dev/full 2>"$work/err"; status=$?
check "graded, full disk status" 3 "$status"
check "graded, full disk message" "t4200sim-cli: writing the output failed: No space left on device" "$(cat "$work/err")"
mkdir "$work/class" && cp "$work/short.t4200rec" "$work/class/"
"$cli" --exercise "$exercise" "$work/class" >/dev/full 2>/dev/null; check "graded folder, full disk status" 3 "$?"

# A byte order mark before the first command is no part of it.
printf '\xEF\xBB\xBFget A1-01\n' > "$work/bom.txt"
check "byte order mark" "A1-01 = 2" "$("$cli" "$work/bom.txt" 2>&1)"

# A line too long to be a command is refused without being held whole.
{ echo 'get A1-01'; head -c 3000000 /dev/zero | tr '\0' x; echo; echo 'get A1-02'; } > "$work/long_line.txt"
out=$("$cli" "$work/long_line.txt" 2>"$work/err"); status=$?
check "long line output" "A1-01 = 2" "$out"
check "long line message" "error: line 2: longer than 65536 characters" "$(cat "$work/err")"
check "long line status" 2 "$status"

# The README's example runs the motor up.
example=$(sed -n "/^printf 'power on/s/^printf '\\(.*\\)' \\\\$/\\1/p" "$readme")
out=$(printf "$example" | "$cli" 2>&1); status=$?
check "README example" "U1-02 = 30" "$out"
check "README example status" 0 "$status"

# Parameter sets: a saved set loads back, a compare that finds differences ends with status 1
# after the whole script, a refused set names every problem and ends the script with status 2.
cd "$work"
printf 'set C1-01 5\nparams save key.txt modified\nparams diff key.txt drive\nset C1-01 7\nparams diff key.txt drive\nparams load key.txt\nget C1-01\n' > sets.txt
out=$("$cli" sets.txt 2>"$work/err"); status=$?
check "set commands output" $'saved key.txt: 3 parameters\nno differences\nnumber  name                 key.txt  drive  unit\nC1-01   Acceleration Time 1  5.0      7.0    sec.\nloaded key.txt: 1 changed\n  C1-01 7.0 -> 5.0\nC1-01 = 5' "$out"
check "sets differ status" 1 "$status"
check "sets differ quietly" "" "$(cat "$work/err")"

printf 'params diff defaults drive\n' | "$cli" >/dev/null 2>&1; check "equal sets status" 0 "$?"

printf 'format = 1\nA1-02 = 9\nC1-01 = 99999\n' > bad.txt
out=$(printf 'get C1-01\nparams load bad.txt\nget C1-01\n' | "$cli" 2>"$work/err"); status=$?
check "refused set output" "C1-01 = 10" "$out"
check "refused set problems" $'error: line 2: bad.txt is not a parameter set this drive can take (2 problems):\nerror: line 2: bad.txt: line 2: A1-02 = 9: not a control method (0 V/f, 2 V/f with speed feedback, 5 PM motor)\nerror: line 2: bad.txt: line 3: C1-01 = 99999: above the maximum 6000.0' "$(cat "$work/err")"
check "refused set status" 2 "$status"

# What a file is not comes first, then at most five of its problems.
{ echo 'format = 1'; echo 'A1-02 = 0'; for n in 1 2 3 4 5 6 7; do echo "Z9-0$n = 1"; done; } > many.txt
printf 'params diff many.txt drive\n' | "$cli" >/dev/null 2>"$work/err"
check "many problems" $'error: line 1: many.txt is not a parameter set this drive can take (7 problems):\nerror: line 1: many.txt: line 3: Z9-01 = 1: no such parameter\nerror: line 1: many.txt: line 4: Z9-02 = 1: no such parameter\nerror: line 1: many.txt: line 5: Z9-03 = 1: no such parameter\nerror: line 1: many.txt: line 6: Z9-04 = 1: no such parameter\nerror: line 1: many.txt: line 7: Z9-05 = 1: no such parameter\nerror: line 1: many.txt: ... and 2 more' "$(cat "$work/err")"
head -c 3000 /dev/urandom > noise.txt
printf 'params load noise.txt\n' | "$cli" >/dev/null 2>"$work/err"
check "binary set" "error: line 1: noise.txt is not a T4200 parameter set: the file holds binary data, not text" "$(cat "$work/err")"
printf '\xEF\xBB\xBFformat = 1\nA1-02 = 0\nC1-01 = 7\n' > bom-set.txt
check "set with a byte order mark" $'loaded bom-set.txt: 1 changed\n  C1-01 10.0 -> 7.0' "$(printf 'params load bom-set.txt\n' | "$cli" 2>&1)"

# Files from outside: only a regular file of at most its limit is read; anything else is refused
# at once, unread (an endless device, a FIFO that no one writes, a folder).
mkfifo fifo
head -c 1100000 /dev/zero | tr '\0' '#' > huge.txt
for refused in "/dev/zero:is not a regular file" "fifo:is not a regular file" "$work:is a folder" \
               "huge.txt:is larger than 1 MiB" "missing.txt:cannot be read: No such file or directory"; do
    file=${refused%%:*}
    out=$(printf 'params load %s\n' "$file" | timeout 10 "$cli" 2>&1); status=$?
    check "set file $file" "error: line 1: $file ${refused#*:}" "$out"
    check "set file $file status" 2 "$status"
    out=$(timeout 10 "$cli" --exercise "$file" short.t4200rec 2>&1); status=$?
    check "exercise file $file" "t4200sim-cli: $file: the file ${refused#*:}" "$out"
    check "exercise file $file status" 2 "$status"
done
for file in /dev/zero fifo; do
    out=$(timeout 10 "$cli" --exercise "$exercise" "$file" 2>&1); status=$?
    check "recording $file" "t4200sim-cli: $file is not a regular file" "$out"
    check "recording $file status" 2 "$status"
done
printf 'params save\n' | "$cli" >/dev/null 2>&1; check "params usage status" 2 "$?"
printf 'set C1-01 7\nparams diff defaults drive\n' | "$cli" >/dev/full 2>/dev/null; check "sets differ, output failed" 3 "$?"

# The drive model: chosen on the command line before the first line, or by a script with main
# power off; a refused model or machine input ends the script as any refused line does.
out=$(printf 'knob current 50\nknob torque 120\n' | "$cli" --model realistic 2>&1); status=$?
check "realistic model refuses the current knob" "error: line 1: the motor current knob has no meaning in the realistic drive model: the current follows from the motor and its load" "$out"
check "realistic model refusal status" 2 "$status"
out=$(printf 'knob current 50\nload fan\ninertia 10\nresistor on\nget A1-01\n' | "$cli" --model original 2>&1); status=$?
check "original model by name" "A1-01 = 2" "$out"
check "original model by name status" 0 "$status"
out=$(printf 'power on\nwait 100\nmodel realistic\nget A1-01\n' | "$cli" 2>&1); status=$?
check "model change with power on" "error: line 3: the drive model changes only while main power is off" "$out"
check "model change with power on status" 2 "$status"
for wrong in "--model" "--model Realistic" "--model realistic --exercise $exercise short.t4200rec"; do
    "$cli" $wrong </dev/null >/dev/null 2>&1; check "$wrong status" 2 "$?"
done
out=$("$cli" --model fast 2>&1); status=$?
check "--model usage" "t4200sim-cli: --model needs original or realistic" "${out%%$'\n'*}"

exit $((failures > 0))
