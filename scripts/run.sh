#!/usr/bin/env bash
# Installs what is missing, builds the application and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-dependencies.sh

build=build/app
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCINDERLY_BUILD_TESTS=OFF -DCINDERLY_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$build" --target cinderly cinderly-dev-services

# The desktop entry through which the browser sign-in returns to the application (its callback
# scheme), in the user's applications folder.
applications="${XDG_DATA_HOME:-$HOME/.local/share}/applications"
mkdir -p "$applications"
install -m 0644 "$build/Cinderly/com.halvo.Cinderly.desktop" "$applications/com.halvo.Cinderly.desktop"
if command -v update-desktop-database >/dev/null; then
    update-desktop-database "$applications" || true
fi
if command -v xdg-mime >/dev/null; then
    xdg-mime default com.halvo.Cinderly.desktop "x-scheme-handler/$(sed -n 's|^MimeType=x-scheme-handler/\(.*\);$|\1|p' \
        "$build/Cinderly/com.halvo.Cinderly.desktop")" || true
fi

# Until the application has its window, its banner is followed by the development services it talks
# to, in the foreground until stopped (Ctrl+C).
"$build/Cinderly/cinderly" "$@"
exec "$build/DevServices/cinderly-dev-services"
