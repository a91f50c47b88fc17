#!/usr/bin/env bash
# Idle CPU of a GuiHost waiting in pump() against a bare Qt program with the
# same 9 ms timer, then of the trainer's device window left alone
# (bench/trainer_idle.sh). Needs a configured build/ (./navlo test does that).
#   bench/idle_cpu.sh [trainer, default gannet] [seconds per mode, default 5]
# Exits non-zero when host/bare is above the target.
set -euo pipefail
cd "$(dirname "$(readlink -f "$0")")/.."
source bench/trainers.sh

trainer=${1:-gannet}
cmake --build build --target bench_trainer_idle >/dev/null
cmake --build build --target bench_idle_cpu >/dev/null
build/bin/bench_idle_cpu "${2:-5}"
echo
exec build/bin/bench_trainer_idle "$trainer" "${2:-5}"
