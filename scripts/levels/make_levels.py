#!/usr/bin/env python3
"""Writes the six designed level scenes of Klonkeroo into assets/scenes/:

    Tutorial.json, Playground.json, Backyard.json, Dojo.json, Dominoes.json, Arena.json

Each level is laid out along its track: the ground tiles, the road, the scenery, the enemies
and the finish are placed from the same curve the player rides (the game's centripetal
Catmull-Rom track, measured in metres), so they keep their distance from the ride when a track
point moves. The output is deterministic: re-running writes the same bytes.

Re-run from the project root after changing a level:

    python3 scripts/levels/make_levels.py

The scenes say in their comment that they are written here; `--check` writes nothing and fails,
naming the scene, when a scene file differs from what this script writes (a hand edit, or a
script change whose scenes were not written again). `--samples` prints each track's curve at
eleven distances, which the tests compare with the game's own spline. The tests run both.

Only the Python 3 standard library is used.
"""

import json
import math
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SCENES = os.path.join(ROOT, "assets", "scenes")

TILE = 8.0          # ground tiles: the 10 m plane scaled to 8 m; fog is per vertex, keep them small
GROUND_REACH = 36.0  # ground is laid this far from the track
SCENERY_CLEARANCE = 3.0  # nothing of the scenery comes closer to the track than this (plus its size)
# Where a walker stops to taunt, in front of the ride: far enough that the player sees the whole
# figure centred ahead with the bat clear of its face; the ride, still rolling slowly, then
# brings the bat to it.
STAND_OFF = 2.75
# How long a walker that stopped there taunts before it steps in to strike (a batter swings
# from where it stands instead): about as long as the ride once took to roll on into it.
STEP_IN_AFTER = 1.2
# In an arena several come at once from all round, so they taunt at the stand-off much longer
# before one steps in: never stepping in, the last of them could stand out of the bat's reach at
# the end of the track for good.
ARENA_STEP_IN_AFTER = 8.0
STANDING_KINDS = ("Enemy", "EnemyBat", "EnemyShield", "EnemyNinja", "EnemyShieldArena")
# Kinds that are variants of a variant of the Enemy prefab: their objects sit under the first
# variant's root id.
VARIANT_OF = {"EnemyRocketShield": "EnemyShield", "EnemyShieldBarrel": "EnemyShield", "EnemyShieldArena": "EnemyShield"}


# ---------------------------------------------------------------------------------------------
# Numbers and vectors


def num(x):
    """A tidy JSON number: whole numbers as integers, the rest to three decimals."""
    v = round(float(x), 3)
    if v == 0:
        return 0
    if v == int(v):
        return int(v)
    return v


def nums(values):
    return [num(v) for v in values]


def add(a, b):
    return (a[0] + b[0], a[1] + b[1], a[2] + b[2])


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def mul(a, k):
    return (a[0] * k, a[1] * k, a[2] * k)


def length(a):
    return math.sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2])


def norm(a):
    n = length(a)
    return (a[0] / n, a[1] / n, a[2] / n) if n > 0 else (0.0, 0.0, 1.0)


def flat_dist(a, b):
    return math.hypot(a[0] - b[0], a[2] - b[2])


def yaw_of(direction):
    """Yaw in degrees of a ground direction: 0 faces +z, 90 faces +x."""
    return math.degrees(math.atan2(direction[0], direction[2]))


# ---------------------------------------------------------------------------------------------
# The track, as the game builds it


class Track:
    """The centripetal Catmull-Rom curve of PathSpline through `points`, with a length table."""

    SAMPLES = 64

    def __init__(self, points):
        self.points = [tuple(float(c) for c in p) for p in points]
        self.segments = self._segments(self.points)
        self.table = []  # (distance, point, segment, u)
        total = 0.0
        prev = self.segments[0][0]
        self.table.append((0.0, prev, 0, 0.0))
        for i, seg in enumerate(self.segments):
            for k in range(1, self.SAMPLES + 1):
                u = k / self.SAMPLES
                p = self._point(seg, u)
                total += length(sub(p, prev))
                self.table.append((total, p, i, u))
                prev = p
        self.length = total

    @staticmethod
    def _segments(p):
        def knot(a, b):
            return math.sqrt(length(sub(a, b)))

        def tangent(p0, p1, p2, d01, d12):
            t = add(sub(mul(sub(p1, p0), 1 / d01), mul(sub(p2, p0), 1 / (d01 + d12))), mul(sub(p2, p1), 1 / d12))
            return mul(t, d12)

        last = len(p) - 1
        before = sub(mul(p[0], 2), p[1])
        after = sub(mul(p[last], 2), p[last - 1])
        segments = []
        for i in range(last):
            p0 = before if i == 0 else p[i - 1]
            p1, p2 = p[i], p[i + 1]
            p3 = after if i + 1 == last else p[i + 2]
            d01, d12, d23 = knot(p0, p1), knot(p1, p2), knot(p2, p3)
            segments.append((p1, p2, tangent(p0, p1, p2, d01, d12), mul(tangent(p3, p2, p1, d23, d12), -1)))
        return segments

    @staticmethod
    def _point(seg, u):
        s, e, ts, te = seg
        u2, u3 = u * u, u * u * u
        return add(add(mul(s, 2 * u3 - 3 * u2 + 1), mul(ts, u3 - 2 * u2 + u)),
                   add(mul(e, -2 * u3 + 3 * u2), mul(te, u3 - u2)))

    def _locate(self, d):
        d = min(max(d, 0.0), self.length)
        lo, hi = 0, len(self.table) - 1
        while lo < hi - 1:
            mid = (lo + hi) // 2
            if self.table[mid][0] <= d:
                lo = mid
            else:
                hi = mid
        a, b = self.table[lo], self.table[hi]
        f = 0.0 if b[0] == a[0] else (d - a[0]) / (b[0] - a[0])
        return add(a[1], mul(sub(b[1], a[1]), f))

    def at(self, d):
        return self._locate(d)

    def forward(self, d):
        a = self._locate(d - 0.05)
        b = self._locate(d + 0.05)
        f = sub(b, a)
        return norm((f[0], 0.0, f[2]))

    def right(self, d):
        f = self.forward(d)
        return (f[2], 0.0, -f[0])

    def beside(self, d, side, up=0.0):
        """The point `side` metres to the right (negative: left) of the track at distance d."""
        p = add(self.at(d), mul(self.right(d), side))
        return (p[0], p[1] + up, p[2])

    def yaw(self, d):
        return yaw_of(self.forward(d))

    def distance_to(self, p):
        return min(flat_dist(p, row[1]) for row in self.table)

    def nearest(self, p):
        """Distance along the track of the track point nearest to p."""
        best = min(self.table, key=lambda row: flat_dist(p, row[1]))
        return best[0]

    def bounds(self):
        xs = [row[1][0] for row in self.table]
        zs = [row[1][2] for row in self.table]
        return min(xs), max(xs), min(zs), max(zs)


# ---------------------------------------------------------------------------------------------
# Scene building


def color(rgb, a=1):
    return nums(list(rgb) + [a])


