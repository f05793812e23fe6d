#!/usr/bin/env bash
# Installs what is missing, builds the application and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-dependencies.sh

build=build/app
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCINDERLY_BUILD_TESTS=OFF -DCINDERLY_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$build" --target cinderly cinderly-dev-services

# Until the application has its window, its banner is followed by the development services it talks
# to, in the foreground until stopped (Ctrl+C).
"$build/Cinderly/cinderly" "$@"
exec "$build/DevServices/cinderly-dev-services"
