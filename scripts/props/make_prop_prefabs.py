#!/usr/bin/env python3
"""Writes the prop prefabs of the game (assets/prefabs) and the pickups' spin (assets/animations).

Barrel, GlassPane, Crate, Chest, Cushion, Key and Coin are built here from the procedural meshes,
so their many pieces (staves, shards, planks) stay consistent and a change of look is one edit.
Run it from the project root: scripts/props/make_prop_prefabs.py
"""

import json
import math
import os
import random

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
PREFABS = os.path.join(ROOT, "assets", "prefabs")
ANIMATIONS = os.path.join(ROOT, "assets", "animations")

PROPS = "Props"    # what the bat, thrown weapons, bodies and enemies' attacks meet
DEBRIS = "Debris"  # broken pieces: they fall and tumble but never meet one another


def looks(materials):
    return {"id": "Looks", "name": "Looks",
            "components": [dict({"type": "MaterialDefinition"}, fields=dict(Material=name, **fields))
                           for name, fields in materials.items()]}


def mesh(id_, mesh_name, material, position, scale, euler=None, **extra):
    o = {"id": id_, "name": extra.pop("name", id_), "position": position, "scale": scale,
         "components": [{"type": "MeshRenderer", "fields": {"Mesh": mesh_name, "Materials": [material]}}]}
    if euler:
        o["euler"] = euler
    o.update(extra)
    return o


def piece(id_, mesh_name, material, position, scale, euler=None, mass=0.4):
    """A broken piece: a body of its own with a box the size of its look."""
    o = {"id": id_, "name": id_, "layer": DEBRIS, "position": position, "components": [
        {"type": "Rigidbody", "fields": {"Mass": mass}},
        {"type": "BoxCollider", "fields": {"Size": scale}}],
         "children": [mesh(id_ + ".Look", mesh_name, material, [0, 0, 0], scale, name="Look")]}
    if euler:
        o["euler"] = euler
    return o


def guide(id_, height):
    """A bright arrow pointing down at the prop: strike here."""
    return {"id": id_, "name": "Guide", "position": [0, height, 0], "children": [
        mesh(id_ + ".Shaft", "Box", "GuideArrow", [0, 0.28, 0], [0.09, 0.38, 0.03], name="Shaft"),
        mesh(id_ + ".HeadL", "Box", "GuideArrow", [-0.09, 0.05, 0], [0.07, 0.3, 0.03], [0, 0, 40], name="Head L"),
        mesh(id_ + ".HeadR", "Box", "GuideArrow", [0.09, 0.05, 0], [0.07, 0.3, 0.03], [0, 0, -40], name="Head R")]}


def slow_down(id_, z):
    """The prop's slow-down trigger, ahead of it on the player's side: the ride brakes there."""
    return {"id": id_, "name": "Slow Down", "tag": "SlowDown", "layer": PROPS, "position": [0, 1, z],
            "components": [{"type": "SphereCollider", "fields": {"IsTrigger": True, "Radius": 1.5}}]}


def shadow(radius, **fields):
    """A soft shadow on the ground under the prop, fading as it is lifted."""
    return {"type": "BlobShadow", "fields": dict(Radius=radius, **fields)}


GUIDE_LOOK = {"GuideArrow": {"Color": [1, 0.85, 0.1, 1], "EmissionColor": [0.9, 0.7, 0.05, 1]}}


def write(name, comment, objects):
    with open(os.path.join(PREFABS, name + ".json"), "w", encoding="utf-8") as f:
        json.dump({"comment": comment, "objects": objects}, f, indent=1, ensure_ascii=False)
        f.write("\n")


# --- Barrel ---------------------------------------------------------------------------------

