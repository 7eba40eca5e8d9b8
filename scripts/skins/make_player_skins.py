#!/usr/bin/env python3
"""Writes the bat and hand skins into assets/prefabs/PlayerRig.json: each bat a shaped mesh
(with steel spikes or studs where it has them) on its own kinematic body, each hand skin a
shaped pair of hands with its forearms and sleeves, and cuffs where the skin is a glove. The
shop's and the chest room's pictures of those skins are model sprites of the same meshes and
materials. Re-run after changing the tables below; everything else in the prefabs is kept."""

import json
import pathlib

PREFABS = pathlib.Path(__file__).resolve().parents[2] / "assets/prefabs"
PREFAB = PREFABS / "PlayerRig.json"

# id, name, body mesh, body material, extra (mesh, material) or None
BATS = [
    ("Bat1", "Bat Wood", "WoodBat", "BatWood", None),
    ("Bat2", "Bat Aluminium", "AluminiumBat", "BatRed", None),
    ("Bat3", "Bat Spiked", "WoodBat", "BatBlue", ("BatSpikes", "BatSteel")),
    ("Bat4", "Bat Neon", "NeonBat", "BatGreen", None),
    ("Bat5", "Bat Studded", "AluminiumBat", "BatBlack", ("BatStuds", "BatSteel")),
    ("Bat6", "Bat Slugger", "SluggerBat", "BatPink", None),
    ("Bat7", "Bat Gold", "GroovedBat", "BatGold", None),
    ("Bat8", "Bat Crystal", "CrystalBat", "BatNeon", None),
    ("Bat9", "Bat Lava", "LumpyBat", "BatLava", None),
]

# id, name, hands mesh, hands material, forearms (mesh, material), cuff (mesh, material) or None.
# A glove ends at the wrist with a cuff, and bare skin shows above it.
HANDS = [
    ("Hands1", "Hands Skin", "HandsBare", "HandsSkin", ("Forearms", "HandsSkin"), None),
    ("Hands2", "Hands Glove", "HandsGlove", "HandsGlove", ("Forearms", "HandsSkin"), ("HandCuffs", "GloveCuff")),
    ("Hands3", "Hands Boxing", "HandsMitt", "HandsBoxing", ("Forearms", "HandsSkin"), ("MittCuffs", "BoxingCuff")),
    ("Hands4", "Hands Robot", "HandsMetal", "HandsRobot", ("ForearmsFaceted", "HandsRobot"), None),
    ("Hands5", "Hands Zombie", "HandsBare", "HandsZombie", ("Forearms", "HandsZombie"), None),
    ("Hands6", "Hands Tan", "HandsBare", "HandsTan", ("Forearms", "HandsTan"), None),
    ("Hands7", "Hands Crystal", "HandsCrystal", "HandsCrystal", ("ForearmsFaceted", "HandsCrystal"), None),
    ("Hands8", "Hands Golden", "HandsGlove", "HandsGolden", ("Forearms", "HandsSkin"), ("HandCuffs", "GoldenCuff")),
    ("Hands9", "Hands Shadow", "HandsBare", "HandsShadow", ("Forearms", "HandsShadow"), None),
]

# The trail skins' colours, in skin order: their ribbons are TrailRenderers with colours of their
# own, so the pictures glow in the colour rather than in a material.
TRAILS = ["#ffffff", "#ff801a", "#80d9ff", "#80ff33", "#b24cff", "#ffd94c"]

# Materials this script adds or sets: name -> (colour, emission or None)
MATERIALS = {
    "BatRed": ([0.82, 0.16, 0.14, 1], None),
    "BatGreen": ([0.3, 1.0, 0.35, 1], [0.1, 0.75, 0.15, 1]),
    "BatBlue": ([0.15, 0.35, 0.9, 1], None),
    # The finish skins glow, but not so much that the light no longer shows their shape.
    "BatGold": ([0.95, 0.75, 0.2, 1], [0.22, 0.15, 0.0, 1]),
    "BatNeon": ([0.15, 0.75, 0.75, 1], [0.0, 0.3, 0.28, 1]),
    "BatLava": ([0.35, 0.07, 0.02, 1], [0.5, 0.12, 0.0, 1]),
    "HandsGlove": ([0.2, 0.16, 0.14, 1], None),
    "HandsRobot": ([0.62, 0.67, 0.74, 1], [0.04, 0.05, 0.07, 1]),
    "HandsCrystal": ([0.55, 0.82, 1, 1], [0.12, 0.3, 0.45, 1]),
    "HandsGolden": ([0.95, 0.76, 0.28, 1], [0.35, 0.24, 0.02, 1]),
    "HandsShadow": ([0.2, 0.08, 0.3, 1], [0.2, 0.04, 0.35, 1]),
    "GloveCuff": ([0.75, 0.12, 0.1, 1], None),
    "BoxingCuff": ([0.95, 0.95, 0.92, 1], None),
    "GoldenCuff": ([0.35, 0.1, 0.45, 1], None),
    "Sleeve": ([0.18, 0.32, 0.62, 1], None),
}

