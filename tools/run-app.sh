#!/usr/bin/env bash
# Builds the app and runs it in the terminal against the local fixture service.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build build -j"$(nproc)"
if [[ ! -x build/app/zentivo ]]; then
  echo "Only the platform layers are built so far; the app shell is not there yet."
  exit 0
fi
