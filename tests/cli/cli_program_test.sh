#!/usr/bin/env bash
# Runs t4200sim-cli as a real program: scripts from files and standard input, exit statuses.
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
check "refused set problems" $'error: line 2: bad.txt: line 2: A1-02 = 9: not a control method (0 V/f, 2 V/f with speed feedback, 5 PM motor)\nerror: line 2: bad.txt: line 3: C1-01 = 99999: above the maximum 6000.0' "$(cat "$work/err")"
check "refused set status" 2 "$status"

printf 'params load missing.txt\n' | "$cli" >/dev/null 2>"$work/err"; status=$?
check "missing set" "error: line 1: cannot read missing.txt" "$(cat "$work/err")"
check "missing set status" 2 "$status"
printf 'params save\n' | "$cli" >/dev/null 2>&1; check "params usage status" 2 "$?"

exit $((failures > 0))
