#!/usr/bin/env bash
# Builds the Debian package in a build tree of its own and checks its file
# list and its Depends, and validates the desktop entry and the AppStream
# metainfo. Skips (exit code 77) when the Debian tools are missing.
# Usage: package_contents.sh BUILD_DIR WORK_DIR
set -euo pipefail
build=$1
work=$2
fail() { echo "FAIL: $*" >&2; exit 1; }
for tool in dpkg-deb desktop-file-validate appstreamcli; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is missing (tools/install-deps.sh installs it)"; exit 77; }
done
rm -rf "$work"
mkdir -p "$work"
(cd "$work" && cpack --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1) ||
  { cat "$work/cpack.log" >&2; fail "cpack"; }
deb=$(ls "$work"/vantorix_*.deb)

contents=$(dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|')
expected=(
  /usr/games/vantorix
  /usr/share/games/vantorix/VTX.DAT /usr/share/games/vantorix/VTX1.DAT /usr/share/games/vantorix/VTX4.DAT
  /usr/share/games/vantorix/VTXB.DAT /usr/share/games/vantorix/VTXI.DAT /usr/share/games/vantorix/VTXM.DAT
  /usr/share/games/vantorix/VTXP.DAT /usr/share/games/vantorix/VTXS.DAT /usr/share/games/vantorix/VTXW.DAT
  /usr/share/games/vantorix/ORDER.FRM
  /usr/share/applications/org.vantorix.Vantorix.desktop
  /usr/share/metainfo/org.vantorix.Vantorix.metainfo.xml
  /usr/share/man/man6/vantorix.6
)
for size in 16 32 48 64 128 256; do expected+=("/usr/share/icons/hicolor/${size}x${size}/apps/vantorix.png"); done
for path in "${expected[@]}"; do
  grep -qx "$path" <<<"$contents" || fail "the package lacks $path"
done
# Nothing else but folders: no build leftovers, no player's files.
unexpected=$(grep -v '/$' <<<"$contents" | grep -vxF -f <(printf '%s\n' "${expected[@]}") || true)
[ -z "$unexpected" ] || fail "unexpected files in the package: $unexpected"

depends=$(dpkg-deb -f "$deb" Depends)
for library in libsdl2-2.0-0 libadplug; do
  grep -q "$library" <<<"$depends" || fail "Depends lacks $library: $depends"
done
grep -q -- '-dev' <<<"$depends" && fail "Depends names a development package: $depends"
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "section is not games"

mkdir -p "$work/root"
dpkg-deb -x "$deb" "$work/root"
desktop-file-validate "$work/root/usr/share/applications/org.vantorix.Vantorix.desktop"
appstreamcli validate --no-net --pedantic "$work/root/usr/share/metainfo/org.vantorix.Vantorix.metainfo.xml"
echo "package $deb: files and Depends ($depends) as expected"
