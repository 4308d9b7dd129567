#!/usr/bin/env bash
# Installs every Debian package the build, the game and the tests need; skips what is there.
set -euo pipefail
packages=(
  cmake pkg-config g++ make clang libclang-rt-14-dev
  libgtk-3-dev libx11-dev libx11-xcb-dev libxext-dev libsdl2-dev libgstreamer1.0-dev libgstreamer-plugins-base1.0-dev
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-gtk3 gstreamer1.0-tools
  libfreetype-dev libfontconfig-dev zlib1g-dev libbz2-dev libvorbis-dev libogg-dev
  libasound2-dev libpng-dev fonts-ipafont-gothic fonts-ipafont-mincho
  googletest libgtest-dev libgmock-dev libbenchmark-dev libpixman-1-dev xvfb xauth imagemagick openbox xdotool
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y --no-install-recommends "${missing[@]}"
fi
