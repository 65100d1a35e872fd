#!/usr/bin/env bash
# Runs one scenario of the desktop player without a display: desktop_cases.sh <case>.
# Expects DUSTLINE and CONTENT. Exits 77 (skipped) only when this machine has no offscreen OpenGL.
set -euo pipefail

dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAILED: $*" >&2; exit 1; }
dustline() { env -u DISPLAY -u WAYLAND_DISPLAY "$DUSTLINE" --content-dir "$CONTENT" --data-dir "$dir" "$@"; }
# The width and height in a PNG's header.
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{ printf "%d %d\n", $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8 }'; }

case "$1" in
  screenshot-writes-a-phone-sized-png)
    if ! err=$(dustline --scene demo --screenshot "$dir/shot.png" --frames 20 2>&1); then
      grep -q 'no offscreen OpenGL' <<<"$err" && { echo "skipped: $err"; exit 77; }
      fail "the screenshot run failed: $err"
    fi
    [ "$(head -c 8 "$dir/shot.png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "not a PNG"
    read -r width height < <(png_size "$dir/shot.png")
    [ "$width" -ge 540 ] && [ "$height" -ge 960 ] || fail "the image is $width x $height"
    grep -q "scene 'demo' (scenes/demo.json): 20 frames" <<<"$err" || fail "no run report: $err"
    ;;
  screenshot-size-and-start-scene)
    # Without --scene the player starts where the content says: here, the only scene there is.
    if ! err=$(dustline --screenshot "$dir/small.png" --frames 1 --size 270x480 --navigation 2>&1); then
      grep -q 'no offscreen OpenGL' <<<"$err" && { echo "skipped: $err"; exit 77; }
      fail "the screenshot run failed: $err"
    fi
    read -r width height < <(png_size "$dir/small.png")
    [ "$width" -eq 270 ] && [ "$height" -eq 480 ] || fail "the image is $width x $height"
    grep -q "scene 'demo'" <<<"$err" || fail "did not start at the demo scene: $err"
    ;;
  bad-arguments)
    for args in "--size 10x10 --screenshot x.png" "--size big" "--frames -1" "--player nobody" "--bogus"; do
      set +e
      # shellcheck disable=SC2086
      dustline $args >/dev/null 2>&1
      code=$?
      set -e
      [ "$code" -eq 2 ] || fail "exit code $code for: $args"
    done
    ;;
  unknown-scene-fails)
    if err=$(dustline --scene no_such_scene --screenshot "$dir/x.png" 2>&1); then fail "an unknown scene succeeded"; fi
    grep -q 'no_such_scene' <<<"$err" || fail "the error does not name the scene: $err"
    [ ! -e "$dir/x.png" ] || fail "an image was written"
    ;;
  *)
    fail "unknown case $1"
    ;;
esac
