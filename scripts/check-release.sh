#!/usr/bin/env bash
# Builds what CI builds besides the tests: the release preset (optimised, warnings as errors) with
# the game, the tools, the benchmarks and the fuzz targets (on their seed driver).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)"
