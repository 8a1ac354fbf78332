#!/usr/bin/env bash
# Installs the Debian 12 packages that are missing: `setup-deps.sh game` those that building and
# running the game needs (make run), `setup-deps.sh deb` those and the packaging tools (make deb),
# `setup-deps.sh` (or `all`) all of them and what the tests, the benchmarks and the fuzzers need as
# well (make test).
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-translations-l10n qt6-l10n-tools
  libsdl2-dev libsdl2-mixer-dev libfluidsynth-dev timgm6mb-soundfont
  fonts-ipafont-mincho fonts-ipafont-gothic fonts-dejavu-core
  # The puzzle files' XML: pugixml is small and well kept, builds a DOM, and never loads a DTD
  # or an external entity at all.
  libpugixml-dev
)
if [ "${1:-all}" != game ]; then
  packages+=(dpkg-dev lintian)
fi
if [ "${1:-all}" = all ]; then
  packages+=(
    libgtest-dev libbenchmark-dev
    xvfb xauth xdotool imagemagick libx11-dev
    # A window manager and the X tools that read its frames, for the end-to-end window tests.
    openbox x11-utils
    clang libclang-rt-14-dev
    desktop-file-utils appstream
  )
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
if [ "$(id -u)" -ne 0 ]; then
  echo "Missing packages. Run this once, then try again:" >&2
  echo "  sudo apt-get install -y --no-install-recommends ${missing[*]}" >&2
  exit 1
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}"
