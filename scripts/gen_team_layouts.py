#!/usr/bin/env python3
"""Writes the team layouts: the Team tab's view inside assets/Layouts/MainViews.json (the node "TeamView") and the
team info pop-up assets/Layouts/Social/SocialPopUpGuildInfor.json. Run from the repository root after changing a look
here."""
import json
import os

MAIN = "assets/Layouts/MainViews.json"
POPUP = "assets/Layouts/Social/SocialPopUpGuildInfor.json"
DARK = "#23324F"


def rect(x, y, w, h, anchor=(0.5, 0.5)):
    return {"anchor": list(anchor), "position": [x, y], "size": [w, h]}


def text(name, value, size=44, r=None, bold=False, color=None, align=None, stretch=False, active=True):
    comp = {"type": "Text", "text": value, "fontSize": size, "bold": bold, "wrap": True}
    if color:
        comp["color"] = color
    if align:
        comp["alignment"] = align
    node = {"name": name, "components": [comp]}
    if stretch:
        node["stretch"] = True
    if r:
        node["rect"] = r
    if not active:
        node["active"] = False
    return node


def button(name, label, r, color="#2FBF5A", size=48, children=None):
    return {"name": name, "rect": r,
            "components": [{"type": "Image", "sprite": "Button_Green", "color": color}, {"type": "Button"},
                           {"type": "GButton"}],
            "children": [text("Label", label, size, bold=True, stretch=True)] + (children or [])}


def field(name, r, limit=0, size=44):
    comp = {"type": "InputField", "textComponent": "Text"}
    if limit:
        comp["characterLimit"] = limit
    return {"name": name, "rect": r, "components": [{"type": "Image", "color": "#F4F1E8"}, comp],
            "children": [text("Text", "", size, stretch=True, color=DARK)]}


def badge(name, r, clickable=False):
    comps = [{"type": "Image", "sprite": "Icon_Team", "color": "#3F8CFF", "preserveAspect": True}]
    if clickable:
        comps += [{"type": "Button"}, {"type": "GButton"}]
    return {"name": name, "rect": r, "components": comps}


def toast(name, value, y):
    node = text(name, value, 40, rect(0, y, 900, 70), bold=True, color="#FFD166")
    node["active"] = False
    return node


def form(name, component, edit):
    """The creation form, or its edit variant (fixed name, "Update")."""
    # The tab's form sits below the tabs; the pop-up's fills its panel.
    dy = 0 if edit else -140

    def rect(x, y, w, h, anchor=(0.5, 0.5)):
        return {"anchor": list(anchor), "position": [x, y + dy], "size": [w, h]}

    children = [text("NameLabel", "Team name", 40, rect(0, 560, 900, 60), bold=True)]
    if edit:
        children.append(text("Name", "", 56, rect(0, 480, 900, 90), bold=True))
    else:
        children.append(field("NameInput", rect(0, 480, 800, 100), 20))
    children += [
        text("DescriptionLabel", "Description", 40, rect(0, 380, 900, 60), bold=True),
        field("DescriptionInput", rect(0, 290, 800, 110), 0, 38),
        text("LevelLabel", "Required level", 40, rect(0, 180, 900, 60), bold=True),
        button("LevelLeft", "<", rect(-260, 90, 130, 110), "#2F5FB8", 60),
        field("LevelInput", rect(0, 90, 300, 110), 2, 52),
        button("LevelRight", ">", rect(260, 90, 130, 110), "#2F5FB8", 60),
        text("BadgeLabel", "Badge (tap to change)", 40, rect(0, -20, 900, 60), bold=True),
        badge("Badge", rect(0, -150, 180, 180), clickable=True),
    ]
    label, price_y = ("Update", -380) if edit else ("CreateTeam", -340)
    children.append(button(label, "Save" if edit else "Create", rect(0, price_y, 460, 140), children=[
        text("Price", "0", 34, rect(0, -95, 400, 50), bold=True, color="#FFD166")]))
    if not edit:
        children.append(toast("NoticeName", "A team name needs 4 to 20 letters", -460))
    children.append(toast("NoticeGold", "Not enough coins", -520))
    children.append(toast("NoInternet", "No internet connection", -580))
    node = {"name": name, "stretch": True, "active": False, "components": [{"type": component}],
            "children": children}
    if edit:
        node["components"].insert(0, {"type": "Image", "color": "#2F5FB8"})
        node["children"].append(button("Close", "X", rect(370, 660 - dy, 100, 100), "#D64545", 56))
    return node


