#!/bin/sh
# Sets everything up and runs the whole test suite: installs the packages,
# builds, and runs ctest (services the integration tests need are started
# and stopped by ctest fixtures).
set -eu
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
./scripts/check-layers.sh
./scripts/build.sh
cd "${QUILLMAR_BUILD_DIR:-build}"
ctest --output-on-failure -j2
