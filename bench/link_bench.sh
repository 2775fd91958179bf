#!/bin/bash
# Times a full read and a full write with rk5100-cli against rk5100-sim --line-time (which takes
# and sends every byte at 2400 baud 8N2, 11 bits a byte) and compares each with its floor:
#
#   floor = bytes on the wire x 11 / 2400 s + the waits the protocol itself requires
#           (450 ms before the transfer, 50 ms before the handshake, 6 x 2 ms between the
#           handshake bytes, 5 ms before the ident request)
#
#   read:  "PROGRAM" + 0x06, 0x02 + 16-byte ident, 0x06 + 0x06,
#          46 x ("R" command 4 + reply 12 + 0x06 + 0x06), "E"   = 856 bytes
#   write: "PROGRAM" + 0x06, 0x02 + 16-byte ident, 0x06 + 0x06,
#          46 x ("W" block 12 + 0x06), "E"                       = 626 bytes
#
# Each command is timed as a whole (wall clock, as a user waits for it). "start-up" is the time
# of a run that stops at once at a port that does not exist: starting the program, reading its
# settings and the 50 ms pause before the port is opened. "transfer" is the whole run less the
# start-up, i.e. from the moment the port is open to the end; that is what the floor measures.
#
# usage: bench/link_bench.sh [BIN_DIR] [RUNS]      (defaults: build/bin, 5)
# Not a test: the numbers depend on the machine and on its load.

set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
bin=${1:-$here/build/bin}
runs=${2:-5}
cli=$bin/rk5100-cli
simulator=$bin/rk5100-sim
for program in "$cli" "$simulator"; do
    [ -x "$program" ] || { echo "link_bench: $program not found (build first, or give BIN_DIR)" >&2; exit 2; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/rk5100-bench-XXXXXX")
sim_pid=
cleanup() {
    [ -n "$sim_pid" ] && kill "$sim_pid" 2>/dev/null && wait "$sim_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

"$simulator" --line-time >"$work/sim.out" &
sim_pid=$!
for _ in $(seq 50); do
    device=$(head -n 1 "$work/sim.out" 2>/dev/null || true)
    [ -n "$device" ] && break
    sleep 0.1
done
[ -n "${device:-}" ] || { echo "link_bench: rk5100-sim printed no device" >&2; exit 1; }

now() { date +%s%N; }

# Runs the command `runs` times; prints the seconds of each run, one a line. `expect` is the exit
# code the command must end with.
time_runs() {
    local expect=$1; shift
    local i start code
    for i in $(seq "$runs"); do
        start=$(now)
        code=0
        "$@" >/dev/null 2>"$work/err" || code=$?
        if [ "$code" != "$expect" ]; then
            echo "link_bench: '$*' ended with $code:" >&2
            cat "$work/err" >&2
            exit 1
        fi
        echo "$(( $(now) - start ))" | awk '{ printf "%.4f\n", $1 / 1e9 }'
    done
}

# Best and median of a list of numbers, one a line.
best() { sort -g | head -n 1; }
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

startup=$(time_runs 1 "$cli" read --device "$work/no-such-device" -o "$work/none.dat" | best)
time_runs 0 "$cli" read --device "$device" -o "$work/read.dat" >"$work/read.times"
time_runs 0 "$cli" write --device "$device" "$work/read.dat" >"$work/write.times"

report() {
    local name=$1 bytes=$2 times=$3
    awk -v name="$name" -v bytes="$bytes" -v startup="$startup" \
        -v best="$(best <"$times")" -v median="$(median <"$times")" 'BEGIN {
        floor = bytes * 11 / 2400 + (450 + 50 + 6 * 2 + 5) / 1000
        printf "%-6s %5d %8.3f %9.3f %9.3f %7.3f %7.3f %9.3f %7.3f\n", name, bytes, floor, best,
               median, best / floor, median / floor, median - startup, (median - startup) / floor
    }'
}

echo "rk5100-sim --line-time on $device, $runs runs each; start-up ${startup} s (best)"
echo
echo "              floor   command   command   ratio   ratio  transfer   ratio"
echo "       bytes    (s)  best (s)  median(s)    best  median  median(s)  median"
report read 856 "$work/read.times"
report write 626 "$work/write.times"
echo
echo "load average: $(cut -d ' ' -f 1-3 /proc/loadavg 2>/dev/null || echo unknown)"
