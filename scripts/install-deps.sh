#!/usr/bin/env bash
# Installs every Debian package the project needs, or only the packages named
# on the command line (the packaging tools, for instance). Idempotent: it asks
# dpkg first and touches the network only when something is missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-translations-l10n libgl-dev libqt6sql6-sqlite libsqlite3-dev qt6-charts-dev libqt6opengl6-dev
  qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools
  libcurl4-openssl-dev vsftpd
  xvfb xauth fonts-dejavu-core
  libavcodec-dev libavformat-dev libavutil-dev libswresample-dev qt6-multimedia-dev
  pulseaudio pulseaudio-utils espeak-ng
  dbus at-spi2-core python3-gi gir1.2-atspi-2.0 x11-utils
)
if (($# > 0)); then
  packages=("$@")
fi

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done

if ((${#missing[@]} == 0)); then
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo_cmd=()
if ((EUID != 0)); then
  sudo_cmd=(sudo)
fi
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
