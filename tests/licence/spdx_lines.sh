#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Every tracked source file (C++, CMake, shell, Python, the Makefile) names
# its licence in an SPDX line within its first five lines: our own files
# GPL-2.0-or-later, the converted text-mode font its own OFL-1.1. Skips
# (exit code 77) outside a git checkout, where the tracked files are unknown.
# Usage: spdx_lines.sh SOURCE_DIR
set -euo pipefail
cd "$1"
git rev-parse --is-inside-work-tree >/dev/null 2>&1 || { echo "SKIP: not a git checkout"; exit 77; }

# Files under another licence than the project's, with that licence.
declare -A other=([src/platform/pc/text_font_glyphs.inc]=OFL-1.1)

missing=()
checked=0
while IFS= read -r -d '' file; do
  [ -f "$file" ] || continue  # deleted in the worktree, not yet in the index
  expected=${other[$file]:-GPL-2.0-or-later}
  head -5 "$file" | grep -qE "SPDX-License-Identifier: ${expected}\$" || missing+=("$file (wants $expected)")
  checked=$((checked + 1))
done < <(git ls-files -z -- '*.cpp' '*.h' '*.inc' '*.cmake' '*CMakeLists.txt' '*.sh' '*.py' Makefile)

if [ ${#missing[@]} -gt 0 ]; then
  printf 'FAIL: no SPDX line in the first five lines of %s\n' "${missing[@]}" >&2
  exit 1
fi
echo "all $checked tracked source files carry their SPDX line"
