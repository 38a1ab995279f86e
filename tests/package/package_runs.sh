#!/usr/bin/env bash
# Makes the package from the build tree, unpacks it into a temporary root with dpkg -x (no root,
# nothing installed), checks what a package manager reads from it, and opens the registry from
# there, offscreen, on a new demo database: the host must take the plug-in from the package.
set -euo pipefail
cpack=$1 build=$2
work=$(mktemp -d /tmp/kalvo-package.XXXXXX)
trap 'rm -rf "$work"' EXIT

(cd "$build" && "$cpack" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; exit 1; }
debs=("$work"/out/*.deb)
[[ ${#debs[@]} -eq 1 && -f ${debs[0]} ]] || { echo "expected one .deb in $work/out"; ls -l "$work/out"; exit 1; }
deb=${debs[0]}

depends=$(dpkg-deb --field "$deb" Depends)
echo "Depends: $depends"
for wanted in libqt6widgets6 libqt6sql6 libqt6sql6-sqlite libqt6sql6-psql libpq5; do
    grep -Eq "(^|, )$wanted( |,|$)" <<<"$depends" || { echo "Depends lacks $wanted"; exit 1; }
done

dpkg -x "$deb" "$work/root"
for file in usr/bin/kalvo_host usr/lib/kalvo/libdestinoabate.so usr/include/kalvo_destino_abate.h \
            usr/share/kalvo-destino-abate/db/sqlite/kalvo_pec.sql usr/share/kalvo-destino-abate/db/postgres/services.sql \
            usr/share/kalvo-destino-abate/db/demo/kalvo_pec.sql usr/share/kalvo-destino-abate/translations/kalvo_en.qm \
            usr/share/kalvo-destino-abate/translations/kalvo_es.qm; do
    [[ -s $work/root/$file ]] || { echo "the package lacks $file"; exit 1; }
done
compgen -G "$work/root/usr/share/doc/*/README.md" >/dev/null || { echo "the package lacks the README"; exit 1; }

# The loader's trace names every library it opens: the plug-in must come from the unpacked root.
LD_DEBUG=files LD_DEBUG_OUTPUT="$work/ld" \
    "$work/root/usr/bin/kalvo_host" --database "$work/db" --screenshot "$work/list.png" >"$work/host.log" 2>&1 \
    || { echo "the packaged host failed:"; cat "$work/host.log"; exit 1; }
[[ -s $work/list.png ]] || { echo "no picture of the list"; cat "$work/host.log"; exit 1; }
grep -Eqs "file=$work/root/usr/(bin/\.\./)?lib/kalvo/libdestinoabate\.so " "$work"/ld.* \
    || { echo "the host did not load the packaged plug-in"; grep -hs destinoabate "$work"/ld.* | head -3; exit 1; }
echo "package ok: $(basename "$deb")"
