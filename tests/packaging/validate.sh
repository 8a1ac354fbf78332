#!/usr/bin/env bash
# Installs the game into a scratch directory and validates its desktop entry and metainfo there.
set -euo pipefail
build=$1
for tool in desktop-file-validate appstreamcli; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed (make test installs it)"; exit 77; }
done
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
DESTDIR="$root" cmake --install "$build" --prefix /usr >/dev/null
share="$root/usr/share"
desktop="$share/applications/moxbel.desktop"
metainfo=("$share"/metainfo/*.metainfo.xml)
[ -f "$desktop" ] || { echo "no desktop entry at share/applications"; exit 1; }
[ ${#metainfo[@]} -eq 1 ] && [ -f "${metainfo[0]}" ] || { echo "not one metainfo file at share/metainfo"; exit 1; }
# The file is named after the component's id, and launches the desktop entry installed beside it.
id=$(sed -n 's|.*<id>\(.*\)</id>.*|\1|p' "${metainfo[0]}")
[ "$(basename "${metainfo[0]}")" = "$id.metainfo.xml" ] || { echo "metainfo file not named after its id $id"; exit 1; }
grep -q "<launchable type=\"desktop-id\">moxbel.desktop</launchable>" "${metainfo[0]}" ||
  { echo "the metainfo does not launch moxbel.desktop"; exit 1; }
for tag in name summary description screenshot content_rating; do
  grep -q "<$tag" "${metainfo[0]}" || { echo "the metainfo has no <$tag>"; exit 1; }
done
# The whole project is under the MIT licence: the file travels with the game, the metainfo says so.
[ -f "$share/doc/moxbel/LICENSE" ] && grep -q '^MIT License$' "$share/doc/moxbel/LICENSE" ||
  { echo "no MIT LICENSE at share/doc/moxbel"; exit 1; }
grep -q '<project_license>MIT</project_license>' "${metainfo[0]}" || { echo "the metainfo's project_license is not MIT"; exit 1; }
grep -q '<metadata_license>CC0-1.0</metadata_license>' "${metainfo[0]}" || { echo "the metainfo's metadata_license is not CC0-1.0"; exit 1; }
# The desktop entry takes a file and names the puzzle files' type, which the installed
# shared-mime-info package defines for *.non.
grep -q '^Exec=moxbel %f$' "$desktop" || { echo "the desktop entry does not take a file"; exit 1; }
grep -q '^MimeType=text/x-nonogram;$' "$desktop" || { echo "the desktop entry names no puzzle type"; exit 1; }
mime="$share/mime/packages/moxbel.xml"
[ -f "$mime" ] || { echo "no shared-mime-info file at share/mime/packages"; exit 1; }
if command -v update-mime-database >/dev/null; then
  update-mime-database "$share/mime" >/dev/null 2>&1
  grep -q '^text/x-nonogram:\*\.non$' "$share/mime/globs" || { echo "*.non is not text/x-nonogram"; exit 1; }
fi
desktop-file-validate "$desktop"
appstreamcli validate --no-net "${metainfo[0]}"
