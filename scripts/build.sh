#!/usr/bin/env bash
# Configures and builds into build/ with Ninja (optimised with debug info unless the cache says
# otherwise). Targets named on the command line are built alone (./run.sh asks only for what the
# window needs); none builds everything. A build/ configured earlier with another generator is
# configured again, keeping what else lives there (the demo database).
set -euo pipefail
cd "$(dirname "$0")/.."
if [[ -f build/CMakeCache.txt ]] && ! grep -qx 'CMAKE_GENERATOR:INTERNAL=Ninja' build/CMakeCache.txt; then
  rm -f build/CMakeCache.txt
  find build -name CMakeFiles -type d -prune -exec rm -rf {} +
  find build \( -name Makefile -o -name cmake_install.cmake -o -name CTestTestfile.cmake \) -type f -delete
fi
cmake -S . -B build -G Ninja >/dev/null
targets=()
for target in "$@"; do targets+=(--target "$target"); done
cmake --build build -j"$(nproc)" "${targets[@]}"
