#!/usr/bin/env bash
# Installs what is missing, builds the application and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-dependencies.sh

build=build/app
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCINDERLY_BUILD_TESTS=OFF -DCINDERLY_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$build" --target cinderly

exec "$build/Cinderly/cinderly" "$@"
