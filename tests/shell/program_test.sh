#!/usr/bin/env bash
# Runs t4200sim as a real program: help, version, ignored arguments, no display.
set -u
program=$1
failures=0

check() {  # description, expected, actual
    if [[ "$2" != "$3" ]]; then
        printf 'FAIL: %s\n  expected: %q\n  actual:   %q\n' "$1" "$2" "$3"
        failures=$((failures + 1))
    fi
}

out=$("$program" --help 2>&1); status=$?
check "--help status" 0 "$status"
check "--help usage" "usage: t4200sim [--installation FILE] [--help] [--version] [FILE]" "${out%%$'\n'*}"

out=$("$program" --version 2>&1); status=$?
check "--version" "t4200sim 1.8.1.1" "$out"
check "--version status" 0 "$status"

# Without a display: one line and status 1, not the toolkit's abort.
err=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" 2>&1 >/dev/null); status=$?
check "no display status" 1 "$status"
check "no display message" \
    "t4200sim: no display to open the window on (set DISPLAY or WAYLAND_DISPLAY)" "$err"

# Unknown arguments and the toolkit's own options: named once, and the window runs on.
err_file=$(mktemp)
trap 'rm -f "$err_file"' EXIT
QT_QPA_PLATFORM=offscreen timeout 3 "$program" -reverse /update >/dev/null 2>"$err_file"
status=$?
check "ignored arguments" "t4200sim: ignoring arguments: -reverse /update" \
    "$(grep -v XDG_RUNTIME_DIR "$err_file")"
check "still running after 3 s" 124 "$status"

exit $((failures > 0))
