#!/usr/bin/env bash
# Installs what is missing, builds Riverline (Release) and starts the game.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DRIVERLINE_TESTS=OFF -DRIVERLINE_BENCH=OFF >/dev/null
cmake --build build -j"$(nproc)" --target riverline
exec build/riverline "$@"
