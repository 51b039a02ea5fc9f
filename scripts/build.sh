#!/bin/sh
# Configures and builds Quillmar into build/ (or $QUILLMAR_BUILD_DIR).
# Extra arguments go to the CMake configure step.
set -eu
cd "$(dirname "$0")/.."
BUILD_DIR="${QUILLMAR_BUILD_DIR:-build}"
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
cmake --build "$BUILD_DIR"
