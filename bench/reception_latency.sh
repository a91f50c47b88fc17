#!/usr/bin/env bash
# Time from a call appended to the exchange file until a receiving trainer in
# another process shows it. Needs a configured build/ (./navlo test does that).
#   bench/reception_latency.sh [trainer: gannet (default), fulmar, petrel, skua, auklet] [calls, default 100; one every 400 ms; for the auklet a second auklet sends one every 3.2 s]
set -euo pipefail
cd "$(dirname "$(readlink -f "$0")")/.."

cmake --build build --target bench_trainer_reception_latency >/dev/null
exec build/bin/bench_trainer_reception_latency "${1:-gannet}" "${2:-100}"
