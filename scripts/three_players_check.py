#!/usr/bin/env python3
"""Checks the chat of three players from their traces (scripts/e2e_three_players.sh): every line a sender saw
confirmed ("chat_sent") is on each other player's chat list (the last "chat_screen") exactly once, and a sender's
lines stand there in the order they were typed. Usage: three_players_check.py WORK_DIR PLAYER..."""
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
    for p in problems:
        print(p)
    if not problems:
        total = sum(len(v) for v in sent.values())
        print(f"three_players_check: {total} confirmed lines, each once and in order on every other player's list")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
