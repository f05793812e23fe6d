#!/usr/bin/env bash
# Draws every page of the gallery (every view over its fixture models) offscreen, light and dark at
# the normal and the large text size and in increased contrast, as PNG files named after the page
# and the look ("main-window-dark.png", "main-window-dark-large.png"), and lists them.
set -euo pipefail
cd "$(dirname "$0")/.."

usage() {
    cat <<'EOF'
Usage: scripts/screenshots.sh [--build DIR] OUTPUT

Writes the gallery's pictures into OUTPUT (made when missing). Without --build, builds
cinderly-gallery in build/screenshots first; with --build, uses the cinderly-gallery of that
build folder as it is (built when it has none yet). Fails when a page does not load or when
laid-out items of a page overlap or reach past its side; the pictures are written all the same.
The build uses CINDERLY_JOBS jobs when it is set.
EOF
}

build=""
output=""
while (($# > 0)); do
    case "$1" in
        --build)
            if (($# < 2)); then
                echo "screenshots.sh: --build needs a folder" >&2
                exit 2
            fi
            build=$2
            shift 2 ;;
        --build=*) build=${1#*=}; shift ;;
        -h|--help) usage; exit 0 ;;
        -*) echo "screenshots.sh: unknown option '$1'" >&2; usage >&2; exit 2 ;;
        *)
            if [[ -n "$output" ]]; then
                echo "screenshots.sh: one output folder only" >&2
                usage >&2
                exit 2
            fi
            output=$1
            shift ;;
    esac
done
if [[ -z "$output" ]]; then
    usage >&2
    exit 2
fi

if [[ -z "$build" ]]; then
    build=build/screenshots
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCINDERLY_BUILD_TESTS=OFF \
        -DCINDERLY_BUILD_BENCHMARKS=OFF >/dev/null
    cmake --build "$build" --parallel "$(scripts/jobs.sh)" --target cinderly-gallery
elif [[ ! -x "$build/Cinderly/DesignSystem/Gallery/cinderly-gallery" ]]; then
    if [[ ! -f "$build/CMakeCache.txt" ]]; then
        echo "screenshots.sh: '$build' is not a build folder of this project" >&2
        exit 2
    fi
    cmake --build "$build" --parallel "$(scripts/jobs.sh)" --target cinderly-gallery
fi

mkdir -p "$output"
QT_QPA_PLATFORM=offscreen "$build/Cinderly/DesignSystem/Gallery/cinderly-gallery" --screenshots "$output"
