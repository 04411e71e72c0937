#!/usr/bin/env bash
# Sets everything up, builds groundwork and runs every test (the default configuration).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --workflow --preset default
