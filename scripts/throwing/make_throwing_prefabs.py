#!/usr/bin/env python3
"""Writes the small props of throwing levels as prefabs a level places by name:

  assets/prefabs/BeachBall.json    a big ball on the track that stops the ride (PhysicalThrowable);
                                   the bat or a thrown ball knocks it up and away and the ride goes on
  assets/prefabs/Hoop.json         a ring on a post that cheers and throws confetti for the first
                                   ragdoll through it (HoopChecker)
  assets/prefabs/CrosshairTip.json a gate across the track that shows a crosshair once the player
                                   rides into it (IngameCrosshairTipObject); the crosshair is the
                                   child "Crosshair", placed where the level wants the hint

Run it from the project root."""

import json
import math
import os

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def write(relative, data):
    with open(os.path.join(ROOT, relative), "w", encoding="utf-8") as f:
        json.dump(data, f, indent=1, ensure_ascii=False)
        f.write("\n")


def material(name, colour, emission=None):
    fields = {"Material": name, "Color": colour}
    if emission:
        fields["EmissionColor"] = emission
    return {"type": "MaterialDefinition", "fields": fields}


def mesh(id_, mesh_name, mat, position, scale, euler=None):
    o = {"id": id_, "name": id_.split(".")[-1], "position": position, "scale": scale,
         "components": [{"type": "MeshRenderer", "fields": {"Mesh": mesh_name, "Materials": [mat]}}]}
    if euler:
        o["euler"] = euler
    return o


def ring(prefix, mat, radius, thickness, segments, centre, depth):
    """A ring standing across the track (in the x-y plane), made of short boxes."""
    parts = []
    chord = 2 * radius * math.sin(math.pi / segments) * 1.08
    for i in range(segments):
        a = 2 * math.pi * i / segments
        parts.append(mesh(f"{prefix}.Seg{i}", "Box", mat,
                          [round(centre[0] + radius * math.cos(a), 4), round(centre[1] + radius * math.sin(a), 4),
                           centre[2]],
                          [thickness, round(chord, 4), depth], [0, 0, round(math.degrees(a), 2)]))
    return parts


def guide_arrow(prefix, height):
    # The same yellow arrow the glass and the barrels show over a prop that waits for a blow.
    return {"id": prefix, "name": "Guide", "position": [0, height, 0], "children": [
        mesh(prefix + ".Shaft", "Box", "GuideArrow", [0, 0.28, 0], [0.09, 0.38, 0.03]),
        mesh(prefix + ".HeadL", "Box", "GuideArrow", [-0.09, 0.05, 0], [0.07, 0.3, 0.03], [0, 0, 40]),
        mesh(prefix + ".HeadR", "Box", "GuideArrow", [0.09, 0.05, 0], [0.07, 0.3, 0.03], [0, 0, -40])]}


def beach_ball():
    # Waiting, the ball is a kinematic trigger: the bat and thrown balls pass into it and knock it,
    # and it pushes nothing. Knocked, it turns solid and falls like any body.
    d = 1.1
    bands = [mesh(f"Model.Band{i}", "Cylinder", colour, [0, 0, 0], [d * 1.005, w, d * 1.005], [0, 0, angle])
             for i, (colour, w, angle) in enumerate([("BeachRed", 0.09, 90), ("BeachBlue", 0.09, 30),
                                                     ("BeachYellow", 0.09, -30)])]
    return {"comment": "A beach ball as tall as a child on the track. The ride stops in front of it (its "
                       "slow-down sphere); the bat or a thrown ball knocks it up and away from the side it "
                       "was struck on, spinning, and the ride goes on.",
            "objects": [{
                # The body flies; the guide and the slow-down sphere stay where it stood.
                "id": "BeachBall", "name": "Beach Ball",
                "children": [
                    {"id": "Looks", "name": "Looks", "components": [
                        material("BeachWhite", [0.96, 0.96, 0.94, 1]),
                        material("BeachRed", [0.9, 0.15, 0.12, 1]),
                        material("BeachBlue", [0.1, 0.35, 0.9, 1]),
                        material("BeachYellow", [1, 0.8, 0.1, 1]),
                        material("GuideArrow", [1, 0.85, 0.1, 1], [0.9, 0.7, 0.05, 1])]},
                    {"id": "Body", "name": "Body", "layer": "Props", "position": [0, d / 2, 0], "components": [
                        {"type": "Rigidbody", "fields": {"IsKinematic": True, "UseGravity": False, "Mass": 0.6}},
                        {"type": "SphereCollider", "fields": {"IsTrigger": True, "Radius": d / 2}},
                        {"type": "PhysicalThrowable", "fields": {
                            "_solidCollider": {"ref": "Body"}, "_slowDownSphere": {"ref": "SlowDown"},
                            "_solidRb": {"ref": "Body"}, "_guide": {"ref": "Guide"}}}],
                     "children": [{"id": "Model", "name": "Model", "children": [
                         mesh("Model.Shell", "Sphere", "BeachWhite", [0, 0, 0], [d, d, d])] + bands}]},
                    guide_arrow("Guide", d + 0.35),
                    {"id": "SlowDown", "name": "Slow Down", "tag": "SlowDown", "layer": "Props",
                     "position": [0, 1, -3], "components": [
                         {"type": "SphereCollider", "fields": {"IsTrigger": True, "Radius": 1.5}}]}]}]}


