#!/usr/bin/env bash
# Sets everything up, builds groundwork and starts the game: in a window when there is a
# display, else headless for a few seconds. Arguments go to the game, for example:
# bash scripts/play.sh --headless --script tests/e2e/start.gw
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default --target groundwork --parallel "$(nproc)"
# In the window when there is a display; the game falls back to headless by itself.
if [ $# -eq 0 ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  set -- --headless
fi
exec ./build/default/src/groundwork "$@"