def barrel():
    staves = []
    count = 10
    for i in range(count):
        a = 2 * math.pi * i / count
        staves.append(piece(f"Stave{i}", "Box", "BarrelRed", [round(0.3 * math.sin(a), 3), 0, round(0.3 * math.cos(a), 3)],
                            [0.2, 0.95, 0.05], [0, round(math.degrees(a), 1), 0], mass=0.5))
    staves.append(piece("Lid", "Cylinder", "BarrelTop", [0, 0.35, 0], [0.6, 0.02, 0.6], mass=0.6))
    staves.append(piece("HoopPiece", "Box", "BarrelHoop", [0.1, -0.3, -0.2], [0.5, 0.04, 0.04], [0, 30, 0], mass=0.3))
    root = {
        "id": "Barrel", "name": "Barrel", "tag": "Explosive", "layer": PROPS,
        "components": [
            {"type": "CapsuleCollider", "fields": {"IsTrigger": True, "Center": [0, 0.5, 0], "Radius": 0.45, "Height": 1.2}},
            # On the root, so the ray down skips the barrel's own solid box; gone once it bursts.
            shadow(0.6, Follow={"ref": "Whole"}),
            {"type": "Explosive", "fields": {
                "BehaviourType": "InstantBoom", "_barrelCollider": {"ref": "Solid"},
                "_ricochetParticle": {"prefab": "HitEffect"},
                "_slowDownSphere": {"ref": "SlowDown"}, "_wholeModel": {"ref": "Whole"},
                "_cellsContainer": {"ref": "Staves"}, "_cellsRb": [{"ref": s["id"]} for s in staves],
                "_boomFx": {"ref": "Fireball"}, "_guide": {"ref": "Guide"}}}],
        "children": [
            looks(dict({"BarrelRed": {"Color": [0.78, 0.1, 0.07, 1]},
                        "BarrelTop": {"Color": [0.55, 0.07, 0.05, 1]},
                        "BarrelHoop": {"Color": [0.18, 0.18, 0.2, 1]},
                        "Hazard": {"Color": [1, 0.8, 0.05, 1], "EmissionColor": [0.25, 0.18, 0, 1]},
                        "HazardInk": {"Color": [0.05, 0.05, 0.05, 1]},
                        **GUIDE_LOOK})),
            {"id": "Solid", "name": "Solid", "layer": PROPS, "components": [
                {"type": "BoxCollider", "fields": {"Center": [0, 0.5, 0], "Size": [0.7, 1.0, 0.7]}}]},
            {"id": "SlowDown", "name": "Slow Down", "tag": "SlowDown", "layer": PROPS, "position": [0, 0.5, -2.5],
             "components": [{"type": "SphereCollider", "fields": {"IsTrigger": True, "Radius": 1.5}}]},
            {"id": "Whole", "name": "Whole", "children": [
                mesh("Body", "Cylinder", "BarrelRed", [0, 0.5, 0], [0.7, 0.5, 0.7]),
                mesh("Top", "Cylinder", "BarrelTop", [0, 1.0, 0], [0.62, 0.01, 0.62]),
                mesh("HoopLow", "Cylinder", "BarrelHoop", [0, 0.18, 0], [0.73, 0.035, 0.73], name="Hoop Low"),
                mesh("HoopMid", "Cylinder", "BarrelHoop", [0, 0.5, 0], [0.72, 0.02, 0.72], name="Hoop Middle"),
                mesh("HoopHigh", "Cylinder", "BarrelHoop", [0, 0.82, 0], [0.73, 0.035, 0.73], name="Hoop High"),
                # The hazard mark faces the way the player comes from (-z): a yellow diamond with a
                # black flame in it.
                mesh("Mark", "Box", "Hazard", [0, 0.5, -0.355], [0.3, 0.3, 0.02], [0, 0, 45], name="Hazard Mark"),
                mesh("FlameBase", "Sphere", "HazardInk", [0, 0.46, -0.368], [0.11, 0.09, 0.01], name="Flame"),
                mesh("FlameTip", "Box", "HazardInk", [0, 0.54, -0.368], [0.05, 0.05, 0.01], [0, 0, 45], name="Flame Tip")]},
            {"id": "Staves", "name": "Staves", "active": False, "position": [0, 0.5, 0], "children": staves},
            {"id": "Fireball", "name": "Fireball", "position": [0, 0.6, 0], "components": [
                {"type": "ParticleSystem", "fields": {
                    "Count": 120, "Lifetime": 0.9, "Speed": 7, "Size": 0.7, "GravityModifier": -0.4, "Soft": True,
                    "StartColor": [1, 0.6, 0.08, 1], "EndColor": [0.85, 0.12, 0.02, 0.2]}}],
             "children": [{"id": "Smoke", "name": "Smoke", "active": False, "components": [
                 {"type": "ParticleSystem", "fields": {
                     "PlayOnAwake": True, "Count": 30, "Lifetime": 2.2, "Speed": 2.2, "Size": 0.8, "Soft": True,
                     "GravityModifier": -0.3, "StartColor": [0.3, 0.28, 0.27, 0.55], "EndColor": [0.6, 0.6, 0.6, 0]}}],
                 "position": [0, 0.7, 0.5]}]},
            guide("Guide", 1.35)]}
    # The smoke wakes with the fireball: the explosion shows the fireball's object, and the smoke
    # under it plays when it first becomes active.
    root["children"][5]["children"][0]["active"] = True
    root["children"][5]["active"] = False
    write("Barrel", "An explosive barrel: red, with hoops and a hazard mark towards the player, on a trigger "
          "a little larger than its solid body. It bursts into ten staves, its lid and a hoop (bodies of "
          "their own on the Debris layer), with a fireball and smoke. Its victims, targets and ricochet "
          "points are set by the scene.", [root])


