#!/usr/bin/env bash
# Starts what a screen reader's desktop has (an X server on a free display, a session bus, the
# accessibility bus) and runs the AT-SPI audit of the registry's windows in it.
# Usage: run_audit.sh HOST PLUGIN AUDIT_SCRIPT
# A missing tool fails the test and names the package (scripts/install-deps.sh installs them).
set -euo pipefail
host=$1 plugin=$2 audit=$3

need() { command -v "$1" >/dev/null || { echo "missing $1 (Debian package $2)" >&2; exit 1; }; }
need Xvfb xvfb
need dbus-run-session dbus-daemon
python=/usr/bin/python3   # Debian's, which has pyatspi (a python of one's own may not)
[[ -x $python ]] || python=$(command -v python3)
"$python" -c 'import pyatspi' 2>/dev/null || { echo "missing pyatspi (Debian package python3-pyatspi)" >&2; exit 1; }
[[ -x /usr/libexec/at-spi-bus-launcher ]] || { echo "missing the accessibility bus (Debian package at-spi2-core)" >&2; exit 1; }

work=$(mktemp -d)
xvfb_pid=
stop_xvfb() {
    if [[ -n $xvfb_pid ]]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
    fi
    xvfb_pid=
}
trap 'stop_xvfb; rm -rf "$work"' EXIT

start_xvfb() {
    # Xvfb picks a free display itself and writes its number once it listens.
    : >"$work/display"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
    xvfb_pid=$!
    for _ in $(seq 100); do [[ -s $work/display ]] && break; sleep 0.1; done
    [[ -s $work/display ]] || { echo "Xvfb did not start:" >&2; cat "$work/xvfb.log" >&2; exit 1; }
    DISPLAY=:$(head -n1 "$work/display")
    export DISPLAY
}

export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS QT_QPA_PLATFORM

# Exit code 3: the X server went away under the host (another program took its display); the
# audit runs once more on a new one.
for attempt in 1 2; do
    start_xvfb
    status=0
    dbus-run-session -- "$python" "$audit" --host "$host" --plugin "$plugin" || status=$?
    stop_xvfb
    [[ $status -eq 3 && $attempt -eq 1 ]] || exit "$status"
    echo "the display was lost; once more" >&2
done
