#!/usr/bin/env bash
# Scenario scripts and the output they gave when they were written, byte for byte: work on the
# simulator's speed must not change anything it prints.
#   golden_scenarios_test.sh T4200SIM_CLI GOLDEN_DIR
set -uo pipefail
cli=$1
golden=$2
failed=0
for script in "$golden"/*.txt; do
    expected=${script%.txt}.expected
    if ! diff -u "$expected" <("$cli" --seed 7 "$script" 2>&1) > /dev/null; then
        echo "FAIL: $(basename "$script") prints other than $(basename "$expected")"
        diff <(tr ',' '\n' < "$expected") <("$cli" --seed 7 "$script" 2>&1 | tr ',' '\n') | head -20
        failed=1
    fi
done
exit $failed
