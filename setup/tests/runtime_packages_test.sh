#!/usr/bin/env bash
# The run-time package list is complete: every shared library the shipped
# programs load belongs to a package of the list or to one the list pulls in.
#   runtime_packages_test.sh "<package> <package> ..." <program>...
set -euo pipefail
packages=$1
shift

# The owner of a library file; usrmerge means dpkg may know it under /usr or without.
owner() {
    local path=$1 real alt
    real=$(readlink -f "$path")
    for alt in "$path" "$real" "/usr$path" "${path#/usr}" "/usr$real" "${real#/usr}"; do
        dpkg -S "$alt" 2>/dev/null | head -n1 | cut -d: -f1 && return 0
    done
    return 1
}

# shellcheck disable=SC2086
allowed=$(apt-cache depends --recurse --installed --no-recommends --no-suggests --no-conflicts \
              --no-breaks --no-replaces --no-enhances $packages |
          sed -n -e 's/^\([^ <][^ ]*\)$/\1/p' -e 's/^ *\(Pre\)\?Depends: \([^ <][^ ]*\)$/\2/p' |
          sed 's/:.*//' | sort -u)
for p in $packages; do
    grep -qx "$p" <<<"$allowed" || { echo "FAIL: $p of the list is not a known package"; exit 1; }
done

status=0
libraries=()
for program in "$@"; do
    if ldd "$program" | grep -q "not found"; then
        echo "FAIL: $program: $(ldd "$program" | grep 'not found' | tr -s ' \t' ' ')"
        status=1
    fi
    mapfile -t -O "${#libraries[@]}" libraries < <(ldd "$program" | awk '$2 == "=>" && $3 ~ /^\// { print $3 } $1 ~ /^\// { print $1 }')
done
mapfile -t libraries < <(printf '%s\n' "${libraries[@]}" | sort -u)

# One dpkg query for all; the few it does not know are asked again under their other names.
owners=$(dpkg -S "${libraries[@]}" 2>/dev/null || true)
for library in "${libraries[@]}"; do
    package=$(awk -v path="$library" -F': ' '$2 == path { print $1; exit }' <<<"$owners" | cut -d: -f1)
    [ -n "$package" ] || package=$(owner "$library") ||
        { echo "FAIL: no package owns $library"; status=1; continue; }
    grep -qx "$package" <<<"$allowed" ||
        { echo "FAIL: $library is in $package, which the list does not pull in"; status=1; }
done
[ $status -eq 0 ] && echo "the ${#libraries[@]} libraries of $# programs come from the run-time packages"
exit $status