class Level:
    def __init__(self, name, comment, track_points, looks):
        self.name = name
        self.comment = comment
        self.track = Track(track_points)
        self.looks = looks
        self.materials = []
        self.scenery = []
        self.enemies = []      # ids in the order the ride meets them
        self.objects_mid = []  # enemies, markers and other level objects
        self.controller = {}
        self.rig_fields = None
        # Where walkers stop in front of the player (the ride stops there too); None: at the
        # prefab's own distance.
        self.stand_off = STAND_OFF
        # How long they taunt there before they step in; None: they stay (in an arena several
        # come at once from all round, and the one out of view would strike unseen).
        self.step_in = STEP_IN_AFTER
        self.used_ids = set()
        self.finish = None
        self.enemy_look = None

    def dress_enemies(self, shirt, cap=None, trousers=None, skin=None):
        """The level's own colours for its enemies (on the Default skin). The enemy's materials
        are shared by name, so every enemy of the level is given the same: the first material
        of the enemy's Looks is the shirt, and later definitions of a material override earlier
        ones on the same object."""
        look = {"target": "Looks", "fields": {"MaterialDefinition": {"Color": color(shirt)}}}
        extra = []
        if trousers is not None:
            extra.append({"type": "MaterialDefinition", "fields": {"Material": "EnemyTrousers", "Color": color(trousers)}})
        if cap is not None:
            extra.append({"type": "MaterialDefinition", "fields": {"Material": "EnemyCap", "Color": color(cap)}})
        if skin is not None:
            extra.append({"type": "MaterialDefinition", "fields": {"Material": "EnemySkinTone", "Color": color(skin)}})
        if extra:
            look["components"] = extra
        self.enemy_look = look

    # -- looks ----------------------------------------------------------------------------
    def mat(self, key, rgb, emission=None):
        name = self.name + key
        if not any(m["fields"]["Material"] == name for m in self.materials):
            fields = {"Material": name, "Color": color(rgb)}
            if emission is not None:
                fields["EmissionColor"] = color(emission)
            self.materials.append({"type": "MaterialDefinition", "fields": fields})
        return name

    def _id(self, base):
        if base not in self.used_ids:
            self.used_ids.add(base)
            return base
        n = 2
        while "%s%d" % (base, n) in self.used_ids:
            n += 1
        self.used_ids.add("%s%d" % (base, n))
        return "%s%d" % (base, n)

    # -- scenery --------------------------------------------------------------------------
    def shape(self, base, name, mesh, material, pos, scale, euler=None, radius=None):
        """One scenery mesh. `radius` is its reach on the ground around pos, checked against
        the track; None for a piece that hangs between checked ones (a fence rail)."""
        if radius is not None:
            self.check_clear(pos, radius, name)
        obj = {"id": self._id(base), "name": name, "position": nums(pos)}
        if euler is not None and any(abs(e) > 1e-9 for e in euler):
            obj["euler"] = nums(euler)
        obj["scale"] = nums(scale)
        obj["components"] = [{"type": "MeshRenderer", "fields": {"Mesh": mesh, "Materials": [material]}}]
        self.scenery.append(obj)
        return obj

    def group(self, base, name, pos, yaw, parts, radius):
        """A prop made of several meshes, given in its own frame (x right, z ahead of `yaw`).
        None for `radius`: the caller has checked the prop's feet itself (an arch over the path)."""
        if radius is not None:
            self.check_clear(pos, radius, name)
        obj = {"id": self._id(base), "name": name, "position": nums(pos)}
        if abs(yaw) > 1e-9:
            obj["euler"] = nums([0, yaw, 0])
        children = []
        for (pname, mesh, material, ppos, pscale, peuler) in parts:
            child = {"id": self._id(obj["id"] + pname.replace(" ", "")), "name": pname, "position": nums(ppos)}
            if peuler is not None and any(abs(e) > 1e-9 for e in peuler):
                child["euler"] = nums(peuler)
            child["scale"] = nums(pscale)
            child["components"] = [{"type": "MeshRenderer", "fields": {"Mesh": mesh, "Materials": [material]}}]
            children.append(child)
        obj["children"] = children
        self.scenery.append(obj)
        return obj

    def check_clear(self, pos, radius, name):
        """Stops the generator when scenery would stand in the way of the ride or the bat."""
        gap = self.track.distance_to(pos) - radius
        if gap < SCENERY_CLEARANCE:
            raise SystemExit("%s: %s at %s is %.2f m from the track" % (self.name, name, nums(pos), gap))

    # common props ------------------------------------------------------------------------
    def tree(self, pos, trunk, crown, size=1.0):
        h = 2.2 * size
        parts = [("Trunk", "Cylinder", trunk, (0, h / 2, 0), (0.35 * size, h / 2, 0.35 * size), None),
                 ("Crown", "Sphere", crown, (0, h + 1.0 * size, 0), (2.8 * size, 2.4 * size, 2.8 * size), None)]
        return self.group("Tree", "Tree", pos, 0, parts, 1.4 * size)

    def bush(self, pos, material, size=1.0):
        return self.shape("Bush", "Bush", "Sphere", material, (pos[0], 0.35 * size, pos[2]),
                          (1.6 * size, 1.0 * size, 1.6 * size), radius=0.8 * size)

    def post(self, pos, material, height=1.2, thick=0.18):
        return self.shape("Post", "Post", "Cylinder", material, (pos[0], height / 2, pos[2]),
                          (thick, height / 2, thick), radius=thick)

    def fence_along(self, d0, d1, side, post_mat, rail_mat, step=2.5, height=1.1):
        """A fence beside the track from distance d0 to d1, `side` metres off it."""
        d = d0
        prev = None
        while d <= d1 + 1e-6:
            p = self.off_track(d, side)
            self.post(p, post_mat, height=height, thick=0.14)
            if prev is not None:
                mid = mul(add(prev, p), 0.5)
                run = sub(p, prev)
                yaw = yaw_of(run)
                for y in (height * 0.45, height * 0.85):
                    self.shape("Rail", "Rail", "Box", rail_mat, (mid[0], y, mid[2]),
                               (0.06, 0.1, length(run) + 0.1), euler=(0, yaw, 0), radius=None)
            prev = p
            d += step

    # -- ground and road ------------------------------------------------------------------
    def ground(self, grass, road, road_width=4.0, extra=()):
        xmin, xmax, zmin, zmax = self.track.bounds()
        for p in extra:
            xmin, xmax = min(xmin, p[0]), max(xmax, p[0])
            zmin, zmax = min(zmin, p[2]), max(zmax, p[2])
        tiles = []
        i0 = int(math.floor((xmin - GROUND_REACH) / TILE))
        i1 = int(math.floor((xmax + GROUND_REACH) / TILE))
        j0 = int(math.floor((zmin - GROUND_REACH) / TILE))
        j1 = int(math.floor((zmax + GROUND_REACH) / TILE))
        for i in range(i0, i1 + 1):
            for j in range(j0, j1 + 1):
                centre = (i * TILE + TILE / 2, 0.0, j * TILE + TILE / 2)
                near = self.track.distance_to(centre)
                near = min([near] + [flat_dist(centre, p) for p in extra])
                if near > GROUND_REACH + TILE * 0.71:
                    continue
                tiles.append({
                    "id": "Tile%d_%d" % (i, j), "name": "Tile %d %d" % (i, j),
                    "position": nums(centre), "scale": [0.8, 1, 0.8],
                    "components": [{"type": "MeshRenderer", "fields": {"Mesh": "Plane", "Materials": [grass]}}]})
        # The road: pieces of plane laid along the track, a little over the grass, each one a
        # little higher than the one before so the overlaps in the bends do not flicker.
        pieces = []
        piece = 6.0
        count = max(1, int(math.ceil((self.track.length + 8.0) / piece)))
        step = (self.track.length + 8.0) / count
        for k in range(count):
            a = -4.0 + k * step
            b = a + step
            pa = self._extended(a)
            pb = self._extended(b)
            mid = mul(add(pa, pb), 0.5)
            run = sub(pb, pa)
            pieces.append({
                "id": "Road%d" % k, "name": "Road %d" % k,
                "position": nums((mid[0], 0.01 + 0.002 * (k % 4), mid[2])),
                "euler": nums((0, yaw_of(run), 0)),
                "scale": nums((road_width / 10.0, 1, (length(run) + 0.6) / 10.0)),
                "components": [{"type": "MeshRenderer", "fields": {"Mesh": "Plane", "Materials": [road]}}]})
        self.ground_tiles = tiles
        self.road_pieces = pieces
        # One collider under everything the bodies can fall on: all the ground the player sees
        # and a margin past it, thick enough that no fast bone passes through it in a step.
        margin = GROUND_REACH + TILE + 8.0
        thickness = 4.0
        self.collider = {
            "id": "GroundCollider", "name": "Ground Collider",
            "position": nums(((xmin + xmax) / 2, -thickness / 2, (zmin + zmax) / 2)),
            "components": [{"type": "BoxCollider", "fields": {
                "Size": nums((xmax - xmin + 2 * margin, thickness, zmax - zmin + 2 * margin))}}]}

    def off_track(self, d, side):
        """The point `side` metres to the right of the track at d, also before its start and
        past its end, where the track is carried on straight."""
        return add(self._extended(d), mul(self.track.right(min(max(d, 0.0), self.track.length)), side))

    def _extended(self, d):
        """Track point at d, carried on straight past either end."""
        if d < 0:
            return add(self.track.at(0), mul(self.track.forward(0), d))
        if d > self.track.length:
            L = self.track.length
            return add(self.track.at(L), mul(self.track.forward(L), d - L))
        return self.track.at(d)

    # -- enemies --------------------------------------------------------------------------
    def enemy(self, eid, name, prefab, pos, facing=None, fields=None, flight=None, more=None,
              active=True, listed=True):
        """An enemy prefab instance. `facing` is a point it looks towards (its search volume
        reaches 12 m that way), by default back along the track towards the coming player."""
        if facing is None:
            d = self.track.nearest(pos)
            facing = self.track.at(max(0.0, d - 10.0))
        yaw = yaw_of(sub(facing, pos))
        obj = {"id": eid, "name": name, "prefab": prefab, "position": nums(pos), "euler": nums((0, yaw, 0))}
        if not active:
            obj["active"] = False
        overrides = []
        fields = dict(fields or {})
        if self.stand_off and prefab in STANDING_KINDS:
            # The enemy's field holds the squared distance. Then it steps in to strike.
            fields.setdefault("_idleAttackDistance", self.stand_off * self.stand_off)
            if self.step_in:
                fields.setdefault("_stepInAfter", self.step_in)
        if fields:
            overrides.append({"fields": {"Enemy": fields}})
        if self.enemy_look:
            # The kinds are variants of the Enemy prefab: their objects sit under the variant's root id.
            look = dict(self.enemy_look)
            look["target"] = "Looks" if prefab == "Enemy" else "/".join([prefab] + ([VARIANT_OF[prefab]] if prefab in VARIANT_OF else [])) + "/Looks"
            overrides.append(look)
        if flight:
            overrides.append({"fields": {"FlyingSettings": flight}})
        if more:
            overrides.extend(more)
        if overrides:
            obj["overrides"] = overrides
        self.used_ids.add(eid)
        self.objects_mid.append(obj)
        if listed:
            self.enemies.append(eid)
        return obj

    def marker(self, mid, name, pos):
        """An empty object: a flight target, a ricochet point, a landing point."""
        self.used_ids.add(mid)
        self.objects_mid.append({"id": mid, "name": name, "position": nums(pos)})
        return {"ref": mid}

    # -- finish ---------------------------------------------------------------------------
    def finish_line(self, d, post_mat, banner_mat):
        p = self.track.at(d)
        self.finish = {
            "id": "FinishLine", "name": "Finish Line", "tag": "Finish", "position": nums(p),
            "euler": nums((0, self.track.yaw(d), 0)),
            "components": [{"type": "BoxCollider", "fields": {"IsTrigger": True, "Center": [0, 2, 0], "Size": [8, 4, 1]}}],
            "children": [
                {"id": "FinishPostLeft", "name": "Post Left", "position": [-2.6, 1.5, 0], "scale": [0.2, 1.5, 0.2],
                 "components": [{"type": "MeshRenderer", "fields": {"Mesh": "Cylinder", "Materials": [post_mat]}}]},
                {"id": "FinishPostRight", "name": "Post Right", "position": [2.6, 1.5, 0], "scale": [0.2, 1.5, 0.2],
                 "components": [{"type": "MeshRenderer", "fields": {"Mesh": "Cylinder", "Materials": [post_mat]}}]},
                {"id": "FinishBanner", "name": "Banner", "position": [0, 3.1, 0], "scale": [5.4, 0.6, 0.1],
                 "components": [{"type": "MeshRenderer", "fields": {"Mesh": "Box", "Materials": [banner_mat]}}]},
            ]}

    # -- output ---------------------------------------------------------------------------
    def scene(self):
        lk = self.looks
        sky = self.name + "Sky"
        rage = self.name + "RageSky"
        looks = [{"type": "MaterialDefinition", "fields": {"Material": sky, "TopColor": color(lk["sky_top"]),
                                                           "BottomColor": color(lk["sky_bottom"])}}]
        looks += self.materials
        looks.append({"type": "MaterialDefinition", "fields": {"Material": rage, "TopColor": color((0.5, 0.1, 0.05)),
                                                               "BottomColor": color((1, 0.6, 0.1))}})
        looks.append({"type": "RenderSettings", "fields": {
            "AmbientColor": color(lk["ambient"]), "Fog": True, "FogColor": color(lk["fog"]),
            "FogStartDistance": num(lk["fog_start"]), "FogEndDistance": num(lk["fog_end"]), "Skybox": sky}})
        controller = {"HandBorderAngleY": 45, "HandBorderAngleX": 30, "AngleSmoothness": 12, "MoveSmoothness": 12}
        controller.update(self.controller)
        controller["Enemies"] = [{"ref": e} for e in self.enemies]
        controller["RageSkybox"] = rage
        objects = [
            {"id": "Looks", "name": "Looks", "components": looks},
            {"id": "Sun", "name": "Sun", "euler": nums(lk["sun_euler"]),
             "components": [{"type": "Light", "fields": {"Color": color(lk["sun"]), "Intensity": num(lk.get("sun_intensity", 1))}}]},
            {"id": "Level", "name": "Level", "components": [{"type": "GameController", "fields": controller}]},
            {"id": "Sound", "prefab": "SoundManager"},
            {"id": "Ground", "name": "Ground", "children": self.ground_tiles + self.road_pieces},
            {"id": "Scenery", "name": "Scenery", "children": self.scenery},
            {"id": "Track", "name": "Track", "components": [{"type": "PathSpline", "fields": {
                "Points": [nums(p) for p in self.track.points]}}]},
        ]
        objects += self.objects_mid
        objects.append(self.collider)
        if self.finish is not None:
            objects.append(self.finish)
        rig_overrides = [{"fields": {"PathFollower": {"Path": {"ref": "Track"}}}}]
        if self.rig_fields:
            rig_overrides.append({"fields": {"Player": self.rig_fields}})
        objects.append({"id": "Rig", "prefab": "PlayerRig", "overrides": rig_overrides})
        objects.append({"id": "Hud", "prefab": "Hud"})
        comment = self.comment + " (Written by scripts/levels/make_levels.py: change the script, not this file.)"
        return {"comment": comment, "objects": objects}

    def path(self):
        return os.path.join(SCENES, self.name + ".json")

    def text(self):
        return json.dumps(self.scene(), indent=1, ensure_ascii=False) + "\n"

    def write(self):
        with open(self.path(), "w", encoding="utf-8") as f:
            f.write(self.text())
        return self.path()


LEVELS = []


def level(fn):
    LEVELS.append(fn)
    return fn


# ---------------------------------------------------------------------------------------------
# Helpers for laying out a level


def turtle(moves, start=(0.0, 0.0, 0.0), heading=0.0, arc_step=20.0):
    """Track points from a list of moves: ("line", metres) goes straight on, ("arc", radius,
    degrees) turns right (negative degrees: left) on a circle, with a point every `arc_step`."""
    x, z = start[0], start[2]
    h = math.radians(heading)
    pts = [(x, 0.0, z)]
    for move in moves:
        if move[0] == "line":
            x += math.sin(h) * move[1]
            z += math.cos(h) * move[1]
            pts.append((x, 0.0, z))
        else:
            radius, degrees = move[1], move[2]
            n = max(1, int(math.ceil(abs(degrees) / arc_step - 1e-9)))
            delta = math.radians(degrees) / n
            chord = 2 * radius * math.sin(abs(delta) / 2)
            for _ in range(n):
                mid = h + delta / 2
                x += math.sin(mid) * chord
                z += math.cos(mid) * chord
                h += delta
                pts.append((x, 0.0, z))
    return [nums(p) for p in pts]


class Dice:
    """A small fixed pseudo-random sequence, so the scenery comes out the same every run."""

    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFF

    def next(self):
        self.state = (self.state * 1664525 + 1013904223) & 0xFFFFFFFF
        return self.state / 4294967296.0

    def range(self, a, b):
        return a + (b - a) * self.next()

    def pick(self, items):
        return items[int(self.next() * len(items)) % len(items)]


def scatter(lv, dice, count, near, far, make, d_from=-6.0, d_to=None, tries=40, spacing=4.0):
    """Puts `count` props beside the track, `near` to `far` metres off it on either side, not
    closer than `spacing` to each other; `make(pos, dice)` builds one."""
    d_to = lv.track.length + 6.0 if d_to is None else d_to
    placed = []
    for _ in range(count):
        for _ in range(tries):
            d = dice.range(d_from, d_to)
            side = dice.range(near, far) * (1 if dice.next() < 0.5 else -1)
            p = lv.off_track(d, side)
            if lv.track.distance_to(p) < near - 0.01:
                continue
            if any(flat_dist(p, q) < spacing for q in placed):
                continue
            placed.append(p)
            make(p, dice)
            break
    return placed


