#!/usr/bin/env bash
# Makes the Debian package from the build and reads it back with dpkg-deb:
# every shipped program and data file under /opt/navlo with its mode, menu
# entries that pass desktop-file-validate and start what the package holds,
# no fonts and no uninstaller, and the run-time packages in Depends.
#   debian_package_test.sh <build-dir> <expected-files> <version> "<depends>..."
# <expected-files>: one "mode path" a line, as the build lists the rows.
set -euo pipefail
build=$1 expected=$2 version=$3 depends=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log"; fail "cpack did not make the package"; }
deb="$work/out/navlo_${version}_amd64.deb"
[ -f "$deb" ] || fail "no $(basename "$deb"): $(ls "$work/out")"

# "-rwxr-xr-x root/root 882120 2024-01-01 00:00 ./opt/navlo/gannet" -> "0755 /opt/navlo/gannet"
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {
    m = $1; mode = 0
    for (i = 2; i <= 10; i++) { mode = mode * 2 + (substr(m, i, 1) != "-") }
    path = $6; sub(/^\./, "", path)
    printf "%04o %s\n", mode, path }' | sort >"$work/listed"
missing=$(sort "$expected" | comm -23 - "$work/listed")
[ -z "$missing" ] || fail "not in the package as expected (mode path):"$'\n'"$missing"
! grep -Ei '\.ttf$|/uninstall$' "$work/listed" || fail "fonts or the uninstaller are in the package"

dpkg-deb -x "$deb" "$work/root"
shopt -s nullglob
entries=("$work/root/usr/share/applications/"*.desktop)
[ ${#entries[@]} -gt 0 ] || fail "no menu entries"
for entry in "${entries[@]}"; do
    problems=$(desktop-file-validate "$entry" 2>&1) || fail "$(basename "$entry"): $problems"
    [ -z "$problems" ] || fail "$(basename "$entry"): $problems"
    target=$(sed -n 's/^Exec=\(xdg-open \)\?"\(.*\)"$/\2/p' "$entry")
    [ -f "$work/root$target" ] || fail "$(basename "$entry") starts $target, which the package does not hold"
done
[ -f "$work/root/usr/share/desktop-directories/navlo.directory" ] || fail "no Navlo sub-menu"
[ -f "$work/root/etc/xdg/menus/applications-merged/navlo.menu" ] || fail "no merged menu file"

field=$(dpkg-deb -f "$deb" Depends)
for p in $depends fonts-liberation2 fonts-dejavu-core; do
    grep -qE "(^|, )$p(,|$| )" <<<"$field" || fail "Depends lacks $p: $field"
done
echo "$(basename "$deb"): $(stat -c %s "$deb") bytes, $(wc -l <"$work/listed") files, ${#entries[@]} menu entries"
