#!/usr/bin/env python3
"""Writes the profile and leaderboard layouts: the leaderboard view (into assets/Layouts/MainViews.json and its tab
in BottomBar.json), the profile pop-ups (assets/Layouts/Social/), the leaderboard popups 36 and 37 (those with --all),
the tutorial popup 35 and the invitation popup 47. Run from the repository root after changing a look here."""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from gen_social_layouts import button, popup, text, write  # noqa: E402

LAYOUTS = "assets/Layouts"
ROW = "#F4F1E8"
INK = "#23324F"


def rect(anchor, position, size, pivot=None):
    r = {"anchor": list(anchor), "position": list(position), "size": list(size)}
    if pivot:
        r["pivot"] = list(pivot)
    return r


def ink(name, value, size, r, bold=False, align=None):
    node = text(name, value, size, r, bold=bold, color=INK)
    if align:
        node["components"][0]["alignment"] = align
    return node


def rank_ink(size, r):
    # Ranks run to five digits: the number shrinks to its box rather than breaking over two lines.
    node = ink("Rank", "", size, r, bold=True)
    node["components"][0].update({"wrap": False, "autoSize": True, "fontSizeMax": size})
    return node


def row_node(name, active=True, component=True):
    node = {"name": name, "rect": {"size": [960, 120]}, "components": [{"type": "Image", "sprite": "Panel_Row", "color": ROW}],
            "children": [rank_ink(46, rect((0, 0.5), (70, 0), (120, 100))),
                         # The player's avatar in its frame, from the profile copy his score carries.
                         {"name": "PlayerAvatar", "rect": rect((0, 0.5), (195, 0), (84, 84)),
                          "components": [{"type": "Image", "sprite": "Avatar_default", "raycastTarget": False},
                                         {"type": "AvatarItem", "isMine": False}],
                          # The frame is a pooled decoration the item puts under itself.
                          "children": [{"name": "Frame", "rect": rect((0.5, 0.5), (0, 0), (104, 104)),
                                        "components": [{"type": "FrameItem", "isMine": False}]}]},
                         ink("Name", "", 42, rect((0, 0.5), (250, 14), (400, 60), (0, 0.5)), align="MiddleLeft"),
                         ink("TeamName", "", 30, rect((0, 0.5), (250, -30), (400, 40), (0, 0.5)), align="MiddleLeft"),
                         ink("Country", "", 34, rect((1, 0.5), (-260, 0), (110, 80)), bold=True),
                         ink("Score", "", 44, rect((1, 0.5), (-100, 0), (180, 80)), bold=True)]}
    if not active:
        node["active"] = False
    if component:
        # A tap on a row opens that player's card (a team row: that team).
        node["components"].append({"type": "Button"})
        node["components"].append({"type": "ItemPlayerLeaderboard", "rank": "Rank", "name": "Name", "team": "TeamName",
                                   "country": "Country", "score": "Score"})
    return node


def tab_button(name, label, x, color):
    b = button(name, label, (x, 0), (300, 100), color)
    b["rect"]["anchor"] = [0.5, 0.5]
    return b


def place(i, x, y):
    node = row_node("Place%d" % i)
    node["rect"] = rect((0.5, 0.5), (x, y), (300, 230))
    node["components"][0]["color"] = ["#F2C230", "#C0C8D0", "#D08A4E"][i]
    node["children"] = [rank_ink(52, rect((0.5, 1), (0, -36), (120, 70))),
                        ink("Name", "", 34, rect((0.5, 0.5), (0, 12), (280, 50))),
                        ink("TeamName", "", 26, rect((0.5, 0.5), (0, -24), (280, 34))),
                        ink("Country", "", 26, rect((0.5, 0), (-90, 30), (90, 40))),
                        ink("Score", "", 38, rect((0.5, 0), (40, 30), (160, 50)), bold=True),
                        ink("Gift", "", 24, rect((0.5, 0), (0, -20), (300, 40)))]
    return node


