#!/usr/bin/env bash
# Draws the app's resource pictures again into resources/images, from the
# catalogue in tools/pictures/PictureCatalogue.cpp.
set -euo pipefail
cd "$(dirname "$0")/../.."

build=build-pictures
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DZENTIVO_SANITIZE=OFF -DZENTIVO_TESTS=OFF -DZENTIVO_BENCH=OFF >/dev/null
cmake --build "$build" --target zentivo-pictures -j4 >/dev/null
"$build/tools/pictures/zentivo-pictures" resources/images
