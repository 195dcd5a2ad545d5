#!/bin/sh
# The English catalogue is whole: lupdate run on a copy of the sources leaves
# it as it is committed (no text added, changed or gone in the code since),
# and every entry is finished.
#   check_catalogue.sh SOURCE_DIRECTORY
set -eu
source_dir=$(cd "$1" && pwd)
catalogue=translations/controle-vemor_en.ts
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The sources without build trees or version control.
mkdir "$work/src"
tar -C "$source_dir" --exclude='./build*' --exclude=./.git -cf - . | tar -C "$work/src" -xf -

generator=
command -v ninja >/dev/null 2>&1 && generator="-G Ninja"
# shellcheck disable=SC2086
cmake -S "$work/src" -B "$work/build" $generator -DVEMOR_BUILD_TESTS=OFF >"$work/configure.log" 2>&1 \
    || { cat "$work/configure.log"; exit 1; }
cmake --build "$work/build" --target vemor_translations_lupdate >"$work/lupdate.log" 2>&1 \
    || { cat "$work/lupdate.log"; exit 1; }
grep -i "found\|warning" "$work/lupdate.log" || true

status=0
if ! cmp -s "$source_dir/$catalogue" "$work/src/$catalogue"; then
    echo "The catalogue is not up to date with the sources: run the vemor_translations_lupdate target,"
    echo "translate what it adds, and commit $catalogue. What lupdate changes:"
    diff -u "$source_dir/$catalogue" "$work/src/$catalogue" | head -80
    status=1
fi
unfinished=$(grep -c 'type="unfinished"' "$work/src/$catalogue" || true)
if [ "$unfinished" -ne 0 ]; then
    echo "$unfinished entries of $catalogue are not translated:"
    grep -B3 'type="unfinished"' "$work/src/$catalogue" | grep '<source>' | head -40
    status=1
fi
[ "$status" -eq 0 ] && echo "The catalogue is whole."
exit "$status"