def team_view():
    teams = {"name": "Teams", "stretch": True, "components": [{"type": "TeamsView"}], "children": [
        field("SearchInput", rect(-140, 350, 680, 100), 20),
        button("Search", "Search", rect(350, 350, 260, 100), "#2F5FB8"),
        toast("NoticeSearch", "Type at least 3 letters", 270),
        toast("NoInternet", "No internet connection", 270),
        {"name": "List", "rect": rect(0, -250, 1000, 940),
         "components": [{"type": "Image", "color": "#1E3F80"}, {"type": "RectMask2D"},
                        {"type": "InfiniteScrollRect", "content": "Content", "itemSpacing": 10, "topSpacing": 12,
                         "botSpacing": 40, "isScaleWidth": True}],
         "children": [{"name": "Content", "rect": {"size": [0, 0]}}]},
        {"name": "RowTemplate", "rect": {"size": [960, 140]}, "active": False,
         "components": [{"type": "Image", "sprite": "Panel_Row", "color": "#F4F1E8"}, {"type": "Button"},
                        {"type": "ItemGuild"}],
         "children": [badge("Badge", rect(80, 0, 110, 110, (0, 0.5))),
                      text("Name", "", 46, {"anchor": [0, 0.5], "position": [160, 18], "size": [560, 64],
                                            "pivot": [0, 0.5]}, bold=True, color=DARK, align="MiddleLeft"),
                      text("Level", "", 32, {"anchor": [0, 0.5], "position": [160, -34], "size": [560, 44],
                                             "pivot": [0, 0.5]}, color=DARK, align="MiddleLeft"),
                      text("Count", "", 44, rect(-100, 0, 180, 80, (1, 0.5)), bold=True, color=DARK)]},
    ]}
    tabs = [button("TabTeams", "Join a team", rect(-230, 0, 440, 100), "#2FBF5A"),
            button("TabCreate", "Create a team", rect(230, 0, 440, 100), "#2F5FB8")]
    for tab in tabs:
        tab["components"].append({"type": "ItemGroupViewCanvas"})
    # The two tabs switch the list and the form.
    no_team = {"name": "NoTeam", "stretch": True, "active": False,
               "components": [{"type": "GroupViewControllerCanvas",
                               "tabs": [{"item": "Tabs/TabTeams", "view": "Teams"},
                                        {"item": "Tabs/TabCreate", "view": "Create"}],
                               "default": "Tabs/TabTeams"}],
               "children": [{"name": "Tabs", "rect": rect(0, 470, 1000, 110), "children": tabs},
                            teams, form("Create", "CreateView", False)]}
    in_team = {"name": "InTeam", "stretch": True, "active": False, "children": [
        {"name": "Header", "rect": rect(0, 420, 1000, 200), "components": [{"type": "Image", "color": "#1E3F80"}],
         "children": [badge("Badge", rect(100, 0, 150, 150, (0, 0.5))),
                      text("Name", "", 56, {"anchor": [0, 0.5], "position": [200, 30], "size": [520, 80],
                                            "pivot": [0, 0.5]}, bold=True, align="MiddleLeft"),
                      text("Members", "", 36, {"anchor": [0, 0.5], "position": [200, -40], "size": [520, 60],
                                               "pivot": [0, 0.5]}, align="MiddleLeft"),
                      button("Info", "Team info", rect(-150, 0, 250, 110, (1, 0.5)), "#2F5FB8", 40)]},
        # The team chat's view is placed here.
        {"name": "Chat", "rect": rect(0, -210, 1000, 1060)}]}
    panel = {"name": "Panel", "stretch": True,
             "components": [{"type": "Image", "color": "#24408A"}, {"type": "SocialGuildLayer"}],
             "children": [
                 text("Title", "Team", 110, {"anchor": [0.5, 1], "position": [0, -330], "size": [1000, 200]},
                      bold=True, color="#FFFFFF"),
                 {"name": "Locked", "stretch": True, "active": False, "children": [
                     {"name": "Lock", "rect": rect(0, 120, 220, 220),
                      "components": [{"type": "Image", "sprite": "Icon_Lock", "color": "#FFFFFF"}]},
                     text("Text", "Reach level ? to unlock Teams", 56, rect(0, -80, 900, 200), bold=True)]},
                 text("NoInternet", "No internet connection. Check your connection or try again.", 52,
                      rect(0, 0, 900, 300), bold=True, active=False),
                 no_team, in_team,
                 {"name": "Loading", "stretch": True, "active": False,
                  "components": [{"type": "Image", "color": "#00000099"}],
                  "children": [text("Text", "Loading...", 60, rect(0, 0, 900, 160), bold=True)]}]}
    return {"name": "TeamView", "stretch": True,
            "components": [{"type": "Canvas"}, {"type": "GraphicRaycaster"},
                           {"type": "StateTeam", "moveablePanel": "Panel", "layer": "Panel"}],
            "children": [panel]}


