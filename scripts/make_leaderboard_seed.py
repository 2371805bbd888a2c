#!/usr/bin/env python3
"""Writes an import file for `sandlow-backend admin import`: the level board with N bot entries, the seasonal board
(weekly, with gift bands) with its bots, and one finished season in its history.
Usage: make_leaderboard_seed.py OUT.json [N]"""
import json
import sys

LEVEL_BOARD = "pqglw3JSbtzWmCyhaVSO"
SEASON_BOARD = "SZGuGk3TYfH9nLhxz5yR"
COUNTRIES = ["US", "VN", "DE", "FR", "JP", "BR", "GB", "IN"]


def gift(name, count):
    return {"nameGift": name, "countGift": count}


def entry(board, uid, value, name, country, golden=False):
    more = {"displayName": name, "avatar": "default", "frame": "default"}
    if golden:
        # The pass frame until 2100: the name shows golden.
        more.update({"frame": "FrameMP", "unlockedFrames": {"FrameMP": 4102444800}})
    return {"op": "set", "path": "UserLeaderboard/%s_%s" % (board, uid),
            "data": {"leaderboardId": board, "uid": uid, "value": value, "filterValue": country,
                     "displayName": name, "moreInfo": more}}


def main():
    out = sys.argv[1]
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 10000
    seasonal = {"id": "weekly-1", "lifeCycle": "weekly", "historyTopCount": 50,
                "giftConfig": [{"minRank": 0, "maxRank": 0, "gifts": [gift("coin", 500), gift("live", 3)]},
                               {"minRank": 1, "maxRank": 2, "gifts": [gift("coin", 200)]},
                               {"minRank": 3, "maxRank": 9, "gifts": [gift("coin", 50)]}],
                "giftMessage": {"title": "Season reward", "content": "Well played!", "sender": "Sandlow",
                                "senderName": "Sandlow", "ttl": 604800}}
    writes = [
        {"op": "set", "path": "Leaderboard/" + LEVEL_BOARD,
         "data": {"name": "Players", "type": "level", "aggregation": "maximum", "sorting": "desc", "topItemsLimit": 50}},
        {"op": "set", "path": "Leaderboard/" + SEASON_BOARD,
         "data": {"name": "Season", "type": "seasonal", "aggregation": "maximum", "sorting": "desc", "topItemsLimit": 50,
                  "seasonNumber": 1, "seasonStart": {"$in": -3 * 86400}, "seasonal": seasonal}},
        {"op": "set", "path": "LeaderboardHistory/season-0",
         "data": {"leaderboardId": SEASON_BOARD, "type": "seasonal", "seasonal": seasonal,
                  "startTime": {"$in": -10 * 86400}, "endTime": {"$in": -3 * 86400}}},
    ]
    for i, (name, value) in enumerate((("Ada", 61), ("Bo", 55), ("Cy", 48), ("Dee", 40))):
        row = entry(SEASON_BOARD, "past%d" % i, value, name, COUNTRIES[i])["data"]
        row["currentRank"] = i
        writes.append({"op": "set", "path": "LeaderboardHistory/season-0/TopItems/past%d" % i, "data": row})
    for i in range(count):
        # Levels 2 to 4001 spread over the board; country by turn.
        writes.append(entry(LEVEL_BOARD, "bot%05d" % i, 2 + (i * 7919) % 4000, "Bot %d" % i, COUNTRIES[i % 8]))
    for i in range(300):
        writes.append(entry(SEASON_BOARD, "bot%05d" % i, i % 10, "Bot %d" % i, COUNTRIES[i % 8], golden=i % 10 == 9))
    with open(out, "w") as f:
        json.dump({"writes": writes}, f)


if __name__ == "__main__":
    main()
