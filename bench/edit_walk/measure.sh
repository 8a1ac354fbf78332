#!/bin/bash
# The walk of one left click on a blank cell during play: which of the project's files the window
# procedure's WM_LBUTTONDOWN crosses, how often a pixel becomes a cell, the layout is built and the
# puzzle asks the app for a setting. Built without optimisation (build-walk/) so that no call is
# inlined out of sight. Usage: bench/edit_walk/measure.sh [build dir]  (from the project's root)
set -euo pipefail
BUILD=${1:-build-walk}
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBUILD_TESTING=ON >/dev/null
cmake --build "$BUILD" -j "${JOBS:-4}" --target edit_walk >/dev/null
out=$(mktemp)
trap 'rm -f "$out"' EXIT
QT_QPA_PLATFORM=offscreen valgrind --tool=callgrind --callgrind-out-file="$out" \
    --toggle-collect='handleMouse(*' "$BUILD/bench/edit_walk/edit_walk" >/dev/null 2>&1
python3 "$(dirname "$0")/walk.py" "$out" "$PWD"
