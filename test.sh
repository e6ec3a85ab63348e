#!/usr/bin/env bash
# Installs what is missing, builds Riverline with its tests and benchmarks, runs every test.
# Extra arguments go to ctest (for example: ./test.sh -LE slow).
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
build_dir=${RIVERLINE_BUILD_DIR:-build}
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=Release ${RIVERLINE_CMAKE_ARGS:-} >/dev/null
cmake --build "$build_dir" -j"$(nproc)"
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-dummy}
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
ctest --test-dir "$build_dir" --output-on-failure -j"$(nproc)" "$@"
