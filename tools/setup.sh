#!/usr/bin/env bash
# tools/setup.sh [--check] [PURPOSE...]: installs from Debian's packages what the given purposes need
# and this machine lacks; with no purpose, all but the desktops. The purposes:
#   program     build and run Varnock (what tools/run.sh needs)
#   tests       the tests, the sanitizer builds and the fuzzing (tools/test.sh and .ci/run)
#   benchmarks  tools/bench.sh and bench/*.py
#   packaging   the icons, the Debian package and its checks (the package tests need it too);
#               with the program's, all that building the package needs
#   desktops    the desktops that tests/e2e/desktops/ runs Varnock on, headless (tools/test.sh)
# Safe to run again: it only installs what is missing, and never removes a package: where an install
# would remove one (a package that conflicts), it refuses and says which. Works as root, uses sudo
# otherwise. With --check it installs nothing, and fails if anything the purposes need is missing.
# The sound tests and benchmarks run on the machine's own sound server: PipeWire where its pulse server
# is installed (Debian's GNOME), PulseAudio elsewhere. VARNOCK_SOUND_SERVERS="pulseaudio pipewire" asks
# for both (on a machine kept for testing: each runs privately, but installing the other changes which
# server a desktop user's next session may start).
set -euo pipefail

program=(
  build-essential cmake pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev libxcb1-dev libwayland-dev wayland-protocols qt6-wayland
  qt6-base-private-dev plasma-wayland-protocols
  libpulse-dev libsndfile1-dev
)
tests=(
  python3 libgtest-dev libgmock-dev
  clang libclang-rt-14-dev clang-format locales
  fonts-dejavu-core fonts-dejavu-extra xvfb xdotool x11-utils imagemagick openbox python3-xlib
  pulseaudio-utils sox
  faketime tzdata dbus at-spi2-core python3-gi gir1.2-atspi-2.0
  python3-dbusmock sway grim
  orca speech-dispatcher espeak-ng speech-dispatcher-espeak-ng zenity util-linux
)
benchmarks=(
  libbenchmark-dev python3 python3-xlib xvfb xdotool x11-utils imagemagick dbus
  pulseaudio-utils sox
  heaptrack valgrind
)
packaging=(
  librsvg2-bin desktop-file-utils appstream lintian dpkg-dev file devscripts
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

# pulseaudio: the server itself; pipewire: its daemon, which the tests start with its pulse protocol
# module, and its session manager (not pipewire-pulse, whose user socket takes over PulseAudio's)
declare -A sound_server_packages=([pulseaudio]="pulseaudio" [pipewire]="pipewire wireplumber")
if [ -z "${VARNOCK_SOUND_SERVERS:-}" ]; then
  if dpkg-query -W -f='${db:Status-Status}' pipewire-pulse 2>/dev/null | grep -qx installed; then
    VARNOCK_SOUND_SERVERS=pipewire
  else
    VARNOCK_SOUND_SERVERS=pulseaudio
  fi
fi
sound_servers=()
for server in $VARNOCK_SOUND_SERVERS; do
  [ -n "${sound_server_packages[$server]:-}" ] ||
    { echo "setup: no such sound server: $server (pulseaudio or pipewire)" >&2; exit 2; }
  read -ra server_packages <<<"${sound_server_packages[$server]}"
  sound_servers+=("${server_packages[@]}")
done
tests+=("${sound_servers[@]}")
benchmarks+=("${sound_servers[@]}")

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
# apt removes what conflicts with a package it installs (pulseaudio and a GNOME desktop's PipeWire, say)
# without asking, even with -y: ask it first what it would do.
removed=$(apt-get install -s -q --no-install-recommends "${missing[@]}" | awk '$1 == "Remv" { print $2 }' | tr '\n' ' ')
if [ -n "$removed" ]; then
  echo "setup: refusing to install ${missing[*]}: apt would remove ${removed% } (they conflict)." >&2
  echo "setup: nothing was changed; for the sound tests, VARNOCK_SOUND_SERVERS names the server this machine has" >&2
  exit 1
fi
"${as_root[@]}" apt-get install -y -q --no-remove --no-install-recommends "${missing[@]}"
