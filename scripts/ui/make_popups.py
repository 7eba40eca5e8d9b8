#!/usr/bin/env python3
"""Writes the pop-up prefabs of the level's HUD into assets/prefabs/ and their animations into
assets/animations/:

    RageModePopup.json, RateGamePanel.json, ChangeEnemySkinPopup.json,
    StartBoostersPanel.json, BonusMiniGamePanel.json, BonusCoin.json, SwipeGuide.json,
    PointerSweep.json, BoosterPulse.json, FingerSwipe.json

They share the look of the win and lose screens: a dark rounded panel, a gold ribbon for titles,
green buttons with a darker lip for the offer and a pale text button to refuse. Re-run from the
project root after changing one; the output is deterministic. Only the standard library is used.
"""

import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
PREFABS = os.path.join(ROOT, "assets", "prefabs")
ANIMATIONS = os.path.join(ROOT, "assets", "animations")

GOLD = [1.0, 0.78, 0.18, 1]
GOLD_SHADE = [0.85, 0.55, 0.08, 1]
PANEL = [0.1, 0.06, 0.22, 0.92]
INK = [0.08, 0.03, 0.18, 0.55]
GREEN = [0.28, 0.8, 0.3, 1]
GREEN_LIP = [0.16, 0.55, 0.2, 1]
WHITE = [1, 1, 1, 1]
PALE = [0.85, 0.85, 0.9, 1]
CAPTION = [1, 0.9, 0.6, 1]
PRESSED = [0.82, 0.82, 0.82, 1]
COIN = [1, 0.85, 0.2, 1]


def rect(anchor=(0.5, 0.5), pos=(0, 0), size=(0, 0), full=False):
    if full:
        return {"type": "RectTransform", "fields": {"AnchorMin": [0, 0, 0], "AnchorMax": [1, 1, 0],
                                                    "Pivot": [0.5, 0.5, 0], "AnchoredPosition": [0, 0, 0],
                                                    "SizeDelta": [0, 0, 0]}}
    a = [anchor[0], anchor[1], 0]
    return {"type": "RectTransform", "fields": {"AnchorMin": a, "AnchorMax": a, "Pivot": [0.5, 0.5, 0],
                                                "AnchoredPosition": [pos[0], pos[1], 0],
                                                "SizeDelta": [size[0], size[1], 0]}}


def bottom_strip(y, height, inset=0):
    """A strip along the bottom edge of the parent, `inset` narrower than it."""
    return {"type": "RectTransform", "fields": {"AnchorMin": [0, 0, 0], "AnchorMax": [1, 0, 0], "Pivot": [0.5, 0.5, 0],
                                                "AnchoredPosition": [0, y, 0], "SizeDelta": [-inset, height, 0]}}


def image(color, sprite=None, catch=False, enabled=True, **more):
    fields = {"Color": color, "RaycastTarget": catch}
    if sprite:
        fields["Sprite"] = sprite
    fields.update(more)
    c = {"type": "Image", "fields": fields}
    if not enabled:
        c["enabled"] = False
    return c


def text(value, color, word=None):
    out = [{"type": "Text", "fields": {"Text": value, "Color": color, "RaycastTarget": False}}]
    if word:
        out.append({"type": "LocalizedText", "fields": {"Word": word}})
    return out


def obj(oid, components, children=None, active=None):
    o = {"id": oid, "name": oid, "components": components}
    if active is not None:
        o["active"] = active
    if children:
        o["children"] = children
    return o


def label(oid, value, pos, size, color=WHITE, word=None, shadow=True, anchor=(0.5, 0.5)):
    """A label: a shade behind it (the parent) and the face on top (its child)."""
    if not shadow:
        return obj(oid, [rect(anchor, pos, size)] + text(value, color, word))
    face = obj(oid + "Face", [rect((0.5, 0.5), (0, 6), size)] + text(value, color, word))
    return obj(oid, [rect(anchor, pos, size)] + text(value, INK, word), [face])


