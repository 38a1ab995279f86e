#!/usr/bin/env bash
# Installs what is missing, builds, starts a private PostgreSQL cluster and runs every test
# through CTest: each database suite once on the embedded database and once on the server.
# KALVO_TEST_POSTGRES already set: that server is used and no cluster is started.
set -euo pipefail
cd "$(dirname "$0")"
root=$(pwd)
scripts/install-deps.sh
scripts/build.sh
export QT_QPA_PLATFORM=offscreen

if [[ -z "${KALVO_TEST_POSTGRES:-}" ]]; then
  pgdata=$(mktemp -d /tmp/kalvo-pg.XXXXXX)
  chmod 755 "$pgdata"
  trap '"$root/scripts/pg-cluster.sh" stop "$pgdata"; rm -rf "$pgdata"' EXIT
  KALVO_TEST_POSTGRES=$("$root/scripts/pg-cluster.sh" start "$pgdata")
  export KALVO_TEST_POSTGRES
fi

cd "${KALVO_BUILD_DIR:-build}"
# A suite that hangs is stopped and reported after five minutes instead of holding the run. One
# suite more than there are cores: the suites wait on the server and the disk part of the time
# (on two cores, three at a time take a sixth less time than two).
ctest --output-on-failure -j"$(( $(nproc) + 1 ))" --timeout 300 "$@"
