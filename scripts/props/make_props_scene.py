#!/usr/bin/env python3
"""Writes assets/scenes/PropsTest.json: every prop of the game in a small yard, and three things
thrown at them, so a headless run shows a barrel flying off and exploding, a pane shattering and
a chest opening without a player. Run it from the project root after make_prop_prefabs.py."""

import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def point(id_, position):
    return {"id": id_, "name": id_, "position": position}


def thrown(id_, tag, layer, position, velocity, colour):
    o = {"id": id_, "name": id_, "tag": tag, "position": position, "components": [
        {"type": "Rigidbody", "fields": {"UseGravity": False, "Mass": 1, "Velocity": velocity}},
        {"type": "SphereCollider", "fields": {"Radius": 0.15}}],
        "children": [{"id": id_ + "Look", "name": "Look", "scale": [0.3, 0.3, 0.3], "components": [
            {"type": "MeshRenderer", "fields": {"Mesh": "Sphere", "Materials": [colour]}}]}]}
    if layer:
        o["layer"] = layer
    return o


objects = [
    {"id": "Looks", "name": "Looks", "components": [
        {"type": "MaterialDefinition", "fields": {"Material": "YardSky", "TopColor": [0.35, 0.6, 0.95, 1],
                                                  "BottomColor": [0.9, 0.85, 0.75, 1]}},
        {"type": "MaterialDefinition", "fields": {"Material": "YardGround", "Color": [0.45, 0.62, 0.35, 1]}},
        {"type": "MaterialDefinition", "fields": {"Material": "Thrown", "Color": [0.95, 0.95, 0.95, 1]}},
        {"type": "RenderSettings", "fields": {"AmbientColor": [0.45, 0.45, 0.5, 1], "Fog": True,
                                              "FogColor": [0.85, 0.85, 0.9, 1], "FogStartDistance": 25,
                                              "FogEndDistance": 90, "Skybox": "YardSky"}}]},
    {"id": "Sun", "name": "Sun", "euler": [50, -30, 0], "components": [{"type": "Light", "fields": {"Intensity": 1.1}}]},
    {"id": "MainCamera", "name": "Main Camera", "tag": "MainCamera", "position": [0, 3.2, -9.5], "euler": [12, 0, 0],
     "components": [{"type": "Camera", "fields": {"FieldOfView": 60}}]},
    {"id": "Ground", "name": "Ground", "position": [0, 0, 10], "scale": [6, 1, 6], "components": [
        {"type": "MeshRenderer", "fields": {"Mesh": "Plane", "Materials": ["YardGround"]}}]},
    {"id": "GroundCollider", "name": "Ground Collider", "position": [0, -0.5, 10], "components": [
        {"type": "BoxCollider", "fields": {"Size": [60, 1, 60]}}]},
    # A barrel struck from the left flies right (a sideways blow on a barrel near the middle goes
    # by way of the ricochet point), then on to its target by the far crate, and explodes there;
    # the barrel beside its target goes off with it.
    {"id": "Barrel", "prefab": "Barrel", "position": [-1.7, 0, 0.5], "overrides": [{"fields": {"Explosive": {
        "BehaviourType": "FlyAndBoom", "_targetFlyPoint": {"ref": "BarrelTarget"},
        "_ricochetLeftFlyPoint": {"ref": "RicochetLeft"}, "_ricochetRightFlyPoint": {"ref": "RicochetRight"},
        "_explosiveList": [{"ref": "SecondBarrel"}], "_ricoFlyDelay": 0.45, "_targetFlyDelay": 0.8}}}]},
    point("BarrelTarget", [-2.2, 0.2, 7]),
    point("RicochetLeft", [-3.5, 0, 3]),
    point("RicochetRight", [-0.4, 0, 3]),
    {"id": "SecondBarrel", "name": "Second Barrel", "prefab": "Barrel", "position": [-3.3, 0, 7.5], "overrides": [
        {"fields": {"Explosive": {"BehaviourType": "CatchAndBoom"}}}]},
    
    {"id": "Pane", "prefab": "GlassPane", "position": [0.9, 0, 5]},
    {"id": "Chest", "prefab": "Chest", "position": [1.9, 0, 0.3], "euler": [0, -15, 0]},
    {"id": "Crate", "prefab": "Crate", "position": [3.2, 0, 8]},
    {"id": "Cushion", "prefab": "Cushion", "position": [-0.2, 0.45, -1.6]},
    {"id": "Key", "prefab": "Key", "position": [2.2, 2.3, 2.5]},
    {"id": "Coin1", "prefab": "Coin", "position": [-1.4, 2.6, 2.5]},
    {"id": "Coin2", "prefab": "Coin", "position": [-0.7, 2.7, 2.5]},
    {"id": "Coin3", "prefab": "Coin", "position": [0.0, 2.6, 2.5]},
    # What strikes them: a ball the barrel takes for the bat, a body part flown into the pane,
    # a thrown knife into the chest.
    thrown("BatBall", "Bat", "PlayerBat", [-3.9, 0.5, 0.5], [5, 0, 0], "Thrown"),
    thrown("FlownBone", "EnemyBone", "EnemyParts", [1.3, 1.2, 1.0], [0, 0, 6], "Thrown"),
    thrown("Knife", "Knife", "", [1.9, 0.45, -3.4], [0, 0, 7], "Thrown"),
]

scene = {"comment": "Every prop in a small yard, with a barrel sent flying into its chain, a pane shattered by "
                    "a flown body part and a chest opened by a thrown knife: the props' screenshot and test scene.",
         "objects": objects}
with open(os.path.join(ROOT, "assets", "scenes", "PropsTest.json"), "w", encoding="utf-8") as f:
    json.dump(scene, f, indent=1)
    f.write("\n")