def button(oid, target, operation, pos, size, color, children, argument=None, lip=None):
    b = {"Target": {"ref": target}, "Operation": operation}
    if argument is not None:
        b.update({"Argument": "Int", "IntArgument": argument})
    kids = []
    if lip:
        kids.append(obj(oid + "Lip", [bottom_strip(14, 28, inset=40), image(lip, "rounded:14")]))
    radius = int(min(size) * 0.33)
    return obj(oid, [rect((0.5, 0.5), pos, size), image(color, "rounded:%d" % radius, catch=True),
                     {"type": "Button", "fields": b}, {"type": "ButtonTint", "fields": {"PressedColor": PRESSED}}],
               kids + children)


def green_button(oid, target, operation, pos, word=None, value="", size=(640, 180), extra=None, argument=None):
    kids = list(extra or [])
    kids.append(label(oid + "Label", value, (40 if extra else 0, 4), (size[0] - 200, 86), WHITE, word))
    return button(oid, target, operation, pos, size, GREEN, kids, argument, lip=GREEN_LIP)


def refuse_button(oid, target, operation, pos, word=None, value="", size=(460, 110)):
    return button(oid, target, operation, pos, size, [1, 1, 1, 0.12],
                  [label(oid + "Label", value, (0, 0), (size[0] - 60, 64), PALE, word, shadow=False)])


def ribbon(oid, word, pos, size=(800, 190), anchor=(0.5, 0.5)):
    return obj(oid, [rect(anchor, pos, size), image(GOLD, "rounded:60")], [
        obj(oid + "Shade", [bottom_strip(16, 32), image(GOLD_SHADE, "rounded:16")]),
        label(oid + "Title", "", (0, 4), (size[0] - 120, size[1] - 60), WHITE, word)])


def background(oid):
    return obj(oid, [rect(full=True), image([0, 0, 0, 0], catch=True, enabled=False)])


def video_badge(oid, pos, size=90):
    return obj(oid, [rect((0, 0.5), pos, (size, size)), image(WHITE, "icon:play")])


def prefab(comment, root):
    return {"comment": comment, "objects": [root]}


# ---------------------------------------------------------------------------------------------


def rage_popup():
    ui = "RageUI"
    fields = {"_blackBackground": {"ref": "RageBackground"}, "_popupPanel": {"ref": "RagePanel"},
              "_adsIcon": {"ref": "RageVideoBadge"}, "_getButtonImage": {"ref": "RageGetButton"},
              "_getButtonRVColor": "rounded:85"}
    panel = obj("RagePanel", [rect((0.5, 0.5), (0, 40), (900, 1120)), image(PANEL, "rounded:64")], [
        ribbon("RageRibbon", "RAGE", (0, 0), anchor=(0.5, 1)),
        obj("RageGlow", [rect((0.5, 0.5), (0, 170), (560, 560)), image([1, 0.45, 0.1, 0.75], "glow")]),
        obj("RageCore", [rect((0.5, 0.5), (0, 170), (260, 260)), image([1, 0.35, 0.12, 1], "circle")], [
            obj("RageStar", [rect((0.5, 0.5), (0, 0), (190, 190)), image([1, 0.92, 0.55, 1], "icon:star")])]),
        label("RageQuestion", "", (0, -170), (800, 90), CAPTION, "WANTTOENABLERAGEMODE", shadow=False),
        green_button("RageGetButton", ui, "EnableRageModeClick", (0, -330), "RAGE",
                     extra=[video_badge("RageVideoBadge", (90, 0))]),
        refuse_button("RageNoThanks", ui, "CancelRageModeClick", (0, -490), "NOTHANKS"),
    ], active=False)
    root = obj("RageModePopup", [rect(full=True), {"type": "RageModePopup", "id": ui, "fields": fields}],
               [background("RageBackground"), panel])
    return prefab("The rage offer between the start tap and a retried level: a dim background and a panel "
                  "rising from below with the offer, its accept button (a video badge and another shape "
                  "once the free use is spent) and the refuse button.", root)


