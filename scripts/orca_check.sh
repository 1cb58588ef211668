#!/usr/bin/env bash
# Listens to the window through a real screen reader: starts the program under Xvfb with Orca
# (its debug log on), drives it with the keyboard alone (xdotool) and checks from Orca's log
# what it spoke:
#   - a place typed letter by letter: its result spoken once, whole (the result, then the
#     expected production), and none of the results on the way;
#   - Tab from the place list reaches the details and the result, and Orca reads them;
#   - in "Classifica località" (Ctrl+R), the row the arrows move to is read.
# Usage: bash scripts/orca_check.sh [PROGRAM]   (default: build-asan/soffiora, else build/soffiora)
# The log and a screenshot stay in the folder it prints. Exit status 0 when every check holds.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
program="${1:-}"
if [ -z "$program" ]; then
    for candidate in "$here/build-asan/soffiora" "$here/build/soffiora"; do
        if [ -x "$candidate" ]; then program="$candidate"; break; fi
    done
fi
if [ -z "$program" ] || [ ! -x "$program" ]; then
    echo "orca_check: no built program (build the soffiora target first)" >&2
    exit 2
fi
bash "$here/scripts/setup.sh" orca speech-dispatcher xvfb xauth dbus-x11 xdotool at-spi2-core \
    openbox imagemagick

work="$(mktemp -d /tmp/soffiora-orca.XXXXXX)"
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share"
export XDG_CACHE_HOME="$work/home/.cache" XDG_RUNTIME_DIR="$work/run"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" "$work/orca-prefs"
chmod 700 "$XDG_RUNTIME_DIR"

display=":$((70 + RANDOM % 100))"
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    if [ -n "${DBUS_SESSION_BUS_PID:-}" ]; then kill "$DBUS_SESSION_BUS_PID" 2>/dev/null || true; fi
}
trap cleanup EXIT

Xvfb "$display" -screen 0 1366x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
export DISPLAY="$display"
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done 2>/dev/null || true
sleep 1
eval "$(dbus-launch --sh-syntax)"
openbox >"$work/openbox.log" 2>&1 &
pids+=($!)

# Qt speaks to the accessibility bus whenever a reader could listen.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 NO_AT_BRIDGE=0
export ASAN_OPTIONS="detect_leaks=0" QT_QPA_PLATFORM=xcb
orca --replace --debug-file "$work/orca.log" -u "$work/orca-prefs" >"$work/orca.out" 2>&1 &
pids+=($!)
sleep 6

"$program" --offline >"$work/program.out" 2>&1 &
pids+=($!)
set +e # from here on a step that fails is a check that fails, not the end of the run
title="Tool produzione turbine eoliche"
window=""
for _ in $(seq 180); do
    window="$(xdotool search --name "$title" 2>/dev/null | head -1)"
    [ -n "$window" ] && break
    sleep 0.5
done
if [ -z "$window" ]; then
    echo "orca_check: the window did not open; see $work/program.out" >&2
    exit 1
fi
sleep 5 # the start-up's last steps and the first calculation
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
sleep 3

# Orca writes its log itself: each step's start time is kept beside it.
marks="$work/marks.txt"
mark() { echo "$1 $(date +%H:%M:%S.%N | cut -c1-15)" >>"$marks"; }
key() { xdotool key --clearmodifiers "$@"; sleep 0.8; }

# Italy, from the country drop-down (Alt+N), then the search field (Alt+C).
key alt+n
key i
sleep 3
key alt+c         # "Cerca località"
mark typing
# Typed as a person types: about six letters a second.
xdotool type --delay 160 "desulo"
sleep 4
mark tab
key Tab          # the place list
key Tab          # the details
sleep 2
key Tab          # the result
sleep 3
mark ranking
key ctrl+r
sleep 4
key Down         # from the search to the list's first row
sleep 2
key Down         # the second row
sleep 8          # Orca catches up
mark end
import -window root "$work/screen.png" 2>/dev/null

log="$work/orca.log"
# Orca speaks a second or more after the keys when the machine is busy: the log is cut into the
# three steps by what it spoke of the keys that begin them ("tab", "left control"), from the
# time the typing began.
start="$(awk '$1 == "typing" {print $2}' "$marks")"
# A text of several lines is logged on several lines: each is joined to its first.
awk '/^[0-9][0-9]:[0-9][0-9]:/ {if (line != "") print line; line = $0; next}
     {line = line " " $0} END {if (line != "") print line}' "$log" >"$work/orca-joined.log"
log="$work/orca-joined.log"
spoken() { # typing, tab or ranking: what Orca spoke in that step
    awk -v start="$start" -v want="$1" '
        /SPEECH OUTPUT:/ && $1 >= start {
            if (step == "" ) step = "typing"
            if (step == "typing" && /SPEECH OUTPUT: .tab /) step = "tab"
            if (step == "tab" && /SPEECH OUTPUT: .left control /) step = "ranking"
            if (step == want) print
        }' "$log"
}
failures=0
check() { # description, condition result
    if [ "${2:-}" = ok ]; then echo "ok:   $1"; else echo "FAIL: $1"; failures=$((failures + 1)); fi
}

typing="$(spoken typing)"
results="$(printf '%s\n' "$typing" | grep -c "Produzione attesa")"
check "the result is spoken once after typing (spoken $results times)" \
    "$([ "$results" -eq 1 ] && echo ok)"
whole="$(printf '%s\n' "$typing" | grep "Produzione attesa" | head -1)"
check "spoken whole: the result, then the expected production" \
    "$(printf '%s' "$whole" | grep -q "Produzione da tabella stime.*Coefficiente.*Produzione attesa" && echo ok)"
tabbed="$(spoken tab)"
check "Tab reaches the details and Orca reads them" \
    "$(printf '%s\n' "$tabbed" | grep -q "Sardegna" && echo ok)"
check "Tab reaches the result and Orca reads it" \
    "$(printf '%s\n' "$tabbed" | grep -q "Produzione attesa" && echo ok)"
ranked="$(spoken ranking)"
check "the ranking's focused row is read" \
    "$(printf '%s\n' "$ranked" | grep -q "di [0-9.]*: .*Turbina [0-9] kW" && echo ok)"

echo "Orca's log and a screenshot: $work"
echo "--- what Orca spoke while typing, on Tab and in the ranking:"
printf '%s\n%s\n%s\n' "$typing" "$tabbed" "$ranked" | sed 's/^.*SPEECH OUTPUT: //' | head -60
exit $((failures > 0))
