#!/usr/bin/env python3
"""Writes a data folder's remote_config.json from the shipped values with only the named live events in the
"GameEvent" list (none named: no live event), so that an end-to-end script meets the features it plays and not the
others' popups. Usage: remote_events_only.py SOURCE_DIR DATA_DIR [EVENT_KEY ...]"""
import json
import os
import sys

src, data, keep = sys.argv[1], sys.argv[2], set(sys.argv[3:])
with open(os.path.join(src, "assets", "RemoteConfig", "remote_config.json")) as f:
    values = json.load(f)
events = json.loads(values.get("GameEvent", '{"events": []}'))
unknown = keep - {e["key"] for e in events["events"]}
if unknown:
    sys.exit("remote_events_only: no such live event: " + ", ".join(sorted(unknown)))
events["events"] = [e for e in events["events"] if e["key"] in keep]
values["GameEvent"] = json.dumps(events, separators=(",", ":"))
os.makedirs(data, exist_ok=True)
with open(os.path.join(data, "remote_config.json"), "w") as f:
    json.dump(values, f, indent=1)
    f.write("\n")
