#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer into build-asan and runs
# the whole suite there, on both databases, as test.sh does. A report of either ends the process,
# so the suite that met it fails. Leaks are not looked for: Qt and the font libraries keep memory
# for the process's lifetime. The host and the plug-in both carry the library's code, so the same
# globals exist twice in a host process by design (no one-definition check).
set -euo pipefail
cd "$(dirname "$0")/.."
export KALVO_BUILD_DIR=build-asan
export KALVO_CMAKE_ARGS="-DKALVO_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1"
export ASAN_OPTIONS=detect_leaks=0:detect_odr_violation=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
exec ./test.sh "$@"