# --- Glass pane -----------------------------------------------------------------------------

def glass_pane():
    rnd = random.Random(7)
    width, height, columns, rows = 2.0, 2.0, 8, 6
    shards = []
    for r in range(rows):
        for c in range(columns):
            w, h = width / columns, height / rows
            x = -width / 2 + (c + 0.5) * w + rnd.uniform(-0.03, 0.03)
            y = (r + 0.5) * h + rnd.uniform(-0.03, 0.03)
            sx, sy = w * rnd.uniform(0.75, 1.0), h * rnd.uniform(0.7, 1.0)
            shards.append(piece(f"Shard{r}_{c}", "Box", "Glass" if (r + c) % 3 else "GlassLight",
                                [round(x, 3), round(y, 3), 0], [round(sx, 3), round(sy, 3), 0.025],
                                [0, 0, round(rnd.uniform(-25, 25), 1)], mass=0.1))
    frame = [
        mesh("FrameTop", "Box", "GlassFrame", [0, height + 0.05, 0], [width + 0.2, 0.1, 0.1], name="Frame Top"),
        mesh("FrameBottom", "Box", "GlassFrame", [0, -0.05, 0], [width + 0.2, 0.1, 0.1], name="Frame Bottom"),
        mesh("FrameLeft", "Box", "GlassFrame", [-width / 2 - 0.05, height / 2, 0], [0.1, height, 0.1], name="Frame Left"),
        mesh("FrameRight", "Box", "GlassFrame", [width / 2 + 0.05, height / 2, 0], [0.1, height, 0.1], name="Frame Right")]
    root = {
        "id": "GlassPane", "name": "Glass Pane", "layer": PROPS,
        # The solid pane comes first, so `_collider` (the first collider of the object) names it,
        # and both it and the trigger are on the object with the Glass, which hears both.
        "components": [
            {"type": "BoxCollider", "fields": {"Center": [0, height / 2, 0], "Size": [width, height, 0.05]}},
            {"type": "BoxCollider", "fields": {"IsTrigger": True, "Center": [0, height / 2, 0], "Size": [width, height, 0.3]}},
            {"type": "Glass", "fields": {
                "_wholeModel": {"ref": "Whole"}, "_collider": {"ref": "GlassPane"}, "_cellsContainer": {"ref": "Shards"},
                "_cellsRb": [{"ref": s["id"]} for s in shards], "_guide": {"ref": "Guide"},
                "_slowDownCollider": {"ref": "SlowDown"}}}],
        "children": [
            # See-through: the renderer blends glass over what lies behind it, shards included.
            looks(dict({"Glass": {"Color": [0.6, 0.85, 0.95, 0.3], "EmissionColor": [0.12, 0.22, 0.28, 1]},
                        "GlassLight": {"Color": [0.82, 0.95, 1, 0.42], "EmissionColor": [0.25, 0.32, 0.36, 1]},
                        "GlassShine": {"Color": [1, 1, 1, 0.75], "EmissionColor": [0.6, 0.65, 0.7, 1]},
                        "GlassFrame": {"Color": [0.35, 0.35, 0.38, 1]}, **GUIDE_LOOK})),
            {"id": "Whole", "name": "Whole", "children": [
                mesh("Pane", "Box", "Glass", [0, height / 2, 0], [width, height, 0.03]),
                mesh("ShineA", "Box", "GlassShine", [-0.35, height * 0.62, -0.02], [0.07, 0.9, 0.005], [0, 0, -35], name="Shine"),
                mesh("ShineB", "Box", "GlassShine", [-0.15, height * 0.7, -0.02], [0.03, 0.6, 0.005], [0, 0, -35], name="Shine Thin")]},
            {"id": "Frame", "name": "Frame", "children": frame},
            slow_down("SlowDown", -3),
            {"id": "Shards", "name": "Shards", "active": False, "children": shards},
            guide("Guide", height + 0.35)]}
    write("GlassPane", "A pane of glass two metres square in a grey frame that stays standing. It shatters into "
          "48 shards of uneven size and tilt, each a body of its own on the Debris layer, that fly from "
          "the blow: fast near it, slowly far from it.", [root])


