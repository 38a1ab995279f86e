#!/usr/bin/env bash
# Installs what is missing, builds the host and the plug-in (nothing else), and opens the registry
# through the host on the embedded demo database (created with demo data on first use).
set -euo pipefail
cd "$(dirname "$0")"
wants_help=false
for argument in "$@"; do [[ "$argument" == --help || "$argument" == -h ]] && wants_help=true; done
if ! $wants_help && [[ -z "${QT_QPA_PLATFORM:-}" && -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
    cat >&2 <<MSG
Não há tela para abrir a janela: nem DISPLAY nem WAYLAND_DISPLAY estão definidas.
Sem tela, grave a janela numa imagem:
  QT_QPA_PLATFORM=offscreen ./run.sh --screenshot /tmp/destino.png
MSG
    exit 6
fi
scripts/install-deps.sh
scripts/build.sh kalvo_host destinoabate
exec build/host/kalvo_host --database "${KALVO_DEMO_DB:-$PWD/build/demo-db}" "$@"
