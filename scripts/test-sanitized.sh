#!/bin/sh
# Builds a second tree with AddressSanitizer and UBSan, without the desktop
# program, and runs the unit and integration tests there. A finding fails
# the test that made it. Warnings are not errors here: with the sanitizers
# on, GCC 12 reports uninitialised reads inside Qt's own headers.
set -eu
cd "$(dirname "$0")/.."
BUILD_DIR="${QUILLMAR_SANITIZE_BUILD_DIR:-build-asan}"
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQUILLMAR_GUI=OFF -DQUILLMAR_SANITIZE=ON -DQUILLMAR_WERROR=OFF
cmake --build "$BUILD_DIR"
cd "$BUILD_DIR"
ctest --output-on-failure -j2 -L "unit|integration"
