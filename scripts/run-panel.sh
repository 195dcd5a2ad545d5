#!/usr/bin/env bash
# Installs what is missing, builds the panel (Release), starts the bundled site
# simulator on 127.0.0.1 and opens the panel, which connects to it.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

build=build/release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVEMOR_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j "$(nproc)"

# The site simulator plays the repeater site on loopback for as long as the panel runs,
# and the audio simulator its audio server ("Marche" plays its French speech).
"$build/bin/site-simulator" --listen 127.0.0.1 &
simulator_pid=$!
"$build/bin/audio-simulator" --listen 127.0.0.1 &
audio_simulator_pid=$!
trap 'kill "$simulator_pid" "$audio_simulator_pid" 2>/dev/null || true' EXIT

"$build/bin/controle-vemor"
