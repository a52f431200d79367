#!/usr/bin/env bash
# scripts/check-layers passes on src/ and fails, naming the fault, on small trees that hold an
# upward include, two folders including each other, a circle of files, and an engine header
# that reaches a screen's header.
# usage: check_layers_test.sh SOURCE_DIR
set -euo pipefail
check=$1/scripts/check-layers
fail() { echo "FAIL: $*" >&2; exit 1; }
"$check" "$1/src" || fail "src/ breaks the floors"

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# tree NAME 'path:included path ...' ...: a src tree whose files include the given headers.
tree() {
  local dir=$tmp/$1
  shift
  for spec in "$@"; do
    local file=${spec%%:*} incs=${spec#*:}
    mkdir -p "$dir/$(dirname "$file")"
    : >"$dir/$file"
    for inc in $incs; do
      mkdir -p "$dir/$(dirname "$inc")"
      [ -e "$dir/$inc" ] || : >"$dir/$inc"
      echo "#include \"$inc\"" >>"$dir/$file"
    done
  done
  echo "$dir"
}
expect() {  # expect DIR TEXT: the check fails and says TEXT
  local out
  if out=$("$check" "$1"); then fail "no fault found in $1"; fi
  grep -qF "$2" <<<"$out" || fail "expected '$2', got: $out"
}
expect "$(tree upward 'ui/a.cpp:editor/b.h')" "ui/a.cpp includes editor/b.h: upward"
expect "$(tree folders 'sim/a.cpp:optim/b.h' 'optim/b.cpp:sim/a.h')" "folders that include each other: optim, sim"
expect "$(tree circle 'sim/a.cpp:sim/b.h' 'sim/b.cpp:sim/c.h' 'sim/c.cpp:sim/a.h')" \
  "files that include each other in a circle: sim/a, sim/b, sim/c"
expect "$(tree engine 'engine/run.h:model/m.h' 'model/m.h:ui/keys.h')" "engine/run.h reaches ui/keys.h"
"$check" "$(tree fine 'app/m.cpp:sim/s.h' 'sim/s.cpp:engine/e.h' 'engine/e.cpp:model/d.h platform/heap.h')" \
  || fail "a tree that keeps the floors was refused"
echo "check-layers: all cases hold"
