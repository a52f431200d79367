#!/usr/bin/env bash
# The window on a virtual display (Xvfb, where it is installed; CI installs it): the program
# runs until it is ended, says nothing about a missing sound device, has its icon, names the
# model in the title (the one it started with, then the one it saved) and marks it there once
# it is changed, Ctrl-Alt-G names the keyboard grab in the title and PrintScreen then saves
# the screen, and Alt-F4 without the grab closes the window after keeping the changed diagram.
# Without a display it ends at once.
# usage: window_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
zenk=$build/zenk
model=$(cd "$2" && pwd)/examples/PILOOP.ZKM
fail() { echo "FAIL: $*" >&2; exit 1; }
tmp=$(mktemp -d)
cleanup() {
  [ -n "${program:-}" ] && kill "$program" 2>/dev/null || true
  [ -n "${server:-}" ] && kill "$server" 2>/dev/null || true
  rm -rf "$tmp"
}
trap cleanup EXIT
cd "$tmp"
export HOME=$tmp XDG_CONFIG_HOME=$tmp/config XDG_STATE_HOME=$tmp/state
unset SDL_VIDEODRIVER SDL_AUDIODRIVER WAYLAND_DISPLAY
# Under the sanitizers: the desktop's libraries that SDL loads (D-Bus, X11) keep memory to the
# end of the process; the program's own leaks are checked by every other test.
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0
printf '\0' > zenk.ins

set +e
env -u DISPLAY timeout 5 "$zenk" 2>err.txt; code=$?
set -e
[ "$code" = 1 ] || fail "without a display the program ended with $code"
if [ ! -f "$build/zenk-window.so" ]; then echo "no window module: the window is not checked"; exit 0; fi
grep -q 'no display' err.txt || fail "no clear message without a display: $(cat err.txt)"
if ! command -v Xvfb >/dev/null || ! command -v xdotool >/dev/null || ! command -v xprop >/dev/null; then
  echo "Xvfb, xdotool or xprop is not installed: the window is not checked (CI installs them)"
  exit 0
fi

display=$((100 + $$ % 400))
Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 & server=$!
for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.05; done
export DISPLAY=:$display
"$zenk" "$model" 2>err.txt & program=$!
window=
for _ in $(seq 100); do
  window=$(xdotool search --onlyvisible --classname '^zenk$' 2>/dev/null | head -1) && [ -n "$window" ] && break
  sleep 0.05
done
[ -n "$window" ] || fail "no window appeared: $(cat err.txt)"
key() { xdotool key --window "$window" "$@"; sleep 0.2; }
# Waits up to ten seconds for a shell condition.
within() { for _ in $(seq 200); do eval "$1" && return 0; sleep 0.05; done; return 1; }
sleep 4  # the start screen's banner sounds, and keys typed meanwhile are dropped
key space
kill -0 "$program" 2>/dev/null || fail "the program ended by itself: $(cat err.txt)"
icon=$(xprop -id "$window" -notype _NET_WM_ICON 2>/dev/null | head -3)
case "$icon" in *"Icon (32 x 32)"*) ;; *) fail "no icon of 32 x 32 pixels: $icon" ;; esac
title() { xdotool getwindowname "$window"; }
within '[ "$(title)" = "ZENK — PILOOP.ZKM" ]' || fail "the title does not name the model: $(title)"
key ctrl+alt+g
within 'title | grep -q "keyboard grabbed"' || fail "the title does not name the grab"
key Print
within '[ -f ZENK0001.PNG ]' || fail "PrintScreen under the grab saved no picture"
key ctrl+alt+g
within '[ "$(title)" = "ZENK — PILOOP.ZKM" ]' || fail "the title still names the grab: $(title)"
# Saved under a new name (F5, the first choice), the title names that file.
key F5
key Return
xdotool type --window "$window" new; sleep 0.2
key Return
within '[ -f NEW.ZKM ] && [ "$(title)" = "ZENK — NEW.ZKM" ]' || fail "the title does not name the saved file: $(title)"
for _ in 1 2 3 4 5 6 7; do xdotool key --window "$window" Down; done
key Delete
key y
within '[ "$(title)" = "ZENK — NEW.ZKM *" ]' || fail "the title does not mark the change: $(title)"
# The window may be gone before xdotool has let go of the keys, which it then reports.
xdotool key --window "$window" alt+F4 2>/dev/null || true
within '! kill -0 "$program" 2>/dev/null' || fail "Alt-F4 did not close the window"
wait "$program" || fail "the closed window ended with $?"
program=
grep -q "kept in $tmp/state/zenk/ZENKSAVE.ZKM" err.txt || fail "no rescue said: $(cat err.txt)"
[ -f "$tmp/state/zenk/ZENKSAVE.ZKM" ] || fail "no rescue file"
if grep -q ALSA err.txt; then fail "ALSA talks on stderr: $(cat err.txt)"; fi
echo "the window opens, grabs, closes and keeps the diagram"
