#!/bin/sh
# Configures and builds Quillmar into build/ (or $QUILLMAR_BUILD_DIR).
# Extra arguments go to the CMake configure step; QUILLMAR_TARGET names one
# target to build instead of everything.
set -eu
cd "$(dirname "$0")/.."
BUILD_DIR="${QUILLMAR_BUILD_DIR:-build}"
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLMAR_WERROR="${QUILLMAR_WERROR:-OFF}" "$@"
cmake --build "$BUILD_DIR" --target "${QUILLMAR_TARGET:-all}"
