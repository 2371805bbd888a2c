#!/usr/bin/env python3
"""Writes the social pop-up layouts (assets/Layouts/Social/*.json): the pop-up manager with its loading overlay and
the account and notice pop-ups and the badge picker. Run from the repository root after changing a look here."""
import json
import os

OUT = "assets/Layouts/Social"


def text(name, value, size=48, rect=None, bold=False, color=None, stretch=False):
    node = {"name": name, "components": [{"type": "Text", "text": value, "fontSize": size, "bold": bold, "wrap": True}]}
    if color:
        node["components"][0]["color"] = color
    if stretch:
        node["stretch"] = True
    if rect:
        node["rect"] = rect
    return node


def button(name, label, position, size=(380, 130), color="#2FBF5A"):
    return {"name": name, "rect": {"anchor": [0.5, 0], "position": list(position), "size": list(size)},
            "components": [{"type": "Image", "sprite": "Button_Green", "color": color}, {"type": "Button"},
                           {"type": "GButton"}],
            "children": [text("Label", label, 52, bold=True, stretch=True)]}


def popup(name, component, title, body, buttons, extra=None, fields=None, height=760):
    comp = {"type": component, "panel": "Panel", "buttonClose": "Panel/buttonClose"}
    comp.update(fields or {})
    children = [text("Title", title, 64, {"anchor": [0.5, 1], "position": [0, -80], "size": [760, 110]}, bold=True)]
    if body is not None:
        children.append(text("Body", body, 44, {"anchor": [0.5, 0.5], "position": [0, 60], "size": [740, 300]}))
    children += extra or []
    children += buttons
    children.append({"name": "buttonClose", "rect": {"anchor": [1, 1], "position": [-60, -60], "size": [100, 100]},
                     "components": [{"type": "Image", "color": "#D64545"}, {"type": "Button"}, {"type": "GButton"}],
                     "children": [text("Label", "X", 56, bold=True, stretch=True)]})
    root = {"name": name, "stretch": True, "components": [comp],
            "children": [{"name": "Panel", "rect": {"anchor": [0.5, 0.5], "size": [860, height]},
                          "components": [{"type": "Image", "style": "PopupPanel", "header": 160, "sprite": "Panel_Blue",
                                          "color": "#2F5FB8"}],
                          "children": children}]}
    return {"root": root}


def write(name, layout):
    with open(os.path.join(OUT, name + ".json"), "w") as f:
        json.dump(layout, f, indent=1)
        f.write("\n")


