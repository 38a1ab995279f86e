#!/usr/bin/env bash
# Configures and builds into build/ with Ninja (optimised with debug info unless the cache says
# otherwise). Targets named on the command line are built alone (./run.sh asks only for what the
# window needs); none builds everything. A build/ configured earlier with another generator is
# configured again, keeping what else lives there (the demo database).
# KALVO_BUILD_DIR names another build folder; KALVO_CMAKE_ARGS adds configure options (the
# sanitizer build uses both).
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${KALVO_BUILD_DIR:-build}
if [[ -f $dir/CMakeCache.txt ]] && ! grep -qx 'CMAKE_GENERATOR:INTERNAL=Ninja' "$dir/CMakeCache.txt"; then
  rm -f "$dir/CMakeCache.txt"
  find "$dir" -name CMakeFiles -type d -prune -exec rm -rf {} +
  find "$dir" \( -name Makefile -o -name cmake_install.cmake -o -name CTestTestfile.cmake \) -type f -delete
fi
read -r -a extra <<< "${KALVO_CMAKE_ARGS:-}"
cmake -S . -B "$dir" -G Ninja "${extra[@]}" >/dev/null
targets=()
for target in "$@"; do targets+=(--target "$target"); done
cmake --build "$dir" -j"$(nproc)" "${targets[@]}"