def hoop():
    radius = 1.3
    centre = [0, 2.6, 0]
    return {"comment": "A basketball ring on a post, standing across the way a struck body flies. The first "
                       "ragdoll through it is cheered and showered with confetti; later ones pass unnoticed.",
            "objects": [{
                "id": "Hoop", "name": "Hoop", "layer": "Props",
                "components": [
                    # The opening itself: a trigger that flying ragdoll bones enter.
                    {"type": "BoxCollider", "fields": {"IsTrigger": True, "Center": centre,
                                                       "Size": [2 * radius - 0.2, 2 * radius - 0.2, 0.8]}},
                    {"type": "HoopChecker", "fields": {"_fxParticle": {"ref": "Confetti"}}}],
                "children": [
                    {"id": "Looks", "name": "Looks", "components": [
                        material("HoopOrange", [1, 0.45, 0.05, 1], [0.35, 0.12, 0.0, 1]),
                        material("HoopPost", [0.3, 0.3, 0.33, 1])]},
                    {"id": "Ring", "name": "Ring", "children": ring("Ring", "HoopOrange", radius, 0.12, 16, centre,
                                                                     0.12)},
                    mesh("Post", "Cylinder", "HoopPost", [radius + 0.35, 1.3, 0], [0.14, 1.3, 0.14]),
                    mesh("Arm", "Box", "HoopPost", [radius + 0.2, centre[1], 0], [0.35, 0.1, 0.1]),
                    {"id": "Confetti", "name": "Confetti", "active": False, "position": centre, "components": [
                        {"type": "ParticleSystem", "fields": {
                            "PlayOnAwake": True, "Count": 70, "Lifetime": 2.2, "Speed": 4.5, "Size": 0.12,
                            "GravityModifier": 0.6, "StartColor": [1, 0.85, 0.1, 1],
                            "EndColor": [0.2, 0.6, 1, 0.6]}}]}]}]}


def crosshair_tip():
    return {"comment": "A gate across the track the player rides into: from then on a red crosshair hangs where "
                       "the level wants the player to throw (the child Crosshair, placed by the level). It "
                       "stays up for the rest of the level.",
            "objects": [{
                # On the sensors' layer: only the player's body meets it, thrown balls and taps pass.
                "id": "CrosshairTip", "name": "Crosshair Tip", "layer": "EnemySensors",
                "components": [
                    {"type": "BoxCollider", "fields": {"IsTrigger": True, "Center": [0, 1.5, 0], "Size": [8, 3, 1]}},
                    {"type": "IngameCrosshairTipObject", "fields": {"_crosshair": {"ref": "Crosshair"}}}],
                "children": [
                    {"id": "Looks", "name": "Looks", "components": [
                        material("CrosshairRed", [1, 0.15, 0.1, 1], [0.9, 0.1, 0.05, 1])]},
                    {"id": "Crosshair", "name": "Crosshair", "active": False, "position": [0, 1.5, 8], "children":
                        ring("Crosshair", "CrosshairRed", 0.45, 0.05, 16, [0, 0, 0], 0.02) + [
                            mesh("Crosshair.Left", "Box", "CrosshairRed", [-0.45, 0, 0], [0.35, 0.05, 0.02]),
                            mesh("Crosshair.Right", "Box", "CrosshairRed", [0.45, 0, 0], [0.35, 0.05, 0.02]),
                            mesh("Crosshair.Up", "Box", "CrosshairRed", [0, 0.45, 0], [0.05, 0.35, 0.02]),
                            mesh("Crosshair.Down", "Box", "CrosshairRed", [0, -0.45, 0], [0.05, 0.35, 0.02]),
                            mesh("Crosshair.Dot", "Box", "CrosshairRed", [0, 0, 0], [0.07, 0.07, 0.02])]}]}]}


write("assets/prefabs/BeachBall.json", beach_ball())
write("assets/prefabs/Hoop.json", hoop())
write("assets/prefabs/CrosshairTip.json", crosshair_tip())