def looks(sky_top, sky_bottom, ambient, fog, fog_start, fog_end, sun_euler, sun, sun_intensity=1.0):
    return {"sky_top": sky_top, "sky_bottom": sky_bottom, "ambient": ambient, "fog": fog, "fog_start": fog_start,
            "fog_end": fog_end, "sun_euler": sun_euler, "sun": sun, "sun_intensity": sun_intensity}


def finish_colours(lv, post, glow):
    return lv.mat("FinishPost", post), lv.mat("FinishBanner", (0.1, 0.1, 0.1), glow)


# ---------------------------------------------------------------------------------------------
# Level 1: the training field


@level
def tutorial():
    # The two dummies stand on straights, just off the middle of the road: the slow-down sensor
    # meets each some 6.8 m off and the ride stops at the stand-off in front of it, where the
    # whole dummy is in view and a swing reaches it.
    moves = [("line", 24), ("arc", 10, 45), ("line", 20), ("arc", 10, -45), ("line", 18)]
    lv = Level("Tutorial",
               "Level 1, the training field: a calm ride past two training dummies that cannot hit back. "
               "The ride stops in front of each until it is struck, and the lessons show how to swing the bat.",
               turtle(moves),
               looks(sky_top=(0.42, 0.68, 1.0), sky_bottom=(0.93, 0.94, 0.86), ambient=(0.46, 0.47, 0.5),
                     fog=(0.88, 0.92, 0.9), fog_start=30, fog_end=95, sun_euler=(48, -35, 0), sun=(1, 0.97, 0.9)))
    t = lv.track
    grass = lv.mat("Grass", (0.5, 0.74, 0.34))
    road = lv.mat("Path", (0.86, 0.76, 0.55))
    trunk = lv.mat("Trunk", (0.45, 0.3, 0.18))
    leaves = lv.mat("Leaves", (0.28, 0.56, 0.24))
    leaves2 = lv.mat("LeavesLight", (0.46, 0.68, 0.26))
    hay = lv.mat("Hay", (0.93, 0.8, 0.38))
    white = lv.mat("Paint", (0.96, 0.95, 0.9))
    flag = lv.mat("Flag", (0.2, 0.5, 0.95), (0.05, 0.12, 0.3))
    lv.ground(grass, road, road_width=3.6)

    # A calm ride: the rig goes at 3.5 m/s here instead of 5.
    lv.rig_fields = {"_followSpeed": 3.5}
    # Training dummies: a canvas jacket, a sackcloth head and hands, a red cap.
    lv.dress_enemies(shirt=(0.95, 0.94, 0.88), cap=(0.85, 0.2, 0.15), trousers=(0.5, 0.38, 0.26), skin=(0.8, 0.64, 0.42))
    # The first dummy halfway down the first straight, the second on the next straight, a few
    # metres after the bend so that the sensor meets it head on.
    first, second = 19.0, 24.0 + 7.85 + 14.0
    lv.enemy("Dummy1", "Dummy 1", "EnemyMannequin", t.beside(first, 0.3), fields={"SlowDownKoef": 0})
    lv.enemy("Dummy2", "Dummy 2", "EnemyMannequin", t.beside(second, -0.3), fields={"SlowDownKoef": 0})
    # The swipe hint: the bat, riding with the player, passes through this volume on the way to
    # the first dummy, and the HUD's line and finger show how to swing.
    hint = t.at(first - 5.0)
    lv.objects_mid.append({"id": "SwipeHint", "name": "Swipe Hint", "position": nums((hint[0], 1.2, hint[2])),
                           "euler": [0, num(t.yaw(first - 5.0)), 0],
                           "components": [{"type": "BoxCollider", "fields": {"IsTrigger": True, "Size": [8, 4, 1]}},
                                          {"type": "GuideShow", "fields": {
                                              "_line": {"ref": "Hud/SwipeGuide/GuideLine"}, "_finger": {"ref": "Hud/SwipeGuide/GuideFinger"},
                                              "_fingerAnimation": {"ref": "Hud/SwipeGuide/GuideFinger"}}}]})

    # A white fence on both sides of the first straight, the gate of the training field.
    lv.fence_along(-4, 16, 4.2, white, white)
    lv.fence_along(-4, 16, -4.2, white, white)
    # Hay bales and flags mark where the two dummies stand.
    for d, side in ((first - 2.5, -4.5), (first + 1.5, -5.0), (second - 2.5, 4.5), (second + 1.5, 5.0)):
        p = t.beside(d, side)
        lv.shape("Bale", "Hay Bale", "Cylinder", hay, (p[0], 0.55, p[2]), (1.1, 0.55, 1.1), radius=0.6)
    for d, side in ((first + 5, 4.0), (second + 5, -4.0)):
        p = t.beside(d, side)
        lv.group("Flag", "Flag", p, t.yaw(d), [
            ("Pole", "Cylinder", white, (0, 1.6, 0), (0.08, 1.6, 0.08), None),
            ("Cloth", "Box", flag, (0.45, 2.8, 0), (0.9, 0.55, 0.04), None)], 0.6)
    dice = Dice(101)

    def tree(p, dice):
        size = dice.range(0.8, 1.25)
        lv.tree(p, trunk, leaves if dice.next() < 0.6 else leaves2, size=size)

    scatter(lv, dice, 34, 6.5, 24, tree, spacing=5.0)
    scatter(lv, dice, 12, 4.5, 12, lambda p, d: lv.bush(p, leaves2, size=d.range(0.7, 1.2)), spacing=3.0)
    scatter(lv, dice, 6, 5.0, 14, lambda p, d: lv.shape("Bale", "Hay Bale", "Cylinder", hay, (p[0], 0.55, p[2]),
                                                       (1.1, 0.55, 1.1), euler=(90, d.range(0, 180), 0), radius=0.8),
            spacing=6.0)
    lv.finish_line(t.length - 2.0, *finish_colours(lv, (0.96, 0.96, 0.96), (0.15, 0.6, 0.2)))
    return lv


# ---------------------------------------------------------------------------------------------
# Level 2: the playground


@level
def playground():
    moves = [("line", 12), ("arc", 14, -25), ("line", 12), ("arc", 14, 45), ("line", 10), ("arc", 14, -20), ("line", 12)]
    lv = Level("Playground",
               "Level 2, the playground: the first walking enemies. The first one is marked to fly: "
               "struck, it is thrown into the two behind it and knocks them over, which the lesson points out.",
               turtle(moves),
               looks(sky_top=(0.5, 0.72, 1.0), sky_bottom=(1.0, 0.86, 0.9), ambient=(0.5, 0.46, 0.52),
                     fog=(1.0, 0.88, 0.92), fog_start=26, fog_end=90, sun_euler=(55, 20, 0), sun=(1, 0.95, 0.92)))
    t = lv.track
    lv.controller["IsHuggyLevel"] = True
    grass = lv.mat("Lawn", (0.52, 0.8, 0.42))
    road = lv.mat("Track", (0.93, 0.56, 0.42))
    red = lv.mat("Red", (0.95, 0.25, 0.22))
    yellow = lv.mat("Yellow", (1.0, 0.84, 0.2))
    blue = lv.mat("Blue", (0.22, 0.5, 0.95))
    green = lv.mat("Green", (0.3, 0.78, 0.4))
    steel = lv.mat("Steel", (0.78, 0.8, 0.84))
    sand = lv.mat("Sand", (0.96, 0.86, 0.62))
    bush = lv.mat("Hedge", (0.28, 0.62, 0.3))
    trunk = lv.mat("Trunk", (0.5, 0.34, 0.22))
    lv.ground(grass, road, road_width=3.6)

    # The flyer walks up first and the ride stops for it (SlowDownKoef 0) while the lesson is up;
    # struck, it flies over to the two that wait 15 m further on (out of their 12 m search
    # range while the first is dealt with) and bowls them over. A swipe across (not up) sends
    # it by way of a ricochet point at either side; the ones after it slow the ride to 0.3.
    flyer_at, pair_at = 17.0, 32.0
    target = lv.marker("FlightTarget", "Flight Target", t.beside(pair_at, 0.0, up=1.0))
    rico_left = lv.marker("RicochetLeft", "Ricochet Left", t.beside(flyer_at - 4, -3.5, up=1.5))
    rico_right = lv.marker("RicochetRight", "Ricochet Right", t.beside(flyer_at - 4, 3.5, up=1.5))
    lv.enemy("Flyer", "Flyer", "Enemy", t.beside(flyer_at, 0.3),
             fields={"SlowDownKoef": 0.0, "IsFlyingSomewhere": True},
             flight={"_targetPoint": target, "_targetFlyTime": 1.0, "_targetFlyHeight": 3.0,
                     "_ricochetLeftPoint": rico_left, "_ricochetRightPoint": rico_right,
                     "_ricochetFlyTime": 0.4, "_ricochetFlyHeight": 1.0,
                     "_whomIllKill": [{"ref": "Pin1"}, {"ref": "Pin2"}]})
    lv.enemy("Pin1", "Enemy 2", "Enemy", t.beside(pair_at - 0.4, -0.9), fields={"SlowDownKoef": 0.3})
    lv.enemy("Pin2", "Enemy 3", "Enemy", t.beside(pair_at + 0.4, 0.9), fields={"SlowDownKoef": 0.3})
    lv.enemy("Walker4", "Enemy 4", "Enemy", t.beside(46.0, -0.5), fields={"SlowDownKoef": 0.3})
    lv.enemy("Walker5", "Enemy 5", "Enemy", t.beside(57.0, 0.5), fields={"SlowDownKoef": 0.3})

    # The bumpers the flyer bounces off.
    for side in (-4.4, 4.4):
        p = t.beside(flyer_at - 4, side)
        lv.group("Bumper", "Bumper", p, 0, [
            ("Post", "Cylinder", steel, (0, 0.9, 0), (0.5, 0.9, 0.5), None),
            ("Cap", "Sphere", red, (0, 1.95, 0), (0.7, 0.7, 0.7), None)], 0.4)

    def slide(p, yaw):
        lv.group("Slide", "Slide", p, yaw, [
            ("Ladder", "Box", steel, (0, 1.0, -1.4), (0.9, 2.0, 0.12), None),
            ("Deck", "Box", yellow, (0, 2.0, -1.0), (1.0, 0.12, 0.9), None),
            ("Chute", "Box", blue, (0, 1.05, 0.55), (0.8, 0.08, 2.8), (42, 0, 0))], 2.0)

    def swings(p, yaw):
        lv.group("Swings", "Swings", p, yaw, [
            ("LegL", "Cylinder", red, (-1.6, 1.2, 0), (0.12, 1.2, 0.12), None),
            ("LegR", "Cylinder", red, (1.6, 1.2, 0), (0.12, 1.2, 0.12), None),
            ("Bar", "Box", red, (0, 2.4, 0), (3.4, 0.12, 0.12), None),
            ("SeatL", "Box", yellow, (-0.7, 0.6, 0), (0.5, 0.06, 0.3), None),
            ("SeatR", "Box", blue, (0.7, 0.6, 0), (0.5, 0.06, 0.3), None),
            ("RopeL", "Box", steel, (-0.7, 1.5, 0), (0.03, 1.8, 0.03), None),
            ("RopeR", "Box", steel, (0.7, 1.5, 0), (0.03, 1.8, 0.03), None)], 2.0)

    def sandbox(p, yaw):
        lv.group("Sandbox", "Sandbox", p, yaw, [
            ("Sand", "Box", sand, (0, 0.1, 0), (3.0, 0.2, 3.0), None),
            ("EdgeN", "Box", red, (0, 0.2, 1.55), (3.2, 0.4, 0.15), None),
            ("EdgeS", "Box", red, (0, 0.2, -1.55), (3.2, 0.4, 0.15), None),
            ("EdgeE", "Box", yellow, (1.55, 0.2, 0), (0.15, 0.4, 3.0), None),
            ("EdgeW", "Box", yellow, (-1.55, 0.2, 0), (0.15, 0.4, 3.0), None),
            ("Bucket", "Cylinder", blue, (0.6, 0.35, 0.4), (0.3, 0.2, 0.3), None)], 2.2)

    slide(t.beside(8, -6.5), t.yaw(8) + 90)
    swings(t.beside(24, 7.0), t.yaw(24) + 90)
    sandbox(t.beside(38, -6.5), 15)
    slide(t.beside(50, 6.5), t.yaw(50) - 90)
    swings(t.beside(62, -7.0), t.yaw(62) + 90)
    sandbox(t.beside(4, 6.5), -10)
    dice = Dice(202)
    balls = (red, yellow, blue, green)

    def ball(p, dice):
        size = dice.range(0.5, 1.0)
        lv.shape("Ball", "Ball", "Sphere", dice.pick(balls), (p[0], size / 2, p[2]), (size, size, size), radius=size / 2)

    def tree(p, dice):
        lv.tree(p, trunk, dice.pick((green, bush)), size=dice.range(0.8, 1.2))

    scatter(lv, dice, 14, 4.0, 9.0, ball, spacing=3.0)
    scatter(lv, dice, 26, 9.0, 26.0, tree, spacing=5.5)
    scatter(lv, dice, 14, 4.5, 10.0, lambda p, d: lv.bush(p, bush, size=d.range(0.7, 1.1)), spacing=4.0)
    lv.finish_line(t.length - 2.0, *finish_colours(lv, (1.0, 0.84, 0.2), (0.9, 0.2, 0.5)))
    return lv


