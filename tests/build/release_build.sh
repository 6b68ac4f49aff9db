#!/bin/sh
# Builds every program and tool of the suite as a user's Release build would, with warnings as
# errors: a build type whose optimiser finds (or imagines) more must still build cleanly.
# usage: release_build.sh SOURCE_DIR BUILD_DIR
set -eu
source_dir=$1
build_dir=$2
cmake -S "$source_dir" -B "$build_dir" -DCMAKE_BUILD_TYPE=Release -DWARNINGS_AS_ERRORS=ON >/dev/null
programs=$(cmake --build "$build_dir" --target help | sed -n 's/^\.\.\. \(Q[A-Z]*\|q[kx][a-z]*\)$/\1/p')
test -n "$programs"
# shellcheck disable=SC2086
cmake --build "$build_dir" -j 4 --target $programs