def rate_panel():
    ui = "RateUI"
    stars = []
    for i in range(5):
        x = -300 + 150 * i
        stars.append(obj("StarBack%d" % (i + 1), [rect((0.5, 0.5), (x, 120), (130, 130)),
                                                  image([0.3, 0.22, 0.45, 1], "icon:star")]))
        stars.append(obj("Star%d" % (i + 1), [rect((0.5, 0.5), (x, 120), (130, 130)), image(GOLD, "icon:star", catch=True),
                                              {"type": "Button", "fields": {"Target": {"ref": ui}, "Operation": "StarClick",
                                                                            "Argument": "Int", "IntArgument": i + 1}}]))
    fields = {"_popupBackground": {"ref": "RateBackground"}, "_popUpPanel": {"ref": "RatePopUp"},
              "_laterButton": {"ref": "RateLaterButton"}, "_submitButton": {"ref": "RateSubmitButton"},
              "_starButtons": [{"ref": "Star%d" % (i + 1)} for i in range(5)],
              "_starOn": "icon:star", "_starOff": "ring:5"}
    popup = obj("RatePopUp", [rect((0.5, 0.5), (0, 0), (900, 860)), image(PANEL, "rounded:64")], [
        ribbon("RateRibbon", "LIKETHISGAME", (0, 0), size=(860, 190), anchor=(0.5, 1)),
        obj("RateGlow", [rect((0.5, 0.5), (0, 120), (820, 300)), image([1, 0.8, 0.3, 0.25], "glow")]),
    ] + stars + [
        green_button("RateSubmitButton", ui, "SubmitButtonClick", (0, -130), "SUBMIT", size=(600, 170)),
        refuse_button("RateLaterButton", ui, "LaterClick", (0, -300), "LATER"),
    ])
    root = obj("RatePanel", [rect(full=True), {"type": "RateGamePanel", "id": ui, "fields": fields}],
               [background("RateBackground"), popup], active=False)
    return prefab("The rating pop-up: a dim background and a panel rising from below with five stars (all lit "
                  "at first), submit and later.", root)


def skin_popup():
    ui = "SkinOfferUI"
    fields = {"_popupPanel": {"ref": "SkinOfferPanel"}, "_blackBackground": {"ref": "SkinOfferBackground"}}
    face = obj("HuggyFace", [rect((0.5, 0.5), (0, 150), (330, 330)), image([0.25, 0.45, 1, 1], "circle")], [
        obj("HuggyEyeL", [rect((0.5, 0.5), (-70, 40), (90, 90)), image(WHITE, "circle")], [
            obj("HuggyPupilL", [rect((0.5, 0.5), (8, -6), (40, 40)), image([0.05, 0.05, 0.1, 1], "circle")])]),
        obj("HuggyEyeR", [rect((0.5, 0.5), (70, 40), (90, 90)), image(WHITE, "circle")], [
            obj("HuggyPupilR", [rect((0.5, 0.5), (-8, -6), (40, 40)), image([0.05, 0.05, 0.1, 1], "circle")])]),
        obj("HuggyMouth", [rect((0.5, 0.5), (0, -70), (200, 60)), image([0.9, 0.1, 0.2, 1], "rounded:30")]),
    ])
    panel = obj("SkinOfferPanel", [rect((0.5, 0.5), (0, 40), (900, 1080)), image(PANEL, "rounded:64")], [
        obj("HuggyGlow", [rect((0.5, 0.5), (0, 150), (620, 620)), image([0.3, 0.55, 1, 0.6], "glow")]),
        face,
        label("SkinOfferQuestion", "", (0, -150), (820, 100), CAPTION, "WANTTOFIGHTAGAINSTHUGGY", shadow=False),
        green_button("SkinOfferFight", ui, "GetHuggySkinClick", (0, -310), "FIGHT"),
        refuse_button("SkinOfferNoThanks", ui, "CancelHuggySkinClick", (0, -470), "NOTHANKS"),
    ])
    root = obj("ChangeEnemySkinPopup", [rect(full=True), {"type": "ChangeEnemySkinPopup", "id": ui, "fields": fields}],
               [background("SkinOfferBackground"), panel], active=False)
    return prefab("The offer to fight the huggy enemies before a level starts: a dim background and a panel "
                  "rising from below with the huggy face, the fight button and the refuse button.", root)