def leaderboard_view():
    header = {"name": "Header", "rect": rect((0.5, 0.5), (0, 505), (1000, 160)), "children": [
        text("Title", "Season", 60, rect((0.5, 1), (0, -36), (600, 72)), bold=True),
        text("Season", "", 40, rect((0.5, 0.5), (0, -10), (700, 60))),
        dict(text("CountDownLabel", "Ends in", 34, rect((0.5, 0), (-130, 18), (240, 44)), color="#FFE9A8"),
             components=[{"type": "Text", "text": "Ends in", "fontSize": 34, "wrap": False, "alignment": "MiddleRight",
                          "color": "#FFE9A8"}]),
        # The running season's count-down, on the back end's clock; "Loading..." until the board answers.
        dict(text("CountDown", "Loading...", 34, rect((0.5, 0), (126, 18), (240, 44)), color="#FFE9A8", bold=True),
             components=[{"type": "Text", "text": "Loading...", "fontSize": 34, "bold": True, "wrap": False,
                          "alignment": "MiddleLeft", "color": "#FFE9A8"},
                         {"type": "SeasonalCountDownCustom", "leaderboardID": ""}]),
        {"name": "History", "stretch": True, "children": [
            dict(button("Previous", "<", (-440, 0), (110, 110), "#2F5FB8"), rect=rect((0.5, 0.5), (-440, 0), (110, 110))),
            dict(button("Next", ">", (440, 0), (110, 110), "#2F5FB8"), rect=rect((0.5, 0.5), (440, 0), (110, 110)))]}]}
    def small_button(name, label, x, color):
        b = button(name, label, (x, 0), (300, 84), color)
        b["rect"]["anchor"] = [0.5, 0.5]
        # A filter shows a country's name ("United States"): it shrinks to one line inside the pill, never wraps.
        b["children"][0]["components"][0].update({"wrap": False, "autoSize": True, "fontSizeMax": 52, "fontSizeMin": 24})
        b["children"][0]["rect"] = {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [-36, -12]}
        b["children"][0].pop("stretch", None)
        return b
    # The players' and the teams' boards, each with its filters; the country filter shows the player's country.
    tabs = {"name": "Tabs", "rect": rect((0.5, 0.5), (0, 735), (1000, 100)), "children": [
        tab_button("PlayersTab", "Players", -160, "#2F5FB8"), tab_button("TeamsTab", "Teams", 160, "#2F5FB8")]}
    filters = {"name": "Filters", "rect": rect((0.5, 0.5), (0, 635), (1000, 90)), "children": [
        small_button("Seasonal", "Season", -320, "#2FBF5A"), small_button("World", "World", 0, "#3C7DD9"),
        small_button("Country", "Country", 320, "#3C7DD9")]}
    team_filters = {"name": "TeamFilters", "active": False, "rect": rect((0.5, 0.5), (0, 635), (1000, 90)),
                    "children": [small_button("TeamWorld", "World", -160, "#3C7DD9"),
                                 small_button("TeamCountry", "Country", 160, "#3C7DD9")]}
    team_locked = {"name": "TeamLocked", "active": False, "rect": rect((0.5, 0.5), (0, 150), (920, 420)),
                   "components": [{"type": "Image", "sprite": "Panel_Blue", "color": "#2F5FB8"}],
                   "children": [{"name": "Lock", "rect": rect((0.5, 1), (0, -110), (160, 160)),
                                 "components": [{"type": "Image", "sprite": "Button_Round", "color": "#5E6B85"}],
                                 "children": [text("Label", "Locked", 34, stretch=True, bold=True)]},
                                text("Text", "", 48, rect((0.5, 0), (0, 110), (840, 180)), bold=True)]}
    podium = {"name": "Podium", "rect": rect((0.5, 0.5), (0, 295), (1000, 260)), "children": [
        place(0, 0, 20), place(1, -330, -20), place(2, 330, -20)]}
    lst = {"name": "List", "rect": rect((0.5, 0.5), (0, -245), (1000, 790)),
           "components": [{"type": "Image", "color": "#1E3F80"}, {"type": "RectMask2D"},
                          {"type": "InfiniteScrollRect", "content": "Content", "itemSpacing": 10, "topSpacing": 12,
                           "botSpacing": 40, "isScaleWidth": True}],
           "children": [{"name": "Content", "rect": {"size": [0, 0]}}]}
    spacer = {"name": "SpacerTemplate", "active": False, "rect": {"size": [960, 80]},
              "components": [{"type": "Image", "color": "#00000000"},
                             {"type": "ItemPlayerLeaderboard", "name": "Name"}],
              "children": [text("Name", "", 40, rect((0.5, 0.5), (0, 0), (600, 70)), bold=True)]}
    pinned = row_node("Pinned", active=False)
    pinned["rect"] = rect((0.5, 0.5), (0, -590), (1000, 120))
    setup = {"name": "SetUp", "active": False, "rect": rect((0.5, 0.5), (0, 0), (900, 420)),
             "components": [{"type": "Image", "sprite": "Panel_Blue", "color": "#2F5FB8"}],
             "children": [text("Text", "Choose a name and a country to join the leaderboard.", 44,
                               rect((0.5, 1), (0, -110), (820, 180))),
                          button("SetUpProfile", "Set up profile", (0, 60), (520, 130))]}
    status = text("Status", "", 44, rect((0.5, 0.5), (0, 300), (900, 120)), bold=True)
    status["components"][0]["raycastTarget"] = False
    main = {"name": "Main", "stretch": True, "children": [
        tabs, filters, team_filters, header, podium, lst, pinned,
        status, setup, team_locked, row_node("RowTemplate", False),
        spacer]}
    locked = {"name": "Locked", "active": False, "stretch": True, "children": [
        {"name": "Lock", "rect": rect((0.5, 0.5), (0, 160), (220, 220)),
         "components": [{"type": "Image", "sprite": "Button_Round", "color": "#5E6B85"}],
         "children": [text("Label", "Locked", 40, stretch=True, bold=True)]},
        text("Text", "", 56, rect((0.5, 0.5), (0, -60), (900, 200)), bold=True)]}
    # The view fills the screen like the other tabs, its background the level behind it; the background stops at the
    # bottom bar (220 high), which a popup's close can leave below the views.
    background = {"name": "Background", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, -220],
                                                 "position": [0, 110]},
                  "components": [{"type": "Image", "color": "#24408A"}]}
    return {"name": "LeaderboardView", "stretch": True, "components": [
        {"type": "Canvas"}, {"type": "GraphicRaycaster"},
        {"type": "StateLeaderboard", "moveablePanel": "Panel", "list": "Panel/Main/List",
         "row": "Panel/Main/RowTemplate", "spacer": "Panel/Main/SpacerTemplate",
         "leaderboardPlayerID": "pqglw3JSbtzWmCyhaVSO", "leaderboardSeasonalID": "SZGuGk3TYfH9nLhxz5yR",
         "leaderboardTeamID": "teamLevelBoard",
         "lockedText": "Reach level @level to unlock the Leaderboard",
         "teamLockedText": "Reach level @level to unlock the Team Leaderboard"}],
        "children": [{"name": "Panel", "stretch": True, "children": [background, main, locked]}]}