def member_row():
    return {"name": "RowTemplate", "rect": {"size": [780, 110]}, "active": False,
            "components": [{"type": "Image", "sprite": "Panel_Row", "color": "#F4F1E8"}, {"type": "ItemMember"}],
            "children": [
                {"name": "Medal", "rect": rect(60, 0, 70, 70, (0, 0.5)),
                 "components": [{"type": "Image", "sprite": "Icon_Star", "color": "#F5C518"}]},
                text("Position", "", 40, rect(60, 0, 80, 70, (0, 0.5)), bold=True, color=DARK),
                {"name": "Avatar", "rect": rect(150, 0, 84, 84, (0, 0.5)),
                 "components": [{"type": "Image", "sprite": "Avatar_default", "raycastTarget": False}]},
                text("Name", "", 40, {"anchor": [0, 0.5], "position": [205, 0], "size": [270, 60], "pivot": [0, 0.5]},
                     bold=True, color=DARK, align="MiddleLeft"),
                text("Leader", "Leader", 28, {"anchor": [0, 0.5], "position": [205, -30], "size": [200, 40],
                                              "pivot": [0, 0.5]}, bold=True, color="#B8860B", align="MiddleLeft"),
                text("Level", "", 36, rect(-250, 0, 110, 60, (1, 0.5)), bold=True, color=DARK),
                text("Helps", "", 36, rect(-150, 0, 90, 60, (1, 0.5)), bold=True, color=DARK),
                dict(button("Kick", "Kick", rect(-55, 0, 100, 70, (1, 0.5)), "#D64545", 30), active=False)]}


