#!/usr/bin/env bash
# Held keys on the real keyboard path (X server auto-repeat included): holds
# `d` for 7 s and C for 2.5 s with xdotool, several times in a row, and
# reports how often the device took each as a long press. Needs an X
# display with a window manager ($DISPLAY), xdotool, ImageMagick's import and
# compare, and a built build/ (./navlo test does that).
#   bench/keyboard_holds.sh [trials, default 10]
set -euo pipefail
cd "$(dirname "$(readlink -f "$0")")/.."
trials=${1:-10}
cmake --build build --target gannet >/dev/null

work=$(mktemp -d /tmp/navlo_holds.XXXXXX)
mkdir -p "$work/cfg/Navlo" "$work/share"
printf '[Computer]\nRirezPath=%s/\nSoundCard=Nein\n[Windows]\nA=Nein\n' "$work/share" >"$work/cfg/Navlo/GANNET1.INI"

start_gannet() {
    XDG_CONFIG_HOME=$work/cfg build/bin/gannet >>"$work/out.txt" 2>&1 &
    pid=$!
    for ((t = 0; t < 60; t++)); do
        wid=$(xdotool search --name 'Navlo HZ9' 2>/dev/null | head -1) && [ -n "$wid" ] && break
        sleep 0.5
    done
    xdotool windowactivate --sync "$wid"
    sleep 8   # the device loop runs and the radio's start-up pause is over (slow on a loaded machine)
}
stop_gannet() {
    kill -TERM "$pid"
    wait "$pid" 2>/dev/null || true
}
# Distress alerts (type byte 1 at offset 30 of each 116-byte record) in the exchange file.
alerts() {
    local f=$work/share/RIREZ5.DAT n=0 i
    [ -f "$f" ] || { echo 0; return; }
    for ((i = 0; i < $(stat -c %s "$f") / 116; i++)); do
        [ "$(od -An -tu1 -j$((i * 116 + 30)) -N1 "$f" | tr -d ' ')" = 1 ] && n=$((n + 1))
    done
    echo "$n"
}

sent=0
for ((i = 1; i <= trials; i++)); do
    start_gannet
    xdotool keydown d
    sleep 7
    xdotool keyup d
    sleep 4   # one second on channel 70, then two before the alert goes out
    a=$(alerts)
    [ "$a" -ge 1 ] && sent=$((sent + 1))
    echo "distress trial $i: alerts in the exchange file: $a"
    stop_gannet
done
echo "hold d 7 s: alert sent $sent of $trials"

# C: a tap goes to channel 16, a 2.5 s hold to the call channel (06, "CALL").
start_gannet
geo=$(xdotool getwindowgeometry --shell "$wid")
eval "$geo"
crop() { import -window root -crop 140x110+$((X + 790))+$((Y + 130)) "$1"; }
call_ok=0
for ((i = 1; i <= trials; i++)); do
    xdotool keydown c; sleep 0.1; xdotool keyup c; sleep 1
    crop "$work/tap$i.png"
    xdotool keydown c; sleep 2.5; xdotool keyup c; sleep 1
    crop "$work/hold$i.png"
    [ "$i" -eq 1 ] && cp "$work/hold1.png" "$work/call_channel.png" && cp "$work/tap1.png" "$work/ch16.png"
    same_hold=$(compare -metric AE "$work/hold$i.png" "$work/call_channel.png" null: 2>&1 || true)
    same_tap=$(compare -metric AE "$work/tap$i.png" "$work/ch16.png" null: 2>&1 || true)
    differs=$(compare -metric AE "$work/hold$i.png" "$work/tap$i.png" null: 2>&1 || true)
    if [ "$same_hold" = 0 ] && [ "$same_tap" = 0 ] && [ "$differs" != 0 ]; then call_ok=$((call_ok + 1)); fi
done
stop_gannet
echo "hold C 2.5 s: call channel $call_ok of $trials (pictures: $work/call_channel.png, $work/ch16.png)"