def object_span(text, name):
    """The text span of the JSON object whose "name" is `name` (the first one)."""
    at = text.index('"name": "%s"' % name)
    depth, start = 0, at
    while True:
        start -= 1
        if text[start] == "}":
            depth += 1
        elif text[start] == "{":
            if depth == 0:
                break
            depth -= 1
    depth, end, in_str, esc = 0, start, False, False
    while True:
        c = text[end]
        if in_str:
            esc, in_str = (False, in_str) if esc else (c == "\\", c != '"')
        elif c == '"':
            in_str = True
        elif c == "{":
            depth += 1
        elif c == "}":
            depth -= 1
            if depth == 0:
                return start, end + 1
        end += 1


def patch_main_views():
    # Only the leaderboard view's object is rewritten: the rest of the file keeps its own text.
    path = os.path.join(LAYOUTS, "MainViews.json")
    with open(path) as f:
        text = f.read()
    start, end = object_span(text, "LeaderboardView")
    indent = start - (text.rfind("\n", 0, start) + 1)
    body = json.dumps(leaderboard_view(), indent=1).replace("\n", "\n" + " " * indent)
    text = text[:start] + body + text[end:]
    json.loads(text)
    with open(path, "w") as f:
        f.write(text)


def patch_bottom_bar():
    path = os.path.join(LAYOUTS, "BottomBar.json")
    with open(path) as f:
        bar = json.load(f)
    buttons = bar["root"]["children"][0]["children"]
    buttons[:] = [b for b in buttons if b["name"] != "Leaderboard"]
    team = next(b for b in buttons if b["name"] == "Team")
    tab = json.loads(json.dumps(team))
    tab["name"] = "Leaderboard"
    for c in tab["components"]:
        if c["type"] == "ViewButton":
            c["iconUp"] = c["iconDown"] = "Icon_Star"
    for child in tab.get("children", []):
        if child["name"] == "Name":
            child["components"][0]["text"] = "Ranks"
    buttons.insert([b["name"] for b in buttons].index("Team"), tab)
    width = 1080 / len(buttons)
    for i, b in enumerate(buttons):
        b["rect"]["position"][0] = round(-540 + width * (i + 0.5))
        b["rect"]["size"][0] = round(width)
    with open(path, "w") as f:
        json.dump(bar, f, indent=1)
        f.write("\n")


