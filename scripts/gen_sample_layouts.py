#!/usr/bin/env python3
"""Writes the developer's sample layouts (assets/Layouts/Sample*.json): the frame of a single sample, the shell with
its tabs, and one window per social sample. Run from the repository root after changing a look here."""
import json
import os

OUT = "assets/Layouts"
DARK = "#23324F"
PAPER = "#F4F1E8"
W = 1040  # a window's width inside the frame


def rect(x, y, w, h, anchor=(0.5, 1), pivot=None):
    r = {"anchor": list(anchor), "position": [x, y], "size": [w, h]}
    if pivot:
        r["pivot"] = list(pivot)
    return r


def text(name, value, size=34, r=None, bold=False, color=None, align=None, stretch=False):
    comp = {"type": "Text", "text": value, "fontSize": size, "bold": bold, "wrap": True, "raycastTarget": False}
    if color:
        comp["color"] = color
    if align:
        comp["alignment"] = align
    node = {"name": name, "components": [comp]}
    if stretch:
        node["stretch"] = True
    if r:
        node["rect"] = r
    return node


def button(name, label, r, color="#2F7FD8", size=30):
    return {"name": name, "rect": r,
            "components": [{"type": "Image", "sprite": "Button_Green", "color": color}, {"type": "Button"}],
            "children": [text("Label", label, size, bold=True, stretch=True)]}


def field(name, r, hint=""):
    return {"name": name, "rect": r,
            "components": [{"type": "Image", "color": PAPER},
                           {"type": "InputField", "textComponent": "Text", "placeholder": "Hint"}],
            "children": [text("Text", "", 32, stretch=True, color=DARK),
                         text("Hint", hint, 30, stretch=True, color="#8A8F9C")]}


def grid(labels, top, cols=4, h=84, gap=10, width=W, color="#2F7FD8"):
    """Buttons (name, label) in rows of `cols` from `top` (distance below the parent's top)."""
    w = (width - gap * (cols + 1)) / cols
    nodes = []
    for i, (name, label) in enumerate(labels):
        col, row = i % cols, i // cols
        x = -width / 2 + gap + w / 2 + col * (w + gap)
        y = -(top + h / 2 + row * (h + gap))
        nodes.append(button(name, label, rect(x, y, w, h), color))
    return nodes


def group(name, children, r=None, stretch=True, active=True, components=None):
    node = {"name": name, "children": children}
    if stretch and not r:
        node["stretch"] = True
    if r:
        node["rect"] = r
    if not active:
        node["active"] = False
    if components:
        node["components"] = components
    return node


def row_list(name, top, height, width=W):
    """A masked list whose rows stack from the top of its "Content"."""
    return {"name": name, "rect": rect(0, -(top + height / 2), width, height),
            "components": [{"type": "Image", "color": "#1B2A47"}, {"type": "RectMask2D"}],
            "children": [{"name": "Content", "stretch": True,
                          "components": [{"type": "VerticalLayoutGroup", "spacing": 6, "padding": [8, 8, 8, 8],
                                          "childAlignment": "UpperCenter", "childControlWidth": True,
                                          "childForceExpandWidth": True, "childControlHeight": False,
                                          "childForceExpandHeight": False}]}]}


def row_template(name, children, h=90):
    return {"name": name, "active": False, "rect": {"size": [W - 16, h]},
            "components": [{"type": "Image", "color": PAPER}], "children": children}


def left_text(name, x, w, size=30, color=DARK):
    return text(name, "", size, rect(x, 0, w, 80, (0, 0.5), (0, 0.5)), color=color, align="MiddleLeft")


def write(name, root):
    with open(os.path.join(OUT, name + ".json"), "w") as f:
        json.dump({"root": root}, f, indent=1, ensure_ascii=False)
        f.write("\n")


def chat_window(name, kind, donate):
    labels = [("Connect", "Connect"), ("Disconnect", "Disconnect"), ("Send", "Send")]
    if donate:
        labels += [("DonateRequest", "Ask help"), ("Clear", "Clear")]
    row = row_template("RowTemplate", [
        left_text("Message", 16, 640),
        button("Donate", "Donate", rect(-150, 0, 150, 70, (1, 0.5)), "#2FBF5A", 28),
        text("Donated", "", 30, rect(-40, 0, 70, 70, (1, 0.5)), color=DARK),
        text("Timestamp", "", 24, rect(-150, 0, 280, 70, (1, 0.5)), color="#5A6478"),
    ])
    comp = {"type": kind, "chatItem": "RowTemplate", "chatListContent": "List/Content", "sendMessageText": "Input"}
    return group(name, [
        text("Title", "Team chat (" + ("document database" if donate else "real-time, not attached") + ")", 34,
             rect(0, -30, W, 50), bold=True),
        field("Input", rect(0, -100, W - 20, 80), "Message"),
        group("Buttons", grid(labels, 150, cols=5), stretch=True),
        row_list("List", 260, 840),
        row,
    ], components=[comp])


