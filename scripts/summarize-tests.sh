#!/usr/bin/env bash
# summarize-tests.sh <results-dir> < ctest-output
# Prints the closing lines of a test run: one that counts the suites in the JUnit files of the
# results folder by result, "Suites: <n> passed, <n> failed, <n> skipped" (CTest counts test
# programs, and counts a skipped one as passed), then the crash report line of every program that
# crashed, from CTest's output: a crashed program writes no JUnit file, so its suites are not counted.
set -euo pipefail
results=$1
shopt -s nullglob
files=("$results"/*.xml)
awk '
    function attribute(name,    found) {
        if (match($0, " " name "=\"[0-9]+\"")) {
            found = substr($0, RSTART, RLENGTH)
            gsub(/[^0-9]/, "", found)
            return found + 0
        }
        return 0
    }
    /^ *<testsuite / {
        run = attribute("tests") - attribute("disabled")
        if (run == 0) next
        if (attribute("failures") + attribute("errors") > 0) failed++
        else if (attribute("skipped") == run) skipped++
        else passed++
    }
    END { printf "Suites: %d passed, %d failed, %d skipped\n", passed, failed, skipped }
' "${files[@]}" </dev/null
grep -F '*** crashed in ' || true
