#!/usr/bin/env bash
# Latency of the voice link on loopback: from a frame leaving the talking side
# (the moment its datagram is written) until its samples reach the sink of the
# real listening voxbridge process, which passes them through its peer gate
# and jitter buffer and writes them to a pipe. The sound card's buffers on
# either side are not part of it. Two runs: every frame arriving, and one
# frame in 50 lost (what the jitter buffer costs behind a gap). voxbridge's
# "QFile::at: Cannot set file position 0" at the end is expected: it cannot
# rewrite the WAV header of a pipe.
# Needs a configured build/ (./navlo test does that).
#   bench/voice_latency.sh [frames per run, default 1000]
set -euo pipefail
cd "$(dirname "$(readlink -f "$0")")/.."

frames=${1:-1000}
cmake --build build --target bench_voice_latency >/dev/null
echo "== every frame arrives"
build/bin/bench_voice_latency "$frames" 0
echo "== one frame in 50 lost"
build/bin/bench_voice_latency "$frames" 50
