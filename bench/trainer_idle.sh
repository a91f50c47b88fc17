#!/usr/bin/env bash
# CPU of a running trainer (switched on, main screen, no input) against a bare
# Qt program with a 9 ms timer. Needs a configured build/ (./navlo test does that).
#   bench/trainer_idle.sh [trainer: gannet (default), fulmar, petrel, auklet, skua] [seconds per mode, default 10] [open: squelch open, receiver noise]
set -euo pipefail
cd "$(dirname "$(readlink -f "$0")")/.."
source bench/trainers.sh

trainer=${1:-gannet}
cmake --build build --target bench_trainer_idle >/dev/null
exec build/bin/bench_trainer_idle "$trainer" "${2:-10}" "${3:-}"