# ---------------------------------------------------------------------------------------------
# Level 3: the backyard


@level
def backyard():
    moves = [("line", 12), ("arc", 16, 20), ("line", 11), ("arc", 16, -40), ("line", 11), ("arc", 16, 20), ("line", 13.5)]
    lv = Level("Backyard",
               "Level 3, the backyards at sunset: enemies with bats of their own, who strike back if left "
               "standing, and shield bearers who need two blows, among a couple of plain ones.",
               turtle(moves),
               looks(sky_top=(0.22, 0.3, 0.6), sky_bottom=(1.0, 0.66, 0.42), ambient=(0.46, 0.38, 0.42),
                     fog=(0.93, 0.68, 0.55), fog_start=22, fog_end=80, sun_euler=(22, -60, 0), sun=(1.0, 0.78, 0.55)))
    t = lv.track
    grass = lv.mat("Grass", (0.36, 0.55, 0.3))
    road = lv.mat("Flagstones", (0.68, 0.64, 0.6))
    picket = lv.mat("Picket", (0.97, 0.95, 0.9))
    shed = lv.mat("Shed", (0.56, 0.36, 0.28))
    roof = lv.mat("Roof", (0.3, 0.28, 0.32))
    hedge = lv.mat("Hedge", (0.2, 0.42, 0.22))
    trunk = lv.mat("Trunk", (0.4, 0.28, 0.2))
    leaves = lv.mat("Leaves", (0.34, 0.5, 0.2))
    gnome_red = lv.mat("GnomeHat", (0.9, 0.15, 0.12))
    gnome_blue = lv.mat("GnomeCoat", (0.2, 0.35, 0.8))
    skin = lv.mat("GnomeFace", (0.96, 0.78, 0.62))
    grill = lv.mat("Grill", (0.12, 0.12, 0.13))
    ember = lv.mat("Embers", (0.3, 0.08, 0.02), (0.9, 0.3, 0.05))
    lv.ground(grass, road, road_width=3.2)

    # About 10 m apart: each one is met on its own, the next starts walking as the last falls.
    koef = {"SlowDownKoef": 0.25}
    lv.enemy("Enemy1", "Enemy 1", "Enemy", t.beside(14, 0.4), fields=koef)
    lv.enemy("Batter1", "Batter 1", "EnemyBat", t.beside(25, -0.4), fields=koef)
    lv.enemy("Shield1", "Shield 1", "EnemyShield", t.beside(36, 0.4), fields=koef)
    lv.enemy("Batter2", "Batter 2", "EnemyBat", t.beside(46, -0.4), fields=koef)
    lv.enemy("Shield2", "Shield 2", "EnemyShield", t.beside(56, 0.3), fields=koef)
    lv.enemy("Enemy2", "Enemy 6", "Enemy", t.beside(65, -0.3), fields=koef)

    # Picket fences down both sides, with gaps where the yards open up.
    for d0, d1 in ((-4, 18), (26, 42), (50, t.length + 4)):
        lv.fence_along(d0, d1, 4.0, picket, picket, step=2.0, height=1.0)
        lv.fence_along(d0 + 4, d1 - 2, -4.0, picket, picket, step=2.0, height=1.0)

    def garden_shed(p, yaw):
        lv.group("Shed", "Shed", p, yaw, [
            ("Walls", "Box", shed, (0, 1.2, 0), (3.0, 2.4, 2.4), None),
            ("Roof", "Box", roof, (0, 2.55, 0), (2.1, 2.1, 2.6), (0, 0, 45)),
            ("Door", "Box", picket, (0, 0.95, -1.22), (0.9, 1.9, 0.05), None)], 2.3)

    def gnome(p, yaw):
        lv.group("Gnome", "Garden Gnome", p, yaw, [
            ("Coat", "Cylinder", gnome_blue, (0, 0.25, 0), (0.3, 0.25, 0.3), None),
            ("Face", "Sphere", skin, (0, 0.6, 0), (0.26, 0.26, 0.26), None),
            ("Hat", "Capsule", gnome_red, (0, 0.85, 0), (0.2, 0.18, 0.2), None)], 0.3)

    def barbecue(p, yaw):
        lv.group("Barbecue", "Barbecue", p, yaw, [
            ("Legs", "Cylinder", grill, (0, 0.4, 0), (0.08, 0.4, 0.08), None),
            ("Bowl", "Sphere", grill, (0, 0.85, 0), (0.8, 0.45, 0.8), None),
            ("Coals", "Cylinder", ember, (0, 1.05, 0), (0.6, 0.02, 0.6), None)], 0.5)

    garden_shed(t.beside(20, 8.5), t.yaw(20) - 90)
    garden_shed(t.beside(47, -9.0), t.yaw(47) + 90)
    garden_shed(t.beside(66, 9.0), t.yaw(66) - 90)
    barbecue(t.beside(30, 6.0), 0)
    barbecue(t.beside(58, -6.5), 0)
    for d, side in ((9, -5.5), (28, -5.2), (38, 5.5), (52, 5.2), (61, -5.4)):
        gnome(t.beside(d, side), t.yaw(d) + (90 if side < 0 else -90))
    # Hedges behind the fences.
    for d in range(-2, int(t.length) + 6, 5):
        for side in (-7.0, 7.0):
            p = lv.off_track(d, side)
            if any(flat_dist(p, q["position"]) < 4.0 for q in lv.scenery if q["name"] in ("Shed", "Barbecue")):
                continue
            lv.shape("Hedge", "Hedge", "Box", hedge, (p[0], 0.8, p[2]), (1.4, 1.6, 5.2),
                     euler=(0, t.yaw(min(max(d, 0.0), t.length)), 0), radius=1.0)
    dice = Dice(303)
    scatter(lv, dice, 24, 10.0, 28.0, lambda p, d: lv.tree(p, trunk, leaves, size=d.range(0.9, 1.4)), spacing=6.0)
    lv.finish_line(t.length - 2.0, *finish_colours(lv, (0.97, 0.95, 0.9), (0.95, 0.55, 0.1)))
    return lv


# ---------------------------------------------------------------------------------------------
# Level 4: the dojo


