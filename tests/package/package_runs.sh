#!/usr/bin/env bash
# Makes the packages from the build tree and checks them as a plant's machine and Debian's tools
# would: lintian passes them without an error or a warning; the binaries carry Debian's hardening;
# the manual page names every option of kalvo_host --help; and, unpacked with dpkg -x (no root,
# nothing installed), the registry opens from there, offscreen, on a new demo database, with the
# plug-in taken from the package.
# Arguments: cpack, the build folder, and "fortified" or "unfortified": whether the build compiles
# with _FORTIFY_SOURCE (cmake/KalvoHardening.cmake; not the sanitizer build), so whether the
# binaries must hold glibc's checked functions.
set -euo pipefail
cpack=$1 build=$2 fortify=$3
[[ $fortify == fortified || $fortify == unfortified ]] || { echo "third argument: fortified or unfortified"; exit 2; }
work=$(mktemp -d /tmp/kalvo-package.XXXXXX)
trap 'rm -rf "$work"' EXIT
fail() { echo "$*"; exit 1; }

(cd "$build" && "$cpack" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; exit 1; }
one_deb() {
    local found=("$work"/out/"$1"_*.deb)
    [[ ${#found[@]} -eq 1 && -f ${found[0]} ]] || { ls -l "$work/out"; fail "expected one $1 package in $work/out"; }
    echo "${found[0]}"
}
deb=$(one_deb kalvo-destino-abate)
dev=$(one_deb kalvo-destino-abate-dev)
echo "packages: $(basename "$deb") $(basename "$dev")"

# What apt reads: the runtime names the libraries it loads; the -dev package the runtime of its
# own version.
depends=$(dpkg-deb --field "$deb" Depends)
echo "Depends: $depends"
for wanted in libqt6widgets6 libqt6sql6 libqt6sql6-sqlite libqt6sql6-psql libpq5; do
    grep -Eq "(^|, )$wanted( |,|$)" <<<"$depends" || fail "Depends lacks $wanted"
done
version=$(dpkg-deb --field "$deb" Version)
dev_depends=$(dpkg-deb --field "$dev" Depends)
grep -Fq "kalvo-destino-abate (= $version)" <<<"$dev_depends" || fail "the -dev package does not depend on kalvo-destino-abate (= $version): $dev_depends"

# lintian, every tag shown; errors and warnings fail, and so do the hardening tags of any level
# (the fortify one only where the build fortifies).
# As root it runs as nobody on a readable copy: lintian unpacks and parses what it checks.
command -v lintian >/dev/null || fail "lintian is not installed (scripts/install-deps.sh installs it)"
lint_dir=$work/lintian
mkdir "$lint_dir" && cp "$deb" "$dev" "$lint_dir/" && chmod -R a+rX "$work"
lint=(lintian --display-info --display-experimental --pedantic --tag-display-limit 0 --fail-on error,warning
      "$lint_dir/$(basename "$deb")" "$lint_dir/$(basename "$dev")")
if [[ $(id -u) -eq 0 ]]; then lint=(runuser -u nobody -- "${lint[@]}"); fi
lint_status=0
"${lint[@]}" >"$work/lintian.log" 2>&1 || lint_status=$?
cat "$work/lintian.log"
[[ $lint_status -eq 0 ]] || fail "lintian found errors or warnings (exit $lint_status)"
unwanted='hardening-'
[[ $fortify == fortified ]] || unwanted='hardening-(?!no-fortify-functions)'
! grep -P "^[A-Z]: [^ ]+: $unwanted" "$work/lintian.log" || fail "lintian reports missing hardening"

dpkg -x "$deb" "$work/root"
dpkg -x "$dev" "$work/root"
plugin=usr/lib/kalvo/plugins/libdestinoabate.so
for file in usr/bin/kalvo_host $plugin usr/include/kalvo_destino_abate.h usr/share/man/man1/kalvo_host.1.gz \
            usr/share/kalvo-destino-abate/db/sqlite/kalvo_pec.sql usr/share/kalvo-destino-abate/db/postgres/services.sql \
            usr/share/kalvo-destino-abate/db/demo/kalvo_pec.sql usr/share/kalvo-destino-abate/translations/kalvo_en.qm \
            usr/share/kalvo-destino-abate/translations/kalvo_es.qm usr/share/doc/kalvo-destino-abate/README.md \
            usr/share/doc/kalvo-destino-abate/copyright usr/share/doc/kalvo-destino-abate-dev/copyright; do
    [[ -s $work/root/$file ]] || fail "the packages lack $file"
done

# Hardening, read from the binaries themselves (what hardening-check looks at): relocations made
# read-only after a start that resolves them all, a stack protector, glibc's checked functions,
# and a position-independent executable.
check_hardening() {
    local file=$work/root/$1 dynamic program symbols
    dynamic=$(readelf -dW "$file") program=$(readelf -lW "$file") symbols=$(readelf --dyn-syms -W "$file")
    grep -Eq '\(FLAGS\).*BIND_NOW|\(FLAGS_1\).*\bNOW\b' <<<"$dynamic" || fail "$1: not linked with -z now"
    grep -q GNU_RELRO <<<"$program" || fail "$1: no RELRO segment (-z relro)"
    grep -q ' __stack_chk_fail' <<<"$symbols" || fail "$1: no stack protector (__stack_chk_fail)"
    [[ $fortify == unfortified ]] || grep -Eq ' __[a-z0-9_]+_chk\b' <<<"$symbols" \
        || fail "$1: no fortified function (_FORTIFY_SOURCE)"
    readelf -hW "$file" | grep -Eq 'Type: +DYN' || fail "$1: not position independent"
    echo "$1: bind-now, relro, stack protector, checked functions: $(grep -Eo ' __[a-z0-9_]+_chk\b' <<<"$symbols" | sort -u | tr -d ' ' | tr '\n' ' ' || true)"
}
check_hardening usr/bin/kalvo_host
check_hardening $plugin
grep -Eq '\(FLAGS_1\).*\bPIE\b' <<<"$(readelf -dW "$work/root/usr/bin/kalvo_host")" || fail "kalvo_host is not a PIE"

# The manual page and --help name the same options: the headings of its OPTIONS section against
# the option column of the help.
"$work/root/usr/bin/kalvo_host" --help --language 3 >"$work/help.txt"
grep -Eo '^  (-[a-z], )?--[a-z-]+' "$work/help.txt" | grep -Eo -- '--?[a-z-]+' | sort >"$work/help-options"
[[ -s $work/help-options ]] || { cat "$work/help.txt"; fail "no options read from --help"; }
zcat "$work/root/usr/share/man/man1/kalvo_host.1.gz" \
    | awk '/^\.SH /{in_options = ($2 == "OPTIONS")} in_options && heading {print} {heading = in_options && /^\.TP/}' \
    | sed 's/\\-/-/g' | grep -Eo -- '(^|[ "])--?[a-z-]+' | grep -Eo -- '--?[a-z-]+' | sort >"$work/man-options"
diff -u --label "kalvo_host --help" --label "kalvo_host.1 OPTIONS" "$work/help-options" "$work/man-options" \
    || fail "the manual page's options differ from --help's"

# The loader's trace names every library it opens: the plug-in must come from the unpacked root.
LD_DEBUG=files LD_DEBUG_OUTPUT="$work/ld" \
    "$work/root/usr/bin/kalvo_host" --database "$work/db" --screenshot "$work/list.png" >"$work/host.log" 2>&1 \
    || { cat "$work/host.log"; fail "the packaged host failed"; }
[[ -s $work/list.png ]] || { cat "$work/host.log"; fail "no picture of the list"; }
grep -Eqs "file=$work/root/usr/(bin/\.\./)?lib/kalvo/plugins/libdestinoabate\.so " "$work"/ld.* \
    || { grep -hs destinoabate "$work"/ld.* | head -3; fail "the host did not load the packaged plug-in"; }
echo "packages ok: $(basename "$deb") $(basename "$dev")"
