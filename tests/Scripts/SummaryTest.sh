#!/usr/bin/env bash
# The closing line of the test command: a suite that CTest skipped is counted as skipped, not passed.
set -euo pipefail
summary=$(bash "$1" <<'CTEST'
Test project /work/build/ci
      Start  2: PlatformTests.AppPaths
      Start  1: TesselDeviceTests.SecretServiceKeychain
 1/4 Test  #2: PlatformTests.AppPaths .....................   Passed    0.21 sec
 2/4 Test  #1: TesselDeviceTests.SecretServiceKeychain ....***Skipped   0.30 sec
 3/4 Test  #4: CinderlyTests.Outbox .......................***Failed    1.02 sec
 4/4 Test  #3: CinderlyTests.Timeouts .....................***Timeout 300.01 sec

75% tests passed, 1 tests failed out of 4

The following tests did not run:
	  1 - TesselDeviceTests.SecretServiceKeychain (Skipped)
CTEST
)
expected="Suites: 1 passed, 2 failed, 1 skipped"
if [ "$summary" != "$expected" ]; then
    echo "expected '$expected', got '$summary'" >&2
    exit 1
fi
