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
# "reference" is bench/reference_client.py (when python3 is there): the same bytes and waits with
# nothing in between, so its distance from the floor is what the virtual radio and the machine
# (wake-up latency at both ends) cost by themselves.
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

# Runs the command once and appends its seconds to the file `times`. `expect` is the exit code
# the command must end with.
time_run() {
    local times=$1 expect=$2; shift 2
    local start code=0
    start=$(now)
    "$@" >/dev/null 2>"$work/err" || code=$?
    if [ "$code" != "$expect" ]; then
        echo "link_bench: '$*' ended with $code:" >&2
        cat "$work/err" >&2
        exit 1
    fi
    echo "$(( $(now) - start ))" | awk '{ printf "%.4f\n", $1 / 1e9 }' >>"$times"
}

best() { sort -g | head -n 1; }
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

reference=
command -v python3 >/dev/null && reference=$here/bench/reference_client.py

# Interleaved, so a change in the machine's load hits every kind of run alike.
for _ in $(seq "$runs"); do
    time_run "$work/startup.times" 1 "$cli" read --device "$work/no-such-device" -o "$work/none.dat"
    time_run "$work/read.times" 0 "$cli" read --device "$device" -o "$work/read.dat"
    time_run "$work/write.times" 0 "$cli" write --device "$device" "$work/read.dat"
    if [ -n "$reference" ]; then
        python3 "$reference" "$device" read >>"$work/ref-read.times"
        python3 "$reference" "$device" write "$work/read.dat" >>"$work/ref-write.times"
    fi
done
startup=$(median <"$work/startup.times")

# name, bytes, median seconds, what the row is
row() {
    awk -v name="$1" -v bytes="$2" -v t="$3" -v what="$4" 'BEGIN {
        floor = bytes * 11 / 2400 + (450 + 50 + 6 * 2 + 5) / 1000
        printf "%-16s %5d %8.3f %9.3f %7.3f   %s\n", name, bytes, floor, t, t / floor, what
    }'
}

report() {
    local name=$1 bytes=$2 times=$3 ref=$4
    local whole
    whole=$(median <"$times")
    row "$name rk5100-cli" "$bytes" "$whole" "whole command"
    row "$name transfer" "$bytes" "$(awk -v a="$whole" -v b="$startup" 'BEGIN { print a - b }')" \
        "less the start-up"
    [ -s "$ref" ] && row "$name reference" "$bytes" "$(median <"$ref")" "reference_client.py"
    return 0
}

echo "rk5100-sim --line-time on $device; medians of $runs runs; start-up $startup s"
echo
echo "                 bytes floor(s) median(s)   ratio"
report read 856 "$work/read.times" "$work/ref-read.times"
report write 626 "$work/write.times" "$work/ref-write.times"
echo
echo "load average: $(cut -d ' ' -f 1-3 /proc/loadavg 2>/dev/null || echo unknown)"
