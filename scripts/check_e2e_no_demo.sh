#!/bin/sh
# The end-to-end runs take the game's real start path: none may open the screens demo. Fails, naming the file and
# line, when a CTest registration or an e2e shell script passes the demo switch.
# usage: check_e2e_no_demo.sh SOURCE_DIR
set -eu
src=$1
switch="--""demo"
found=$(grep -n -e "$switch" "$src/apps/CMakeLists.txt" "$src"/scripts/*.sh | grep -v '^[^:]*:[0-9]*:[[:space:]]*#' || true)
if [ -n "$found" ]; then
  echo "FAIL: e2e runs must take the real start path, not $switch:"
  echo "$found"
  exit 1
fi
echo "e2e runs: none passes $switch"
