#!/usr/bin/env bash
# CPU of a running HZ9 (switched on, main screen, no input) against a bare
# Qt program with a 9 ms timer. Needs a configured build/ (./navlo test does that).
#   bench/gannet_idle.sh [seconds per mode, default 10] [open: squelch open, receiver noise]
set -euo pipefail
cd "$(dirname "$(readlink -f "$0")")/.."

cmake --build build --target bench_gannet_idle >/dev/null
exec build/bin/bench_gannet_idle "${1:-10}" "${2:-}"
