#!/usr/bin/env bash
# Installs the Debian packages the build and its tests need, when missing;
# clang 14 and its runtimes (libFuzzer's among them) build the fuzz targets;
# llvm 14's symbolizer names the frames of a page process's sanitizer report.
set -euo pipefail

packages=(cmake g++ make pkg-config libcurl4-openssl-dev nlohmann-json3-dev libcpp-httplib-dev
          libsqlite3-dev libssl-dev zlib1g-dev libgumbo-dev libgtest-dev libgmock-dev libbenchmark-dev libstb-dev sqlite3 openssl lld
          libjavascriptcoregtk-4.1-dev libseccomp-dev
          clang-14 libclang-rt-14-dev llvm-14)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]} == 0)); then
  exit 0
fi
sudo=()
if [[ $(id -u) -ne 0 ]]; then
  sudo=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
