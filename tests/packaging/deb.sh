#!/usr/bin/env bash
# Packs the built tree as the Debian package `make deb` makes, unpacks it and checks what a player
# installs: where each file lies, that the package holds everything the install rules install,
# that its Depends name the packages of the libraries the game links and loads, that the unpacked
# game answers --version, and that lintian finds no error.
set -euo pipefail
build=$1 source=$2 version=$3
for tool in cpack dpkg-deb dpkg-shlibdeps dpkg-query lintian objdump; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed (make test installs it)"; exit 77; }
done
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "$*"; exit 1; }

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$scratch/out" >"$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log"; fail "cpack failed"; }
arch=$(dpkg --print-architecture)
deb="$scratch/out/moxbel_${version}_${arch}.deb"
[ -f "$deb" ] || fail "no $(basename "$deb"); cpack made: $(ls "$scratch/out")"

root="$scratch/root"
dpkg-deb -x "$deb" "$root"
for f in usr/games/moxbel usr/share/games/moxbel/moxbel32.hlp usr/share/applications/moxbel.desktop \
         usr/share/metainfo/org.moxbel.Moxbel.metainfo.xml usr/share/man/man6/moxbel.6.gz \
         usr/share/doc/moxbel/copyright usr/share/doc/moxbel/changelog.gz \
         usr/share/icons/hicolor/{32x32,64x64,128x128}/apps/moxbel.png; do
  [ -f "$root/$f" ] || fail "the package has no /$f"
done
[ -x "$root/usr/games/moxbel" ] || fail "/usr/games/moxbel is not executable"
for f in "$source"/resources/media/*; do
  [ -f "$root/usr/share/games/moxbel/$(basename "$f")" ] || fail "no /usr/share/games/moxbel/$(basename "$f")"
done
grep -q "^License: MIT" "$root/usr/share/doc/moxbel/copyright" || fail "the copyright file names no MIT licence"
zcat "$root/usr/share/man/man6/moxbel.6.gz" | grep -q '^\.TH MOXBEL 6' || fail "the manual page is not moxbel(6)"

# Whatever the install rules install is in the package (a file added to them needs no more work).
DESTDIR="$scratch/installed" cmake --install "$build" --prefix /usr >/dev/null
(cd "$scratch/installed" && find . -type f | sort) >"$scratch/installed.list"
(cd "$root" && find . -type f | sort) >"$scratch/packed.list"
diff "$scratch/installed.list" "$scratch/packed.list" || fail "the package and the install rules differ (above)"

# Depends: the package of every library the executable links, and of the two it loads at its
# first sound, plus the soundfont and the fonts.
depends=$(dpkg-deb -f "$deb" Depends)
has() { [[ ", $depends," == *", $1 "* || ", $depends," == *", $1,"* ]] || fail "Depends lacks $1: $depends"; }
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH 2>/dev/null || gcc -print-multiarch)
owner() { dpkg-query -S "*/$multiarch/$1" 2>/dev/null | head -n 1 | cut -d: -f1; }
sonames=$(objdump -p "$root/usr/games/moxbel" | awk '$1 == "NEEDED" {print $2}')
sonames+=" $(grep -o 'dlopen("[^"]*"' "$source/platform/audio_libs.cpp" | cut -d'"' -f2)"
for so in $sonames; do
  package=$(owner "$so")
  [ -n "$package" ] || fail "no installed package holds $so"
  has "$package"
done
for package in timgm6mb-soundfont fonts-ipafont-gothic fonts-ipafont-mincho; do has "$package"; done

answer=$("$root/usr/games/moxbel" --version)
[ "$answer" = "moxbel $version" ] || fail "the unpacked game answers --version with: $answer"

lintian --fail-on error "$deb" 2>&1 | tee "$scratch/lintian.log" ||
  fail "lintian found errors"
echo "lintian: $(grep -c '^W:' "$scratch/lintian.log" || true) warnings, no error"
