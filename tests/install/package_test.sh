#!/usr/bin/env bash
# Builds the Debian package from a build tree and checks that it depends on the runtime
# packages of SDL2 and libpng, holds the program, its window module, its data, its documents
# (the front page and the guide among them), its MIME type and the Python package (when it was
# built), and that lintian finds no error and no warning in it.
# usage: package_test.sh BUILD_DIR
set -euo pipefail
cd "$1"
fail() { echo "FAIL: $*" >&2; exit 1; }
rm -f zenk_*.deb
cpack -G DEB >/dev/null
deb=$(ls zenk_*.deb)
info=$(dpkg-deb --info "$deb")
echo "$info" | grep '^ Depends:'
echo "$info" | grep -q '^ Depends:.*libpng' || fail "no libpng dependency"
if [ -f zenk-window.so ]; then
  echo "$info" | grep -q '^ Depends:.*libsdl2' || fail "no SDL2 dependency"
fi
files=$(dpkg-deb -c "$deb")
for f in ./usr/bin/zenk ./usr/share/zenk/zenk.hlp ./usr/share/man/man1/zenk.1.gz \
         ./usr/share/applications/zenk.desktop ./usr/share/zenk/examples/PILOOP.ZKM \
         ./usr/share/doc/zenk/copyright ./usr/share/mime/packages/zenk.xml \
         ./usr/share/doc/zenk/README.md ./usr/share/doc/zenk/CONTRIBUTING.md \
         ./usr/share/doc/zenk/docs/getting-started.md ./usr/share/doc/zenk/tests/golden/time_plot.png \
         ./usr/share/doc/zenk/docs/blocks.md ./usr/share/doc/zenk/docs/pictures/first-run.png; do
  echo "$files" | grep -q " $f\$" || fail "$f is not in the package"
done
if ls python/zenk/_zenk*.so >/dev/null 2>&1; then
  echo "$files" | grep -q ' ./usr/lib/python3[.0-9]*/dist-packages/zenk/__init__.py$' ||
    fail "the Python package is not in the package"
  echo "$files" | grep -q ' ./usr/lib/python3[.0-9]*/dist-packages/zenk/_zenk.*\.so$' ||
    fail "the Python module is not in the package"
  for f in _zenk.pyi py.typed _pictures.py; do
    echo "$files" | grep -q " ./usr/lib/python3[.0-9]*/dist-packages/zenk/$f\$" || fail "zenk/$f is not in the package"
  done
  echo "$info" | grep -q '^ Recommends:.*python3-numpy' || fail "no python3-numpy recommendation"
  # The package's Python part at work, unpacked: a diagram built in code, its run, F8's search,
  # the calculator and a picture, each as from the build tree.
  unpacked=$(mktemp -d)
  trap 'rm -rf "$unpacked"' EXIT
  dpkg-deb -x "$deb" "$unpacked"
  site=$(ls -d "$unpacked"/usr/lib/python3*/dist-packages)
  (cd "$unpacked" && PYTHONPATH="$site" /usr/bin/python3 -c '
import numpy, zenk
m = zenk.Model()
s, d, i = m.add("Constant", 2), m.add("Difference"), m.add("Integrator", k=0.5)
m.connect(s, d); m.connect(d, i); m.connect(i, d, input=2)
assert m.simulate(tk=10, points=11)[3][1] == numpy.float32(0.7869386), "the run"
t = zenk.load("usr/share/zenk/examples/TUNING.ZKM")
found = t.optimize(8, {(3, "k"): (0, 10), (4, "k"): (0, 5)}, tk=10)
assert found.runs == 64 and round(found.criterion, 4) == 0.0814, "the search"
loop = (t.transfer_function("A") + t.transfer_function("B")) * t.transfer_function("C")
assert len(loop.frequency_response()[0]) > 0 and t.png()[:4] == b"\x89PNG", "the calculator, the picture"
') || fail "the packaged Python package does not work"
  echo "the packaged Python package builds, runs, optimizes, calculates and draws"
fi
echo "$files" | grep -q ' ./usr/share/doc/zenk/changelog\(\.Debian\)\?\.gz$' || fail "no changelog"
if command -v lintian >/dev/null; then
  report=$(lintian --tag-display-limit 0 "$deb" 2>&1 | grep -E '^[EW]: ' || true)
  [ -z "$report" ] || fail "lintian: $report"
  echo "lintian: no error, no warning"
else
  echo "lintian is not installed: the package is not checked by it (CI installs it)"
fi
echo "package $deb is complete"
