#!/usr/bin/env bash
# Installs the Debian packages the build needs, and with --tests also those that only the tests run.
# Installs nothing when all are present.
set -euo pipefail

packages=(
    g++ cmake ninja-build ccache pkg-config lld
    qt6-base-dev qt6-svg-dev qt6-websockets-dev qt6-httpserver-dev qt6-connectivity-dev
    # The platform theme's own palette, which the look follows where the desktop gives no preference.
    qt6-base-private-dev
    qt6-declarative-dev qt6-declarative-dev-tools qml6-module-qtquick qml6-module-qtquick-controls
    qml6-module-qtquick-layouts qml6-module-qtquick-templates qml6-module-qtquick-window
    qml6-module-qtquick-shapes qml6-module-qtqml qml6-module-qtqml-workerscript
    # The file dialogs: the desktop's own where it offers one, else Qt's, which lists folders with the
    # folder model.
    qml6-module-qtquick-dialogs qml6-module-qt-labs-folderlistmodel
    # Symbols and numerals of the views: the Material icon font; DejaVu, whose digits share one width.
    fonts-dejavu-core fonts-material-design-icons-iconfont
    libsimdjson-dev libboost1.81-dev libssl-dev libqrencode-dev zlib1g-dev
    # The picture decoder's system-call filter.
    libseccomp-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    # libjpeg, the library of Qt's JPEG reader: the picture decoder reads a JPEG's frame with it before
    # the reader decodes, and the tests judge the picture check by what it reads.
    libjpeg-dev
    # The zone files that times are shown in and that the development service checks names against.
    tzdata
)

# The keychain's tests run against a real Secret Service on a private session bus; secret-tool reads
# back what they stored. Diagnostic archives are opened with unzip and Python's zipfile, two readers
# that share nothing with our writer. The JPEG fuzz target is built by clang with its libFuzzer runtime.
# The desktop entry is opened with xdg-open as a plain window manager's session does, and every
# entry is checked with desktop-file-validate.
test_packages=(dbus-daemon gnome-keyring libsecret-tools unzip python3 clang libclang-rt-14-dev xdg-utils desktop-file-utils)
if [ "${1:-}" = --tests ]; then
    packages+=("${test_packages[@]}")
fi

missing=()
for package in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null || true)
    [ "$status" = installed ] || missing+=("$package")
done

[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
    sudo=()
else
    command -v sudo >/dev/null || { echo "error: run as root or install sudo" >&2; exit 1; }
    sudo=(sudo)
fi
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
