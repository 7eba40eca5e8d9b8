#!/usr/bin/env python3
"""Writes assets/scenes/BallRange.json: a short throwing ride with a ball in the hand. The ride
stops at a beach ball on the track (a crosshair over it says where to throw); knocked away, it
lets the player on to two training dummies, each flying off sideways when struck, through the hoop
beside the track. The sky, ground, track, finish line and HUD are those of the knife range
(assets/scenes/KnifeRange.json), read from it. Run it from the project root after
make_throwing_prefabs.py."""

import json
import math
import os

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SHARED = ["Looks", "Sun", "Sound", "Ground", "Track", "GroundCollider", "FinishLine", "Hud"]

with open(os.path.join(ROOT, "assets/scenes/KnifeRange.json"), encoding="utf-8") as f:
    knife_range = {o["id"]: o for o in json.load(f)["objects"]}

DUMMIES = [("Dummy1", [0.4, 0, 18]), ("Dummy2", [-0.6, 0, 31])]

objects = [knife_range[i] for i in SHARED[:3]]
objects.append({"id": "Level", "name": "Level", "components": [{"type": "GameController", "fields": {
    "HandBorderAngleY": 45, "HandBorderAngleX": 30, "AngleSmoothness": 12, "MoveSmoothness": 12,
    "Enemies": [{"ref": d} for d, _ in DUMMIES], "RageSkybox": "RageSky", "KnifeLevel": True}}]})
objects += [knife_range[i] for i in SHARED[3:7]]
objects += [
    # Riding into the gate shows the crosshair over the beach ball ahead.
    {"id": "Tip", "prefab": "CrosshairTip", "position": [0, 0, 2],
     "overrides": [{"target": "Crosshair", "position": [0, 0.6, 6.2]}]},
    {"id": "Ball1", "prefab": "BeachBall", "position": [0, 0, 8.8]},
]
# A struck dummy flies off ahead and to the side, to a point beside the track, through the hoop half way there
# (a target this far to the side takes a flight that needs no swipe, as a thrown ball gives none).
SIDEWAYS, AHEAD = 11, 9
YAW = round(math.degrees(math.atan2(SIDEWAYS, AHEAD)), 1)
for i, (dummy, at) in enumerate(DUMMIES):
    side = 1 if i % 2 == 0 else -1
    landing = dummy + "Landing"
    objects.append({"id": dummy, "name": dummy, "prefab": "EnemyMannequin", "position": at, "euler": [0, 180, 0],
                    "overrides": [{"fields": {"Enemy": {"SlowDownKoef": 0.0, "IsFlyingSomewhere": True},
                                              "FlyingSettings": {"_targetPoint": {"ref": landing},
                                                                 "_targetFlyTime": 1.0, "_targetFlyHeight": 1.6}}}]})
    objects.append({"id": landing, "name": landing, "position": [at[0] + side * SIDEWAYS, 0.2, at[2] + AHEAD]})
    objects.append({"id": dummy + "Hoop", "name": "Hoop " + str(i + 1), "prefab": "Hoop",
                    "position": [at[0] + side * SIDEWAYS / 2, 0, at[2] + AHEAD / 2], "euler": [0, side * YAW, 0]})
objects.append({"id": "Rig", "prefab": "PlayerRig", "overrides": [
    {"fields": {"PathFollower": {"Path": {"ref": "Track"}}, "Player": {"_knifePrefab": {"ref": "Rig/BallTemplate"}}}}]})
objects.append(knife_range["Hud"])

scene = {"comment": "A short throwing ride with a ball: knock the beach ball off the track where the crosshair "
                    "shows, then throw at the two dummies, whose bodies fly through the hoops behind them.",
         "objects": objects}
with open(os.path.join(ROOT, "assets/scenes/BallRange.json"), "w", encoding="utf-8") as f:
    json.dump(scene, f, indent=1, ensure_ascii=False)
    f.write("\n")
