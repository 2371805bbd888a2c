#!/usr/bin/env python3
"""Writes assets/Layouts/Social/TeamChat.json, the team chat panel: header, recycled list with its row templates,
ask buttons, send box and the cool-down toast; and assets/Layouts/PopupUnlockTeamChat.json, the home queue's
invitation to the teams."""
import json
def text(name, t, size, pos, dims, color="#23324F", bold=False, align=None, anchor=(0.5,0.5), wrap=True):
    c={"type":"Text","text":t,"fontSize":size,"color":color,"bold":bold,"wrap":wrap}
    if align: c["alignment"]=align
    return {"name":name,"rect":{"anchor":list(anchor),"position":list(pos),"size":list(dims)},"components":[c]}
def button(name,label,pos,dims,color="#2FBF5A",anchor=(0.5,0.5),size=40):
    return {"name":name,"rect":{"anchor":list(anchor),"position":list(pos),"size":list(dims)},
            "components":[{"type":"Image","sprite":"Button_Green","color":color},{"type":"Button"},{"type":"GButton"}],
            "children":[{"name":"Label","stretch":True,"components":[{"type":"Text","text":label,"fontSize":size,"bold":True,"wrap":True}]}]}
W=960
def row(name, h, comp, children, color):
    return {"name":name,"active":False,"rect":{"anchor":[0.5,1],"pivot":[0.5,1],"size":[W,h]},
            "components":[comp],
            "children":[{"name":"Canvas","stretch":True,"components":[{"type":"Image","sprite":"Panel_Row","color":color}],"children":children}]}
their=row("ItemTheirChat",150,{"type":"ItemTheirChat","canvas":"Canvas","profile":"Canvas/Name","name":"Canvas/Name","chat":"Canvas/Chat","time":"Canvas/Time","defaultHeight":70},
  [text("Name","",32,(-200,-30),(500,44),bold=True,align="MiddleLeft",anchor=(0.5,1)),
   text("Time","",26,(300,-30),(300,40),color="#5A6A8A",align="MiddleRight",anchor=(0.5,1)),
   text("Chat","",34,(0,-100),(900,70),align="UpperLeft",anchor=(0.5,1))],"#FFFFFF")
# A teammate's name opens his profile card.
their["children"][0]["children"][0]["components"].append({"type": "Button"})
me=row("ItemMeChat",150,{"type":"ItemMeChat","canvas":"Canvas","name":"Canvas/Name","chat":"Canvas/Chat","time":"Canvas/Time","retry":"Canvas/Retry","defaultHeight":70},
  [text("Name","",32,(200,-30),(500,44),bold=True,align="MiddleRight",anchor=(0.5,1)),
   text("Time","",26,(-300,-30),(300,40),color="#5A6A8A",align="MiddleLeft",anchor=(0.5,1)),
   text("Chat","",34,(0,-100),(900,70),align="UpperRight",anchor=(0.5,1))],"#DFF3FF")
# A line that could not be sent: its retry, beside the "Not sent" state.
retry=button("Retry","Retry",(-50,-30),(160,50),color="#E8743B",anchor=(0.5,1),size=28)
retry["active"]=False
me["children"][0]["children"].append(retry)
def ask(name,kind,color):
    return row(name,200,{"type":"ItemDonate","kind":kind,"canvas":"Canvas","title":"Canvas/Title","point":"Canvas/Point","bar":"Canvas/Bar/Fill","button":"Canvas/Give"},
      [text("Title","",34,(-120,-45),(680,60),bold=True,align="MiddleLeft",anchor=(0.5,1)),
       {"name":"Bar","rect":{"anchor":[0.5,1],"position":[-120,-120],"size":[600,40]},"components":[{"type":"Image","sprite":"Panel_Row","color":"#C9D3E6"}],
        "children":[{"name":"Fill","stretch":True,"components":[{"type":"Image","sprite":"Panel_Row","color":"#2FBF5A","fillAmount":0}]}]},
       text("Point","0/5",30,(-120,-120),(600,40),bold=True,anchor=(0.5,1)),
       button("Give","Give",(360,-100),(200,100),anchor=(0.5,1))],color)
