#!/usr/bin/env bash
# Runs a command script through t4200sim-cli and compares what it prints with the expected text.
set -u
cli=$1 script=$2 expected=$3
actual=$("$cli" "$script" 2>&1)
status=$?
if ! diff -u "$expected" <(printf '%s\n' "$actual"); then
    echo "FAIL: $script differs from $expected"
    exit 1
fi
exit $status
