#!/bin/bash
# Times one write against four writes at once with rk5100-cli and rk5100-sim --line-time (every
# byte at 2400 baud 8N2). Each radio has its own port and the line is the bottleneck, so four
# radios written in one event loop should take hardly longer than one: the target is at most
# 1.10 x the time of one. Prints both times (the best of RUNS each) and the ratio.
#
# usage: bench/fleet_bench.sh [BIN_DIR] [RUNS]      (defaults: build/bin, 3)
# Not a test: the numbers depend on the machine and on its load.

set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
bin=${1:-$here/build/bin}
runs=${2:-3}
work=$(mktemp -d)
pids=()
cleanup() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

"$bin/rk5100-cli" new -o "$work/data.dat" >/dev/null
devices=()
for i in 1 2 3 4; do
    "$bin/rk5100-sim" --line-time >"$work/sim$i" &
    pids+=($!)
done
for i in 1 2 3 4; do
    for _ in $(seq 50); do [ -s "$work/sim$i" ] && break; sleep 0.1; done
    devices+=("$(head -1 "$work/sim$i")")
done

best() {  # best wall time of $runs runs of the command given, in seconds
    local best=""
    for _ in $(seq "$runs"); do
        local t0 t1
        t0=$(date +%s.%N)
        "$@" >/dev/null
        t1=$(date +%s.%N)
        best=$(echo "$t0 $t1 $best" | awk '{t = $2 - $1; if ($3 == "" || t < $3) print t; else print $3}')
    done
    echo "$best"
}

one=$(best "$bin/rk5100-cli" write --device "${devices[0]}" "$work/data.dat")
four=$(best "$bin/rk5100-cli" write --device "${devices[0]}" --device "${devices[1]}" \
    --device "${devices[2]}" --device "${devices[3]}" "$work/data.dat")
awk -v a="$one" -v b="$four" 'BEGIN { printf "one radio   %.3f s\nfour radios %.3f s\nratio       %.3f (target <= 1.10)\n", a, b, b / a }'