# --- Crate ----------------------------------------------------------------------------------

def crate():
    planks = [
        piece("PlankFront", "Box", "Crate", [0, 0, -0.46], [1, 1, 0.08]),
        piece("PlankBack", "Box", "Crate", [0, 0, 0.46], [1, 1, 0.08]),
        piece("PlankLeft", "Box", "Crate", [-0.46, 0, 0], [0.08, 1, 0.84]),
        piece("PlankRight", "Box", "Crate", [0.46, 0, 0], [0.08, 1, 0.84]),
        piece("PlankTop", "Box", "CrateDark", [0, 0.46, 0], [0.84, 0.08, 0.84]),
        piece("BraceA", "Box", "CrateDark", [0.2, -0.1, -0.52], [1.1, 0.12, 0.04], [0, 0, 45]),
        piece("BraceB", "Box", "CrateDark", [-0.2, 0.1, 0.52], [1.1, 0.12, 0.04], [0, 0, -45])]
    edges = []
    for i, (x, z) in enumerate([(-0.48, -0.48), (0.48, -0.48), (-0.48, 0.48), (0.48, 0.48)]):
        edges.append(mesh(f"Edge{i}", "Box", "CrateDark", [x, 0.5, z], [0.1, 1.02, 0.1], name="Edge"))
    root = {
        "id": "Crate", "name": "Crate", "layer": PROPS,
        "components": [
            {"type": "BoxCollider", "fields": {"IsTrigger": True, "Center": [0, 0.5, 0], "Size": [1.2, 1.1, 1.2]}},
            {"type": "DestroyableBox", "fields": {
                "_wholeModel": {"ref": "Whole"}, "_cellsContainer": {"ref": "Planks"},
                "_cellsRb": [{"ref": p["id"]} for p in planks]}}],
        "children": [
            looks({"Crate": {"Color": [0.72, 0.52, 0.3, 1]}, "CrateDark": {"Color": [0.45, 0.3, 0.16, 1]}}),
            {"id": "Whole", "name": "Whole", "components": [
                {"type": "BoxCollider", "fields": {"Center": [0, 0.5, 0], "Size": [1, 1, 1]}}, shadow(0.85)],
             "children": [mesh("Box", "Box", "Crate", [0, 0.5, 0], [1, 1, 1]),
                          mesh("Brace", "Box", "CrateDark", [0, 0.5, -0.51], [1.25, 0.12, 0.03], [0, 0, 45])] + edges},
            {"id": "Planks", "name": "Planks", "active": False, "position": [0, 0.5, 0], "children": planks}]}
    write("Crate", "A wooden crate with dark edges and a brace; an enemy's attack running into it bursts it "
          "into its planks.", [root])


# --- Chest ----------------------------------------------------------------------------------