def avatar(name, size, x, y):
    return {"name": name, "rect": rect((0.5, 1), (x, y), (size + 24, size + 24)),
            "components": [{"type": "Image", "sprite": "Button_Round", "color": "#FFFFFF"}],
            "children": [{"name": "Face", "rect": rect((0.5, 0.5), (0, 0), (size, size)),
                          "components": [{"type": "Image", "sprite": "Button_Round", "color": "#7A8BA8"}],
                          "children": [text("Initial", "?", size // 2, stretch=True, bold=True)]}]}


def grid(name, y, cell):
    return {"name": name, "rect": rect((0.5, 1), (0, y), (780, 200)),
            "components": [{"type": "HorizontalLayoutGroup", "spacing": 14, "childAlignment": "MiddleCenter",
                            "childForceExpandWidth": False, "childForceExpandHeight": False}],
            "children": [{"name": "Cell", "rect": {"size": [cell, cell]},
                          "components": [{"type": "Image", "sprite": "Button_Round", "color": "#FFFFFF"},
                                         {"type": "Button"}, {"type": "GButton"},
                                         {"type": "LayoutElement", "preferredWidth": cell, "preferredHeight": cell}],
                          "children": [text("Label", "", 34, stretch=True, bold=True)]}]}


def social_popups():
    os.makedirs(os.path.join(LAYOUTS, "Social"), exist_ok=True)
    name_input = {"name": "NameInput", "rect": rect((0.5, 0.5), (0, 130), (680, 110)),
                  "components": [{"type": "Image", "color": "#F4F1E8"},
                                 {"type": "InputField", "textComponent": "Text", "characterLimit": 50}],
                  "children": [{"name": "Text", "stretch": True,
                                "components": [{"type": "Text", "text": "", "fontSize": 48, "color": INK}]}]}
    country = [text("Country", "", 44, rect((0.5, 0.5), (0, -20), (520, 90)), bold=True),
               dict(button("CountryPrevious", "<", (0, 0), (100, 100), "#2F5FB8"), rect=rect((0.5, 0.5), (-340, -20), (100, 100))),
               dict(button("CountryNext", ">", (0, 0), (100, 100), "#2F5FB8"), rect=rect((0.5, 0.5), (340, -20), (100, 100))),
               text("Error", "", 34, rect((0.5, 0.5), (0, -120), (740, 90)), color="#FFD0D0")]
    layout = popup("SocialPopUpSetUpProfile", "SocialPopUpSetUpProfile", "Your profile", None,
                   [button("buttonSave", "Save", (0, 70))],
                   extra=[text("NameLabel", "Name", 40, rect((0.5, 0.5), (0, 220), (680, 60))), name_input] + country,
                   fields={"buttonYes": "Panel/buttonSave", "nameInput": "Panel/NameInput",
                           "countryTxt": "Panel/Country", "errorTxt": "Panel/Error"}, height=820)
    write("SocialPopUpSetUpProfile", layout)
    card = popup("SocialPopUpUserProfile", "SocialPopUpUserProfile", "Profile", None, [button("Edit", "Edit", (0, 70))],
                 extra=[avatar("Avatar", 220, 0, -180),
                        text("Name", "", 56, rect((0.5, 1), (0, -460), (760, 80)), bold=True),
                        text("Country", "", 40, rect((0.5, 1), (0, -530), (760, 60))),
                        text("Level", "", 40, rect((0.5, 1), (0, -590), (760, 60))),
                        text("Stats", "", 34, rect((0.5, 1), (0, -730), (780, 200)))],
                 fields={"avatar": "Panel/Avatar/Face", "frame": "Panel/Avatar", "avatarInitial": "Panel/Avatar/Face/Initial",
                         "nameTxt": "Panel/Name", "countryTxt": "Panel/Country", "levelTxt": "Panel/Level",
                         "statsTxt": "Panel/Stats", "editButton": "Panel/Edit"}, height=1100)
    write("SocialPopUpUserProfile", card)
    edit = popup("SocialPopUpEditProfile", "SocialPopUpEditProfile", "Avatar and frame", None,
                 [button("buttonSave", "Save", (0, 70))],
                 extra=[avatar("Preview", 180, 0, -170),
                        text("AvatarsLabel", "Avatars", 40, rect((0.5, 1), (0, -400), (760, 60)), bold=True),
                        grid("Avatars", -500, 86),
                        text("FramesLabel", "Frames", 40, rect((0.5, 1), (0, -650), (760, 60)), bold=True),
                        grid("Frames", -750, 110)],
                 fields={"buttonYes": "Panel/buttonSave", "avatarGrid": "Panel/Avatars", "frameGrid": "Panel/Frames",
                         "previewAvatar": "Panel/Preview/Face", "previewFrame": "Panel/Preview",
                         "previewInitial": "Panel/Preview/Face/Initial"}, height=1120)
    write("SocialPopUpEditProfile", edit)


def game_popup(name, component, title, body, extra, fields=None, sorting=40, height=900):
    comp = {"type": component, "moveablePanel": "Panel", "background": "Dim"}
    comp.update(fields or {})
    children = [text("Title", title, 58, rect((0.5, 1), (0, -100), (820, 110)), bold=True),
                text("Body", body, 44, rect((0.5, 1), (0, -230), (760, 140)))] + extra + [
        button("Open", "Open", (0, 90), (460, 140)),
        {"name": "buttonClose", "rect": rect((1, 1), (-60, -60), (100, 100)),
         "components": [{"type": "Image", "color": "#D64545"}, {"type": "Button"}, {"type": "GButton"}],
         "children": [text("Label", "X", 56, bold=True, stretch=True)]}]
    return {"root": {"name": name, "components": [
        {"type": "Canvas", "sortingOrder": sorting}, {"type": "CanvasScaler", "referenceResolution": [1080, 1920]},
        {"type": "GraphicRaycaster"}, comp],
        "children": [{"name": "Dim", "stretch": True, "components": [{"type": "Image", "color": "#000000B0"}]},
                     {"name": "Panel", "rect": rect((0.5, 0.5), (0, 0), (880, height)),
                      "components": [{"type": "Image", "sprite": "Panel_Blue", "color": "#2F5FB8"}],
                      "children": children}]}}


def game_popups():
    def save(name, layout):
        with open(os.path.join(LAYOUTS, name + ".json"), "w") as f:
            json.dump(layout, f, indent=1)
            f.write("\n")
    save("PopupUnlockLeaderboard", game_popup(
        "PopupUnlockLeaderboard", "PopupUnlockLeaderboard", "Leaderboard unlocked!",
        "Climb the ranks against players from all over the world and win season rewards.",
        [{"name": "Trophy", "rect": rect((0.5, 0.5), (0, 10), (260, 260)),
          "components": [{"type": "Image", "sprite": "Icon_Star", "color": "#F2C230"}]}]))
    places = []
    for i, (x, y, color) in enumerate(((0, 40, "#F2C230"), (-280, 0, "#C0C8D0"), (280, 0, "#D08A4E"))):
        places.append({"name": "Place%d" % i, "rect": rect((0.5, 0.5), (x, y), (250, 230)),
                       "components": [{"type": "Image", "sprite": "Panel_Row", "color": color}],
                       "children": [ink("Rank", str(i + 1), 52, rect((0.5, 1), (0, -40), (100, 70)), bold=True),
                                    ink("Name", "-", 34, rect((0.5, 0.5), (0, 0), (240, 60))),
                                    ink("Score", "", 36, rect((0.5, 0), (0, 40), (200, 50)), bold=True)]})
    save("PopupSeasonalLeaderboardNewSeason", game_popup(
        "PopupSeasonalLeaderboardNewSeason", "PopupStartSeasonalLeaderboard", "A new season begins!",
        "Last season's champions:", [{"name": "Podium", "rect": rect((0.5, 0.5), (0, 0), (860, 300)),
                                      "children": places}],
        fields={"leaderboardID": "SZGuGk3TYfH9nLhxz5yR"}))


def tutorial_popup():
    """Popup 35: the full-screen tutorial, one page per board (the seasonal board's page)."""
    lines = ["Win levels to earn season points.", "Climb the ranks before the season ends.",
             "The top places win rewards!"]
    parts = [dict(text("Part%d" % i, line, 48, rect((0.5, 0.5), (0, 260 - i * 200), (900, 160)), bold=True))
             for i, line in enumerate(lines)]
    page = {"name": "SeasonalLb", "stretch": True,
            "components": [{"type": "TutorialFullScreen", "listScale": ["Part0", "Part1", "Part2"]}],
            "children": [text("Title", "Season leaderboard", 70, rect((0.5, 0.5), (0, 560), (900, 120)), bold=True,
                              color="#FFE9A8")] + parts +
                        [button("GotIt", "Got it", (0, -560), (460, 140))]}
    page["children"][-1]["rect"]["anchor"] = [0.5, 0.5]
    return {"root": {"name": "TutorialFullScreen", "components": [
        {"type": "Canvas", "sortingOrder": 45}, {"type": "CanvasScaler", "referenceResolution": [1080, 1920]},
        {"type": "GraphicRaycaster"},
        {"type": "StateTutorialFullScreen", "moveablePanel": "Panel", "background": "Dim", "pages": ["Panel/SeasonalLb"]}],
        "children": [{"name": "Dim", "stretch": True, "components": [{"type": "Image", "color": "#0A1430E8"}]},
                     {"name": "Panel", "stretch": True, "children": [page]}]}}


def fb_group_invite():
    """Popup 47: the invitation to the community group."""
    join = button("Join", "Join us", (0, 250), (460, 140))
    join["components"].append({"type": "FacebookGroupButton"})
    later = button("Later", "Maybe later", (0, 90), (460, 120), "#5E6B85")
    return {"root": {"name": "StateFbGroupInvite", "components": [
        {"type": "Canvas", "sortingOrder": 42}, {"type": "CanvasScaler", "referenceResolution": [1080, 1920]},
        {"type": "GraphicRaycaster"}, {"type": "StateFbGroupInvite", "moveablePanel": "Panel", "background": "Dim"}],
        "children": [{"name": "Dim", "stretch": True, "components": [{"type": "Image", "color": "#000000B0"}]},
                     {"name": "Panel", "rect": rect((0.5, 0.5), (0, 0), (880, 900)),
                      "components": [{"type": "Image", "sprite": "Panel_Blue", "color": "#2F5FB8"}],
                      "children": [text("Title", "Join our community!", 58, rect((0.5, 1), (0, -100), (820, 110)),
                                        bold=True),
                                   text("Body", "Meet other players, share tips and get the news first in our "
                                        "Facebook group.", 44, rect((0.5, 1), (0, -300), (760, 260))),
                                   join, later]}]}}


def main():
    # The social pop-ups and popups 36/37 carry hand-made look fields ("style"): they are written again only with
    # --all, which drops those.
    patch_main_views()
    if "--all" in sys.argv[1:]:
        patch_bottom_bar()
        social_popups()
        game_popups()
    for name, layout in (("TutorialFullScreen", tutorial_popup()), ("StateFbGroupInvite", fb_group_invite())):
        with open(os.path.join(LAYOUTS, name + ".json"), "w") as f:
            json.dump(layout, f, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main()
