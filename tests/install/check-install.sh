#!/usr/bin/env bash
# The game as a player or a packager gets it, from a copy of the tree:
#   1. two optimised builds in different folders are byte for byte the same;
#   2. the game installed into a prefix, with the source and build trees moved away, plays a
#      scripted level headless and a few frames in an offscreen window;
#   3. CPack makes a .deb and a .tar.gz; the desktop entry, the metainfo and (where lintian is
#      installed) the .deb pass their checkers; each package unpacked into a folder plays the
#      scripted level from there.
#   tests/install/check-install.sh SOURCE_TREE WORK_FOLDER
set -euo pipefail
src=$(cd "$1" && pwd)
work=$2
rm -rf "$work"
mkdir -p "$work"
work=$(cd "$work" && pwd)
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
export XDG_DATA_HOME="$work/xdg-data" XDG_CONFIG_HOME="$work/xdg-config"
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-8}
say() { echo "check-install: $*"; }
fail() {
  echo "check-install: FAILED: $*" >&2
  exit 1
}

# The files of the tree as it stands (committed or not, ignored ones left out).
copy_tree() {
  mkdir -p "$2"
  (cd "$1" && git ls-files -z --cached --others --exclude-standard |
    xargs -0 -I{} sh -c 'test -e "{}" && printf "%s\0" "{}"' |
    tar --null -T - -cf -) | tar -x -C "$2"
}
build() {
  cmake -S "$1" -B "$2" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTENRING_TESTS=OFF \
    -DTENRING_BENCH=OFF >"$2.configure.log" 2>&1 || { cat "$2.configure.log"; fail "configure $1"; }
  cmake --build "$2" -j "$jobs" >"$2.build.log" 2>&1 || { tail -40 "$2.build.log"; fail "build $1"; }
}

say "two builds in different folders"
copy_tree "$src" "$work/one/tenring"
copy_tree "$src" "$work/two/deeper/tenring-copy"
build "$work/one/tenring" "$work/one/tenring/build"
build "$work/two/deeper/tenring-copy" "$work/two/deeper/out"
one=$work/one/tenring/build
two=$work/two/deeper/out
cmp "$one/src/tenring" "$two/src/tenring" || fail "the two builds' executables differ"
diff -r "$one/share" "$two/share" || fail "the two builds' data differ"
diff -r "$one/icons" "$two/icons" || fail "the two builds' icons differ"
if strings "$one/src/tenring" | grep -F -e "$work" -e "$src"; then
  fail "the executable names a folder of the build (above)"
fi
if grep -a -F -q -e "$work" -e "$src" "$one/share/tenring/layouts.pack"; then
  fail "the layout pack names a folder of the build"
fi

say "packages"
(cd "$one" && cpack -G "DEB;TGZ" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; fail "cpack"; }
# Kept apart from the build tree, which is moved away below.
mkdir -p "$work/packages"
cp "$one"/tenring_*.deb "$one"/tenring-*.tar.gz "$work/packages/"
deb=$(ls "$work"/packages/tenring_*.deb)
tgz=$(ls "$work"/packages/tenring-*.tar.gz)
desktop-file-validate "$work/one/tenring/packaging/org.tenring.Tenring.desktop" ||
  fail "desktop-file-validate"
appstreamcli validate --no-net --explain "$one/packaging/org.tenring.Tenring.metainfo.xml" ||
  fail "appstreamcli validate"
dpkg-deb -f "$deb" Depends | tee "$work/depends"
for lib in libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-ttf-2.0-0 libsqlite3-0; do
  grep -q "$lib" "$work/depends" || fail "the .deb does not depend on $lib"
done
if command -v lintian >/dev/null; then
  # Errors fail the check; warnings and the rest are shown.
  lintian --tag-display-limit 0 "$deb" | tee "$work/lintian.log" || true
  if grep -q '^E:' "$work/lintian.log"; then fail "lintian reports errors"; fi
fi

say "installed into a prefix, the trees moved away"
cmake --install "$one" --prefix "$work/prefix" >/dev/null
cp "$src/tests/scenarios/gold_level.txt" "$src/tests/scenarios/typical_path.txt" "$work/"
mv "$work/one" "$work/one-moved"
mv "$work/two" "$work/two-moved"
play_level() {
  local game=$1 where=$2
  for script in gold_level typical_path; do
    "$game" --headless --script "$work/$script.txt" >"$work/$where-$script.log" 2>&1 ||
      { cat "$work/$where-$script.log"; fail "$where: $script"; }
  done
}
play_level "$work/prefix/bin/tenring" installed
"$work/prefix/bin/tenring" --frames 30 --store "$work/window.sqlite" --capture "$work/installed.png" ||
  fail "installed: a few frames in a window"
test -s "$work/installed.png" || fail "installed: no picture of the window"
"$work/prefix/bin/tenring" --version | grep -q "^tenring " || fail "installed: --version"
for f in share/applications/org.tenring.Tenring.desktop share/metainfo/org.tenring.Tenring.metainfo.xml \
  share/man/man6/tenring.6.gz share/doc/tenring/copyright share/doc/tenring/README.md \
  share/icons/hicolor/16x16/apps/tenring.png share/icons/hicolor/512x512/apps/tenring.png \
  share/tenring/fonts/DejaVuSans.ttf; do
  test -s "$work/prefix/$f" || fail "installed: no $f"
done

say "the .deb unpacked into a folder"
dpkg -x "$deb" "$work/deb"
play_level "$work/deb/usr/bin/tenring" deb
say "the .tar.gz unpacked into a folder"
mkdir -p "$work/tgz"
tar -xzf "$tgz" -C "$work/tgz"
play_level "$(ls "$work"/tgz/*/bin/tenring)" tgz
say "all well"
