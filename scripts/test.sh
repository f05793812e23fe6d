#!/usr/bin/env bash
# Installs what is missing, builds everything with warnings as errors and runs the whole test suite.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-dependencies.sh --tests

# Builds and tests run as many jobs as the machine can give (CINDERLY_JOBS sets it; jobs.sh).
jobs=$(scripts/jobs.sh)
build=build/ci
# No debugger runs here: without debug information every file compiles about a tenth faster.
# The fuzz target is part of the run here: without clang and its fuzzer runtime configuring fails.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCINDERLY_WARNINGS_AS_ERRORS=ON \
    -DCINDERLY_BUILD_BENCHMARKS=OFF -DCINDERLY_DEBUG_INFO=0 -DCINDERLY_REQUIRE_FUZZING=ON >/dev/null
cmake --build "$build" --parallel "$jobs"

# Some tests once more, in a build of their own under AddressSanitizer and UndefinedBehaviorSanitizer:
# the task runtime and the JSON codec, which manage memory by hand, and what lives on tasks that
# outlive a call (the outboxes, the live session, the live and smoke services and the fleet store),
# where a task that resumes into a freed object shows only here; and the test support's own, which
# checks that the leak check ending each program holds. Also the picture check's tests of the media
# program (CinderlyMediaTests.PictureCheck), which count with sizes from outside input. Only the
# modules and parts these programs need are configured, and only the programs and what they link are
# built: no views.
sanitize=build/ci-sanitize
sanitized=(PlatformTasksTests PlatformJsonTests CinderlyAPITests CinderlyLiveTests CinderlyLiveServiceTests
           CinderlySmokeServiceTests CinderlyFleetStoreTests TestSupportTests)
modules="Platform;TesselCore;TesselTransport;TesselDevice;TesselAccount;TesselDiagnostics;CinderlyModels"
modules+=";CinderlyAPI;CinderlyTessel;CinderlyLive;CinderlyMedia;DevServices"
modules+=";Cinderly/Analysis;Cinderly/Domain;Cinderly/LiveService;Cinderly/SmokeService;Cinderly/FleetStore"
# The Tessel modules and the development services the tests talk to are only linked and called:
# compiled without the sanitizers they take half the time, and the code these programs test stays
# instrumented.
unsanitized="TesselCore;TesselTransport;TesselDevice;TesselAccount;TesselDiagnostics;DevServices"
# With line tables, so that a report names the file and line.
cmake -S . -B "$sanitize" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCINDERLY_WARNINGS_AS_ERRORS=ON \
    -DCINDERLY_SANITIZE=ON "-DCINDERLY_ONLY_MODULES=$modules" "-DCINDERLY_UNSANITIZED_MODULES=$unsanitized" \
    -DCINDERLY_BUILD_BENCHMARKS=OFF -DCINDERLY_DEBUG_INFO=1 >/dev/null
cmake --build "$sanitize" --parallel "$jobs" --target "${sanitized[@]}" CinderlyMediaTests
(IFS='|'; cd "$sanitize" && QT_QPA_PLATFORM=offscreen \
    ctest -R "^((${sanitized[*]})\\.|CinderlyMediaTests\\.PictureCheck$)" --parallel "$jobs" --output-on-failure --timeout 300)

# The keychain's tests against a real Secret Service must run here, never skip. The summary counts
# the suites in the JUnit files of this run only. A failed program's output keeps its end, where a
# crash names its case, when it is too long to show whole.
status=0
rm -rf "$build/test-results"
(cd "$build" && CINDERLY_REQUIRE_SECRET_SERVICE=1 QT_QPA_PLATFORM=offscreen \
    ctest --parallel "$jobs" --output-on-failure --test-output-truncation middle --timeout 300) \
    | tee "$build/ctest.log" || status=$?
scripts/summarize-tests.sh "$build/test-results" <"$build/ctest.log"
exit "$status"
