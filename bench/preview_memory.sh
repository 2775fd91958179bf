#!/bin/bash
# Opens File, Print Preview of the desktop program again and again, as a user does (Alt+F, V,
# then Escape), on a virtual X display, and prints the program's resident memory (VmRSS) before the
# first opening and after every tenth. The preview window is built once and refreshed for each
# opening, so after the first opening the figure should stay flat; the last line gives the
# growth per opening between the first and the last measurement after the first opening.
#
# usage: bench/preview_memory.sh [BIN_DIR] [OPENINGS]      (defaults: build/bin, 50)
# Needs Xvfb, openbox and xdotool (installed through scripts/setup when missing). Not a test: the
# figures depend on the machine, its fonts and its Qt.

set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
bin=${1:-$here/build/bin}
openings=${2:-50}
program=$bin/rk5100
[ -x "$program" ] || { echo "preview_memory: $program not found (build first, or give BIN_DIR)" >&2; exit 2; }
RK_SETUP_EXTRA="openbox xdotool" "$here/scripts/setup"
for tool in Xvfb openbox xdotool; do
    command -v "$tool" >/dev/null || { echo "preview_memory: $tool is missing (scripts/setup)" >&2; exit 2; }
done

# A display nobody uses.
display=
for n in $(seq 90 130); do
    if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then
        display=:$n
        break
    fi
done
[ -n "$display" ] || { echo "preview_memory: no free X display" >&2; exit 2; }

work=$(mktemp -d "${TMPDIR:-/tmp}/rk5100-preview-XXXXXX")
xvfb_pid= wm_pid= app_pid=
cleanup() {
    for pid in $app_pid $wm_pid $xvfb_pid; do
        { kill "$pid" && wait "$pid"; } 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT

Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
export DISPLAY=$display
for _ in $(seq 50); do
    xdotool getmouselocation >/dev/null 2>&1 && break
    sleep 0.1
done
openbox >"$work/openbox.log" 2>&1 &
wm_pid=$!

# The program keeps its settings beside itself: run a copy of the build's folder.
cp -r "$bin/." "$work/app/"
QT_QPA_PLATFORM=xcb "$work/app/rk5100" >"$work/app.log" 2>&1 &
app_pid=$!

window=
for _ in $(seq 100); do
    window=$(xdotool search --pid "$app_pid" --onlyvisible --name 'RK-5100' 2>/dev/null | head -n 1 || true)
    [ -n "$window" ] && break
    sleep 0.1
done
[ -n "$window" ] || { echo "preview_memory: the program's window did not appear" >&2; exit 1; }
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
sleep 1

rss() { awk '/^VmRSS:/ { print $2 }' "/proc/$app_pid/status"; }

# Waits until the preview window is (1) or is not (0) shown.
preview_shown() {
    local want=$1
    for _ in $(seq 100); do
        local found=0
        # A visible window of the program besides its main window (the preview is modal, so no
        # other window can be open meanwhile).
        xdotool search --pid "$app_pid" --onlyvisible --name '.' 2>/dev/null | grep -qv "^$window\$" && found=1
        [ "$found" = "$want" ] && return 0
        sleep 0.05
    done
    echo "preview_memory: the preview window did not $([ "$want" = 1 ] && echo open || echo close)" >&2
    exit 1
}

printf '%8s  %10s\n' openings 'VmRSS kB'
printf '%8d  %10d\n' 0 "$(rss)"
after_first=
for i in $(seq "$openings"); do
    # Through the menu: Ctrl+V is the channel grid's paste while the grid has the keyboard.
    xdotool key --clearmodifiers alt+f
    sleep 0.2
    xdotool key --clearmodifiers v
    preview_shown 1
    sleep 0.2
    xdotool key --clearmodifiers Escape
    preview_shown 0
    sleep 0.1
    [ "$i" = 1 ] && after_first=$(rss)
    if [ $((i % 10)) = 0 ] || [ "$i" = 1 ] || [ "$i" = "$openings" ]; then
        printf '%8d  %10d\n' "$i" "$(rss)"
    fi
done
last=$(rss)
if [ "$openings" -gt 1 ]; then
    awk -v a="$after_first" -v b="$last" -v n="$openings" \
        'BEGIN { printf "growth after the first opening: %.1f kB per opening\n", (b - a) / (n - 1) }'
fi
