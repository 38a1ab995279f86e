#!/usr/bin/env bash
# Configures and builds into build/ (Release with debug info). Targets named on the command line
# are built alone (./run.sh asks only for what the window needs); none builds everything.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
targets=()
for target in "$@"; do targets+=(--target "$target"); done
cmake --build build -j"$(nproc)" "${targets[@]}"