def boosters_panel():
    ui = "BoostersUI"
    boosters = [("BAT", "icon:star", [1, 0.6, 0.2, 1]), ("NEWWEAPON", "circle", [0.85, 0.3, 0.25, 1]),
                ("TRAIL", "icon:coin", COIN)]
    buttons = []
    for k, (word, sprite, tint) in enumerate(boosters):
        oid = "Booster%d" % k
        y = 220 - 250 * k
        icon = obj(oid + "Icon", [rect((0.5, 0.5), (0, 0), (110, 110)), image(tint, sprite)])
        pulse = obj(oid + "Pulse", [rect((0, 0.5), (120, 0), (130, 130)),
                                    {"type": "Animator", "enabled": False,
                                     "fields": {"Controller": "BoosterPulse", "DefaultState": "Pulse"}}], [icon])
        b = {"Target": {"ref": ui}, "Operation": "BoosterButtonClick", "Argument": "Int", "IntArgument": k}
        buttons.append(obj(oid, [rect((0.5, 0.5), (0, y), (800, 210)), image(PANEL, "rounded:60", catch=True),
                                 {"type": "Button", "fields": b}, {"type": "ButtonTint", "fields": {"PressedColor": PRESSED}}], [
            obj(oid + "Ring", [rect((0, 0.5), (120, 0), (170, 170)), image([1, 1, 1, 0.12], "circle")]),
            pulse,
            label(oid + "Label", "", (60, 0), (440, 84), WHITE, word),
            obj(oid + "Badge", [rect((1, 0.5), (-90, 0), (90, 90)), image(GREEN, "circle")], [
                obj(oid + "BadgeIcon", [rect((0.5, 0.5), (4, 0), (60, 60)), image(WHITE, "icon:play")])]),
        ]))
    fields = {"_blackBackground": {"ref": "BoostersBackground"}, "_headerPanel": {"ref": "BoostersHeader"},
              "_boostersButtons": [{"ref": "Booster%d" % k} for k in range(3)],
              "_boostersAnimators": [{"ref": "Booster%dPulse" % k} for k in range(3)],
              "_adsIcon": [{"ref": "Booster%dBadge" % k} for k in range(3)],
              "_noThanksButton": {"ref": "BoostersNoThanks"}}
    root = obj("StartBoostersPanel", [rect(full=True), {"type": "StartBoostersPanel", "id": ui, "fields": fields}],
               [background("BoostersBackground"), ribbon("BoostersHeader", "GETITNOW", (0, 500))] + buttons +
               [refuse_button("BoostersNoThanks", ui, "NoThanksButtonClick", (0, -560), "NOTHANKS")])
    return prefab("The start booster offer over the start screen: a header from above, three booster buttons "
                  "running in from the left with a pulsing icon and a video badge each, and the refuse button "
                  "from below. Booster 1 puts the throwing weapon in hand.", root)


