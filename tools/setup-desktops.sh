#!/usr/bin/env bash
# Installs from Debian's packages the desktops that tests/e2e/desktops/ runs Varnock on, headless:
# GNOME Shell (Wayland and as the X11 window manager), kwin (X11 and Wayland), xfwm4 with
# xfce4-notifyd, and the desktop portal the program reads the dark style from. Safe to run again: it
# only installs what is missing. Works as root, uses sudo otherwise.
set -euo pipefail

packages=(
  # GNOME Shell 43: gjs runs its own notification service, xwayland its X11 clients
  gnome-shell gjs xwayland gnome-settings-daemon sound-theme-freedesktop
  # the appearance settings (color-scheme) as programs read them
  xdg-desktop-portal xdg-desktop-portal-gnome
  # kwin 5.27, with the frame it draws by default
  kwin-x11 kwin-wayland kwin-style-breeze
  # Xfce's window manager and notification service
  xfwm4 xfce4-notifyd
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

echo "setup-desktops: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -q
"${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