live=ask("ItemAskLive","live","#FFE3E3")
# The game's life row: the giver's coin pop beside the give button.
live["components"][0]["type"]="ZVItemDonate"
live["components"][0].update({"coin":"Canvas/Coin","coinImage":"Canvas/Coin/Icon","coinText":"Canvas/Coin/Amount","increaseCoinAmount":5})
live["children"][0]["children"].append({"name":"Coin","rect":{"anchor":[0.5,1],"position":[360,-20],"size":[160,60]},
  "children":[{"name":"Icon","rect":{"anchor":[0,0.5],"position":[30,0],"size":[50,50]},"components":[{"type":"Image","sprite":"Icon_Coin","color":"#F5C518","raycastTarget":False}]},
              text("Amount","+5",34,(40,0),(100,50),color="#B8860B",bold=True)]})
coin=ask("ItemAskCoin","coin","#FFF4D6")
notice=row("ItemNotification",80,{"type":"ItemNotification","canvas":"Canvas","text":"Canvas/Text"},
  [text("Text","",30,(0,0),(900,70),color="#5A6A8A")],"#EEF1F6")
def offer(kind,yours=None,teammates=None):
    return row("ItemTeamOffer"+kind,200,{"type":"ItemTeamOffer","canvas":"Canvas","sender":"Canvas/Sender","content":"Canvas/Content","claim":"Canvas/Claim","mine":"Canvas/Mine",
        "yourString":yours or "You bought the "+kind+" team offer for your team!","teammateString":teammates or "bought the "+kind+" team offer: claim your gift!"},
      [text("Sender","",34,(-120,-45),(680,60),bold=True,align="MiddleLeft",anchor=(0.5,1)),
       text("Content","",30,(-120,-120),(680,70),align="MiddleLeft",anchor=(0.5,1)),
       button("Claim","Claim",(360,-100),(200,100),anchor=(0.5,1)),
       text("Mine","Yours",30,(360,-100),(200,60),color="#2F5FB8",bold=True,anchor=(0.5,1))],"#E9DCFF")
def bundle(kind,yours=None,teammates=None):
    # The game's team-offer rows: the claim rule re-applied after drawing, and a coin pop once a claim went through.
    r=offer(kind,yours,teammates)
    r["components"][0]["type"]="ZVItemTeamOfferBundle"
    r["components"].append({"type":"QO_ItemTeamOffer","claimBtn":"Canvas/Claim","reward":"Canvas/Reward","coins":50})
    reward=text("Reward","+50",40,(360,-20),(200,60),color="#B8860B",bold=True,anchor=(0.5,1))
    reward["active"]=False
    r["children"][0]["children"].append(reward)
    return r
# "M_P": the pass's team gift, posted when a teammate buys the pass.
templates=[their,me,live,notice,coin,bundle("Gold"),bundle("Silver"),bundle("Bronze"),
           bundle("M_P","You have activated a Rizi Zezi for your team!","got a Rizi Zezi: claim your gift!")]
def askbtn(name,kind,label,pos):
    return {"name":name,"rect":{"anchor":[0.5,0.5],"position":list(pos),"size":[300,110]},
            "components":[{"type":"AskButtonController","kind":kind,"key":"ChatAsk_"+kind,"active":"Ready","disabled":"Cooling","timer":"Cooling/Timer",
                           "askButton":"Ready","disabledButton":"Cooling"}],
            "children":[{"name":"Ready","stretch":True,"components":[{"type":"Image","sprite":"Button_Green","color":"#2FBF5A"},{"type":"Button"},{"type":"GButton"}],
                         "children":[{"name":"Label","stretch":True,"components":[{"type":"Text","text":label,"fontSize":36,"bold":True,"wrap":True}]}]},
                        {"name":"Cooling","stretch":True,"active":False,"components":[{"type":"Image","sprite":"Button_Green","color":"#8A94A6"},{"type":"Button"},{"type":"GButton"}],
                         "children":[{"name":"Timer","stretch":True,"components":[{"type":"Text","text":"","fontSize":32,"bold":True,"wrap":True}]}]}]}