def bonus_panel():
    ui = "BonusUI"
    zones = [(-320, 120, "x2", [0.9, 0.25, 0.25, 1]), (-207.5, 105, "x3", [1, 0.55, 0.15, 1]),
             (-102.5, 105, "x4", [1, 0.82, 0.2, 1]), (0, 100, "x5", [0.3, 0.85, 0.35, 1]),
             (102.5, 105, "x4", [1, 0.82, 0.2, 1]), (207.5, 105, "x3", [1, 0.55, 0.15, 1]),
             (320, 120, "x2", [0.9, 0.25, 0.25, 1])]
    scale_kids = [obj("ScaleBack", [rect((0.5, 0.5), (0, 0), (800, 170)), image([0, 0, 0, 0.5], "rounded:40")])]
    for i, (x, w, name, color) in enumerate(zones):
        scale_kids.append(obj("Zone%d" % i, [rect((0.5, 0.5), (x, 0), (w - 6, 130)), image(color, "rounded:18")], [
            label("Zone%dLabel" % i, name, (0, 0), (w - 20, 70), WHITE, shadow=False)]))
    pointer = obj("Pointer", [rect((0.5, 0.5), (0, 0), (40, 230)),
                              {"type": "Animator", "fields": {"Controller": "PointerSweep", "DefaultState": "Sweep"}}], [
        obj("PointerNeedle", [rect((0.5, 0.5), (0, 0), (16, 200)), image(WHITE, "rounded:8")]),
        obj("PointerHead", [rect((0.5, 0.5), (0, 110), (56, 56)), image(WHITE, "circle")], [
            obj("PointerDot", [rect((0.5, 0.5), (0, 0), (26, 26)), image([0.1, 0.06, 0.22, 1], "circle")])]),
    ])
    scale_kids.append(pointer)
    chest = obj("ChestZone", [rect((0.5, 0.5), (0, 330), (520, 520))], [
        obj("ChestGlow", [rect((0.5, 0.5), (0, 0), (520, 520)), image([1, 0.85, 0.3, 0.7], "glow")]),
        obj("ChestCoin", [rect((0.5, 0.5), (0, 0), (300, 300)), image(COIN, "icon:coin")]),
    ])
    claim = green_button("ClaimButton", ui, "ClaimButtonClick", (0, -420), value="Claim", size=(660, 190),
                         extra=[video_badge("ClaimVideo", (90, 0))])
    refuse = refuse_button("BonusNoThanks", ui, "NoThanksButtonClick", (0, -610), value="", size=(520, 110))
    reward = label("YourReward", "", (0, -420), (820, 110), GOLD)
    fields = {"_blackBackground": {"ref": "BonusBackground"}, "_finishTopPanel": {"ref": "BonusTop"},
              "_chestZone": {"ref": "ChestZone"}, "_miniGamePointerPanel": {"ref": "PointerScale"},
              "_miniGamePointer": {"ref": "Pointer"}, "_claimButton": {"ref": "ClaimButton"},
              "_claimButtonText": {"ref": "ClaimButtonLabelFace"}, "_claimButtonShadowText": {"ref": "ClaimButtonLabel"},
              "_noThanksButton": {"ref": "BonusNoThanks"}, "_noThanksText": {"ref": "BonusNoThanksLabel"},
              "_noThanksShadowText": {"ref": "BonusNoThanksLabel"},
              "_yourRewardText": {"ref": "YourRewardFace"}, "_yourRewardShadowText": {"ref": "YourReward"},
              "_coin": {"prefab": "BonusCoin"}}
    root = obj("BonusMiniGamePanel", [rect(full=True), {"type": "BonusMiniGamePanel", "id": ui, "fields": fields}], [
        background("BonusBackground"),
        ribbon("BonusTop", "BonusLevel", (0, 720)),
        chest,
        obj("PointerScale", [rect((0.5, 0.5), (0, -130), (800, 170))], scale_kids),
        reward, claim, refuse])
    return prefab("The end screen of a bonus level: a title from above, the coin picture growing in, the scale "
                  "of multipliers (x5 in the middle, x4, x3, x2 to the ends; borders at 50, 155 and 260 units "
                  "from the middle) with its sweeping pointer, the claim button and, last, the plain money.", root)