@level
def dojo():
    moves = [("line", 12), ("arc", 12, -30), ("line", 8), ("arc", 12, 55), ("line", 8), ("arc", 12, -25), ("line", 18.5)]
    lv = Level("Dojo",
               "Level 4, the dojo courtyard: ninjas rush in dashing from side to side, and two leap down "
               "from the walls onto the path ahead; meet each one with the bat as it closes in.",
               turtle(moves),
               looks(sky_top=(0.45, 0.35, 0.68), sky_bottom=(1.0, 0.8, 0.78), ambient=(0.5, 0.44, 0.5),
                     fog=(0.96, 0.84, 0.84), fog_start=24, fog_end=85, sun_euler=(38, 40, 0), sun=(1.0, 0.9, 0.9)))
    t = lv.track
    gravel = lv.mat("Gravel", (0.74, 0.72, 0.66))
    stone = lv.mat("Stone", (0.4, 0.4, 0.44))
    torii = lv.mat("Torii", (0.85, 0.18, 0.12))
    black = lv.mat("Lacquer", (0.12, 0.1, 0.1))
    wall = lv.mat("Plaster", (0.9, 0.86, 0.78))
    tiles = lv.mat("RoofTiles", (0.25, 0.27, 0.32))
    blossom = lv.mat("Blossom", (1.0, 0.7, 0.82))
    bark = lv.mat("Bark", (0.32, 0.22, 0.2))
    lantern = lv.mat("Lantern", (0.66, 0.64, 0.6))
    glow = lv.mat("LanternGlow", (0.3, 0.2, 0.05), (1.0, 0.7, 0.3))
    lv.ground(gravel, stone, road_width=3.0)

    # Walkers come down the path in two dashes (one for the last): the ninja's default five
    # take it off the path and past the bat, and every dash back into the slow-down sensor
    # would hold the ride back once more. The jumpers stand on the courtyard walls 8 m to the
    # side, looking back along the path, leap onto it a few metres ahead of the player and
    # charge straight in.
    # Ninjas in black with a red headband.
    lv.dress_enemies(shirt=(0.12, 0.12, 0.14), cap=(0.85, 0.12, 0.1), trousers=(0.16, 0.16, 0.2))
    lv.enemy("Ninja1", "Ninja 1", "EnemyNinja", t.beside(16, 0.4), fields={"SlowDownKoef": 0.3, "_ninjaDirectionCount": 2})
    jump2 = lv.marker("JumpPoint2", "Jump Point 2", t.at(29))
    lv.enemy("Ninja2", "Ninja 2", "EnemyNinja", t.beside(26, -8.0, up=2.2), facing=t.at(18),
             fields={"SlowDownKoef": 0.3, "_isJumpingAppearing": True, "_jumpPoint": jump2, "_jumpTime": 1.0,
                     "_ninjaDirectionCount": 0})
    lv.enemy("Ninja3", "Ninja 3", "EnemyNinja", t.beside(39, -0.4), fields={"SlowDownKoef": 0.3, "_ninjaDirectionCount": 2})
    jump4 = lv.marker("JumpPoint4", "Jump Point 4", t.at(52))
    lv.enemy("Ninja4", "Ninja 4", "EnemyNinja", t.beside(49, 8.0, up=2.2), facing=t.at(41),
             fields={"SlowDownKoef": 0.3, "_isJumpingAppearing": True, "_jumpPoint": jump4, "_jumpTime": 1.0,
                     "_ninjaDirectionCount": 0})
    lv.enemy("Ninja5", "Ninja 5", "EnemyNinja", t.beside(59, 0.3), fields={"SlowDownKoef": 0.3, "_ninjaDirectionCount": 2})
    lv.enemy("Ninja6", "Ninja 6", "EnemyNinja", t.beside(66, -0.3), fields={"SlowDownKoef": 0.3, "_ninjaDirectionCount": 1})

    def gate(d, width=7.0):
        p = t.at(d)
        for side in (-width / 2, width / 2):
            lv.check_clear(t.beside(d, side), 0.35, "Torii Gate post")
        lv.group("Torii", "Torii Gate", p, t.yaw(d), [
            ("PostL", "Cylinder", torii, (-width / 2, 2.2, 0), (0.35, 2.2, 0.35), None),
            ("PostR", "Cylinder", torii, (width / 2, 2.2, 0), (0.35, 2.2, 0.35), None),
            ("Tie", "Box", torii, (0, 3.7, 0), (width + 0.4, 0.3, 0.3), None),
            ("Lintel", "Box", black, (0, 4.55, 0), (width + 2.0, 0.4, 0.5), None)], None)

    gate(3)
    gate(t.length - 10)

    # Courtyard walls on both sides, a tiled cap on top; the jumpers stand on them.
    for side in (-8.0, 8.0):
        d = -4.0
        while d < t.length + 4:
            dd = min(max(d + 2.5, 0.0), t.length)
            p = lv.off_track(d + 2.5, side)
            yaw = t.yaw(dd)
            lv.group("Wall", "Wall", p, yaw, [
                ("Body", "Box", wall, (0, 1.0, 0), (0.8, 2.0, 5.2), None),
                ("Cap", "Box", tiles, (0, 2.1, 0), (1.3, 0.2, 5.4), None)], 0.7)
            d += 5.0

    def lantern_at(p):
        lv.group("Lantern", "Stone Lantern", p, 0, [
            ("Foot", "Box", lantern, (0, 0.3, 0), (0.6, 0.6, 0.6), None),
            ("Shaft", "Cylinder", lantern, (0, 0.9, 0), (0.25, 0.3, 0.25), None),
            ("Light", "Box", glow, (0, 1.45, 0), (0.45, 0.4, 0.45), None),
            ("Top", "Box", lantern, (0, 1.8, 0), (0.8, 0.25, 0.8), (0, 45, 0))], 0.6)

    for d in range(6, int(t.length), 12):
        lantern_at(t.beside(d, 4.2 if (d // 12) % 2 == 0 else -4.2))
    dice = Dice(404)

    def cherry(p, dice):
        lv.tree(p, bark, blossom, size=dice.range(0.9, 1.3))

    scatter(lv, dice, 22, 10.5, 26.0, cherry, spacing=5.5)
    lv.finish_line(t.length - 2.0, *finish_colours(lv, (0.12, 0.1, 0.1), (0.9, 0.15, 0.1)))
    return lv


# ---------------------------------------------------------------------------------------------
# Level 5: the domino yard


@level
def dominoes():
    moves = [("line", 12), ("arc", 18, 18), ("line", 11), ("arc", 18, -36), ("line", 11), ("arc", 18, 18), ("line", 12)]
    lv = Level("Dominoes",
               "Level 5, the domino yard: a chain of staged knock-overs. Struck flyers are thrown into the "
               "enemies further on; the one in the middle goes where the swipe sends it, left or up into its "
               "pair, right onto a pile of dominoes.",
               turtle(moves),
               looks(sky_top=(0.16, 0.5, 0.58), sky_bottom=(0.92, 0.9, 0.74), ambient=(0.46, 0.46, 0.42),
                     fog=(0.9, 0.86, 0.72), fog_start=25, fog_end=90, sun_euler=(58, -25, 0), sun=(1.0, 0.96, 0.84)))
    t = lv.track
    ground = lv.mat("Ochre", (0.8, 0.64, 0.42))
    road = lv.mat("Clay", (0.56, 0.38, 0.3))
    tile = lv.mat("Domino", (0.95, 0.93, 0.86))
    pip = lv.mat("Pip", (0.08, 0.08, 0.1))
    bumper = lv.mat("Bumper", (0.95, 0.45, 0.1))
    cactus = lv.mat("Cactus", (0.3, 0.55, 0.3))
    rock = lv.mat("Rock", (0.6, 0.5, 0.42))
    lv.ground(ground, road, road_width=3.4)

    def flyer_rico(name, d):
        left = lv.marker(name + "RicochetLeft", name + " Ricochet Left", t.beside(d - 3, -3.5, up=1.5))
        right = lv.marker(name + "RicochetRight", name + " Ricochet Right", t.beside(d - 3, 3.5, up=1.5))
        for side in (-4.4, 4.4):
            p = t.beside(d - 3, side)
            lv.group("Bumper", "Bumper", p, 0, [
                ("Post", "Cylinder", bumper, (0, 1.0, 0), (0.6, 1.0, 0.6), None),
                ("Ring", "Cylinder", pip, (0, 1.6, 0), (0.7, 0.08, 0.7), None)], 0.4)
        return left, right

    # 1. A single-target flyer: any swipe sends it (a swipe across by way of a bumper) into the
    #    two static targets 11 m on.
    first, first_pins = 14.0, 25.0
    left, right = flyer_rico("First", first)
    target1 = lv.marker("Target1", "Target Point 1", t.beside(first_pins, 0.0, up=1.0))
    lv.enemy("Flyer1", "Flyer 1", "Enemy", t.beside(first, 0.3),
             fields={"SlowDownKoef": 0.3, "IsFlyingSomewhere": True},
             flight={"_targetPoint": target1, "_targetFlyTime": 1.0, "_targetFlyHeight": 3.0,
                     "_ricochetLeftPoint": left, "_ricochetRightPoint": right,
                     "_ricochetFlyTime": 0.4, "_ricochetFlyHeight": 1.0,
                     "_whomIllKill": [{"ref": "Pin1"}, {"ref": "Pin2"}]})
    lv.enemy("Pin1", "Target 1", "Enemy", t.beside(first_pins - 0.4, -1.1), fields={"State": "Target"})
    lv.enemy("Pin2", "Target 2", "Enemy", t.beside(first_pins + 0.4, 1.1), fields={"State": "Target"})

    # 2. A multi-target flyer: a swipe to the left throws it onto the pair ahead on the left of
    #    the path, an upward one straight onto them; a swipe to the right throws it onto the
    #    domino pile on the right, and the pair comes on and has to be met with the bat.
    middle, pair = 34.0, 46.0
    left_point = lv.marker("LeftPoint", "Left Point", t.beside(pair, -1.6, up=0.8))
    right_point = lv.marker("RightPoint", "Right Point", t.beside(pair - 3, 6.5, up=0.8))
    forward_point = lv.marker("ForwardPoint", "Forward Point", t.beside(pair, -0.6, up=1.0))
    lv.enemy("Flyer2", "Flyer 2", "Enemy", t.beside(middle, -0.3),
             fields={"SlowDownKoef": 0.3, "IsFlyingSomewhere": True},
             flight={"_isMultiTargeted": True, "_targetFlyTime": 1.0, "_targetFlyHeight": 3.0,
                     "_targetPointLeft": left_point, "_targetPointRight": right_point,
                     "_targetPointForward": forward_point,
                     "FlyDestinationLeft": "Enemies", "FlyDestinationForward": "Enemies", "FlyDestinationRight": "None",
                     "_whomIllKillMultiTarget": [{"ref": "Walker1"}, {"ref": "Walker2"}]})
    lv.enemy("Walker1", "Enemy 6", "Enemy", t.beside(pair + 0.4, -0.9), fields={"SlowDownKoef": 0.3})
    lv.enemy("Walker2", "Enemy 7", "Enemy", t.beside(pair + 1.2, 0.1), fields={"SlowDownKoef": 0.3})
    # The domino pile the right-hand throw lands on.
    pile = t.beside(pair - 3, 7.6)
    for dx, dz, yaw, tilt in ((0, 0, 10, 0), (1.1, 0.6, 35, 70), (-1.0, 0.8, -20, 80), (0.2, -1.2, 60, 85)):
        lv.shape("Fallen", "Fallen Domino", "Box", tile, (pile[0] + dx, 0.6 if tilt < 45 else 0.25, pile[2] + dz),
                 (0.5, 1.2, 0.25) if tilt < 45 else (0.5, 0.25, 1.2), euler=(0, yaw, 0), radius=0.7)

    # 3. A last single-target flyer and the two static targets by the finish.
    last, last_pins = 54.0, 63.6
    left, right = flyer_rico("Last", last)
    target3 = lv.marker("Target3", "Target Point 3", t.beside(last_pins, 0.0, up=1.0))
    lv.enemy("Flyer3", "Flyer 3", "Enemy", t.beside(last, 0.3),
             fields={"SlowDownKoef": 0.3, "IsFlyingSomewhere": True},
             flight={"_targetPoint": target3, "_targetFlyTime": 1.0, "_targetFlyHeight": 3.0,
                     "_ricochetLeftPoint": left, "_ricochetRightPoint": right,
                     "_ricochetFlyTime": 0.4, "_ricochetFlyHeight": 1.0,
                     "_whomIllKill": [{"ref": "Pin3"}, {"ref": "Pin4"}]})
    lv.enemy("Pin3", "Target 3", "Enemy", t.beside(last_pins - 0.4, 1.1), fields={"State": "Target"})
    lv.enemy("Pin4", "Target 4", "Enemy", t.beside(last_pins + 0.4, -1.1), fields={"State": "Target"})

    # Runs of giant dominoes along both sides, standing face to face down the path as if set
    # up to topple, their faces with the pips turned to the coming player.
    faces = ((2, 3), (5, 1), (4, 4), (6, 2), (1, 5), (3, 6))
    pip_spots = {1: [(0, 0)], 2: [(-1, 1), (1, -1)], 3: [(-1, 1), (0, 0), (1, -1)],
                 4: [(-1, 1), (1, 1), (-1, -1), (1, -1)], 5: [(-1, 1), (1, 1), (0, 0), (-1, -1), (1, -1)],
                 6: [(-1, 1), (1, 1), (-1, 0), (1, 0), (-1, -1), (1, -1)]}

    def domino(p, yaw, face):
        parts = [("Tile", "Box", tile, (0, 1.0, 0), (1.0, 2.0, 0.3), None),
                 ("Bar", "Box", pip, (0, 1.0, -0.16), (0.85, 0.05, 0.02), None)]
        for half, count in ((1.5, face[0]), (0.5, face[1])):
            for n, (px, py) in enumerate(pip_spots[count]):
                parts.append(("Pip%d%d" % (int(half * 2), n), "Box", pip, (px * 0.27, half + py * 0.27, -0.16),
                              (0.14, 0.14, 0.02), None))
        lv.group("Domino", "Domino", p, yaw, parts, 0.7)

    runs = ((-6.0, 2.0, -5.6), (8.0, 20.0, 5.6), (20.0, 31.0, -5.6), (36.0, 44.0, -5.6), (50.0, 62.0, 5.6),
            (57.0, 66.0, -5.6), (66.0, 72.0, 5.6))
    k = 0
    for d0, d1, side in runs:
        d = d0
        while d <= d1:
            dd = min(max(d, 0.0), t.length)
            p = lv.off_track(d, side)
            if flat_dist(p, pile) > 3.0 and all(flat_dist(p, q["position"]) > 1.6 for q in lv.scenery if q["name"] == "Bumper"):
                domino(p, t.yaw(dd), faces[k % len(faces)])
                k += 1
            d += 1.7
    dice = Dice(505)

    def cactus_at(p, dice):
        h = dice.range(1.2, 2.2)
        lv.group("Cactus", "Cactus", p, dice.range(0, 360), [
            ("Stem", "Capsule", cactus, (0, h / 2 + 0.3, 0), (0.5, h / 2 + 0.3, 0.5), None),
            ("Arm", "Capsule", cactus, (0.45, h * 0.7, 0), (0.28, 0.45, 0.28), None)], 0.6)

    scatter(lv, dice, 18, 9.0, 26.0, cactus_at, spacing=5.0)
    scatter(lv, dice, 14, 8.0, 24.0, lambda p, d: lv.shape("Rock", "Rock", "Sphere", rock, (p[0], 0.25, p[2]),
                                                        (d.range(1.0, 2.2), d.range(0.6, 1.1), d.range(1.0, 2.0)),
                                                        euler=(0, d.range(0, 180), 0), radius=1.1), spacing=4.0)
    lv.finish_line(t.length - 1.5, *finish_colours(lv, (0.98, 0.97, 0.92), (0.1, 0.5, 0.8)))
    return lv


# ---------------------------------------------------------------------------------------------
# Level 6: the arena


@level
def arena():
    lv = Level("Arena",
               "Level 6, the arena: a short ride in, then the player stands in the sand and four waves come "
               "walking in from ahead, each one when the last is down; beating the fourth wins.",
               [(0, 0, -14), (0, 0, -7), (0, 0, 0)],
               looks(sky_top=(0.14, 0.18, 0.42), sky_bottom=(0.96, 0.52, 0.36), ambient=(0.5, 0.4, 0.4),
                     fog=(0.78, 0.5, 0.42), fog_start=30, fog_end=85, sun_euler=(30, 25, 0), sun=(1.0, 0.82, 0.66)))
    t = lv.track
    lv.step_in = ARENA_STEP_IN_AFTER
    sand = lv.mat("Sand", (0.87, 0.74, 0.52))
    road = lv.mat("Gateway", (0.62, 0.55, 0.48))
    stone = lv.mat("Stone", (0.78, 0.72, 0.64))
    dark = lv.mat("StoneDark", (0.5, 0.45, 0.42))
    banner = lv.mat("Banner", (0.75, 0.1, 0.12))
    gold = lv.mat("Gold", (0.95, 0.75, 0.25), (0.25, 0.15, 0.0))
    centre = (0.0, 0.0, 6.0)
    lv.ground(sand, road, road_width=3.4, extra=[(centre[0] + dx, 0, centre[2] + dz)
                                                for dx, dz in ((-26, 0), (26, 0), (0, 26), (0, -26))])
    lv.controller.update({"ArenaMode": True, "_firstWaveCount": 2, "_secondWaveCount": 2,
                          "_thirdWaveCount": 3, "_fourthWaveCount": 2})
    stand = t.at(t.length)

    def arrival(eid, name, prefab, bearing, distance, fields, active):
        a = math.radians(bearing)
        pos = (stand[0] + math.sin(a) * distance, 0.0, stand[2] + math.cos(a) * distance)
        lv.enemy(eid, name, prefab, pos, facing=stand, fields=fields, active=active)

    walk = {"SlowDownKoef": 0.3}
    # Gladiators in blue with golden helmets.
    lv.dress_enemies(shirt=(0.22, 0.34, 0.62), cap=(0.95, 0.75, 0.25), trousers=(0.14, 0.14, 0.2))
    # Wave 1: the batter and a plain one. Left alone, the batter's swing ends the fight.
    arrival("Batter", "Batter", "EnemyBat", -12, 17, walk, True)
    arrival("Wave1B", "Fighter 2", "Enemy", 22, 20, walk, True)
    # Wave 2.
    arrival("Wave2A", "Fighter 3", "Enemy", 18, 16, walk, False)
    arrival("Wave2B", "Shield 1", "EnemyShield", -20, 18, walk, False)
    # Wave 3.
    arrival("Wave3A", "Fighter 4", "Enemy", 0, 15, walk, False)
    arrival("Wave3B", "Fighter 5", "Enemy", -30, 18, walk, False)
    arrival("Wave3C", "Fighter 6", "Enemy", 30, 21, walk, False)
    # Wave 4.
    arrival("Wave4A", "Shield 2", "EnemyShield", -8, 16, walk, False)
    arrival("Wave4B", "Fighter 8", "Enemy", 14, 19, walk, False)

    # The ring: pillars and banners round the sand, the gateway behind the player.
    ring = 26.0
    for k in range(24):
        a = 2 * math.pi * k / 24
        p = (centre[0] + math.sin(a) * ring, 0.0, centre[2] + math.cos(a) * ring)
        if abs(math.degrees(a) - 180) < 12:
            continue  # the gateway
        parts = [("Base", "Box", dark, (0, 0.4, 0), (1.6, 0.8, 1.6), None),
                 ("Shaft", "Cylinder", stone, (0, 3.4, 0), (1.0, 2.6, 1.0), None),
                 ("Top", "Box", dark, (0, 6.2, 0), (1.6, 0.4, 1.6), None)]
        if k % 3 == 0:
            parts.append(("Banner", "Box", banner, (0, 4.0, -0.55), (0.9, 2.6, 0.05), None))
            parts.append(("Crest", "Sphere", gold, (0, 6.8, 0), (0.7, 0.7, 0.7), None))
        lv.group("Pillar", "Pillar", p, math.degrees(a) + 180, parts, 1.0)
    # A low wall between the pillars.
    for k in range(48):
        a = 2 * math.pi * (k + 0.5) / 48
        if abs(math.degrees(a) - 180) < 10:
            continue
        p = (centre[0] + math.sin(a) * (ring + 0.8), 1.0, centre[2] + math.cos(a) * (ring + 0.8))
        lv.shape("Wall", "Wall", "Box", dark, p, (3.5, 2.0, 0.6), euler=(0, math.degrees(a), 0), radius=2.0)
    # The gateway arch the ride comes through.
    for side in (-4.0, 4.0):
        lv.shape("Gatepost", "Gatepost", "Box", stone, (side, 2.5, -12.0), (1.2, 5.0, 1.2), radius=0.8)
    lv.shape("Arch", "Gate Arch", "Box", dark, (0, 5.4, -12.0), (9.4, 0.9, 1.4), radius=None)
    return lv


# ---------------------------------------------------------------------------------------------
# Levels 7 on: built from the short descriptions of scripts/levels/campaign.py


# The looks a level can take: sky, fog, light, ground and road, the enemies' clothes, and the
# scenery scattered beside the track.
THEMES = {
    "meadow": dict(looks=looks(sky_top=(0.38, 0.64, 1.0), sky_bottom=(0.92, 0.94, 0.84), ambient=(0.47, 0.48, 0.5),
                               fog=(0.86, 0.91, 0.88), fog_start=28, fog_end=92, sun_euler=(50, -30, 0), sun=(1, 0.97, 0.9)),
                   ground=(0.48, 0.72, 0.33), road=(0.84, 0.74, 0.52), shirt=(0.85, 0.3, 0.25), cap=(0.2, 0.3, 0.7),
                   scenery=("tree", "bush")),
    "dusk": dict(looks=looks(sky_top=(0.2, 0.24, 0.52), sky_bottom=(1.0, 0.62, 0.38), ambient=(0.46, 0.38, 0.42),
                             fog=(0.92, 0.64, 0.5), fog_start=22, fog_end=80, sun_euler=(20, 60, 0), sun=(1.0, 0.76, 0.52)),
                 ground=(0.5, 0.52, 0.28), road=(0.6, 0.46, 0.34), shirt=(0.3, 0.5, 0.3), cap=(0.85, 0.75, 0.3),
                 scenery=("tree", "bale")),
    "night": dict(looks=looks(sky_top=(0.04, 0.05, 0.16), sky_bottom=(0.22, 0.24, 0.46), ambient=(0.32, 0.33, 0.46),
                              fog=(0.16, 0.18, 0.32), fog_start=20, fog_end=70, sun_euler=(40, 150, 0), sun=(0.7, 0.75, 1.0),
                              sun_intensity=0.9),
                  ground=(0.24, 0.25, 0.3), road=(0.4, 0.4, 0.44), shirt=(0.12, 0.12, 0.16), cap=(0.2, 0.6, 0.95),
                  scenery=("block", "lamp")),
    "desert": dict(looks=looks(sky_top=(0.2, 0.52, 0.86), sky_bottom=(0.98, 0.88, 0.66), ambient=(0.5, 0.46, 0.4),
                               fog=(0.94, 0.84, 0.66), fog_start=26, fog_end=90, sun_euler=(62, 20, 0), sun=(1.0, 0.94, 0.8)),
                   ground=(0.86, 0.7, 0.46), road=(0.6, 0.44, 0.32), shirt=(0.75, 0.55, 0.3), cap=(0.8, 0.2, 0.15),
                   scenery=("cactus", "rock")),
    "snow": dict(looks=looks(sky_top=(0.5, 0.66, 0.86), sky_bottom=(0.94, 0.96, 1.0), ambient=(0.56, 0.58, 0.64),
                             fog=(0.9, 0.93, 0.98), fog_start=18, fog_end=70, sun_euler=(30, -40, 0), sun=(1.0, 0.98, 0.95)),
                 ground=(0.92, 0.94, 0.98), road=(0.62, 0.64, 0.7), shirt=(0.2, 0.35, 0.6), cap=(0.9, 0.9, 0.95),
                 scenery=("pine", "rock")),
}

# Placement kinds: the prefab and the fields it is given.
ENEMY_KINDS = {"walker": "Enemy", "batter": "EnemyBat", "shield": "EnemyShield", "ninja": "EnemyNinja",
               "pitcher": "EnemyBaseball", "bomber": "EnemyBomb", "twobombs": "EnemyTwoBombs", "rocket": "EnemyRocket",
               "rocketshield": "EnemyRocketShield", "woodbarrel": "EnemyWoodBarrel", "shieldbarrel": "EnemyShieldBarrel",
               "pin": "Enemy", "flyer": "Enemy", "dummy": "EnemyMannequin", "giant": "EnemyGiant",
               "fighter": "EnemyShieldArena"}
PROP_KINDS = {"barrel": "Barrel", "swipebarrel": "Barrel", "crate": "Crate", "cushion": "Cushion", "coin": "Coin", "key": "Key",
              "chest": "Chest", "glass": "GlassPane", "beachball": "BeachBall", "tip": "CrosshairTip"}
# Props that face along the track (their slow-down sphere or gate towards the player) rather than
# back at the player.
ALONG_TRACK = ("glass", "chest", "beachball", "tip", "swipebarrel")
# The camera rides this high over the track; on throwing levels pickups keep this far from it.
EYE_HEIGHT, PATH_CLEARANCE = 1.6, 1.2
# A dummy sent flying by a thrown ball lands this far to the side and this far on (a thrown ball
# gives no swipe, so only a landing at least 10 m to the side across the world's x takes it).
HOOP_SIDEWAYS, HOOP_AHEAD, HOOP_MIN_DX = 11.0, 9.0, 10.5
# A barrel the bat sends flying stops the ride with itself this far ahead of the player: its
# slow-down sphere lies past it, where the rig's sensor (its front 6.5 m ahead) meets the sphere
# while the ride brakes the last 1.7 m from full speed.
SWIPE_BARREL_AHEAD = 2.05
# It stands on a wooden block this high, so the bat's sweep at chest height meets its middle.
SWIPE_STAND = 0.6
# And it stands this far right of the road's middle, at most and at least: the bat is held on the
# right, and its sweep goes past a barrel nearer the left side of the road than this.
SWIPE_SIDES = (-0.1, 0.6)
SENSOR_FRONT, BRAKING, SLOWDOWN_RADIUS = 6.5, 1.7, 1.5
# Where each way of a barrel sent by the bat flies when nothing is listed that way (to the side,
# on along the track), and the directions' key prefixes and field names.
SWIPE_WAYS = (("left", "Left", (-5.0, 4.0)), ("right", "Right", (5.0, 4.0)), ("forward", "Forward", (0.0, 8.0)))
SWIPE_LISTS = (("", "_whomIllKillMultiTarget"), ("boom", "_whomIllDetonateMultiTarget"),
               ("break", "_whomIllBreakeMultiTarget"), ("fall", "_whomIllFallMultiTarget"))
# A cushion's body is a ball this big: it rests this high over what it stands on.
CUSHION_RADIUS = 0.45
# A pane this far beside the road does not hold the ride: the rig's sensor never meets it.
ROADSIDE_PANE = 3.0
WAVES = ("_firstWaveCount", "_secondWaveCount", "_thirdWaveCount", "_fourthWaveCount")
PREFABS = os.path.join(ROOT, "assets", "prefabs")


def parse_placement(level, text):
    """"kind[:Id] distance side key=value ..." -> (kind, id or None, d, side, {key: value})."""
    words = text.split()
    if len(words) < 3:
        raise SystemExit("%s: placement %r: want \"kind distance side\"" % (level, text))
    kind, _, pid = words[0].partition(":")
    if kind not in ENEMY_KINDS and kind not in PROP_KINDS and kind != "look":
        raise SystemExit("%s: placement %r: no kind %r (kinds: %s)" % (
            level, text, kind, ", ".join(sorted(list(ENEMY_KINDS) + list(PROP_KINDS)))))
    try:
        d, side = float(words[1]), float(words[2])
    except ValueError:
        raise SystemExit("%s: placement %r: distance and side must be numbers" % (level, text))
    options = {}
    for word in words[3:]:
        key, eq, value = word.partition("=")
        if not eq:
            raise SystemExit("%s: placement %r: %r is not key=value" % (level, text, word))
        options[key] = value
    return kind, pid or None, d, side, options


def theme_scenery(lv, theme, dice):
    t = lv.track
    kinds = theme["scenery"]
    trunk = lv.mat("Trunk", (0.42, 0.3, 0.2))
    leaves = lv.mat("Leaves", tuple(c * 0.8 for c in theme["ground"]))
    rock = lv.mat("Rock", (0.55, 0.52, 0.5))
    cactus = lv.mat("Cactus", (0.3, 0.55, 0.3))
    hay = lv.mat("Hay", (0.93, 0.8, 0.38))
    pine = lv.mat("Pine", (0.18, 0.36, 0.26))
    post = lv.mat("LampPost", (0.16, 0.16, 0.2))
    glow = lv.mat("LampGlow", (0.4, 0.35, 0.1), (1.0, 0.85, 0.45))
    block = lv.mat("Block", (0.3, 0.3, 0.38))
    window = lv.mat("Window", (0.2, 0.2, 0.1), (0.9, 0.75, 0.35))

    def make(kind):
        if kind == "tree":
            return lambda p, d: lv.tree(p, trunk, leaves, size=d.range(0.85, 1.3))
        if kind == "bush":
            return lambda p, d: lv.bush(p, leaves, size=d.range(0.7, 1.2))
        if kind == "rock":
            return lambda p, d: lv.shape("Rock", "Rock", "Sphere", rock, (p[0], 0.25, p[2]),
                                         (d.range(1.0, 2.2), d.range(0.6, 1.1), d.range(1.0, 2.0)),
                                         euler=(0, d.range(0, 180), 0), radius=1.1)
        if kind == "bale":
            return lambda p, d: lv.shape("Bale", "Hay Bale", "Cylinder", hay, (p[0], 0.55, p[2]), (1.1, 0.55, 1.1),
                                         euler=(90, d.range(0, 180), 0), radius=0.8)
        if kind == "cactus":
            def cactus_at(p, d):
                h = d.range(1.2, 2.2)
                lv.group("Cactus", "Cactus", p, d.range(0, 360), [
                    ("Stem", "Capsule", cactus, (0, h / 2 + 0.3, 0), (0.5, h / 2 + 0.3, 0.5), None),
                    ("Arm", "Capsule", cactus, (0.45, h * 0.7, 0), (0.28, 0.45, 0.28), None)], 0.6)
            return cactus_at
        if kind == "pine":
            def pine_at(p, d):
                s = d.range(0.8, 1.3)
                lv.group("Pine", "Pine", p, 0, [
                    ("Trunk", "Cylinder", trunk, (0, 0.6 * s, 0), (0.3 * s, 0.6 * s, 0.3 * s), None),
                    ("Low", "Sphere", pine, (0, 1.8 * s, 0), (2.2 * s, 1.8 * s, 2.2 * s), None),
                    ("High", "Sphere", pine, (0, 3.1 * s, 0), (1.3 * s, 1.6 * s, 1.3 * s), None)], 1.1 * s)
            return pine_at
        if kind == "lamp":
            return lambda p, d: lv.group("Lamp", "Street Lamp", p, 0, [
                ("Post", "Cylinder", post, (0, 1.6, 0), (0.12, 1.6, 0.12), None),
                ("Light", "Sphere", glow, (0, 3.3, 0), (0.45, 0.45, 0.45), None)], 0.3)
        if kind == "block":
            def block_at(p, d):
                h = d.range(4.0, 9.0)
                w = d.range(3.0, 5.0)
                lv.group("Block", "Block", p, d.range(0, 90), [
                    ("Walls", "Box", block, (0, h / 2, 0), (w, h, w), None),
                    ("Windows", "Box", window, (0, h * 0.6, 0), (w + 0.04, 0.5, w * 0.6), None)], w * 0.71)
            return block_at
        raise SystemExit("%s: no scenery kind %r" % (lv.name, kind))

    scatter(lv, dice, 22, 11.0, 28.0, make(kinds[0]), spacing=6.0)
    scatter(lv, dice, 14, 5.0, 12.0, make(kinds[1]), spacing=4.0)


def swipe_barrel(lv, oid, label, d, side, options, pending):
    """A barrel on the road that the bat sends left, right (a sideways swipe) or on ahead (an
    upward one), each way to its own target point: the middle of what that way lists
    (`left`, `leftboom`, `leftbreak`, `leftfall` and the same for right and forward). Returns
    the instance's overrides; the target points are placed once the victims stand."""
    t = lv.track
    if not SWIPE_SIDES[0] <= side <= SWIPE_SIDES[1]:
        raise SystemExit("%s: %s at %.1f m stands %.2f m aside: the bat sends it from %.1f to %.1f m aside only" % (
            lv.name, label, d, side, SWIPE_SIDES[0], SWIPE_SIDES[1]))
    yaw = t.yaw(min(d, t.length))
    fields = {"BehaviourType": "FlyAndBoom", "_isMultiTargeted": True, "_targetFlyHeight": 3.0,
              "_targetFlyDelay": 0.8}
    for way, field, _ in SWIPE_WAYS:
        fields["_targetPoint" + field] = {"ref": "%s%sTarget" % (oid, field)}
        for suffix, name in SWIPE_LISTS:
            listed = [{"ref": n} for n in options.get(way + suffix, "").split(",") if n]
            if listed:
                fields[name + field] = listed

    def settle():
        where = {o["id"]: o["position"] for o in lv.objects_mid if "position" in o}
        for way, field, (aside, on) in SWIPE_WAYS:
            names = [n for suffix, _ in SWIPE_LISTS for n in options.get(way + suffix, "").split(",") if n]
            spots = [where[n] for n in names if n in where]
            if spots:
                mid = tuple(sum(p[k] for p in spots) / len(spots) for k in range(3))
                at = (mid[0], 1.0, mid[2])
            else:
                at = t.beside(min(d + on, t.length), side + aside, up=1.0)
            lv.marker("%s%sTarget" % (oid, field), "%s %s Target" % (label, field), at)
    pending.append(settle)
    stand = lv.mat("BarrelStand", (0.55, 0.4, 0.26))
    foot = lv.off_track(d, side)
    lv.shape("BarrelStand", label + " Stand", "Box", stand, (foot[0], SWIPE_STAND / 2, foot[2]),
             (0.8, SWIPE_STAND, 0.8), euler=(0, yaw, 0))
    # The barrel's hazard mark faces the player; its slow-down sphere lies on past it along the
    # track (local +z), so the ride stands still with the barrel in the bat's reach.
    past = (SENSOR_FRONT - BRAKING) + SLOWDOWN_RADIUS - SWIPE_BARREL_AHEAD
    return [{"fields": {"Explosive": fields}},
            {"target": "SlowDown", "position": nums((0, 0.5, past))}]


# Shooters whose first projectile (the one in hand at the start) does something else when struck
# back: `glassball=G` flies to the pane G and breaks it, `dodge=1` swerves past its thrower. The
# ones thrown after it come from the kind's own template.
HELD_PROJECTILES = {"pitcher": "EnemyBaseball.HeldDefault", "rocket": "EnemyRocket.RocketDefault",
                    "bomber": "EnemyBomb.HeldDefault"}


def held_projectile(lv, kind, options):
    bullet = {}
    if "glassball" in options:
        bullet = {"State": "BreakGlass", "_whatINeedToBreak": {"ref": options["glassball"]}}
    elif options.get("dodge") == "1":
        bullet = {"State": "BackToEnemyAndDodge"}
    if not bullet:
        return None
    if kind not in HELD_PROJECTILES:
        raise SystemExit("%s: %s holds no projectile of its own to change (kinds: %s)" % (
            lv.name, kind, ", ".join(sorted(HELD_PROJECTILES))))
    return [{"target": HELD_PROJECTILES[kind], "fields": {"Bullet": bullet}}]


def campaign_level(desc):
    theme = THEMES.get(desc["theme"])
    if theme is None:
        raise SystemExit("%s: no theme %r (themes: %s)" % (desc["name"], desc["theme"], ", ".join(sorted(THEMES))))
    lv = Level(desc["name"], desc["about"], turtle(desc["track"]), theme["looks"])
    t = lv.track
    lv.ground(lv.mat("Ground", theme["ground"]), lv.mat("Road", theme["road"]), road_width=3.4)
    lv.dress_enemies(shirt=theme["shirt"], cap=theme["cap"])
    # The arena's enemies are listed wave by wave; elsewhere in the order the ride meets them.
    placements = sorted((parse_placement(lv.name, p) for p in desc["place"]),
                        key=lambda p: (int(p[4].get("wave", 1)), p[2]))
    if desc.get("knife") or desc.get("ball"):
        lv.controller["KnifeLevel"] = True
    if desc.get("ball"):
        lv.rig_fields = {"_knifePrefab": {"ref": "Rig/BallTemplate"}}
    if desc.get("huggy"):
        lv.controller["IsHuggyLevel"] = True
    if desc.get("bonus"):
        lv.controller["IsBonusLevel"] = True
        lv.controller["CameraPoints"] = []
    if desc.get("arena"):
        lv.step_in = ARENA_STEP_IN_AFTER
        lv.controller["ArenaMode"] = True
        waves = [0] * len(WAVES)
        for p in placements:
            if p[0] in ENEMY_KINDS and p[0] != "pin":
                waves[int(p[4].get("wave", 1)) - 1] += 1
        lv.controller.update({key: n for key, n in zip(WAVES, waves) if n})
    counts = {}
    pending = []  # target points placed once every placement stands
    # Pins a barrel on the road is sent at (and those the barrels it sets off fell) stay off the
    # level's enemy list: the camera, which turns to the next listed enemy, keeps to the road and
    # the barrel ahead on it.
    by_id = {p[1]: p for p in placements if p[1]}
    swipe_keys = [w + s for w, _, _ in SWIPE_WAYS for s, _ in SWIPE_LISTS]
    aside, waiting = set(), [p for p in placements if p[0] == "swipebarrel"]
    while waiting:
        p = waiting.pop()
        keys = swipe_keys if p[0] == "swipebarrel" else ("kill", "boom", "chain")
        for n in (n for key in keys for n in p[4].get(key, "").split(",") if n):
            if n not in aside:
                aside.add(n)
                if n in by_id and by_id[n][0] == "barrel":
                    waiting.append(by_id[n])

    def refs(options, key):
        return [{"ref": name} for name in options.get(key, "").split(",") if name]

    for kind, pid, d, side, options in placements:
        if d < 0 or (d > t.length and not desc.get("arena")):
            raise SystemExit("%s: %s at %.1f m is off the track (%.1f m long)" % (lv.name, kind, d, t.length))
        counts[kind] = counts.get(kind, 0) + 1
        oid = pid or "%s%d" % (kind.capitalize(), counts[kind])
        label = "%s %d" % (kind.capitalize(), counts[kind])
        if kind == "look":
            # A camera point: the ride passes through it and the camera turns to the next one.
            up = float(options.get("up", 1.5))
            p = lv.off_track(d, side)
            lv.used_ids.add(oid)
            lv.objects_mid.append({"id": oid, "name": label, "position": nums((p[0], p[1] + up, p[2])),
                                   "euler": nums((0, t.yaw(min(d, t.length)), 0)),
                                   "components": [{"type": "BoxCollider", "fields": {"IsTrigger": True, "Size": [10, 6, 1]}},
                                                  {"type": "CameraTargetPoint"}]})
            lv.controller.setdefault("CameraPoints", []).append({"ref": oid})
            continue
        if kind in PROP_KINDS:
            up = float(options.get("up", SWIPE_STAND if kind == "swipebarrel" else 0.0))
            if kind in ("coin", "key") and (desc.get("knife") or desc.get("ball")) and abs(side) < PATH_CLEARANCE \
                    and abs(up - EYE_HEIGHT) < PATH_CLEARANCE:
                # No bat sweeps the way on a throwing level: a pickup there stays until the
                # camera rides through it.
                raise SystemExit("%s: %s at %.1f m hangs in the camera's way (%.1f m aside, %.1f m up): on a "
                                 "throwing level put it at least %.1f m from the track or from eye height" % (
                                     lv.name, kind, d, side, up, PATH_CLEARANCE))
            p = lv.off_track(d, side)
            yaw = t.yaw(min(d, t.length))
            obj = {"id": oid, "name": label, "prefab": PROP_KINDS[kind], "position": nums((p[0], p[1] + up, p[2])),
                   "euler": nums((0, yaw + (0 if kind in ALONG_TRACK else 180), 0))}
            if kind == "barrel":
                fields = {"BehaviourType": "InstantBoom", "_killingList": refs(options, "kill"),
                          "_explosiveList": refs(options, "chain")}
                if "boom" in options:
                    # Set off with success, what it sets off kills its own list and sets off
                    # further barrels in turn, which a chain list's barrels do not.
                    fields = {"BehaviourType": "InstantBoom", "_isMultiTargeted": True,
                              "_whomIllKillMultiTargetForward": refs(options, "kill"),
                              "_whomIllDetonateMultiTargetForward": refs(options, "boom"),
                              "_explosiveList": refs(options, "chain")}
                obj["overrides"] = [{"fields": {"Explosive": fields}}]
            elif kind == "swipebarrel":
                obj["overrides"] = swipe_barrel(lv, oid, label, d, side, options, pending)
            elif kind == "cushion" and up > 0:
                # Up on a wooden block, where the bat passes as the ride goes by (the coins hang
                # there too) and knocks it off.
                block = lv.shape("CushionBlock", label + " Block", "Box", lv.mat("CushionBlock", (0.55, 0.4, 0.26)),
                                 (p[0], (up - CUSHION_RADIUS) / 2, p[2]), (0.7, up - CUSHION_RADIUS, 0.7),
                                 euler=(0, yaw, 0))
                block["components"].append({"type": "BoxCollider", "fields": {"Size": [1, 1, 1]}})
            elif kind == "glass":
                glass = {}
                if "wake" in options:
                    glass["_whomIllActivateToAttack"] = refs(options, "wake")
                if "rest" in options:
                    # Flower pots standing on the frame's top: held still until the pane breaks,
                    # then they drop with the shards.
                    pot = lv.mat("Pot", (0.72, 0.36, 0.2))
                    glass["_whatNeedToFallOnMe"] = []
                    n = int(options["rest"])
                    for k in range(n):
                        along = (k - (n - 1) / 2) * (1.6 / max(n - 1, 1))
                        at = add(p, mul(t.right(min(d, t.length)), along))
                        rid = "%sPot%d" % (oid, k + 1)
                        lv.used_ids.add(rid)
                        lv.objects_mid.append({"id": rid, "name": "%s Pot %d" % (label, k + 1), "layer": "Debris",
                                               "position": nums((at[0], 2.5, at[2])), "scale": [0.3, 0.4, 0.3],
                                               "components": [
                                                   {"type": "Rigidbody", "fields": {"IsKinematic": True, "Mass": 0.5}},
                                                   {"type": "BoxCollider", "fields": {"Size": [1, 2, 1]}},
                                                   {"type": "MeshRenderer", "fields": {"Mesh": "Cylinder", "Materials": [pot]}}]})
                        glass["_whatNeedToFallOnMe"].append({"ref": rid})
                obj["overrides"] = [{"fields": {"Glass": glass}}] if glass else []
                if abs(side) > ROADSIDE_PANE:
                    # Beside the road the pane holds no one up: something flying breaks it.
                    obj["overrides"].append({"target": "SlowDown", "active": False})
                if not obj["overrides"]:
                    del obj["overrides"]
            elif kind == "tip":
                # The crosshair hangs over the track at `at`, at the height of a beach ball's middle.
                aim = sub(t.beside(float(options["at"]), 0.0, up=0.6), p)
                r = math.radians(yaw)
                local = (aim[0] * math.cos(r) - aim[2] * math.sin(r), aim[1], aim[0] * math.sin(r) + aim[2] * math.cos(r))
                obj["overrides"] = [{"target": "Crosshair", "position": nums(local)}]
            lv.used_ids.add(oid)
            lv.objects_mid.append(obj)
            continue
        fields = {"SlowDownKoef": float(options.get("koef", 0.3))}
        flight = None
        if kind == "pin":
            fields = {"State": "Target"}
        elif kind == "dummy":
            fields = {"SlowDownKoef": 0}
            if "hoop" in options:
                # Struck, it flies off to the side `hoop` names (1 right, -1 left), through a hoop
                # half way there.
                way = 1.0 if float(options["hoop"]) > 0 else -1.0
                at = lv.off_track(d, side)
                land = add(add(at, mul(t.right(d), way * HOOP_SIDEWAYS)), mul(t.forward(d), HOOP_AHEAD))
                if abs(land[0] - at[0]) < HOOP_MIN_DX:
                    raise SystemExit("%s: %s at %.1f m: its landing is only %.1f m aside across x (wants %.1f)" % (
                        lv.name, kind, d, abs(land[0] - at[0]), HOOP_MIN_DX))
                fields["IsFlyingSomewhere"] = True
                landing = lv.marker(oid + "Landing", label + " Landing", (land[0], 0.2, land[2]))
                flight = {"_targetPoint": landing, "_targetFlyTime": 1.0, "_targetFlyHeight": 1.6}
                mid = mul(add(at, land), 0.5)
                hid = oid + "Hoop"
                lv.used_ids.add(hid)
                lv.objects_mid.append({"id": hid, "name": label + " Hoop", "prefab": "Hoop",
                                       "position": nums((mid[0], 0, mid[2])), "euler": nums((0, yaw_of(sub(land, at)), 0))})
        elif kind == "giant":
            # The giant throws the barrel bombs lined up on its left, one for each of its lives and
            # one to spare.
            fields = {"SlowDownKoef": 0, "_giantBullets": []}
            for k in range(int(options.get("missiles", 6))):
                mid = "%sMissile%d" % (oid, k + 1)
                at = lv.off_track(d - 1.0 + 0.9 * k, side - 3.0)
                lv.used_ids.add(mid)
                lv.objects_mid.append({"id": mid, "name": "%s Missile %d" % (label, k + 1), "prefab": "GiantMissile",
                                       "position": nums((at[0], 0.35, at[2]))})
                fields["_giantBullets"].append({"ref": mid})
        elif kind == "ninja":
            fields["_ninjaDirectionCount"] = int(options.get("dashes", 2))
        if "delay" in options:
            fields["_delayBeforeShoot"] = float(options["delay"])
        more = held_projectile(lv, kind, options)
        if kind == "flyer":
            fields["IsFlyingSomewhere"] = True
            to = float(options["to"])
            target = lv.marker(oid + "Target", label + " Target", t.beside(to, 0.0, up=1.0))
            left = lv.marker(oid + "RicochetLeft", label + " Ricochet Left", t.beside(d - 3, -3.5, up=1.5))
            right = lv.marker(oid + "RicochetRight", label + " Ricochet Right", t.beside(d - 3, 3.5, up=1.5))
            flight = {"_targetPoint": target, "_targetFlyTime": 1.0, "_targetFlyHeight": 3.0,
                      "_ricochetLeftPoint": left, "_ricochetRightPoint": right,
                      "_ricochetFlyTime": 0.4, "_ricochetFlyHeight": 1.0,
                      "_whomIllKill": refs(options, "kill"), "_whomIllDetonate": refs(options, "boom")}
            if "break" in options:
                flight["_whomIllBreake"] = refs(options, "break")
            # What the landing does, in the order the flight applies them.
            ways = [way for key, way in (("kill", "Enemies"), ("break", "Destroy"), ("boom", "Bomb"))
                    if key in options] + ["None"] * 3
            flight.update({"FlyDestination": ways[0], "FlyDestination2": ways[1], "FlyDestination3": ways[2]})
        wave = int(options.get("wave", 1))
        facing = t.at(t.length) if desc.get("arena") else None
        lv.enemy(oid, label, ENEMY_KINDS[kind], lv.off_track(d, side), facing=facing, fields=fields, flight=flight,
                 more=more, active=wave == 1, listed=not (kind == "pin" and oid in aside))
    for settle in pending:
        settle()
    dice = Dice(sum(ord(c) for c in lv.name) * 7919)
    theme_scenery(lv, theme, dice)
    if not desc.get("arena"):  # an arena is won when its last wave is down
        lv.finish_line(t.length - 2.0, *finish_colours(lv, (0.95, 0.95, 0.95), (0.9, 0.7, 0.1)))
    check_needs(lv)
    return lv


def check_needs(lv):
    """Stops the generator when a level names a prefab that is not there, or refers to an object
    it does not hold."""
    have = {o["id"] for o in lv.objects_mid}
    for o in lv.objects_mid:
        prefab = o.get("prefab")
        if prefab is not None and not os.path.exists(os.path.join(PREFABS, prefab + ".json")):
            raise SystemExit("%s: %s needs the prefab %s, which assets/prefabs does not have" % (lv.name, o["id"], prefab))

        def walk(v):
            if isinstance(v, dict):
                if set(v) == {"ref"} and "/" not in v["ref"] and v["ref"] not in have:
                    raise SystemExit("%s: %s refers to %s, which the level does not hold" % (lv.name, o["id"], v["ref"]))
                for x in v.values():
                    walk(x)
            elif isinstance(v, list):
                for x in v:
                    walk(x)
        walk(o.get("overrides", []))


def _campaign():
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    from campaign import CAMPAIGN
    for desc in CAMPAIGN:
        LEVELS.append(lambda desc=desc: campaign_level(desc))


_campaign()


# ---------------------------------------------------------------------------------------------


def _prefab_objects(name, seen=None):
    """Every object a prefab brings, its nested prefabs' included, with the template prefabs its
    fields name (a shooter's projectile)."""
    seen = set() if seen is None else seen
    if name in seen:
        return []
    seen.add(name)
    with open(os.path.join(PREFABS, name + ".json"), encoding="utf-8") as f:
        objects = json.load(f)["objects"]
    out = []

    def walk(o):
        out.append(o)
        for c in o.get("children", []):
            walk(c)
    for o in objects:
        walk(o)
    for o in list(out):
        for nested in _named_prefabs(o):
            out.extend(_prefab_objects(nested, seen))
    return out


def _named_prefabs(v):
    if isinstance(v, dict):
        if "prefab" in v and isinstance(v["prefab"], str):
            yield v["prefab"]
        for x in v.values():
            yield from _named_prefabs(x)
    elif isinstance(v, list):
        for x in v:
            yield from _named_prefabs(x)


def _states_in(v, component):
    """The `State` values given to `component` anywhere in a scene object's data."""
    if isinstance(v, dict):
        for key, x in v.items():
            if key == component and isinstance(x, dict) and "State" in x:
                yield x["State"]
            if key == "components" and isinstance(x, list):
                for c in x:
                    if c.get("type") == component and "State" in c.get("fields", {}):
                        yield c["fields"]["State"]
            yield from _states_in(x, component)
    elif isinstance(v, list):
        for x in v:
            yield from _states_in(x, component)


def _behaviours():
    """The names of the game's projectile behaviours, read from their enum."""
    with open(os.path.join(ROOT, "enemies", "Behaviour.h"), encoding="utf-8") as f:
        return re.findall(r"^\s*([A-Z][A-Za-z]*) = \d+,", f.read(), re.M)


def coverage(levels):
    """What of the game no level shows: the enemy kinds of ENEMY_KINDS and the projectile
    behaviours, each met somewhere in the levels (in the scene's own data, or in a prefab the
    scene places)."""
    kinds, behaviours = set(), set()
    for lv in levels:
        for o in lv.objects_mid:
            kinds.add(o.get("prefab"))
            behaviours.update(_states_in(o, "Bullet"))
            for name in _named_prefabs(o):
                for inner in _prefab_objects(name):
                    behaviours.update(_states_in(inner, "Bullet"))
    missing = ["enemy kind %s (%s)" % (k, p) for k, p in sorted(ENEMY_KINDS.items()) if p not in kinds]
    missing += ["projectile behaviour %s" % b for b in _behaviours() if b not in behaviours]
    return missing


def check():
    """1 when a scene file is missing or differs from what the script writes, naming each, or
    when something of the game appears in no level."""
    stale = []
    levels = []
    for make in LEVELS:
        lv = make()
        levels.append(lv)
        try:
            with open(lv.path(), encoding="utf-8") as f:
                on_disk = f.read()
        except OSError:
            on_disk = None
        if on_disk != lv.text():
            stale.append(os.path.relpath(lv.path(), ROOT))
    for path in stale:
        print("%s differs from what scripts/levels/make_levels.py writes: run the script again "
              "(and change the script, not the scene)" % path, file=sys.stderr)
    missing = coverage(levels)
    for what in missing:
        print("no level has the %s" % what, file=sys.stderr)
    return 1 if stale or missing else 0


def samples():
    """Each level's track points and where its curve is at eleven distances, as JSON: the tests
    lay the same points into the game's own spline and compare."""
    out = []
    for make in LEVELS:
        lv = make()
        track = lv.track
        at = [track.length * k / 10 for k in range(11)]
        out.append({"name": lv.name, "points": [list(p) for p in track.points], "length": track.length,
                    "samples": [[d] + list(track.at(d)) for d in at]})
    print(json.dumps(out))
    return 0


def main(argv):
    if argv == ["--check"]:
        sys.exit(check())
    if argv == ["--samples"]:
        sys.exit(samples())
    os.makedirs(SCENES, exist_ok=True)
    wanted = set(argv)
    levels = [make() for make in LEVELS]
    for what in coverage(levels):
        print("warning: no level has the %s" % what, file=sys.stderr)
    for lv in levels:
        if wanted and lv.name not in wanted:
            continue
        path = lv.write()
        print("%-12s %5.1f m of track, %2d enemies -> %s" % (lv.name, lv.track.length, len(lv.enemies),
                                                         os.path.relpath(path, ROOT)))


if __name__ == "__main__":
    main(sys.argv[1:])
