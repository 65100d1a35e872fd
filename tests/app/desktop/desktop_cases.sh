#!/usr/bin/env bash
# Runs one scenario of the desktop player without a display: desktop_cases.sh <case>.
# Expects DUSTLINE and CONTENT. Exits 77 (skipped) only when this machine has no offscreen OpenGL
# (or, for the window, no Xvfb).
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
    # Without --scene the player starts at the boot scene when the content has one: here a copy of
    # the demo stands in for it.
    cp -r "$CONTENT" "$dir/content"
    cp "$dir/content/scenes/demo.json" "$dir/content/scenes/boot.json"
    if ! err=$(env -u DISPLAY -u WAYLAND_DISPLAY "$DUSTLINE" --content-dir "$dir/content" --data-dir "$dir" \
               --screenshot "$dir/small.png" --frames 1 --size 270x480 --navigation 2>&1); then
      grep -q 'no offscreen OpenGL' <<<"$err" && { echo "skipped: $err"; exit 77; }
      fail "the screenshot run failed: $err"
    fi
    read -r width height < <(png_size "$dir/small.png")
    [ "$width" -eq 270 ] && [ "$height" -eq 480 ] || fail "the image is $width x $height"
    grep -q "scene 'boot' (scenes/boot.json)" <<<"$err" || fail "did not start at the boot scene: $err"
    ;;
  bad-arguments)
    for args in "--size 10x10 --screenshot x.png" "--size big" "--frames -1" "--player nobody" "--bogus" "--watch" \
      "--watch --scene demo --screenshot x.png"; do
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
  window-on-a-virtual-display)
    # Only where Xvfb is installed (it is optional): the window, its GL context, input and sound.
    # SDL unloads its X11, GLX and D-Bus drivers when it quits, so the few allocations they keep
    # cannot even be named for the leak checker: it is off for this run only.
    command -v xvfb-run >/dev/null || { echo "skipped: no xvfb-run"; exit 77; }
    export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
    err=$(SDL_AUDIODRIVER=dummy timeout 120 xvfb-run -a -s "-screen 0 1280x1024x24" "$DUSTLINE" \
      --content-dir "$CONTENT" --data-dir "$dir" --scene demo --frames 30 --watch --navigation 2>&1) || fail "the window run failed: $err"
    ;;
  a-window-needs-a-display)
    set +e
    err=$(timeout 20 env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$DUSTLINE" --content-dir "$CONTENT" \
      --data-dir "$dir" --scene demo 2>&1)
    code=$?
    set -e
    [ "$code" -eq 1 ] || fail "exit code $code without a display: $err"
    grep -q 'no display to open a window on' <<<"$err" || fail "said: $err"
    ;;
  *)
    fail "unknown case $1"
    ;;
esac