def guild_infor():
    fields = {"type": "SocialPopUpGuildInfor", "panel": "Panel", "buttonClose": "Panel/buttonClose",
              "guildFlag": "Panel/Badge", "nameGuild": "Panel/Name", "desTeam": "Panel/Description",
              "members": "Panel/Members", "requiredLevel": "Panel/Required/Value", "teamScore": "Panel/Score/Value",
              "weeklyHelps": "Panel/Helps/Value", "list": "Panel/List", "row": "Panel/RowTemplate",
              "btnEdit": "Panel/Edit", "btnJoin": "Panel/Join", "btnLeave": "Panel/Leave",
              "confirmLeavePopUp": "Panel/ConfirmLeave", "changeGuildPopUp": "Panel/ChangeTeam",
              "txtCurrentName": "Panel/ChangeTeam/Current", "txtNewName": "Panel/ChangeTeam/New",
              "editGuildPopUp": "Panel/EditForm"}

    def stat(name, label, x):
        return {"name": name, "rect": rect(x, 390, 260, 120), "children": [
            text("Label", label, 30, rect(0, 30, 260, 50)),
            text("Value", "", 44, rect(0, -20, 260, 60), bold=True)]}

    def confirm(name, message, extra=None):
        return {"name": name, "stretch": True, "active": False, "components": [{"type": "Image", "color": "#102040F0"}],
                "children": [text("Message", message, 52, rect(0, 200, 760, 200), bold=True)] + (extra or []) + [
                    button("Yes", "Yes", rect(-170, -200, 300, 130), "#2FBF5A"),
                    button("No", "No", rect(170, -200, 300, 130), "#D64545")]}

    children = [
        badge("Badge", rect(-300, 650, 150, 150)),
        text("Name", "", 60, rect(60, 670, 560, 90), bold=True),
        text("Members", "", 40, rect(60, 600, 560, 60)),
        text("Description", "", 38, rect(0, 500, 780, 110)),
        stat("Required", "Required level", -270), stat("Score", "Team score", 0), stat("Helps", "Weekly helps", 270),
        {"name": "List", "rect": rect(0, -60, 800, 740),
         "components": [{"type": "Image", "color": "#1E3F80"}, {"type": "RectMask2D"},
                        {"type": "InfiniteScrollRect", "content": "Content", "itemSpacing": 8, "topSpacing": 10,
                         "botSpacing": 30, "isScaleWidth": True}],
         "children": [{"name": "Content", "rect": {"size": [0, 0]}}]},
        text("LevelHeader", "Level", 28, rect(145, 340, 110, 40), bold=True),
        text("HelpsHeader", "Helps", 28, rect(245, 340, 90, 40), bold=True),
        member_row(),
        button("Join", "Join", rect(0, -560, 400, 130), "#2FBF5A"),
        button("Leave", "Leave", rect(-210, -560, 380, 130), "#D64545"),
        button("Edit", "Edit", rect(210, -560, 380, 130), "#F5A623"),
        # While a team chest season runs, leaving costs the player his place in it.
        confirm("ConfirmLeave", "Leave the team?", [
            {"name": "TeamChestWarning", "rect": rect(0, 20, 760, 130),
             "components": [{"type": "TeamChestLeaveGuildWarning", "textWarning": "Text"}],
             "children": [{"name": "Text", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "position": [0, 0],
                                                    "size": [0, 0]},
                           "components": [{"type": "Text",
                                           "text": "Leaving now loses your place in this season's Team Chest.",
                                           "fontSize": 36, "bold": True, "wrap": True, "color": "#FFD84D",
                                           "raycastTarget": False}]}]}]),
        confirm("ChangeTeam", "Leave your team to join this one?", [
            text("Current", "", 44, rect(-200, 20, 360, 80), bold=True),
            text("Arrow", "->", 52, rect(0, 20, 80, 80), bold=True),
            text("New", "", 44, rect(200, 20, 360, 80), bold=True)]),
        form("EditForm", "PopupEditGuild", True),
        {"name": "buttonClose", "rect": rect(-60, -60, 100, 100, (1, 1)),
         "components": [{"type": "Image", "color": "#D64545"}, {"type": "Button"}, {"type": "GButton"}],
         "children": [text("Label", "X", 56, bold=True, stretch=True)]},
    ]
    return {"root": {"name": "SocialPopUpGuildInfor", "stretch": True, "components": [fields],
                     "children": [{"name": "Panel", "rect": rect(0, 0, 900, 1500),
                                   "components": [{"type": "Image", "sprite": "Panel_Blue", "color": "#2F5FB8"}],
                                   "children": children}]}}


def replace_node(node, name, new):
    for i, child in enumerate(node.get("children", [])):
        if child.get("name") == name:
            node["children"][i] = new
            return True
        if replace_node(child, name, new):
            return True
    return False


def main():
    with open(MAIN) as f:
        views = json.load(f)
    root = views["root"] if "root" in views else views
    if not replace_node(root, "TeamView", team_view()):
        raise SystemExit("no TeamView node in " + MAIN)
    with open(MAIN, "w") as f:
        json.dump(views, f, indent=1)
        f.write("\n")
    os.makedirs(os.path.dirname(POPUP), exist_ok=True)
    with open(POPUP, "w") as f:
        json.dump(guild_infor(), f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