root={"name":"TeamChat","stretch":True,
 "components":[{"type":"ChatController"},
   {"type":"ChatTeamView","list":"List","teamName":"Header/TeamName","badge":"Header/Badge","keyboard":".",
    "templates":["Templates/"+t["name"] for t in templates]},
   # The send box is the keyboard's input overlay, placed open under the list.
   {"type":"TouchScreenKeyboardController","inputEditor":"SendBox"},
   # The team chest's tag over the list (its control lives with the team chest).
   {"type":"TeamChestTagControl","tagHolder":"TeamChestTag","viewPort":"List"}],
 "children":[
   {"name":"Header","rect":{"anchor":[0.5,1],"pivot":[0.5,1],"position":[0,0],"size":[1000,110]},
    "children":[{"name":"Badge","rect":{"anchor":[0,0.5],"position":[70,0],"size":[90,90]},"components":[{"type":"Image","sprite":"Icon_Team","color":"#2F5FB8"}]},
                text("TeamName","",48,(40,0),(760,90),color="#FFFFFF",bold=True,align="MiddleLeft")]},
   {"name":"List","rect":{"anchorMin":[0,0],"anchorMax":[1,1],"position":[0,140],"size":[-40,-520]},
    "components":[{"type":"Image","sprite":"Panel_Row","color":"#FFFFFF22"},{"type":"RectMask2D"},
                  {"type":"InfiniteScrollRect","content":"Content","itemSpacing":10,"topSpacing":12,"botSpacing":20,"isScaleWidth":True}],
    "children":[{"name":"Content","rect":{"anchor":[0.5,1],"pivot":[0.5,1],"size":[1000,0]}}]},
   {"name":"TeamChestTag","rect":{"anchor":[0.5,1],"pivot":[0.5,1],"position":[0,-120],"size":[1000,150]}},
   {"name":"Asks","rect":{"anchor":[0.5,0],"pivot":[0.5,0],"position":[0,275],"size":[1000,110]},
    "children":[askbtn("AskLive","live","Ask lives",(-170,0)),askbtn("AskCoin","coin","Ask coins",(170,0))]},
   {"name":"SendBox","rect":{"anchor":[0.5,0],"pivot":[0.5,0],"position":[0,150],"size":[1000,110]},
    "components":[{"type":"InputEditor","inputField":"Input","buttonOK":"Send"}],
    "children":[{"name":"Input","rect":{"anchor":[0.5,0.5],"position":[-130,0],"size":[720,100]},
                 "components":[{"type":"Image","color":"#F4F1E8"},{"type":"InputField","textComponent":"Text","characterLimit":500}],
                 "children":[{"name":"Text","stretch":True,"components":[{"type":"Text","text":"","fontSize":40,"color":"#23324F"}]}]},
                button("Send","Send",(370,0),(220,100))]},
   {"name":"Notice","active":False,"rect":{"anchor":[0.5,0],"position":[0,420],"size":[760,90]},
    "components":[{"type":"Image","sprite":"Panel_Row","color":"#23324FDD"},{"type":"NoticeGuild","text":"Text"}],
    "children":[text("Text","You can ask again when the timer ends",32,(0,0),(740,80),color="#FFFFFF")]},
   {"name":"Templates","active":False,"stretch":True,"children":templates}]}
import os, sys
out = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'assets', 'Layouts', 'Social', 'TeamChat.json')
json.dump({'root': root}, open(out, 'w'), indent=1)

def unlock_popup():
    panel=[text("Title","Teams unlocked!",58,(0,-100),(820,110),color="#FFFFFF",bold=True,anchor=(0.5,1)),
           text("Body","Join a team to chat, ask for lives and coins and help your teammates.",44,(0,-230),(760,140),color="#FFFFFF",anchor=(0.5,1)),
           {"name":"Badge","rect":{"anchor":[0.5,0.5],"position":[0,10],"size":[260,260]},"components":[{"type":"Image","sprite":"Icon_Team","color":"#F2C230"}]},
           button("Open","Join",(0,90),(460,140),anchor=(0.5,0),size=52),
           {"name":"buttonClose","rect":{"anchor":[1,1],"position":[-60,-60],"size":[100,100]},
            "components":[{"type":"Image","color":"#D64545"},{"type":"Button"},{"type":"GButton"}],
            "children":[{"name":"Label","stretch":True,"components":[{"type":"Text","text":"X","fontSize":56,"bold":True,"wrap":True}]}]}]
    return {"root":{"name":"PopupUnlockTeamChat",
      "components":[{"type":"Canvas","sortingOrder":40},{"type":"CanvasScaler","referenceResolution":[1080,1920]},{"type":"GraphicRaycaster"},
                    {"type":"PopupUnlockTeamChat","moveablePanel":"Panel","background":"Dim"}],
      "children":[{"name":"Dim","stretch":True,"components":[{"type":"Image","color":"#000000B0"}]},
                  {"name":"Panel","rect":{"anchor":[0.5,0.5],"position":[0,0],"size":[880,900]},
                   "components":[{"type":"Image","style":"PopupPanel","sprite":"Panel_Blue","color":"#2F5FB8"}],"children":panel}]}}
popup = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'assets', 'Layouts', 'PopupUnlockTeamChat.json')
with open(popup, 'w') as f:
    json.dump(unlock_popup(), f, indent=1)
    f.write("\n")
