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
# GCC 12 now and then dies writing a precompiled header ("internal compiler error: in
# gt_pch_save"), a fault of the compiler that the same step does not meet again: such a build goes
# on once more from where it stopped. Any other failure ends the build as it is.
log=$(mktemp)
trap 'rm -f "$log"' EXIT
if ! cmake --build "$dir" -j"$(nproc)" "${targets[@]}" 2>&1 | tee "$log"; then
  grep -q "internal compiler error" "$log" || exit 1
  echo "The compiler failed on its own (internal compiler error): building once more." >&2
  cmake --build "$dir" -j"$(nproc)" "${targets[@]}"
fi
