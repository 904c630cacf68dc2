#!/usr/bin/env bash
# Builds the Debian package from the build tree with its CPack settings and inspects it with
# dpkg-deb: the control fields, library dependencies read from the binaries plus the fonts, and a
# file list of exactly the programs, shipped files and desktop integration under /usr, owned by
# root. Installing the package for real is scripts/package --check.
#   deb_test.sh BUILD_DIR VERSION DATA_SOURCE_DIR FONT_DEPENDS
set -euo pipefail
build=$1
version=$2
data_source=$3
fonts=$4
libdir=$(sed -n 's/^CMAKE_INSTALL_LIBDIR:PATH=//p' "$build/CMakeCache.txt")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log" >&2; fail "cpack failed"; }
deb=$work/morvane_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || fail "no $(basename "$deb"): $(ls "$work")"

field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = morvane ] || fail "package name $(field Package)"
[ "$(field Version)" = "$version" ] || fail "version $(field Version)"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "architecture"
[ -n "$(field Maintainer)" ] && [ -n "$(field Description)" ] || fail "no maintainer or description"
depends=$(field Depends)
for d in "$fonts" libqt6widgets6 libqt6webenginewidgets6 libjpeg62-turbo libcurl4 libc6; do
  grep -qF "$d" <<<"$depends" || fail "Depends lacks $d: $depends"
done
dpkg-deb --info "$deb" >/dev/null || fail "dpkg-deb cannot read the control part"

# Regular files, their modes and owners.
dpkg-deb --contents "$deb" | awk '$1 !~ /^d/ {print $1, $2, $6}' | sort -k3 >"$work/files"
expected=(./usr/bin/morvane ./usr/bin/downloader ./usr/bin/Morvane.SCR ./usr/bin/morvane-cal
          "./usr/$libdir/morvane/morvane-downloader-windows.so"
          ./usr/share/metainfo/org.morvane.Morvane.metainfo.xml)
for id in org.morvane.Morvane org.morvane.Downloader org.morvane.ScreenSaver; do
  expected+=("./usr/share/applications/$id.desktop" "./usr/share/icons/hicolor/scalable/apps/$id.svg")
  for size in 16 22 24 32 48 64 128 256; do
    expected+=("./usr/share/icons/hicolor/${size}x$size/apps/$id.png")
  done
done
for page in morvane downloader morvane-cal Morvane.SCR; do expected+=("./usr/share/man/man1/$page.1.gz"); done
for f in "$data_source"/*; do
  [ "$(basename "$f")" = CMakeLists.txt ] || expected+=("./usr/share/morvane/$(basename "$f")")
done
for program in morvane downloader screensaver morvane-cal; do
  for language in zh_CN zh_TW; do
    expected+=("./usr/share/morvane/translations/${program}_$language.qm")
  done
done
diff <(printf '%s\n' "${expected[@]}" | sort) <(awk '{print $3}' "$work/files") >&2 ||
  fail "the package's files differ from the expected list (< expected, > packaged)"
while read -r mode owner path; do
  [ "$owner" = root/root ] || fail "$path is owned by $owner"
  case "$path" in
    ./usr/bin/*) [ "$mode" = -rwxr-xr-x ] || fail "$path has mode $mode" ;;
    *) [ "$mode" = -rw-r--r-- ] || fail "$path has mode $mode" ;;
  esac
done <"$work/files"
echo "1 passed, 0 failed"
