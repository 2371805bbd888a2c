#!/usr/bin/env python3
"""Checks the social road of the two-player run (scripts/e2e_two_players.sh) in both games' traces: alice made the
team and bob joined it, each saw the other's chat line (its delay in wall time, from the traces' "wall" stamps, is
printed against the 1 s budget; past 5 s the live update is taken as lost and fails the run), bob's life request got
exactly one donation, its gift mail from alice was claimed once for one life, both saw the boards.
Prints the claimed mail's id; on a failure names it and exits 1.
Usage: two_players_check.py ALICE_TRACE BOB_TRACE ALICE_UID BOB_UID"""
import json
import sys

CHAT_BUDGET_MS = 1000
# A loaded CI disk can stall a frame (the chat history is written as it arrives): over budget is reported, and only
# a line that takes longer than a stream's reconnection fails.
CHAT_LOST_MS = 5000


def events(path):
    with open(path) as f:
        return [json.loads(line) for line in f if '"prop_eaten"' not in line and '"sound_played"' not in line]


alice, bob = events(sys.argv[1]), events(sys.argv[2])
alice_uid, bob_uid = sys.argv[3], sys.argv[4]
problems = []


def named(trace, event, **fields):
    return [e for e in trace if e["event"] == event and all(e.get(k) == v for k, v in fields.items())]


def need(ok, what):
    if not ok:
        problems.append(what)


need(named(alice, "team_created", success=True), "alice did not create the team")
need(named(bob, "team_joined", success=True), "bob did not join the team")
for who, trace in (("alice", alice), ("bob", bob)):
    need(named(trace, "team_loaded", name="Sandlow Testers", members=2), who + " never saw both in the team")
    need(named(trace, "leaderboard_shown"), who + " never saw the boards")


def chat_delay(sender, sender_uid, reader):
    """Wall milliseconds from the sender's line to the reader's first history holding it."""
    # From the line typed ("chat_typed"; the back end's confirmation, "chat_sent", may come after the reader has it).
    sent = named(sender, "chat_typed", kind="normal") or named(sender, "chat_sent", kind="normal")
    if not sent:
        return None
    at = sent[0]["wall"]
    seen = [e["wall"] for e in named(reader, "chat_history") if sender_uid in e.get("from", []) and e["wall"] >= at]
    return seen[0] - at if seen else None


delays = {}
for name, sender, uid, reader in (("alice to bob", alice, alice_uid, bob), ("bob to alice", bob, bob_uid, alice)):
    delay = chat_delay(sender, uid, reader)
    delays[name] = delay
    need(delay is not None and delay <= CHAT_LOST_MS,
         "the chat line %s took %s ms (budget %d ms, lost after %d ms)" % (name, delay, CHAT_BUDGET_MS, CHAT_LOST_MS))

need(len(named(bob, "chat_ask_help", success=True, type="live")) == 1, "bob did not ask for a life once")
need(len(named(alice, "chat_help", success=True)) == 1, "alice's donation did not go through exactly once")
claims = named(bob, "social_mail_claim")
gifts = [c for c in claims if c.get("gifts") == {"live": 1} and c.get("type") == "donate_live"
         and c.get("sender") == alice_uid]
need(len(claims) == 1 and len(gifts) == 1, "bob claimed %d mails, %d of them alice's life gift" % (len(claims), len(gifts)))
# One life granted, at the claim, across the server's kill.
hearts = [e for e in named(bob, "reward_granted") if e.get("heart")]
need(len(hearts) == 1 and hearts[0]["heart"] == 1, "bob was granted lives %d times" % len(hearts))
if problems:
    for p in problems:
        print("two_players_check: " + p, file=sys.stderr)
    sys.exit(1)
print(gifts[0]["id"])
print("two_players_check: chat %s (budget %d ms)" % (", ".join(
    "%s %d ms%s" % (k, v, "" if v <= CHAT_BUDGET_MS else " OVER BUDGET") for k, v in delays.items()), CHAT_BUDGET_MS),
    file=sys.stderr)
