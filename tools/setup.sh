#!/usr/bin/env bash
# tools/setup.sh [--check] [PURPOSE...]: installs from Debian's packages what the given purposes need
# and this machine lacks; with no purpose, all but the desktops. The purposes:
#   program     build and run Varnock (what tools/run.sh needs)
#   tests       the tests, the sanitizer builds and the fuzzing (tools/test.sh and .ci/run)
#   benchmarks  tools/bench.sh and bench/*.py
#   packaging   the icons, the Debian package and its checks (the package tests need it too)
#   desktops    the desktops that tests/e2e/desktops/ runs Varnock on, headless (tools/test.sh)
# Safe to run again: it only installs what is missing. Works as root, uses sudo otherwise.
# With --check it installs nothing, and fails if anything the purposes need is missing.
set -euo pipefail

program=(
  build-essential cmake pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev libxcb1-dev libwayland-dev wayland-protocols qt6-wayland
  qt6-base-private-dev plasma-wayland-protocols
  libsdl2-dev
)
tests=(
  python3 libgtest-dev libgmock-dev
  clang libclang-rt-14-dev locales
  fonts-dejavu-core fonts-dejavu-extra xvfb xdotool x11-utils imagemagick openbox python3-xlib
  pulseaudio pulseaudio-utils sox
  faketime tzdata dbus at-spi2-core python3-gi gir1.2-atspi-2.0
  python3-dbusmock sway grim
  orca speech-dispatcher espeak-ng speech-dispatcher-espeak-ng zenity util-linux
)
benchmarks=(
  libbenchmark-dev python3 python3-xlib xvfb xdotool x11-utils imagemagick dbus
  pulseaudio pulseaudio-utils sox
  heaptrack valgrind
)
packaging=(
  librsvg2-bin desktop-file-utils appstream lintian dpkg-dev file
)
desktops=(
  # GNOME Shell 43: gjs runs its own notification service, xwayland its X11 clients
  gnome-shell gjs xwayland gnome-settings-daemon sound-theme-freedesktop
  # the appearance settings (color-scheme) as programs read them
  xdg-desktop-portal xdg-desktop-portal-gnome
  # kwin 5.27, with the frame it draws by default
  kwin-x11 kwin-wayland kwin-style-breeze
  # Xfce's window manager and notification service
  xfwm4 xfce4-notifyd
  # the notification service beside openbox
  dunst
  # Plasma's shell on kwin: its panel and notifications
  plasma-desktop
)

check=false
if [ "${1:-}" = --check ]; then
  check=true
  shift
fi
[ $# -gt 0 ] || set -- program tests benchmarks packaging

packages=()
for purpose in "$@"; do
  case $purpose in
    program) packages+=("${program[@]}") ;;
    tests) packages+=("${tests[@]}") ;;
    benchmarks) packages+=("${benchmarks[@]}") ;;
    packaging) packages+=("${packaging[@]}") ;;
    desktops) packages+=("${desktops[@]}") ;;
    *) echo "setup: no such purpose: $purpose (program, tests, benchmarks, packaging or desktops)" >&2; exit 2 ;;
  esac
done

missing=()
for p in $(printf '%s\n' "${packages[@]}" | sort -u); do
  if ! dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null | grep -qx installed; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
if $check; then
  exit 1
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
