#!/usr/bin/env bash
# Installs what is missing, builds the panel and its tests with AddressSanitizer
# and UndefinedBehaviorSanitizer, and runs the whole suite with ctest.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

build=build/asan
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVEMOR_SANITIZE=ON -DVEMOR_BUILD_TESTS=ON >/dev/null
cmake --build "$build" -j "$(nproc)"
cd "$build"
ctest --output-on-failure -j "$(nproc)" "$@"
