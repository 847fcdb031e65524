#!/usr/bin/env bash
# Installs what the build and the tests need, and nothing that is already there.
# Safe to run again and again: every Makefile target calls it first, and when
# everything is there it only asks dpkg (a fraction of a second).
#   scripts/setup.sh [BUILD_DIR]   (BUILD_DIR receives TinyXML's Debian source)
set -euo pipefail

build_dir=${1:-build}

SUDO=
[ "$(id -u)" = 0 ] || SUDO=sudo
export DEBIAN_FRONTEND=noninteractive

updated=0
apt_update_once() {
  if [ "$updated" = 0 ]; then
    $SUDO apt-get update -qq
    updated=1
  fi
}

# 32-bit Wine needs the i386 architecture.
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  $SUDO dpkg --add-architecture i386
  updated=0
  apt_update_once
fi

# TinyXML's source package comes from a deb-src entry next to the binary one.
if ! grep -rqs '^Types:.*deb-src' /etc/apt/sources.list.d/ && ! grep -qs '^deb-src' /etc/apt/sources.list; then
  cat <<'SRC' | $SUDO tee /etc/apt/sources.list.d/hidora-src.sources >/dev/null
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SRC
  updated=0
fi

packages=(
  cmake ninja-build make g++ clang
  g++-mingw-w64-i686 g++-mingw-w64-x86-64 binutils-mingw-w64-i686
  wine wine32:i386 wine64
  xvfb openbox xdotool x11-utils imagemagick zip unzip fonts-wqy-microhei
  python3-pil fonts-liberation2
  libtinyxml-dev googletest libgtest-dev libgmock-dev libbenchmark-dev
  dpkg-dev
)
missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  apt_update_once
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# TinyXML for the Windows build: Debian's source with Debian's patches applied,
# unpacked inside the build tree (never into the repository).
mkdir -p "$build_dir"
if [ ! -f "$build_dir/tinyxml-src/tinyxml.cpp" ]; then
  apt_update_once
  tmp=$(mktemp -d)
  (cd "$tmp" && apt-get source --download-only -qq tinyxml >/dev/null && dpkg-source -x --no-check ./tinyxml_*.dsc src >/dev/null)
  rm -rf "$build_dir/tinyxml-src"
  mv "$tmp/src" "$build_dir/tinyxml-src"
  rm -rf "$tmp"
fi
