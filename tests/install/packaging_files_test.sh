#!/usr/bin/env bash
# The manual page renders without warnings and the desktop entry is valid (where the checking
# tools are installed; CI installs them).
# usage: packaging_files_test.sh SOURCE_DIR
set -euo pipefail
src=$1/packaging
fail() { echo "FAIL: $*" >&2; exit 1; }
if command -v groff >/dev/null; then
  warnings=$(groff -man -Tutf8 -ww -z "$src/zenk.1" 2>&1)
  [ -z "$warnings" ] || fail "zenk.1: $warnings"
  groff -man -Tutf8 -P-cbou "$src/zenk.1" 2>/dev/null | grep -q 'EXIT STATUS' || fail "zenk.1 does not render"
elif command -v man >/dev/null; then
  man -l "$src/zenk.1" >/dev/null 2>&1 || fail "man -l zenk.1 failed"
else
  grep -q '^\.TH ZENK 1' "$src/zenk.1" || fail "zenk.1 has no title line"
fi
# Every option of the usage text (and every option the batch command reads) is in the manual page.
for option in $(grep -oh -- '--[a-z][a-z0-9-]*' "$1/src/app/command_line.cpp" "$1/src/app/batch.cpp" | sort -u); do
  grep -qF -- "$(echo "$option" | sed 's/-/\\-/g')" "$src/zenk.1" || fail "zenk.1 does not list $option"
done
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$src/zenk.desktop" || fail "zenk.desktop is not valid"
else
  grep -q '^Exec=zenk' "$src/zenk.desktop" || fail "zenk.desktop has no Exec line"
fi
grep -q '^Exec=zenk %f$' "$src/zenk.desktop" || fail "zenk.desktop does not open files (%f)"
grep -q '^MimeType=application/x-zenk-model;$' "$src/zenk.desktop" || fail "zenk.desktop names no MIME type"
# The MIME type: shared-mime-info reads it and maps *.zkm (any case) to it.
if command -v update-mime-database >/dev/null; then
  mime=$(mktemp -d)
  trap 'rm -rf "$mime"' EXIT
  mkdir -p "$mime/packages"
  cp "$src/zenk.xml" "$mime/packages/"
  out=$(XDG_DATA_DIRS="$(dirname "$mime")" update-mime-database "$mime" 2>&1) || fail "zenk.xml: $out"
  if echo "$out" | grep -qiE 'error|warning|invalid'; then fail "zenk.xml: $out"; fi
  grep -q '^application/x-zenk-model:\*\.zkm$' "$mime/globs" || fail "no *.zkm glob: $(cat "$mime/globs")"
else
  grep -q 'pattern="\*\.zkm"' "$src/zenk.xml" || fail "zenk.xml has no *.zkm glob"
fi
echo "packaging files are valid"
