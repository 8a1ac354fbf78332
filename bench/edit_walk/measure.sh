#!/bin/bash
# The walk of one left click on a blank cell during play: which of the project's files the window
# procedure's WM_LBUTTONDOWN crosses, how often a pixel becomes a cell, the layout is built and the
# puzzle asks the app for a setting. Built without optimisation (build-walk/) so that no call is
# inlined out of sight. Usage, from the project's root: bench/edit_walk/measure.sh
# (BUILD=dir for another build directory; WALK_FUNCTIONS=1 also lists the functions of each file).
set -euo pipefail
BUILD=${BUILD:-build-walk}
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBUILD_TESTING=ON >/dev/null
cmake --build "$BUILD" -j "${JOBS:-4}" --target edit_walk >/dev/null
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
# Written out each time the mouse handler is entered: part 1 is the start-up, part 2 the press,
# the last part the release; walk.py follows the calls under the handler.
QT_QPA_PLATFORM=offscreen valgrind --tool=callgrind --callgrind-out-file="$out/walk" \
    --dump-before='handleMouse*' \
    "$BUILD/bench/edit_walk/edit_walk" >/dev/null 2>&1
python3 "$(dirname "$0")/walk.py" "$out/walk.2" "$PWD"
