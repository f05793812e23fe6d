#!/usr/bin/env bash
# Installs what is missing, builds a development copy of the application whose services are the
# development doubles on this machine, starts both doubles and then the application. Ctrl+C, or
# quitting the application, stops all three.
set -euo pipefail
cd "$(dirname "$0")/.."

usage() {
    cat <<'EOF'
Usage: scripts/run.sh [--tessel-port PORT] [--cinderly-port PORT] [--reset] [--crash-reports]

Builds build/app, a development copy of Cinderly that talks only to the development services on
this machine, starts both services (the Cinderly one with a development account that owns two
simulated smokers, one of them recording), then the application.

  --tessel-port PORT     Port of the Tessel development service (default 8640).
  --cinderly-port PORT   Port of the Cinderly development service (default 8641).
  --reset                Forget what the services kept from earlier runs (in
                         ~/.local/share/cinderly-dev-services) and start afresh with the development account.
  --crash-reports        Build with the development services' crash receiver (port 8642) as the
                         reporting address; it prints each report it receives.

A port is a whole number from 1024 to 65535. The build uses CINDERLY_JOBS jobs when it is set.
EOF
}

tessel_port=8640
cinderly_port=8641
reset=()
crash_dsn=""
crash_arguments=()
while (($# > 0)); do
    case "$1" in
        --tessel-port|--cinderly-port)
            if (($# < 2)); then
                echo "run.sh: $1 needs a port" >&2
                exit 2
            fi
            [[ "$1" == --tessel-port ]] && tessel_port=$2 || cinderly_port=$2
            shift 2 ;;
        --tessel-port=*) tessel_port=${1#*=}; shift ;;
        --cinderly-port=*) cinderly_port=${1#*=}; shift ;;
        --reset) reset=(--reset); shift ;;
        --crash-reports)
            crash_dsn="http://development@127.0.0.1:8642/1"
            crash_arguments=(--crash-receiver-port 8642)
            shift ;;
        -h|--help) usage; exit 0 ;;
        *) echo "run.sh: unknown argument '$1'" >&2; usage >&2; exit 2 ;;
    esac
done

for port in "$tessel_port" "$cinderly_port"; do
    if [[ ! "$port" =~ ^[1-9][0-9]{3,4}$ ]] || ((port < 1024 || port > 65535)); then
        echo "run.sh: '$port' is not a port from 1024 to 65535" >&2
        exit 2
    fi
done
if [[ "$tessel_port" == "$cinderly_port" ]]; then
    echo "run.sh: the two services need two different ports" >&2
    exit 2
fi

