#!/usr/bin/env bash
# Sets everything up, builds groundwork and starts the game. Arguments go to the game,
# for example: bash scripts/play.sh --headless --script tests/e2e/start.gw
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default --target groundwork
if [ $# -eq 0 ]; then
  set -- --headless
fi
exec ./build/default/src/groundwork "$@"
