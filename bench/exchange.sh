#!/usr/bin/env bash
# The exchange file under load: cost of a poll at 10 and 100 000 records in
# the file, then writer processes appending at once while stations poll.
# Needs a configured build/ (./navlo test does that).
#   bench/exchange.sh [poll rounds per size, default 2000]
# Exits non-zero when a call was lost, repeated or torn.
set -euo pipefail
cd "$(dirname "$(readlink -f "$0")")/.."

cmake --build build --target bench_poll_cost bench_append_storm >/dev/null
build/bin/bench_poll_cost "${1:-2000}"
echo
exec build/bin/bench_append_storm