listening() {
    (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null
}

# A free port near the one asked for, for the remedy.
free_port_from() {
    local port=$1
    while ((port < 65535)); do
        port=$((port + 1))
        if [[ "$port" != "$tessel_port" && "$port" != "$cinderly_port" ]] && ! listening "$port"; then
            echo "$port"
            return
        fi
    done
}

for option in tessel cinderly; do
    port_variable="${option}_port"
    port=${!port_variable}
    if listening "$port"; then
        echo "run.sh: port $port is in use (another program, or a Cinderly development service still running)." >&2
        echo "Stop that program, or choose another port: scripts/run.sh --$option-port $(free_port_from "$port")" >&2
        exit 1
    fi
done

scripts/install-dependencies.sh

jobs=$(scripts/jobs.sh)
build=build/app
# The origins are built in: no variable or argument changes them when the application runs.
configure_options=(-G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCINDERLY_BUILD_TESTS=OFF -DCINDERLY_BUILD_BENCHMARKS=OFF
    -DCINDERLY_LOOPBACK_ORIGINS=ON
    -DTESSEL_PRODUCTION_BASE_URL="http://127.0.0.1:$tessel_port"
    -DCINDERLY_PRODUCTION_BASE_URL="http://127.0.0.1:$cinderly_port"
    -DCINDERLY_CRASH_REPORTING_DSN="$crash_dsn")
# Configured only when the folder is new or the options changed: the build itself configures
# again when a CMake file changed.
options_file="$build/run-sh-options"
if [[ ! -f "$build/build.ninja" || "$(cat "$options_file" 2>/dev/null)" != "$(printf '%s\n' "${configure_options[@]}")" ]]; then
    rm -f "$options_file"
    cmake -S . -B "$build" "${configure_options[@]}" >/dev/null
    printf '%s\n' "${configure_options[@]}" > "$options_file"
fi
cmake --build "$build" --parallel "$jobs" --target cinderly cinderly-widget cinderly-dev-services

services_pid=""
applications="${XDG_DATA_HOME:-$HOME/.local/share}/applications"
entry="$applications/com.halvo.Cinderly-development.desktop"
schemes=(x-scheme-handler/com.halvo.cinderly.auth x-scheme-handler/cinderly)
declare -A previous_handlers=()
registered=false
handlers_listed=false

# Takes the development entry out of the user's list of handlers for a scheme: the lines that
# xdg-mime added for it, in whichever group.
forget_handler() {
    local list="${XDG_CONFIG_HOME:-$HOME/.config}/mimeapps.list"
    [[ -f "$list" ]] || return 0
    awk -v key="$1" -v ours="com.halvo.Cinderly-development.desktop" '
        index($0, key "=") == 1 && index($0, ours) {
            count = split(substr($0, length(key) + 2), handlers, ";")
            kept = ""
            for (i = 1; i <= count; i++)
                if (handlers[i] != "" && handlers[i] != ours)
                    kept = kept handlers[i] ";"
            if (kept == "")
                next
            $0 = key "=" kept
        }
        { print }' "$list" > "$list.run-sh" && mv "$list.run-sh" "$list"
    # A list that run.sh made and that now names nothing goes with it.
    if ! $handlers_listed && ! grep -q = "$list"; then
        rm -f "$list"
    fi
}

cleanup() {
    trap - EXIT INT TERM
    if [[ -n "$services_pid" ]] && kill -0 "$services_pid" 2>/dev/null; then
        kill "$services_pid" 2>/dev/null || true
        wait "$services_pid" 2>/dev/null || true
    fi
    if $registered; then
        rm -f "$entry"
        if command -v xdg-mime >/dev/null; then
            for scheme in "${schemes[@]}"; do
                if [[ -n "${previous_handlers[$scheme]:-}" ]]; then
                    xdg-mime default "${previous_handlers[$scheme]}" "$scheme" 2>/dev/null || true
                fi
                forget_handler "$scheme" || true
            done
        fi
        command -v update-desktop-database >/dev/null && update-desktop-database "$applications" 2>/dev/null || true
        echo "Removed the development copy's desktop entry."
    fi
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# The browser returns from the sign-in page through the callback scheme, which only a desktop
# entry can register. This one names the development copy and is removed when run.sh ends; an
# installed Cinderly's own entry (cmake --install) is left as it was.
if command -v xdg-mime >/dev/null; then
    echo "Registering the development copy for the sign-in callback and cinderly:// links until run.sh ends:"
    echo "  $entry"
    mkdir -p "$applications"
    [[ -f "${XDG_CONFIG_HOME:-$HOME/.config}/mimeapps.list" ]] && handlers_listed=true
    for scheme in "${schemes[@]}"; do
        previous=$(xdg-mime query default "$scheme" 2>/dev/null || true)
        # An entry left by a run that was killed is no handler to bring back.
        [[ "$previous" == com.halvo.Cinderly-development.desktop ]] && previous=""
        previous_handlers[$scheme]=$previous
    done
    # Only the application's name changes; its actions keep theirs.
    sed -e '/^\[Desktop Entry\]/,/^\[/ s/^Name=.*/Name=Cinderly (development)/' -e '/^Icon=/d' \
        "$build/Cinderly/com.halvo.Cinderly.desktop" > "$entry"
    chmod 0644 "$entry"
    registered=true
    for scheme in "${schemes[@]}"; do
        xdg-mime default com.halvo.Cinderly-development.desktop "$scheme" 2>/dev/null || true
    done
else
    echo "xdg-mime is missing: the browser cannot return to the application after signing in."
fi

"$build/DevServices/cinderly-dev-services" --tessel-port "$tessel_port" --cinderly-port "$cinderly_port" \
    --seed-development-account "${reset[@]}" "${crash_arguments[@]}" &
services_pid=$!
for _ in $(seq 100); do
    if listening "$tessel_port" && listening "$cinderly_port"; then
        break
    fi
    if ! kill -0 "$services_pid" 2>/dev/null; then
        echo "run.sh: the development services did not start" >&2
        exit 1
    fi
    sleep 0.1
done

echo "Starting Cinderly. If Cinderly asks you to sign in, Sign in with Apple opens the development service's page in"
echo "the browser: press Continue there. A Pit Boss account links with any e-mail and the password \"grill\"."
"$build/Cinderly/cinderly"
