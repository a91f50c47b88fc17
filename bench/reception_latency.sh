#!/usr/bin/env bash
# Time from a call appended to the exchange file until a receiving trainer in
# another process shows it. Needs a configured build/ (./navlo test does that).
#   bench/reception_latency.sh [trainer, default gannet] [calls, default 100; one every 400 ms]
set -euo pipefail
cd "$(dirname "$(readlink -f "$0")")/.."
source bench/trainers.sh

program=$(bench_program "${1:-gannet}" reception_latency)
exec "$program" "${2:-100}"
