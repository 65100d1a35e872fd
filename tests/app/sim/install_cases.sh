#!/usr/bin/env bash
# Installs or packages the build and runs what came out, from a folder that has no content, as a
# player would: install_cases.sh <case>. Expects CMAKE, CPACK, BUILD (the build tree), SIM (its
# simulator) and CONTENT (the source tree's content).
set -euo pipefail

dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAILED: $*" >&2; exit 1; }
mkdir "$dir/elsewhere" "$dir/data"
# Runs a program from the empty folder, with nothing telling it where the content is.
run() { (cd "$dir/elsewhere" && env -u DUSTLINE_CONTENT_DIR "$@"); }
# Plays a few frames of a scene with the given simulator and expects its summary.
plays() {
  local sim=$1 scene=$2 out
  out=$(run "$sim" --scene "$scene" --player scripted --frames 30 --data-dir "$dir/data" 2>&1) ||
    fail "$sim --scene $scene failed: $out"
  grep -q "^scene '$scene' (scenes/$scene.json): 30 frames" <<<"$out" || fail "$sim --scene $scene said: $out"
}
# A scene that only the given copy of the content has, to tell which copy a program opened.
mark() { cp "$CONTENT/scenes/demo.json" "$1/scenes/only_here.json"; }

case "$1" in
  installed-programs-run-from-any-folder)
    "$CMAKE" --install "$BUILD" --prefix "$dir/prefix" >/dev/null
    for program in dustline-sim dustline-content dustline-save dustline-weapon-data dustline-balance; do
      [ -x "$dir/prefix/bin/$program" ] || fail "$program is not installed"
    done
    [ -f "$dir/prefix/share/dustline/content/project.json" ] || fail "the content is not installed"
    [ -f "$dir/prefix/share/dustline/sounds/click.wav" ] || fail "the game's sounds are not installed"
    [ -f "$dir/prefix/share/dustline/sounds/desert_calm.wav" ] || fail "the level music is not installed"
    mark "$dir/prefix/share/dustline/content"
    plays "$dir/prefix/bin/dustline-sim" desert_1
    plays "$dir/prefix/bin/dustline-sim" only_here
    out=$(run "$dir/prefix/bin/dustline-content" check) || fail "the installed content does not check: $out"
    grep -q "^$dir/prefix/share/dustline/content: " <<<"$out" || fail "dustline-content checked another folder: $out"
    out=$(run "$dir/prefix/bin/dustline-balance" --seeds 1 --levels tutorial --jobs 1 --out "$dir/balance" 2>&1) ||
      fail "the installed balance tool failed: $out"
    grep -qF "with $dir/prefix/bin/dustline-sim" <<<"$out" || fail "dustline-balance ran another simulator: $out"
    ;;
  program-beside-its-content)
    mkdir "$dir/portable"
    cp "$SIM" "$dir/portable/"
    cp -r "$CONTENT" "$dir/portable/content"
    mark "$dir/portable/content"
    plays "$dir/portable/dustline-sim" only_here
    ;;
  build-tree-program-from-any-folder)
    plays "$SIM" desert_1
    ;;
  debian-package-runs)
    command -v dpkg-deb >/dev/null && command -v dpkg-shlibdeps >/dev/null || exit 77
    (cd "$BUILD" && "$CPACK" -G DEB -B "$dir/package" >/dev/null) || fail "cpack -G DEB failed"
    packages=("$dir"/package/dustline_*.deb)
    [ -f "${packages[0]}" ] || fail "no package was made"
    dpkg-deb -f "${packages[0]}" Depends | grep -q 'libbullet' || fail "the package does not depend on Bullet"
    dpkg-deb -x "${packages[0]}" "$dir/root"
    mark "$dir/root/usr/share/dustline/content"
    plays "$dir/root/usr/bin/dustline-sim" desert_1
    plays "$dir/root/usr/bin/dustline-sim" only_here
    ;;
  *)
    fail "unknown case $1"
    ;;
esac
