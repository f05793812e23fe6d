#!/usr/bin/env bash
# The closing lines of the test command: suites counted from the JUnit files by result, a suite
# whose every case was skipped apart from passed ones, and the case a crashed program was running.
set -euo pipefail
results=$(mktemp -d)
trap 'rm -rf "$results"' EXIT
cat >"$results/PlatformTests.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<testsuites tests="7" failures="1" disabled="1" errors="0" time="0.5" name="AllTests">
  <testsuite name="AppPaths" tests="2" failures="0" disabled="0" skipped="0" errors="0" time="0.1">
  </testsuite>
  <testsuite name="Outbox" tests="3" failures="1" disabled="0" skipped="1" errors="0" time="0.3">
  </testsuite>
  <testsuite name="Retired" tests="1" failures="0" disabled="1" skipped="0" errors="0" time="0">
  </testsuite>
  <testsuite name="Later" tests="2" failures="0" disabled="1" skipped="0" errors="0" time="0">
  </testsuite>
</testsuites>
XML
cat >"$results/TesselDeviceTests.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<testsuites tests="12" failures="0" disabled="0" errors="0" time="1.2" name="AllTests">
  <testsuite name="SecretServiceKeychain" tests="2" failures="0" disabled="0" skipped="2" errors="0" time="0.3">
  </testsuite>
  <testsuite name="DeviceIdentity" tests="10" failures="0" disabled="0" skipped="1" errors="0" time="0.9">
  </testsuite>
</testsuites>
XML
summary=$(bash "$1" "$results" <<'CTEST'
Test project /work/build/ci
 1/3 Test  #2: PlatformTests.All ..........................***Failed    1.02 sec
 2/3 Test  #1: TesselDeviceTests.All ......................   Passed    1.30 sec
[ RUN      ] Walk.throughEveryPage
*** crashed in Walk.throughEveryPage: Segmentation fault
 3/3 Test  #3: CinderlyAppTests.Walk ......................***Exception: SegFault 20.01 sec
CTEST
)
# Later ran one case of two and passed it; Retired ran none and counts as nothing.
expected="Suites: 3 passed, 1 failed, 1 skipped
*** crashed in Walk.throughEveryPage: Segmentation fault"
if [ "$summary" != "$expected" ]; then
    printf 'expected:\n%s\ngot:\n%s\n' "$expected" "$summary" >&2
    exit 1
fi
