#!/usr/bin/env bash
# Installs from Debian's packages whatever Varnock's build, tests and benchmarks need and this
# machine lacks. Safe to run again: it only installs what is missing. Works as root, uses sudo otherwise.
set -euo pipefail

packages=(
  # build
  build-essential cmake pkg-config python3
  qt6-base-dev qt6-base-dev-tools libgl-dev libxcb1-dev libwayland-dev wayland-protocols qt6-wayland
  libsdl2-dev
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev locales
  fonts-dejavu-core xvfb xdotool x11-utils imagemagick openbox python3-xlib
  pulseaudio pulseaudio-utils sox
  faketime tzdata dbus at-spi2-core python3-gi gir1.2-atspi-2.0
  python3-dbusmock sway grim
  heaptrack valgrind
  orca speech-dispatcher espeak-ng speech-dispatcher-espeak-ng zenity util-linux
  # resources and packaging
  librsvg2-bin desktop-file-utils appstream lintian dpkg-dev file
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null | grep -qx installed; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
  as_root=()
else
  as_root=(sudo)
fi

echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -q
"${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
