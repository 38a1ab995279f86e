#!/usr/bin/env bash
# Configures and builds into build/ with Ninja (optimised with debug info unless the cache says
# otherwise). A build/ configured earlier with another generator is configured again, keeping
# what else lives there (the demo database). Arguments go to cmake --build: --target kalvo_host
set -euo pipefail
cd "$(dirname "$0")/.."
if [[ -f build/CMakeCache.txt ]] && ! grep -qx 'CMAKE_GENERATOR:INTERNAL=Ninja' build/CMakeCache.txt; then
  rm -f build/CMakeCache.txt
  find build -name CMakeFiles -type d -prune -exec rm -rf {} +
  find build \( -name Makefile -o -name cmake_install.cmake -o -name CTestTestfile.cmake \) -type f -delete
fi
cmake -S . -B build -G Ninja >/dev/null
cmake --build build -j"$(nproc)" "$@"
