#!/usr/bin/env bash
# Installs what is missing, builds, and opens the registry through the host
# on the embedded demo database (created with demo data on first use).
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
scripts/build.sh
exec build/host/kalvo_host --database "${KALVO_DEMO_DB:-$PWD/build/demo-db}" "$@"
