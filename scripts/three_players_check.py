#!/usr/bin/env python3
"""Checks the chat of three players from their traces (scripts/e2e_three_players.sh): every line a sender saw
confirmed ("chat_sent") is on each other player's chat list (the last "chat_screen") exactly once, and a sender's
lines stand there in the order they were typed; the leader's (the first player's) team header counts every player
as it ends (the last "team_header"). Usage: three_players_check.py WORK_DIR PLAYER..."""
import json
import os
import sys


def events(path, name):
    out = []
    with open(path) as f:
        for line in f:
            try:
                e = json.loads(line)
            except ValueError:
                continue
            if e.get("event") == name:
                out.append(e)
    return out


def main():
    work, players = sys.argv[1], sys.argv[2:]
    traces = {p: os.path.join(work, p, "trace.jsonl") for p in players}
    sent = {p: [e["messageId"] for e in events(traces[p], "chat_sent") if "messageId" in e] for p in players}
    screens = {}
    for p in players:
        shown = events(traces[p], "chat_screen")
        if not shown:
            print(f"{p}: no chat list was shown")
            return 1
        screens[p] = shown[-1]["ids"]
    problems = []
    for sender in players:
        if len(sent[sender]) < 5:
            problems.append(f"{sender}: only {len(sent[sender])} of 5 lines were confirmed")
        for reader in players:
            if reader == sender:
                continue
            ids = screens[reader]
            for line in sent[sender]:
                n = ids.count(line)
                if n != 1:
                    problems.append(f"{reader} shows {sender}'s line {line} {n} times")
            places = [ids.index(line) for line in sent[sender] if line in ids]
            if places != sorted(places):
                problems.append(f"{reader} shows {sender}'s lines out of the order typed")
    headers = events(traces[players[0]], "team_header")
    if not headers:
        problems.append(f"{players[0]}: no team header was shown")
    else:
        names = [n.lower() for n in headers[-1].get("names", "").split(",") if n]
        # The players' names begin with their folders' names (Ann, Bob, Cyra).
        named = all(any(n.startswith(p) for n in names) for p in players)
        if headers[-1].get("members") != len(players) or not named:
            problems.append(f"{players[0]}'s header counts {headers[-1].get('members')}: {headers[-1].get('names')}")
    for p in problems:
        print(p)
    if not problems:
        total = sum(len(v) for v in sent.values())
        print(f"three_players_check: {total} confirmed lines, each once and in order on every other player's list")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