def bonus_coin():
    return prefab("A coin of the bonus mini-game's fly-off, spawned from the pool under the screen.",
                  obj("BonusCoin", [rect((0.5, 0.5), (0, 0), (90, 90)), image(COIN, "icon:coin")]))


def swipe_guide():
    line = obj("GuideLine", [rect((0.5, 0.5), (0, -260), (640, 18)), image([1, 1, 1, 0.7], "rounded:9")], [
        obj("GuideLineEndL", [rect((0.5, 0.5), (-320, 0), (44, 44)), image([1, 1, 1, 0.7], "circle")]),
        obj("GuideLineEndR", [rect((0.5, 0.5), (320, 0), (44, 44)), image([1, 1, 1, 0.7], "circle")])], active=False)
    finger = obj("GuideFinger", [rect((0.5, 0.5), (0, -300), (120, 120)),
                                 {"type": "Animator", "enabled": False, "fields": {"Controller": "FingerSwipe", "DefaultState": "Swipe"}}], [
        obj("GuideFingerTouch", [rect((0.5, 0.5), (0, 40), (70, 70)), image([0.1, 0.06, 0.22, 0.6], "ring:14")]),
        obj("GuideFingerTip", [rect((0.5, 0.5), (0, 0), (96, 96)), image([1, 0.8, 0.64, 1], "circle")], [
            obj("GuideFingerNail", [rect((0.5, 0.5), (0, 18), (44, 36)), image([1, 1, 1, 0.85], "rounded:16")])])], active=False)
    return prefab("The swipe hint's pictures on the HUD: a line across the lower screen and a finger that drags "
                  "along it; both hidden until a GuideShow in the level shows them.",
                  obj("SwipeGuide", [rect(full=True)], [line, finger]))


def animations():
    sweep = {"comment": "The bonus mini-game's pointer runs to and fro over the whole scale, 0.8 s each way.",
             "states": {"Sweep": {"loop": True, "tracks": [
                 {"property": "LocalPosition", "keys": [{"t": 0.0, "value": [-370, 0, 0]}, {"t": 0.8, "value": [370, 0, 0]},
                                                        {"t": 1.6, "value": [-370, 0, 0]}]}]}}}
    pulse = {"comment": "A booster's icon swells and settles, once a second.",
             "states": {"Pulse": {"loop": True, "tracks": [
                 {"property": "LocalScale", "keys": [{"t": 0.0, "value": [1, 1, 1]}, {"t": 0.5, "value": [1.15, 1.15, 1]},
                                                                  {"t": 1.0, "value": [1, 1, 1]}]}]}}}
    finger = {"comment": "The swipe hint's finger drags across the line and starts again.",
              "states": {"Swipe": {"loop": True, "tracks": [
                  {"property": "LocalPosition", "keys": [{"t": 0.0, "value": [-260, 0, 0]}, {"t": 0.9, "value": [260, 0, 0]},
                                                         {"t": 1.3, "value": [260, 0, 0]}, {"t": 1.31, "value": [-260, 0, 0]}]}]}}}
    return {"PointerSweep": sweep, "BoosterPulse": pulse, "FingerSwipe": finger}


def write(folder, name, data):
    path = os.path.join(folder, name + ".json")
    with open(path, "w", encoding="utf-8") as f:
        f.write(json.dumps(data, indent=1, ensure_ascii=False) + "\n")
    print(os.path.relpath(path, ROOT))


def main():
    write(PREFABS, "RageModePopup", rage_popup())
    write(PREFABS, "RateGamePanel", rate_panel())
    write(PREFABS, "ChangeEnemySkinPopup", skin_popup())
    write(PREFABS, "StartBoostersPanel", boosters_panel())
    write(PREFABS, "BonusMiniGamePanel", bonus_panel())
    write(PREFABS, "BonusCoin", bonus_coin())
    write(PREFABS, "SwipeGuide", swipe_guide())
    for name, data in animations().items():
        write(ANIMATIONS, name, data)


if __name__ == "__main__":
    main()