def main():
    os.makedirs(OUT, exist_ok=True)
    write("SocialPopUpManager", {"root": {
        "name": "SocialPopUpManager",
        "components": [{"type": "Canvas", "sortingOrder": 60}, {"type": "CanvasScaler", "referenceResolution": [1080, 1920]},
                       {"type": "GraphicRaycaster"},
                       {"type": "SocialPopUpManager", "canvas": ".", "background": "PopUps/Background",
                        "popUpParent": "PopUps", "loading": "Loading"}],
        "children": [
            {"name": "PopUps", "stretch": True, "children": [
                {"name": "Background", "stretch": True, "components": [{"type": "Image", "color": "#000000E6"}]}]},
            {"name": "Loading", "stretch": True,
             "components": [{"type": "Canvas", "sortingOrder": 70, "overrideSorting": True}, {"type": "GraphicRaycaster"},
                            {"type": "SocialLoading", "panel": "Panel", "txtInfor": "Panel/Text"}],
             "children": [{"name": "Panel", "stretch": True, "components": [{"type": "Image", "color": "#00000099"}],
                           "children": [text("Text", "Loading...", 60, {"anchor": [0.5, 0.5], "size": [900, 160]}, bold=True)]}]}]}})
    for provider, key in (("Facebook", "FB"), ("Apple", "Apple"), ("Google", "Google")):
        write("SocialPopUpLoginFailed" + key, popup(
            "SocialPopUpLoginFailed" + key, "SocialPopUpLoginFailed" + key, "Sign-in failed",
            "We could not sign you in with " + provider + ". Please try again later.",
            [button("buttonOK", "OK", (0, 80))], fields={"buttonYes": "Panel/buttonOK"}))
        write("SocialPopUpNewAccount" + key, popup(
            "SocialPopUpNewAccount" + key, "SocialPopUpNewAccount" + key, "New account",
            "This " + provider + " account has no saved game yet. Start a new game with it?",
            [button("buttonYes", "Yes", (0, 80))], fields={"buttonYes": "Panel/buttonYes"}))
    write("SocialPopUpSwitchAccount", popup(
        "SocialPopUpSwitchAccount", "SocialPopUpSwitchAccount", "Switch account",
        "This account already has a saved game. Switch to it?",
        [button("buttonYes", "Switch", (0, 80))],
        extra=[text("Name", "", 52, {"anchor": [0.5, 0.5], "position": [0, -110], "size": [740, 70]}, bold=True),
               text("Level", "", 44, {"anchor": [0.5, 0.5], "position": [0, -180], "size": [740, 60]})],
        fields={"buttonYes": "Panel/buttonYes", "txtName": "Panel/Name", "txtLevel": "Panel/Level"}, height=860))
    write("SocialPopUpNotice", popup(
        "SocialPopUpNotice", "SocialPopUpNotice", "Notice", "", [button("buttonYes", "OK", (0, 80))],
        fields={"buttonYes": "Panel/buttonYes", "txtDetail": "Panel/Body"}))
    confirm_page = {"name": "PageConfirm", "stretch": True, "active": False, "children": [
        text("Hint", "Type CONFIRM to delete your account and every saved progress for good.", 40,
             {"anchor": [0.5, 0.5], "position": [0, 140], "size": [740, 200]}),
        {"name": "Input", "rect": {"anchor": [0.5, 0.5], "position": [0, -40], "size": [620, 110]},
         "components": [{"type": "Image", "color": "#F4F1E8"},
                        {"type": "InputField", "textComponent": "Text", "characterLimit": 32}],
         "children": [{"name": "Text", "stretch": True, "components": [
             {"type": "Text", "text": "", "fontSize": 48, "color": "#23324F"}]}]},
        button("btnConfirm", "Confirm", (0, 80), color="#D64545")]}
    first_page = {"name": "PageDelete", "stretch": True, "children": [
        text("Warning", "Deleting your account removes your progress, coins and boosters from every device.", 44,
             {"anchor": [0.5, 0.5], "position": [0, 60], "size": [740, 300]}),
        button("buttonYes", "Delete", (0, 80), color="#D64545")]}
    write("SocialPopUpDeleteAccount", popup(
        "SocialPopUpDeleteAccount", "SocialPopUpDeleteAccount", "Delete account", None, [],
        extra=[first_page, confirm_page],
        fields={"buttonYes": "Panel/PageDelete/buttonYes", "panelDelete": "Panel/PageDelete",
                "panelDeleteConfirm": "Panel/PageConfirm", "txtConfirm": "Panel/PageConfirm/Input",
                "btnConfirm": "Panel/PageConfirm/btnConfirm", "txtDelete": "Panel/PageConfirm/btnConfirm/Label"}))
    cell = {"name": "ItemBadge", "rect": {"size": [170, 170]}, "active": False,
            "components": [{"type": "Image", "color": "#F4F1E8"}, {"type": "Button"}, {"type": "GButton"},
                           {"type": "ItemBadge", "badgeIcon": "Icon"}],
            "children": [{"name": "Icon", "rect": {"anchor": [0.5, 0.5], "size": [130, 130]},
                          "components": [{"type": "Image", "sprite": "Icon_Team", "color": "#3F8CFF",
                                          "preserveAspect": True}]}]}
    grid = {"name": "Grid", "rect": {"anchor": [0.5, 0.5], "position": [0, -40], "size": [780, 600]},
            "components": [{"type": "Image", "color": "#1E3F80"}, {"type": "RectMask2D"},
                           {"type": "GridViewScrollRect", "content": "Content", "columns": 4, "itemSize": [170, 170],
                            "itemSpacing": [18, 18], "topSpacing": 20, "botSpacing": 20}],
            "children": [{"name": "Content", "rect": {"size": [0, 0]}}]}
    write("SocialPopUpSelectBadge", popup(
        "SocialPopUpSelectBadge", "SocialPopUpSelectBadge", "Choose a badge", None, [], extra=[grid, cell],
        fields={"infiniteScroll": "Panel/Grid", "content": "Panel/Grid/Content", "itemTemplate": "Panel/ItemBadge"},
        height=860))
    write("SocialPopUpSubView", {"root": {
        "name": "SocialPopUpSubView", "stretch": True,
        "components": [{"type": "SocialPopUpSubView", "panel": "Panel", "subView": "Panel/Menu"}],
        "children": [{"name": "Panel", "stretch": True, "children": [
            {"name": "Menu", "rect": {"size": [360, 300]}, "components": [{"type": "PlxSubView"}],
             "children": [dict(button(n, l, (0, y), (340, 90)), components=[
                 {"type": "Image", "color": "#2F5FB8"}, {"type": "Button"}, {"type": "GButton"},
                 {"type": "PlxSubViewGraphic", "viewButtonType": n, "text": "Label"}])
                 for n, l, y in (("ViewTeam", "View team", 200), ("ViewProfile", "View profile", 105),
                                 ("KickMember", "Kick", 10))]}]}]}})
    write("SocialPopUpToolTip", {"root": {
        "name": "SocialPopUpToolTip", "stretch": True,
        "components": [{"type": "SocialPopUpToolTip", "panel": "Panel", "toolTip": "Panel/ToolTip"}],
        "children": [{"name": "Panel", "stretch": True, "children": [
            {"name": "ToolTip", "stretch": True,
             "components": [{"type": "PlxToolTip", "fullScreen": ".", "arrow": "Arrow", "message": "Arrow/Message",
                             "textMessage": "Arrow/Message/Text", "panelMessageOffset": [0, 80]}],
             "children": [{"name": "Arrow", "rect": {"size": [40, 40]}, "active": False,
                           "components": [{"type": "Image", "color": "#FFFFFF"}],
                           "children": [{"name": "Message", "rect": {"position": [0, 80], "size": [600, 120]},
                                         "components": [{"type": "Image", "color": "#FFFFFF"}, {"type": "LayoutElement"}],
                                         "children": [text("Text", "", 48, stretch=True, color="#23324F")]}]}]}]}]}})


if __name__ == "__main__":
    main()
