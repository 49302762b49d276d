#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Builds the Debian package in a build tree of its own and checks its file
# list and its Depends, the program (stripped, hardened, its debug info in
# the -dbgsym package), the desktop entry and the AppStream metainfo, and
# lintian's verdict. Skips (exit code 77) when the Debian tools are missing.
# Usage: package_contents.sh BUILD_DIR WORK_DIR [HARDENED]
# HARDENED is OFF for the sanitizer builds, which go without Debian's
# hardening flags: their package is checked for its files, not as a release.
set -euo pipefail
build=$1
work=$2
hardened=${3:-ON}
fail() { echo "FAIL: $*" >&2; exit 1; }
for tool in dpkg-deb desktop-file-validate appstreamcli lintian readelf; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is missing (tools/install-deps.sh installs it)"; exit 77; }
done
rm -rf "$work"
mkdir -p "$work"
(cd "$work" && cpack --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1) ||
  { cat "$work/cpack.log" >&2; fail "cpack"; }
deb=$(ls "$work"/vantorix_*.deb)
dbgsym=$(ls "$work"/vantorix-dbgsym_*.ddeb 2>/dev/null) || fail "no -dbgsym package beside $deb"

contents=$(dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|')
expected=(
  /usr/games/vantorix
  /usr/share/games/vantorix/VTX.DAT /usr/share/games/vantorix/VTX1.DAT /usr/share/games/vantorix/VTX4.DAT
  /usr/share/games/vantorix/VTXB.DAT /usr/share/games/vantorix/VTXI.DAT /usr/share/games/vantorix/VTXM.DAT
  /usr/share/games/vantorix/VTXP.DAT /usr/share/games/vantorix/VTXS.DAT /usr/share/games/vantorix/VTXW.DAT
  /usr/share/games/vantorix/ORDER.FRM
  /usr/share/applications/org.vantorix.Vantorix.desktop
  /usr/share/metainfo/org.vantorix.Vantorix.metainfo.xml
  /usr/share/man/man6/vantorix.6.gz
  /usr/share/doc/vantorix/copyright /usr/share/doc/vantorix/changelog.gz
  /usr/share/doc/vantorix/NOTICES /usr/share/doc/vantorix/recording.md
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

mkdir -p "$work/root" "$work/debug"
dpkg-deb -x "$deb" "$work/root"
dpkg-deb -x "$dbgsym" "$work/debug"
desktop-file-validate "$work/root/usr/share/applications/org.vantorix.Vantorix.desktop"
appstreamcli validate --no-net --pedantic "$work/root/usr/share/metainfo/org.vantorix.Vantorix.metainfo.xml"

# The program: stripped, its debug info found by its build id in the
# -dbgsym package; built as Debian hardens its programs.
program="$work/root/usr/games/vantorix"
# readelf's whole answer first: grep -q stops reading early, and the pipe's
# broken write would fail the pipeline.
sections=$(readelf -S "$program")
grep -q '\.debug_info' <<<"$sections" && fail "the program is not stripped"
build_id=$(readelf -n "$program" | sed -n 's/.*Build ID: //p')
debug="$work/debug/usr/lib/debug/.build-id/${build_id:0:2}/${build_id:2}.debug"
debug_sections=$(readelf -S "$debug" 2>/dev/null || true)
[ -n "$build_id" ] && grep -q '\.debug_info' <<<"$debug_sections" ||
  fail "no debug info for build id '$build_id' in $dbgsym"
if [ "$hardened" = ON ]; then
  grep -q 'DYN (Position-Independent Executable' <<<"$(readelf -h "$program")" || fail "the program is not PIE"
  grep -q GNU_RELRO <<<"$(readelf -l "$program")" || fail "the program has no read-only relocations"
  grep -q 'FLAGS.*BIND_NOW' <<<"$(readelf -d "$program")" || fail "the program is not bound at start (-z now)"
  grep -q '__[a-z]*_chk' <<<"$(readelf -W --dyn-syms "$program")" || fail "no checked functions: built without _FORTIFY_SOURCE"

  # Lintian as Debian runs it, every warning and error counted; the overrides
  # the package carries (none today) say why.
  lintian --fail-on error,warning --display-info "$deb" >"$work/lintian.txt" 2>&1 ||
    { cat "$work/lintian.txt" >&2; fail "lintian"; }
fi
echo "package $deb: files and Depends ($depends) as expected"
