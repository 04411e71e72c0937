#!/usr/bin/env bash
# Sets everything up, builds groundwork and runs every test (the default configuration).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
# Build and test with as many jobs as the machine has cores.
export CMAKE_BUILD_PARALLEL_LEVEL="${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
export CTEST_PARALLEL_LEVEL="${CTEST_PARALLEL_LEVEL:-$(nproc)}"
cmake --workflow --preset default
