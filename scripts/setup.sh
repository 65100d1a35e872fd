#!/usr/bin/env bash
# Installs the Debian 12 packages Dustline builds with (only those missing), as root or via sudo.
# clang-14 and libfuzzer-14-dev are for the fuzz preset, which CI builds at every run.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libbullet-dev librecast-dev libglm-dev nlohmann-json3-dev
  libsdl2-dev libimgui-dev libstb-dev libcurl4-openssl-dev libgl1-mesa-dri libegl-dev fonts-dejavu-core
  libssl-dev libcpp-httplib-dev python3
  clang-14 libfuzzer-14-dev
)

# The desktop player compiles Dear ImGui's OpenGL backend from the example source that
# libimgui-dev keeps under /usr/share/doc; images that leave documentation out need it back.
imgui_backend=/usr/share/doc/libimgui-dev/examples/backends/imgui_impl_opengl3.cpp

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

if [ ${#missing[@]} -eq 0 ] && [ -f "$imgui_backend" ]; then
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  echo "setup: neither root nor sudo to install: ${missing[*]:-$imgui_backend}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
keep_imgui_docs=(-o "Dpkg::Options::=--path-include=/usr/share/doc/libimgui-dev/*")
"${as_root[@]}" apt-get update -qq
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${keep_imgui_docs[@]}" "${missing[@]}"
fi
if [ ! -f "$imgui_backend" ]; then
  echo "setup: restoring libimgui-dev's example backends"
  "${as_root[@]}" apt-get install -y -qq --no-install-recommends --reinstall "${keep_imgui_docs[@]}" libimgui-dev
fi
