#!/usr/bin/env bash
# Thirty HZ9 stations on one exchange folder receive an all-ships call and
# are then each asked once to close by the window manager. Reports how many
# have ended after a few seconds. Needs an X display with a window manager
# ($DISPLAY), wmctrl, and a built build/ (./navlo test does that).
#   bench/close_storm.sh [stations, default 30] [seconds to wait, default 5]
set -euo pipefail
cd "$(dirname "$(readlink -f "$0")")/.."
stations=${1:-30}
wait_s=${2:-5}
cmake --build build --target gannet bench_append_call >/dev/null

work=$(mktemp -d /tmp/navlo_close_storm.XXXXXX)
share=$work/share
mkdir -p "$share"
pids=()
for ((i = 0; i < stations; i++)); do
    cfg=$work/cfg$((i / 2))
    mkdir -p "$cfg/Navlo"
    for d in 1 2; do
        [ -f "$cfg/Navlo/GANNET$d.INI" ] || printf '[Computer]\nRirezPath=%s/\n' "$share" >"$cfg/Navlo/GANNET$d.INI"
    done
    XDG_CONFIG_HOME=$cfg build/bin/gannet >"$work/out$i.txt" 2>&1 &
    pids+=($!)
    sleep 0.3   # the instance digit is taken in start order
done

for ((t = 0; t < 120; t++)); do
    [ "$(wmctrl -l | grep -c 'Navlo HZ9')" -ge "$stations" ] && break
    sleep 0.5
done
sleep 4   # every device loop runs
build/bin/bench_append_call "$share" 4
sleep 3   # every station is in the reception alarm now

start=$(date +%s.%N)
for id in $(wmctrl -l | awk '/Navlo HZ9/ {print $1}'); do
    wmctrl -i -c "$id"
done
ended_after=()
for ((t = 0; t < wait_s * 10; t++)); do
    alive=0
    for p in "${pids[@]}"; do kill -0 "$p" 2>/dev/null && alive=$((alive + 1)); done
    [ "$alive" -eq 0 ] && break
    sleep 0.1
done
elapsed=$(echo "$(date +%s.%N) - $start" | bc)
alive=0
for p in "${pids[@]}"; do kill -0 "$p" 2>/dev/null && alive=$((alive + 1)); done
received=0
for ((i = 0; i < stations / 2; i++)); do
    for d in 1 2; do
        f=$work/cfg$i/Navlo/DSCGannetCT.00$d
        # the first record of the call memory is the all-ships call (type byte 30 = 4)
        [ -f "$f" ] && [ "$(od -An -tu1 -j30 -N1 "$f" | tr -d ' ')" = 4 ] && received=$((received + 1))
    done
done
echo "stations: $stations, still running ${elapsed}s after one close request each: $alive, call kept in memory: $received"
for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
wait 2>/dev/null || true
rm -rf "$work"
