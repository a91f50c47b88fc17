#!/usr/bin/env bash
# funkbruecke: latency from a call appended in folder A until it stands in
# folder B, through two bridges and a private mosquitto on 127.0.0.1
# (median and p99). Needs a configured build/ (./navlo test does that).
#   bench/bridge_latency.sh [calls, default 1000]
set -euo pipefail
cd "$(dirname "$(readlink -f "$0")")/.."

cmake --build build --target bench_bridge_latency funkbruecke >/dev/null
build/bin/bench_bridge_latency build/bin/funkbruecke "${1:-1000}"
