#!/usr/bin/env bash
# Installs the build into a temporary prefix, moves the tree, and runs the installed program
# from another directory: it must find its data and window module beside itself, and a start
# without a data file or without the window module must fail with a message that names it.
# usage: moved_install_test.sh BUILD_DIR
set -euo pipefail
build=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$tmp/first" >/dev/null
mv "$tmp/first" "$tmp/moved"
zenk=$tmp/moved/bin/zenk
mkdir "$tmp/work" && cd "$tmp/work"
printf '\0' > zenk.ins

# The main screen is reached: the script runs out there (exit 3) in the graphics screen.
set +e
"$zenk" --headless --keys-text 'Enter' --end-state state.json 2>err.txt; code=$?
set -e
[ "$code" = 3 ] || fail "installed program ended with $code: $(cat err.txt)"
grep -q '"screen": *"graphics"' state.json || fail "the main screen was not reached"
[ -f "$tmp/moved/share/zenk/examples/PILOOP.ZKM" ] || fail "examples not installed"
[ -f "$tmp/moved/share/man/man1/zenk.1.gz" ] || fail "manual page not installed"
[ -f "$tmp/moved/share/mime/packages/zenk.xml" ] || fail "MIME type not installed"
[ -f "$tmp/moved/share/applications/zenk.desktop" ] || fail "desktop entry not installed"

# Batch and headless runs never load SDL2.
if ldd "$zenk" | grep -qi sdl; then fail "the program itself links SDL2"; fi

# The Python package (when one was built) imports from the moved tree and finds its data there.
package=$(find "$tmp/moved/lib" -path '*dist-packages/zenk' -type d)
if [ -n "$package" ]; then
  PYTHONPATH=$(dirname "$package") /usr/bin/python3 -c "
import zenk
assert zenk.__file__.startswith('$tmp/moved/'), zenk.__file__
blocks = zenk.load('$tmp/moved/share/zenk/examples/LAG.ZKM').blocks
assert blocks[1].parameters[1].name == 'Time constant T', blocks
" || fail "the installed Python package does not work"
fi

# A data file removed: exit code 4, and stderr names the file and the folders searched.
rm "$tmp/moved/share/zenk/zenk.pic"
set +e
"$zenk" --headless --keys-text 'Enter' 2>err.txt; code=$?
set -e
[ "$code" = 4 ] || fail "a missing data file ended with $code"
grep -q 'zenk.pic' err.txt || fail "stderr does not name the missing file: $(cat err.txt)"
grep -q "$tmp/moved/share/zenk" err.txt || fail "stderr does not name the folder searched"

# No window module (when one was built): a clear message, exit 1, and headless still runs.
module=$tmp/moved/lib/zenk/modules/zenk-window.so
if [ -f "$module" ]; then
  rm "$module"
  set +e
  DISPLAY= "$zenk" 2>err.txt; code=$?
  set -e
  [ "$code" = 1 ] || fail "a missing window module ended with $code"
  grep -q 'window module zenk-window.so was not found' err.txt || fail "no clear message: $(cat err.txt)"
  echo broken > "$module"
  set +e
  DISPLAY= "$zenk" 2>err.txt; code=$?
  set -e
  [ "$code" = 1 ] || fail "a broken window module ended with $code"
  grep -q 'cannot be loaded' err.txt || fail "no clear message: $(cat err.txt)"
fi
echo "moved install runs"
