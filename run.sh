#!/usr/bin/env bash
# Installs what is missing, builds the host and the plug-in (nothing else), and opens the registry
# through the host: on the server of --postgres, on the folder of --database, or else on the
# embedded demo database in build/demo-db (KALVO_DEMO_DB names another; created on first use).
# Every argument goes to the host unchanged.
set -euo pipefail
cd "$(dirname "$0")"

prints_and_ends=false   # help and version need neither a display nor a database
names_database=false
language=1
previous=
for argument in "$@"; do
    case "$argument" in
        --help|-h|--version) prints_and_ends=true ;;
        --database|--database=*|-d|-d?*|--postgres|--postgres=*) names_database=true ;;
        --language=*) language=${argument#--language=} ;;
    esac
    [[ "$previous" == --language ]] && language=$argument
    previous=$argument
done

no_display_message() {
    case "${language// /}" in
        2) cat <<'MSG'
No hay pantalla para abrir la ventana: ni DISPLAY ni WAYLAND_DISPLAY están definidas.
Sin pantalla, guarde la ventana en una imagen:
  QT_QPA_PLATFORM=offscreen ./run.sh --screenshot /tmp/destino.png
MSG
        ;;
        3) cat <<'MSG'
There is no display to open the window on: neither DISPLAY nor WAYLAND_DISPLAY is set.
Without a display, save the window to a picture:
  QT_QPA_PLATFORM=offscreen ./run.sh --screenshot /tmp/destino.png
MSG
        ;;
        *) cat <<'MSG'
Não há tela para abrir a janela: nem DISPLAY nem WAYLAND_DISPLAY estão definidas.
Sem tela, grave a janela numa imagem:
  QT_QPA_PLATFORM=offscreen ./run.sh --screenshot /tmp/destino.png
MSG
        ;;
    esac
}

if ! $prints_and_ends && [[ -z "${QT_QPA_PLATFORM:-}" && -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
    no_display_message >&2
    exit 6
fi
scripts/install-deps.sh
scripts/build.sh kalvo_host destinoabate
if $names_database || $prints_and_ends; then
    exec build/host/kalvo_host "$@"
fi
exec build/host/kalvo_host --database "${KALVO_DEMO_DB:-$PWD/build/demo-db}" "$@"