def chest():
    coins = []
    spots = [(-0.25, 0.05), (0.0, -0.08), (0.22, 0.06), (-0.08, 0.12), (0.12, -0.12)]
    for i, (x, z) in enumerate(spots):
        coins.append(mesh(f"Coin{i}", "Cylinder", "Gold", [x, 0.6 + 0.02 * i, z], [0.2, 0.02, 0.2],
                          [15 * (i % 3) - 15, 0, 10 * (i % 2)], name=f"Coin {i + 1}"))
    root = {
        "id": "Chest", "name": "Chest", "layer": PROPS,
        "components": [
            {"type": "BoxCollider", "fields": {"IsTrigger": True, "Center": [0, 0.45, 0], "Size": [1.2, 1.0, 0.9]}},
            shadow(0.9),
            {"type": "DestroyableChest", "fields": {
                "_chestDoor": {"ref": "Lid"}, "_chestMoney": [{"ref": c["id"]} for c in coins],
                "_slowDownSphere": {"ref": "SlowDown"}}}],
        "children": [
            looks({"ChestWood": {"Color": [0.5, 0.28, 0.12, 1]},
                   "ChestBand": {"Color": [0.3, 0.3, 0.33, 1]},
                   "Gold": {"Color": [1, 0.8, 0.15, 1], "EmissionColor": [0.45, 0.32, 0.02, 1]}}),
            {"id": "Solid", "name": "Solid", "layer": PROPS, "components": [
                {"type": "BoxCollider", "fields": {"Center": [0, 0.3, 0], "Size": [1, 0.6, 0.7]}}]},
            slow_down("SlowDown", -2.5),
            # The model faces the player when turned half round: the lid's hinge runs along the
            # back, and the lid swings up and over it, away from the player.
            {"id": "Model", "name": "Model", "euler": [0, 180, 0], "children": [
                mesh("ChestBody", "Box", "ChestWood", [0, 0.3, 0], [1, 0.6, 0.7], name="Body"),
                mesh("BandLeft", "Box", "ChestBand", [-0.3, 0.3, 0], [0.08, 0.62, 0.72], name="Band Left"),
                mesh("BandRight", "Box", "ChestBand", [0.3, 0.3, 0], [0.08, 0.62, 0.72], name="Band Right"),
                mesh("GoldHeap", "Box", "Gold", [0, 0.56, 0], [0.9, 0.1, 0.6], name="Gold"),
                {"id": "Lid", "name": "Lid", "position": [0, 0.6, -0.35], "children": [
                    mesh("LidBoard", "Box", "ChestWood", [0, 0.09, 0.35], [1.02, 0.18, 0.72], name="Board"),
                    mesh("LidBandL", "Box", "ChestBand", [-0.3, 0.09, 0.35], [0.08, 0.2, 0.74], name="Band Left"),
                    mesh("LidBandR", "Box", "ChestBand", [0.3, 0.09, 0.35], [0.08, 0.2, 0.74], name="Band Right"),
                    mesh("Lock", "Box", "Gold", [0, 0.0, 0.72], [0.12, 0.16, 0.04], name="Lock")]}] + coins}]}
    write("Chest", "A treasure chest with iron bands and a gold lock, heaped with gold; its lid is hinged at the "
          "back and swings open away from the player, and its coins fly to the player.", [root])


# --- Cushion --------------------------------------------------------------------------------

def cushion():
    root = {
        "id": "Cushion", "name": "Cushion", "layer": PROPS, "position": [0, 0.45, 0],
        "components": [
            {"type": "Rigidbody", "fields": {"Mass": 2}},
            {"type": "SphereCollider", "fields": {"Radius": 0.45}},
            {"type": "DestroyableBlendObject", "fields": {
                "_skinnedMesh": {"ref": "Look"}, "_rb": {"ref": "Cushion"}, "_centerPoint": {"ref": "Cushion"}}}],
        "children": [
            looks({"Cushion": {"Color": [0.9, 0.35, 0.55, 1]}, "CushionSeam": {"Color": [0.98, 0.85, 0.9, 1]}}),
            {"id": "Look", "name": "Look", "scale": [1.1, 0.8, 1.1], "components": [
                {"type": "SkinnedMeshRenderer", "fields": {"Mesh": "BlendSphere", "Materials": ["Cushion"]}}]},
            {"id": "Shadow", "name": "Shadow", "components": [shadow(0.5, RestHeight=0.45)]},
            mesh("Seam", "Cylinder", "CushionSeam", [0, 0, 0], [1.06, 0.015, 1.06])]}
    write("Cushion", "A soft pink cushion on a body of its own: the bat or a thrown weapon dents it where it "
          "lands and knocks it away.", [root])


# --- Key and coin ---------------------------------------------------------------------------

