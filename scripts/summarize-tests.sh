#!/usr/bin/env bash
# Reads CTest's output and prints one closing line that counts its tests (our suites) by result:
# "Suites: <n> passed, <n> failed, <n> skipped". CTest's own summary counts a skipped test as passed.
set -euo pipefail
awk '
    /^ *[0-9]+\/[0-9]+ +Test +#[0-9]+: / {
        if ($0 ~ /\*\*\*Skipped/) skipped++
        else if ($0 ~ / Passed +[0-9.]+ sec/) passed++
        else failed++
    }
    END { printf "Suites: %d passed, %d failed, %d skipped\n", passed, failed, skipped }
'
