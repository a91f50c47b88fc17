#!/usr/bin/env bash
# navlo_stamp_size writes a file's own size into its one size record and
# refuses a file without the record or with two.
#   stamp_size_test.sh <navlo_stamp_size>
set -euo pipefail
tool=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

printf 'head\0NAVLO-SETUP-SIZE:000000000000|1.13\0tail' >"$work/once"
size=$(stat -c %s "$work/once")
"$tool" "$work/once" || fail "a file with one record was refused"
[ "$(stat -c %s "$work/once")" -eq "$size" ] || fail "the size changed"
grep -qa "NAVLO-SETUP-SIZE:$(printf '%012d' "$size")|1.13" "$work/once" || fail "wrong digits: $(tr '\0' ' ' <"$work/once")"

# name | content
cases=(
    "missing|no record here"
    "twice|NAVLO-SETUP-SIZE:000000000000|1 NAVLO-SETUP-SIZE:000000000000|1"
    "short digits|NAVLO-SETUP-SIZE:0000|1.13"
)
for c in "${cases[@]}"; do
    printf '%s' "${c#*|}" >"$work/bad"
    cp "$work/bad" "$work/before"
    if "$tool" "$work/bad" 2>/dev/null; then fail "${c%%|*}: accepted"; fi
    cmp -s "$work/bad" "$work/before" || fail "${c%%|*}: the file was changed"
done
echo "stamped once, refused ${#cases[@]} bad files"