def key():
    model = [
        mesh("Bow", "Cylinder", "KeyGold", [0, 0.22, 0], [0.32, 0.03, 0.32], [90, 0, 0]),
        mesh("Hole", "Cylinder", "KeyDark", [0, 0.22, 0], [0.14, 0.035, 0.14], [90, 0, 0]),
        mesh("Shaft", "Box", "KeyGold", [0, -0.12, 0], [0.07, 0.5, 0.05]),
        mesh("ToothA", "Box", "KeyGold", [0.08, -0.3, 0], [0.12, 0.06, 0.05], name="Tooth"),
        mesh("ToothB", "Box", "KeyGold", [0.06, -0.18, 0], [0.09, 0.05, 0.05], name="Tooth")]
    glint = [
        mesh("GlintA", "Box", "Glint", [0.12, 0.34, -0.04], [0.03, 0.22, 0.01], name="Ray"),
        mesh("GlintB", "Box", "Glint", [0.12, 0.34, -0.04], [0.22, 0.03, 0.01], name="Ray"),
        mesh("GlintC", "Box", "Glint", [0.12, 0.34, -0.04], [0.02, 0.14, 0.01], [0, 0, 45], name="Ray")]
    root = {
        "id": "Key", "name": "Key", "layer": PROPS, "position": [0, 1.2, 0],
        "components": [
            {"type": "SphereCollider", "fields": {"IsTrigger": True, "Radius": 0.45}},
            {"type": "Animator", "fields": {"Controller": "Pickups", "DefaultState": "Spin"}},
            {"type": "KeyObject", "fields": {"_keyAnimator": {"ref": "Key"}, "_getKeyFX": {"ref": "Glint"}}}],
        "children": [
            looks({"KeyGold": {"Color": [1, 0.78, 0.1, 1], "EmissionColor": [0.5, 0.35, 0.02, 1]},
                   "KeyDark": {"Color": [0.35, 0.22, 0.02, 1]},
                   "Glint": {"Color": [1, 1, 1, 1], "EmissionColor": [1, 1, 0.9, 1]}}),
            {"id": "Model", "name": "Model", "children": model},
            {"id": "Glint", "name": "Glint", "active": False, "children": glint}]}
    write("Key", "A golden key turning in the air with a glint beside it; the bat or a thrown weapon collects "
          "it and it flies into the player's key point.", [root])


def coin():
    model = [
        mesh("Face", "Cylinder", "CoinGold", [0, 0, 0], [0.45, 0.035, 0.45], [90, 0, 0]),
        mesh("Emboss", "Cylinder", "CoinLight", [0, 0, 0], [0.3, 0.045, 0.3], [90, 0, 0]),
        mesh("Shine", "Box", "Glint", [-0.08, 0.08, -0.03], [0.04, 0.16, 0.005], [0, 0, -40])]
    root = {
        "id": "Coin", "name": "Coin", "layer": PROPS, "position": [0, 1.2, 0],
        "components": [
            {"type": "SphereCollider", "fields": {"IsTrigger": True, "Radius": 0.4}},
            {"type": "Animator", "fields": {"Controller": "Pickups", "DefaultState": "Spin"}},
            {"type": "Money", "fields": {"_coinAnimator": {"ref": "Coin"}, "_getMoneyFX": {"ref": "Sparkle"}}}],
        "children": [
            looks({"CoinGold": {"Color": [1, 0.76, 0.08, 1], "EmissionColor": [0.45, 0.3, 0.0, 1]},
                   "CoinLight": {"Color": [1, 0.88, 0.4, 1], "EmissionColor": [0.5, 0.4, 0.1, 1]},
                   "Glint": {"Color": [1, 1, 1, 1], "EmissionColor": [1, 1, 0.9, 1]}}),
            {"id": "Model", "name": "Model", "children": model},
            {"id": "Sparkle", "name": "Sparkle", "active": False, "components": [
                {"type": "ParticleSystem", "fields": {
                    "Count": 20, "Lifetime": 0.5, "Speed": 2.5, "Size": 0.1, "GravityModifier": 0.2,
                    "StartColor": [1, 0.95, 0.5, 1], "EndColor": [1, 0.7, 0.1, 0]}}]}]}
    write("Coin", "A gold coin turning in the air with a glint on its face; collected, it leaves a sparkle "
          "where it was and flies into the player's money point.", [root])


def spin():
    clip = {"comment": "Keys and coins turn once every two seconds while they wait.",
            "states": {"Spin": {"loop": True, "tracks": [{"path": "Model", "property": "LocalEulerAngles", "keys": [
                {"t": 0.0, "value": [0, 0, 0]}, {"t": 1.0, "value": [0, 180, 0]}, {"t": 2.0, "value": [0, 360, 0]}]}]}}}
    with open(os.path.join(ANIMATIONS, "Pickups.json"), "w", encoding="utf-8") as f:
        json.dump(clip, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    barrel()
    glass_pane()
    crate()
    chest()
    cushion()
    key()
    coin()
    spin()
