#!/usr/bin/env bash
# Installs what a Debian machine lacks to build and test ZOLM32: as root it
# installs the missing packages; otherwise it names them and returns, and the
# build does what it can.
set -u
packages=(cmake g++ libgtest-dev libbenchmark-dev libfftw3-dev libsundials-dev g++-mingw-w64-i686 wine wine32:i386 llvm lld)
missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
if [ "$(id -u)" -ne 0 ]; then
  echo "Missing packages (install them as root): ${missing[*]}" >&2
  exit 0
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
case " ${missing[*]} " in *":i386 "*) dpkg --add-architecture i386 ;; esac
apt-get update -q >/dev/null
apt-get install -y -q --no-install-recommends "${missing[@]}" >/dev/null
