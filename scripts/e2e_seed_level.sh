#!/bin/sh
# Starts a data folder's store with the saved level index (0-based: 4 is display level 5), as a returning player
# on that level has it. Needs sqlite3 (scripts/packages.txt).
# usage: e2e_seed_level.sh DATA_FOLDER LEVEL_INDEX
set -eu
sqlite3 "$1/prefs.sqlite" \
  "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value); INSERT INTO prefs VALUES('level', 0, $2);"