BAT_POSE = [40, 0, 20]  # the bat leans forward and across the body; the hands share its frame


def renderer(kind, mesh, material, enabled=None):
    component = {"type": kind, "fields": {"Mesh": mesh, "Materials": [material]}}
    if enabled is not None:
        component["enabled"] = enabled
    return component


def bat(old, name, mesh, material, extra):
    old["name"] = name
    body = {"id": old["id"] + "Body", "name": "Body", "layer": "PlayerBat",
            "components": [renderer("MeshRenderer", mesh, material)]}
    children = [body]
    if extra:
        children.append({"id": old["id"] + "Extra", "name": extra[0], "layer": "PlayerBat",
                         "components": [renderer("MeshRenderer", extra[0], extra[1])]})
    old["children"] = children


def hands(old, name, mesh, material, forearms, cuff):
    shown = old["components"][0].get("enabled", False)
    old.update({"name": name, "position": [0, 0, 0], "euler": BAT_POSE, "scale": [1, 1, 1]})
    skinned = renderer("SkinnedMeshRenderer", mesh, material, shown)
    skinned["fields"]["BlendShapeWeights"] = [0, 0]
    old["components"] = [skinned]
    parts = [forearms, ("Sleeves", "Sleeve")] + ([cuff] if cuff else [])
    old["children"] = [{"id": old["id"] + part, "name": part,
                        "components": [renderer("MeshRenderer", part, part_material, shown)]}
                       for part, part_material in parts]


def model_sprite(parts):
    return "model:" + "+".join(f"{mesh}/{material}" for mesh, material in parts)


def bat_sprite(row):
    return model_sprite([(row[2], row[3])] + ([row[4]] if row[4] else []))


def hand_sprite(row):
    # The hands and their cuffs: the forearms would only make the picture smaller.
    return model_sprite([(row[2], row[3])] + ([row[5]] if row[5] else []))


def write_pictures():
    shop_file = PREFABS / "Shop.json"
    shop = json.loads(shop_file.read_text())
    for o in shop["objects"]:
        for c in o.get("components", []):
            if c.get("type") == "ShopManager":
                c["fields"]["_batButtonsSprites"] = [bat_sprite(row) for row in BATS]
                c["fields"]["_handButtonsSprites"] = [hand_sprite(row) for row in HANDS]
                c["fields"]["_trailButtonsSprites"] = [model_sprite([("SwingRibbon", m)]) for m in TRAILS]
    shop_file.write_text(json.dumps(shop, indent=1, ensure_ascii=False) + "\n")
    # The chest room offers the chest skins, hand skins 7 to 9.
    chest_file = PREFABS / "ChestRoom.json"
    text = chest_file.read_text()
    old = ["icon:hand#8ccbff", "icon:hand#f2c74d", "icon:hand#8a4fc0"]
    for before, row in zip(old, HANDS[6:]):
        text = text.replace(f'"{before}"', json.dumps(hand_sprite(row)))
    chest_file.write_text(text)


def main():
    rig = json.loads(PREFAB.read_text())
    by_id = {}

    def index(o):
        by_id[o["id"]] = o
        for child in o.get("children", []):
            index(child)

    for o in rig["objects"]:
        index(o)
    for row in BATS:
        bat(by_id[row[0]], *row[1:])
    for row in HANDS:
        hands(by_id[row[0]], *row[1:])
    looks = by_id["Looks"]["components"]
    known = {c["fields"]["Material"]: c for c in looks}
    for material, (color, emission) in MATERIALS.items():
        if material not in known:
            known[material] = {"type": "MaterialDefinition", "fields": {"Material": material}}
            looks.append(known[material])
        known[material]["fields"]["Color"] = color
        if emission:
            known[material]["fields"]["EmissionColor"] = emission
        else:
            known[material]["fields"].pop("EmissionColor", None)
    PREFAB.write_text(json.dumps(rig, indent=1) + "\n")
    write_pictures()


if __name__ == "__main__":
    main()