def chat():
    return group("ChatSample", [
        button("PhotonButton", "Real-time chat", rect(-260, -40, 500, 70), "#7A5CC7"),
        button("FirestoreButton", "Document chat", rect(260, -40, 500, 70), "#7A5CC7"),
        group("Windows", [chat_window("PhotonChat", "PhotonChatDemo", False),
                          chat_window("FirestoreChat", "FirestoreChatDemo", True)],
              r={"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, -90], "position": [0, -45]}),
    ], components=[{"type": "SocialChatDemo", "photonWindow": "Windows/PhotonChat",
                    "firestoreWindow": "Windows/FirestoreChat", "photonButton": "PhotonButton",
                    "firestoreButton": "FirestoreButton"}])


def mail():
    row = row_template("MailTemplate", [
        left_text("Name", 16, 700),
        button("Receive", "", rect(-110, 0, 200, 70, (1, 0.5)), "#E0485A", 30),
    ])
    row["children"][1]["children"][0]["name"] = "Text"
    return group("MailSample", [
        text("Title", "Mailbox", 40, rect(0, -30, W, 56), bold=True),
        group("Buttons", grid([("Refresh", "Refresh")], 70, cols=4)),
        row_list("List", 170, 1000),
        row,
    ], components=[{"type": "SocialMailDemo", "autoListen": True, "mailContent": "List/Content",
                    "mailItem": "MailTemplate"}])


def team():
    team_row = row_template("TeamTemplate", [
        left_text("Name", 16, 600),
        button("View", "View", rect(-300, 0, 160, 70, (1, 0.5)), "#2F7FD8", 28),
        button("Apply", "Apply", rect(-110, 0, 160, 70, (1, 0.5)), "#2FBF5A", 28),
    ])
    member_row = row_template("MemberTemplate", [
        left_text("Name", 16, 600),
        button("Update", "Make admin", rect(-300, 0, 200, 70, (1, 0.5)), "#2F7FD8", 26),
        button("Kick", "Kick", rect(-100, 0, 160, 70, (1, 0.5)), "#E0485A", 28),
    ])
    app_row = row_template("ApplicationTemplate", [
        left_text("Name", 16, 600),
        button("Accept", "Accept", rect(-300, 0, 170, 70, (1, 0.5)), "#2FBF5A", 28),
        button("Deny", "Deny", rect(-110, 0, 160, 70, (1, 0.5)), "#E0485A", 28),
    ])
    unjoined = group("Unjoined", [
        text("Title", "No team yet", 36, rect(0, -30, W, 50), bold=True),
        field("CreateName", rect(-262, -100, 500, 80), "Team name"),
        field("CreateDescription", rect(262, -100, 500, 80), "Description"),
        field("TeamId", rect(0, -190, W - 20, 80), "Team id (info, apply)"),
    ] + grid([("Create", "Create"), ("LoadList", "Load list"), ("GetInfo", "Get info"), ("Apply", "Apply"),
              ("Search", "Search players")], 240, cols=4) + [row_list("Teams", 440, 640), team_row])
    joined = group("Joined", [
        text("TeamName", "", 38, rect(0, -30, W, 50), bold=True),
        field("UpdateName", rect(-262, -100, 500, 80), "Team name"),
        field("UpdateDescription", rect(262, -100, 500, 80), "Description"),
    ] + grid([("LoadMembers", "Members"), ("LoadApplications", "Applications"), ("UpdateInfo", "Update info"),
              ("UpdateMemberInfo", "Update me"), ("RefreshInfo", "Refresh"), ("Leave", "Leave")], 150, cols=4)
        + [row_list("Members", 350, 730), row_list("Applications", 350, 730), member_row, app_row],
        active=False)
    joined["children"][-3]["active"] = False  # the application list starts hidden
    return group("TeamSample", [unjoined, joined], components=[{
        "type": "SocialGuildDemo", "unjoinUi": "Unjoined", "joinedUi": "Joined", "guildItem": "Unjoined/TeamTemplate",
        "guildListContent": "Unjoined/Teams/Content", "memberItem": "Joined/MemberTemplate",
        "memberList": "Joined/Members", "memberListContent": "Joined/Members/Content",
        "applicationItem": "Joined/ApplicationTemplate", "applicationList": "Joined/Applications",
        "applicationListContent": "Joined/Applications/Content"}])


def leaderboard():
    row = row_template("RankTemplate", [
        {"name": "IndexImage", "rect": rect(60, 0, 70, 70, (0, 0.5)),
         "components": [{"type": "Image", "sprite": "Icon_Star", "color": "#FFC83D", "preserveAspect": True}]},
        text("IndexText", "", 32, rect(60, 0, 90, 70, (0, 0.5)), bold=True, color=DARK),
        left_text("Name", 120, 640),
        text("Score", "", 32, rect(-90, 0, 160, 70, (1, 0.5)), bold=True, color=DARK),
    ])
    separator = {"name": "SeparatorTemplate", "active": False, "rect": {"size": [W - 16, 40]},
                 "components": [{"type": "Image", "color": "#3A4A6B"}],
                 "children": [text("Label", "...", 28, stretch=True)]}
    labels = [("Push", "Push"), ("PushTeam", "Push team"), ("PushSeason", "Push season"),
              ("SeasonInfo", "Season info"), ("Top", "Top"), ("TopCountry", "Top country"), ("Around", "Around"),
              ("AroundCountry", "Around country"), ("Rank", "My rank"), ("TeamTop", "Team top"),
              ("TeamAround", "Team around"), ("SeasonTop", "Season top"), ("SeasonAround", "Season around"),
              ("History", "History"), ("HistoryBack", "< Season"), ("HistoryNext", "Season >")]
    return group("LeaderboardSample", [
        text("Title", "Leaderboards", 40, rect(0, -30, W, 56), bold=True),
        group("Buttons", grid(labels, 70, cols=4, h=76)),
        row_list("Board", 420, 720),
        row, separator,
    ], components=[{"type": "SocialLeaderboardDemo", "LeaderboardId": "global", "GuildLeaderboardId": "guild",
                    "SeasonalLeaderboardId": "seasonal", "leaderboardItem": "RankTemplate",
                    "leaderboardTop10": "SeparatorTemplate", "leaderboardContent": "Board/Content",
                    "topSprites": ["Icon_Star", "Icon_Star", "Icon_Star"]}])


def share_button():
    node = button("Share", "Share link", rect(0, -440, 500, 84), "#7A5CC7")
    node["components"].append({"type": "SocialShareDemo"})
    return node


def profile():
    countries = ["VN", "US", "GB", "DE", "FR", "JP", "BR", "IN"]
    dropdown = {"name": "Country", "rect": rect(0, -200, 500, 80),
                "components": [{"type": "Image", "color": PAPER},
                               {"type": "Dropdown", "options": countries, "captionText": "Label",
                                "listTemplate": "List", "itemHeight": 70}],
                "children": [text("Label", "", 32, stretch=True, color=DARK),
                             {"name": "List", "active": False, "rect": rect(0, -40, 500, 560, (0.5, 0), (0.5, 1)),
                              "components": [{"type": "Image", "color": "#FFFFFF"}]}]}
    return group("ProfileSample", [
        text("Title", "Profile", 40, rect(0, -30, W, 56), bold=True),
        field("Name", rect(0, -110, 700, 80), "Display name"),
        dropdown,
        group("Buttons", grid([("Save", "Save"), ("Delete", "Delete account")], 300, cols=2)),
        share_button(),
    ], components=[{"type": "SocialProfileDemo", "nameField": "Name", "countryDropdown": "Country"}])


def frame(name, title, content):
    return {"name": name,
            "components": [{"type": "Canvas", "sortingOrder": 5},
                           {"type": "CanvasScaler", "referenceResolution": [1080, 1920]},
                           {"type": "GraphicRaycaster"}],
            "children": [{"name": "Background", "stretch": True, "components": [{"type": "Image", "color": "#14203A"}]},
                         text("Title", title, 48, rect(0, -60, 1040, 70), bold=True),
                         text("Status", "Signing in...", 30, rect(0, -120, 1040, 44), color="#A9C1E8")]
            + content +
            [{"name": "Console", "rect": rect(0, 20, 1040, 380, (0.5, 0), (0.5, 0)),
              "components": [{"type": "Image", "color": "#0B1222"}],
              "children": [text("Text", "", 26, rect(0, 0, 1010, 360, (0.5, 0.5)), color="#C8F0C8",
                                align="UpperLeft")]}]}


WINDOW_RECT = {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [-40, -580], "position": [0, 130]}
# Below the shell's tab row.
SHELL_RECT = {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [-40, -660], "position": [0, 90]}


def main():
    write("SampleFrame", frame("SampleFrame", "Sample", [{"name": "Window", "rect": WINDOW_RECT}]))
    write("SampleChat", chat())
    write("SampleMail", mail())
    write("SampleTeam", team())
    write("SampleLeaderboard", leaderboard())
    write("SampleProfile", profile())
    tabs = ["Chat", "Mail", "Team", "Board", "Profile"]
    tab_w = (1040 - 10 * (len(tabs) - 1)) / len(tabs)
    tab_nodes = [button("Tab" + t, t, rect(-520 + tab_w / 2 + i * (tab_w + 10), -190, tab_w, 70), "#3A4A6B")
                 for i, t in enumerate(tabs)]
    sign_in = group("SignIn", [
        text("Title", "Sign in", 44, rect(0, -60, 900, 70), bold=True),
    ] + grid([("Guest", "Guest"), ("Facebook", "Facebook"), ("Apple", "Apple"), ("GameCenter", "Game Center"),
              ("Google", "Google"), ("Last", "Last sign-in"), ("AutoTest", "Auto test")], 130, cols=2, h=100,
             width=900), r=SHELL_RECT)
    windows = group("Windows", [group("Tab" + t, [], active=False) for t in tabs], r=SHELL_RECT)
    root = frame("SampleShell", "Social samples", [group("Tabs", tab_nodes), windows, sign_in])
    root["components"].append({"type": "SocialUIDemo", "tab": "Tabs", "window": "Windows", "signInWindow": "SignIn",
                               "autoTestLeaderboardId": "test", "autoCreateMax": 15, "autoCreateCountry": "VN"})
    write("SampleShell", root)


if __name__ == "__main__":
    main()
