#!/usr/bin/env bash
# Installs the build into a scratch DESTDIR under a prefix of its own, then runs the installed
# programs from there: the layout must work wherever the prefix lies.
set -u
build=$1
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

prefix=/opt/t4200-relocated
DESTDIR=$stage cmake --install "$build" --prefix "$prefix" >/dev/null || fail "cmake --install"
root=$stage$prefix

for file in bin/t4200sim bin/t4200sim-cli share/t4200sim/installation.ini bin/t4200sim-update \
            share/t4200sim/exercises/02-change-the-accel-time.exercise.toml \
            share/applications/com.morvane_drives.t4200sim.desktop \
            share/metainfo/com.morvane_drives.t4200sim.metainfo.xml; do
    [[ -e "$root/$file" ]] || fail "not installed: $file"
done

out=$(printf 'power on\nset B1-01 0\nset B1-02 0\nset D1-01 30\nwait 100\nkey run\nwait 5000\nmonitor U1-02\n' |
      "$root/bin/t4200sim-cli" 2>&1)
[[ "$out" == "U1-02 = 30" ]] || fail "installed t4200sim-cli printed: $out"

# An installed exercise grades with the installed program; doing nothing does not pass.
out=$(printf 'wait 100\n' | "$root/bin/t4200sim-cli" --exercise \
      "$root/share/t4200sim/exercises/02-change-the-accel-time.exercise.toml" - 2>&1)
[[ $? == 1 && "$out" == *'"result":"failed"'* ]] || fail "installed exercise graded: $out"

# The window and the update tool share one way to their data folder: beside bin, in
# share/t4200sim. The update tool says which installation file it read.
out=$("$root/bin/t4200sim-update" check 2>&1)
[[ "$out" == *"$root/share/t4200sim/installation.ini names no update server"* ]] ||
    fail "installed t4200sim-update did not read the installed data folder: $out"

if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$root/share/applications/com.morvane_drives.t4200sim.desktop" ||
        fail "desktop entry"
fi
if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net --pedantic \
        "$root/share/metainfo/com.morvane_drives.t4200sim.metainfo.xml" >/dev/null ||
        fail "metainfo"
fi

exit $((failures > 0))
