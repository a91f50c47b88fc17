#!/usr/bin/env bash
# The exchange file under load: cost of a poll at 10 and 100 000 records in
# the file, then writer processes appending at once while stations poll.
# Needs a configured build/ (./navlo test does that).
#   bench/exchange.sh [trainer or record size, default gannet] [poll rounds per size, default 2000]
# Exits non-zero when a record was lost, repeated or torn.
set -euo pipefail
cd "$(dirname "$(readlink -f "$0")")/.."
source bench/trainers.sh

size=$(record_size_of "${1:-gannet}")
cmake --build build --target bench_poll_cost bench_append_storm >/dev/null
build/bin/bench_poll_cost "$size" "${2:-2000}"
echo
exec build/bin/bench_append_storm "$size"
