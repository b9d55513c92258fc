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

data=share/t4200sim
for file in bin/t4200sim bin/t4200sim-cli bin/t4200sim-update $data/installation.ini \
            $data/T4200SIM.chm $data/T4200REGS.csv $data/QSTART01.PDF $data/TM.T4200.01.PDF \
            $data/TECHMAN01.PDF \
            $data/FL.T4200.01.PDF $data/FL.T4200-4X.01.PDF $data/BL.KB800.01.PDF \
            $data/T4200SIM_REV.RTF $data/T4200SIM_INF.RTF $data/DRIVE_INFO.RTF \
            $data/exercises/02-change-the-accel-time.exercise.toml \
            share/icons/hicolor/scalable/apps/t4200sim.svg \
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

# The installed window on a virtual display, used as a person would: the help opens on F1 and a
# document from the Help menu goes to the desktop's PDF viewer (a stand-in that notes what it
# was given), both from the installed data folder. A home of its own: fresh settings, so the two
# start-up dialogs come first.
home=$stage/home
mkdir -p "$home/bin"
printf '#!/bin/sh\necho viewer.desktop\n' >"$home/bin/xdg-mime"
printf '#!/bin/sh\necho "$@" >>"%s/opened"\n' "$home" >"$home/bin/xdg-open"
chmod +x "$home/bin/xdg-mime" "$home/bin/xdg-open"
env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY HOME="$home" XDG_CONFIG_HOME="$home/.config" \
    XDG_RUNTIME_DIR="$home/run" PATH="$home/bin:$PATH" \
    xvfb-run --auto-servernum --server-args="-screen 0 1280x1024x24" \
    bash "$(dirname "$0")/installed_window.sh" "$root" "$home/opened" ||
    fail "the installed window did not open its help file"
opened=$(cat "$home/opened" 2>/dev/null)
[[ "$opened" == "file://$root/share/t4200sim/FL.T4200.01.PDF" ]] ||
    fail "the installed window did not open its document: '$opened'"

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
