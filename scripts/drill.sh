#!/usr/bin/env bash
# Fault drills as soaks: builds in Release and runs the link drill and then the
# audio drill for SECONDS each (600 unless told), one at a time, then the sound
# server trouble drill once; each prints its figures. The test suite runs the
# same drills for a few seconds.
#
#   scripts/drill.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-600}
if ! [[ $seconds =~ ^[0-9]+$ ]] || ((seconds < 1)); then
  echo "usage: $0 [SECONDS]   (how long each soak runs, 600 by default)" >&2
  exit 2
fi

scripts/install-deps.sh

build=build/release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVEMOR_BUILD_TESTS=ON >/dev/null
# One job: the drills measure the panel, not a machine busy compiling.
cmake --build "$build" -j1 --target tst_link_drill tst_audio_drill tst_sound_server_drill site-simulator audio-simulator

export QT_QPA_PLATFORM=offscreen
export QT_LOGGING_RULES='qt.qpa.*=false'
status=0
for drill in tst_link_drill tst_audio_drill tst_sound_server_drill; do
  echo "== $drill"
  VEMOR_DRILL_SECONDS=$seconds "$build/bin/$drill" -silent || status=1
done
exit "$status"
