#!/usr/bin/env bash
# The instructor's monitor: latency of "monitor --csv" behind appending
# stations, and the window's load and follow cost on a large classroom file.
# Needs a configured build/ (./navlo test does that).
#   bench/monitor.sh [calls for the latency, default 200]
set -euo pipefail
cd "$(dirname "$(readlink -f "$0")")/.."

cmake --build build --target bench_monitor_latency bench_monitor_load >/dev/null
build/bin/bench_monitor_latency build/bin/monitor "${1:-200}"
QT_QPA_PLATFORM=offscreen build/bin/bench_monitor_load
