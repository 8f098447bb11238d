#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Tandem need.
# Safe to re-run: it installs only what is missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  clang-14 libclang-rt-14-dev clang-format-14
  libgtest-dev libgmock-dev libbenchmark-dev
  nlohmann-json3-dev zlib1g-dev
  libbullet-dev
  libsdl2-dev libgl-dev libgl1-mesa-dri
  libopenal-dev libsndfile1-dev libfluidsynth-dev timgm6mb-soundfont
  libavformat-dev libavcodec-dev libswscale-dev libavutil-dev libvpx-dev libwebm-dev
  libfreetype-dev libfontconfig-dev fontconfig libpng-dev libcairo2-dev
  glslang-tools
  fonts-dejavu-core fonts-comfortaa fonts-wqy-microhei
  xvfb xauth
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "setup: installing ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
