#!/usr/bin/env bash
# Sets up, builds and starts the game: in a window when there is a display,
# otherwise a short headless demo run. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target tandem
# The game opens a window when it finds a display, otherwise it runs its headless demo.
exec build/release/app/tandem "$@"
