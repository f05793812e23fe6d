#!/usr/bin/env bash
# Installs what is missing, builds everything with warnings as errors and runs the whole test suite.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-dependencies.sh

jobs=$(nproc)
build=build/ci
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCINDERLY_WARNINGS_AS_ERRORS=ON >/dev/null
cmake --build "$build" --parallel "$jobs"

cd "$build"
QT_QPA_PLATFORM=offscreen ctest --parallel "$jobs" --output-on-failure --timeout 300
