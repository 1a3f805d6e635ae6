#!/bin/bash
# The Windows program is the same bytes however often and wherever it is built: the
# build's program against one built again from the same source in a folder of another
# name and depth, with the same compiler, SDL2 and options.
#
#     reproducible.sh <alignix.exe> <source folder> <SDL2_DIR> [configure arguments...]
#
# Exit 0 the same, 1 they differ or the second build failed.
set -u
exe=$1 source=$2 sdl=$3
shift 3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
again=$work/a/second-build
cmake -S "$source" --preset windows -B "$again" -DSDL2_DIR="$sdl" "$@" >"$work/configure.log" 2>&1 ||
    { echo "FAIL: the second build's configure failed"; cat "$work/configure.log"; exit 1; }
cmake --build "$again" --target alignix >"$work/build.log" 2>&1 ||
    { echo "FAIL: the second build failed"; tail -n 30 "$work/build.log"; exit 1; }
if ! cmp -s "$exe" "$again/game/app/alignix.exe"; then
    echo "FAIL: built again in another folder, the program differs: $(cmp "$exe" "$again/game/app/alignix.exe" | head -n1)," \
        "$(cmp -l "$exe" "$again/game/app/alignix.exe" | wc -l) bytes"
    exit 1
fi
echo "built again in another folder: the same $(stat -c %s "$exe") bytes"
echo "PASS"
