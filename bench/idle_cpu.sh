#!/usr/bin/env bash
# Idle CPU of a GuiHost waiting in pump() against a bare Qt program with the
# same 9 ms timer. Needs a configured build/ (./navlo test does that).
#   bench/idle_cpu.sh [seconds per mode, default 5]
# Exits non-zero when host/bare is above the target.
set -euo pipefail
cd "$(dirname "$(readlink -f "$0")")/.."

cmake --build build --target bench_idle_cpu >/dev/null
exec build/bin/bench_idle_cpu "${1:-5}"
