#!/usr/bin/env bash
# Runs an installed t4200sim on the current (virtual) display as a person would: closes the two
# start-up dialogs, opens the first flyer from the Help menu, then the help with F1. Fails when a
# window does not appear.   installed_window.sh PREFIX OPENED_FILE
set -u
root=$1
opened=$2
mkdir -m 700 -p "${XDG_RUNTIME_DIR:?}"

wait_for() {  # a visible window whose name matches, within a minute (the sanitizer build on a busy
              # machine shows its first window late); prints its id
    local id
    for _ in $(seq 600); do
        id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1)
        [[ -n "$id" ]] && { echo "$id"; return 0; }
        sleep 0.1
    done
    echo "no window '$1'" >&2
    return 1
}

"$root/bin/t4200sim" 2>/dev/null &
program=$!
trap 'kill "$program" 2>/dev/null; wait "$program" 2>/dev/null' EXIT
for name in "^Product Announcement\$" "^Simulator Information\$"; do
    dialog=$(wait_for "$name") && xdotool key --window "$dialog" Escape
done
main=$(wait_for "^T4200 Programming Simulator\$") || exit 1
# The Help menu, opened from the keyboard with its first item current, has the first flyer third;
# a busy machine may miss the first try. The stand-in viewer notes what it opens in the file given.
for _ in 1 2 3; do
    xdotool windowactivate --sync "$main" 2>/dev/null || xdotool windowfocus --sync "$main"
    xdotool key alt+h sleep 1 key Down Down Return
    for _ in $(seq 30); do
        [[ -s "$opened" ]] && break 2
        sleep 0.1
    done
    xdotool key Escape
done
# Shortcuts need the window active: a click first.
xdotool mousemove --window "$main" 600 60 click 1 sleep 0.3 key F1
wait_for "^T4200 Programming Simulator Help" >/dev/null
