#!/bin/sh
# The community-group invitation end to end, checked from the traces: level 1 won from an empty folder, the remote
# configuration names the group, a paid coin pack's confirmation brings the invitation once that day, "Join us"
# opens the group's page (assets/Scripts/fb_group_invite.txt).
# usage: e2e_fb_group_invite.sh SANDLOW DATA_FOLDER SOURCE_DIR
set -eu
bin=$1
root=$2
src=$3
scripts="$src/assets/Scripts"
rm -rf "$root"
mkdir -p "$root"
cd "$root"
. "$(dirname "$0")/e2e_purchase_lib.sh"
run first "$scripts/startup_first_run.txt"
python3 "$src/scripts/remote_events_only.py" "$src" "$root"
python3 - "$root/remote_config.json" <<'PY'
import json, sys
path = sys.argv[1]
with open(path) as f:
    config = json.load(f)
config["FacebookGroupId"] = "sandlowplayers"
with open(path, "w") as f:
    json.dump(config, f)
PY
store '"purchase": "success"'
run invite "$scripts/fb_group_invite.txt"
expect invite popup_opened 1 '"popup":"FbGroupInvite"'
expect invite facebook_group_opened 1 '"url":"https://www.facebook.com/groups/sandlowplayers"'
echo "fb_group_invite: ok"
