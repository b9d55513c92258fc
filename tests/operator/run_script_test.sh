#!/usr/bin/env bash
# Runs a command script through t4200sim-cli and compares what it prints with the expected
# text. A state line is cut down to what the keypad shows (mode, blinking cells, lamps, labels)
# and the run state, so that other additions to it do not disturb the comparison.
set -u
cli=$1 script=$2 expected=$3

summarize() {
    local line key fields
    while IFS= read -r line; do
        if [[ $line != '{'* ]]; then
            printf '%s\n' "$line"
            continue
        fi
        fields=""
        for key in mode blink lamps status info ForwardRun LocalMode StopInProgress; do
            fields+=" $(grep -o "\"$key\":\(\[[^]]*\]\|{[^}]*}\|\"[^\"]*\"\|[^,}]*\)" <<<"$line" | head -n 1)"
        done
        printf 'state:%s\n' "$fields"
    done
}

actual=$("$cli" "$script" 2>&1)
status=$?
if ! diff -u "$expected" <(printf '%s\n' "$actual" | summarize); then
    echo "FAIL: $script differs from $expected"
    exit 1
fi
exit $status
