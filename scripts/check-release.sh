#!/usr/bin/env bash
# Builds what CI builds besides the tests: the release preset (optimised, warnings as errors) with
# the game, the tools, the benchmarks and the fuzz targets (on their seed driver).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)"
# The whole game from a fresh data folder on the release build: every chapter in the order of the
# exits, the store, the ending and "Chapter 34" (tests/data/scripts/whole-game.txt).
whole_game=build/release/whole-game
env HOME="$PWD/$whole_game/home" XDG_DATA_HOME="$PWD/$whole_game/home/.local/share" \
  XDG_CONFIG_HOME="$PWD/$whole_game/home/.config" \
  cmake -DTANDEM=build/release/app/tandem -DSAVEFILE=build/release/tools/savefile/savefile \
    -DSOURCE="$PWD" -DDATA="$PWD/$whole_game" -P tests/app/RunWholeGame.cmake
# Once more with every chapter begun a little later, so that no solution works by the luck of
# the frame its chapter began on.
shifted=build/release/whole-game-shifted
env HOME="$PWD/$shifted/home" XDG_DATA_HOME="$PWD/$shifted/home/.local/share" \
  XDG_CONFIG_HOME="$PWD/$shifted/home/.config" \
  cmake -DTANDEM=build/release/app/tandem -DSAVEFILE=build/release/tools/savefile/savefile \
    -DSOURCE="$PWD" -DDATA="$PWD/$shifted" -DSHIFT=0.37 -P tests/app/RunWholeGame.cmake
