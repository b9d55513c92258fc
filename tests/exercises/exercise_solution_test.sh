#!/usr/bin/env bash
# A built-in exercise through t4200sim-cli: a known good solution passes, a wrong one fails, and a
# session in which nothing is done fails too.
set -u
cli=$1 exercise=$2 good=$3 wrong=$4
failures=0

grade() {  # description, expected status, expected result, script
    local out status
    out=$("$cli" --exercise "$exercise" "$4" 2>&1); status=$?
    if [[ $status != "$2" || "$out" != *"\"result\":\"$3\""* ]]; then
        printf 'FAIL: %s: status %s\n%s\n' "$1" "$status" "$out"
        failures=$((failures + 1))
    fi
}

grade "good solution" 0 passed "$good"
grade "wrong solution" 1 failed "$wrong"
grade "nothing done" 1 failed - </dev/null  # standard input: a recording is a regular file
exit $((failures > 0))
