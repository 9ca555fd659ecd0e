#!/usr/bin/env python3
"""Writes the level scenes from compact level descriptions.

Each description (content/generators/levels/level_N.json, described in README.md beside this
file) gives a level's path, theme, spawners, items and scenery; this program fills in what every
level repeats (camera rig, managers, legs, end point, HUD) and writes
content/scenes/Level_N_<title>.json, and keeps content/scenes.json listing level N at build
index N.

    make_levels.py            write the scenes and the scene list
    make_levels.py --check    write nothing; exit 1 when a committed file differs from the output

Python 3 standard library only. A bad description is refused with a message naming the file and
the key; nothing is written then.
"""

import argparse
import json
import math
import random
import sys
from pathlib import Path

import level_wiring

HERE = Path(__file__).resolve().parent
CONTENT = HERE.parent

HALF_WIDTH = 8.0          # the ground strip is 16 wide, the path its centre line
TURN_BEFORE_CORNER = 4.0  # a turn triggers this far before the corner of the centre lines
START_BACK = 10.0         # ground behind the legs' start
END_PAST = 14.0           # ground past the end point
THEMES = ["A", "B", "C", "D", "E"]
ITEM_KINDS = {
    "coinCrate": ("props/CoinCrate", 0.6),
    "healthCrate": ("props/HealthCrate", 0.6),
    "emptyCrate": ("props/EmptyCrate", 0.6),
    "key": ("props/Key", 0.0),
    "catapult": ("hazards/Catapult", 0.0),
    "trap": ("hazards/Trap", 0.0),
    "alienBaby": ("hazards/AlienBaby", 0.0),
}
SPAWN_TYPES = ["MaleHuman", "FemaleHuman", "ChildHuman", "ChildAlien", "SandBalls"]
SCENERY_KINDS = ["tree", "rock", "fence", "pier", "boat", "buoy", "block", "crane", "terrace", "cart",
                 "cliff", "hoodoo", "cactus", "spire", "vent", "bush", "flowers"]
# What lies around the ground: a plain backdrop, moving water, or glowing lava with embers.
SURROUNDS = ["plain", "water", "lava"]


class BadDescription(Exception):
    pass


# ---------------------------------------------------------------------------------------------
# Reading a description


class Reader:
    """Typed access to one description, every fault named by file and key."""

    def __init__(self, file, data):
        self.file = file
        self.data = data

    def fail(self, where, what):
        raise BadDescription(f"{self.file}: {where}: {what}")

    def get(self, obj, key, where, kind, default=None, required=True):
        if key not in obj:
            if required:
                self.fail(where, f'missing "{key}"')
            return default
        value = obj[key]
        path = f"{where}.{key}" if where else key
        if kind == "number":
            if isinstance(value, bool) or not isinstance(value, (int, float)) or not math.isfinite(value):
                self.fail(path, f"expected a number, found {json.dumps(value)}")
        elif kind == "int":
            if isinstance(value, bool) or not isinstance(value, int):
                self.fail(path, f"expected a whole number, found {json.dumps(value)}")
        elif kind == "string":
            if not isinstance(value, str) or not value:
                self.fail(path, f"expected a non-empty string, found {json.dumps(value)}")
        elif kind == "list":
            if not isinstance(value, list):
                self.fail(path, f"expected a list, found {json.dumps(value)}")
        elif kind == "object":
            if not isinstance(value, dict):
                self.fail(path, f"expected an object, found {json.dumps(value)}")
        elif kind == "colour":
            if (not isinstance(value, list) or len(value) != 3 or
                    any(isinstance(c, bool) or not isinstance(c, (int, float)) or not 0 <= c <= 1
                        for c in value)):
                self.fail(path, f"expected a colour [r, g, b] of numbers 0..1, found {json.dumps(value)}")
        return value

    def number(self, obj, key, where, lo=None, hi=None, default=None, required=True):
        value = self.get(obj, key, where, "number", default, required)
        path = f"{where}.{key}"
        if value is not None and lo is not None and value < lo:
            self.fail(path, f"{value} is below {lo}")
        if value is not None and hi is not None and value > hi:
            self.fail(path, f"{value} is above {hi}")
        return value

    def unknown_keys(self, obj, allowed, where):
        for key in obj:
            if key not in allowed:
                self.fail(where or "top level", f'unknown key "{key}" (known: {", ".join(sorted(allowed))})')


# The built-in tune of each generated level, used when a description names none.
DEFAULT_MUSIC = {2: "music_harbour", 3: "music_quarry", 4: "music_canyon", 5: "music_volcano"}


def read_description(file):
    try:
        data = json.loads(Path(file).read_text(encoding="utf-8"))
    except json.JSONDecodeError as e:
        raise BadDescription(f"{file}: bad JSON at line {e.lineno}, column {e.colno}: {e.msg}")
    except OSError as e:
        raise BadDescription(f"{file}: cannot read: {e.strerror}")
    r = Reader(file, data)
    if not isinstance(data, dict):
        r.fail("top level", "expected an object")
    r.unknown_keys(data, {"number", "title", "theme", "colours", "health", "maxScore",
                          "multiplierStep", "maxComboMultiplier", "path", "spawners", "items",
                          "scenery", "music", "lighting"}, "")
    d = {}
    d["number"] = r.get(data, "number", "", "int")
    if not 1 <= d["number"] <= 5:
        r.fail("number", f"{d['number']} is not a level number 1..5")
    d["title"] = r.get(data, "title", "", "string")
    if not d["title"].isalnum() or not d["title"][0].isupper():
        r.fail("title", f'"{d["title"]}" must be one capitalised word of letters and digits')
    d["theme"] = r.get(data, "theme", "", "string")
    # The looping tune the level plays (a clip name); each level has its own by default.
    d["music"] = r.get(data, "music", "", "string",
                       default=DEFAULT_MUSIC.get(d["number"], ""), required=False)
    if d["theme"] not in THEMES:
        r.fail("theme", f'"{d["theme"]}" is not one of {", ".join(THEMES)}')
    colours = r.get(data, "colours", "", "object")
    r.unknown_keys(colours, {"sky", "ground", "groundAlt", "backdrop", "trunk", "leaves", "rock",
                             "fence", "shorts", "skin"}, "colours")
    d["colours"] = {k: r.get(colours, k, "colours", "colour") for k in
                    ["sky", "ground", "groundAlt", "backdrop", "trunk", "leaves", "rock", "fence",
                     "shorts"]}
    # The legs' skin, optional: a level's light may want it warmer or paler.
    d["colours"]["skin"] = r.get(colours, "skin", "colours", "colour", default=SKIN,
                                 required=False)
    d["health"] = r.number(data, "health", "", lo=1, hi=1000)
    d["maxScore"] = r.number(data, "maxScore", "", lo=1)
    d["multiplierStep"] = r.number(data, "multiplierStep", "", lo=0, default=1.0, required=False)
    d["maxComboMultiplier"] = r.number(data, "maxComboMultiplier", "", lo=1, default=4.0,
                                       required=False)

    path = r.get(data, "path", "", "list")
    if not 3 <= len(path) <= 5:
        r.fail("path", f"{len(path)} segments: a level has 3 to 5 segments (2 to 4 turns)")
    d["path"] = []
    heading = (0, 1)  # (x, z): the legs start walking along +z
    for i, seg in enumerate(path):
        where = f"path[{i}]"
        if not isinstance(seg, dict):
            r.fail(where, "expected an object")
        r.unknown_keys(seg, {"length", "turn"}, where)
        length = r.number(seg, "length", where, lo=20, hi=200)
        if i == 0:
            if "turn" in seg:
                r.fail(where + ".turn", "the first segment starts the path; it has no turn")
        else:
            turn = r.get(seg, "turn", where, "string")
            if turn not in ("left", "right"):
                r.fail(where + ".turn", f'"{turn}" is neither "left" nor "right"')
            # The camera looks along +x and +z; the path never walks towards it.
            new = (heading[1], -heading[0]) if turn == "right" else (-heading[1], heading[0])
            if new not in ((0, 1), (1, 0)):
                r.fail(where + ".turn", f'turning {turn} here walks towards the camera '
                       f'(only +z and +x are walked); turns alternate right, left, right, ...')
            heading = new
        d["path"].append({"length": float(length), "heading": heading})
    total = sum(s["length"] for s in d["path"])

    d["spawners"] = []
    names = set()
    for i, sp in enumerate(r.get(data, "spawners", "", "list")):
        where = f"spawners[{i}]"
        if not isinstance(sp, dict):
            r.fail(where, "expected an object")
        r.unknown_keys(sp, {"name", "at", "delay", "points", "units", "depth"}, where)
        s = {"name": r.get(sp, "name", where, "string")}
        if not s["name"].isalnum():
            r.fail(where + ".name", f'"{s["name"]}" must be letters and digits')
        if s["name"] in names:
            r.fail(where + ".name", f'"{s["name"]}" is used by another spawner')
        names.add(s["name"])
        s["at"] = r.number(sp, "at", where, lo=0, hi=total - 6)
        s["depth"] = r.number(sp, "depth", where, lo=1, hi=12, default=4, required=False)
        s["delay"] = r.number(sp, "delay", where, lo=0.1, hi=30, default=1.5, required=False)
        pts = r.get(sp, "points", where, "list")
        if not pts:
            r.fail(where + ".points", "a spawner needs at least one spawn point")
        s["points"] = []
        for j, p in enumerate(pts):
            pw = f"{where}.points[{j}]"
            if (not isinstance(p, list) or len(p) != 2 or
                    any(isinstance(c, bool) or not isinstance(c, (int, float)) for c in p)):
                r.fail(pw, f"expected [side, ahead], found {json.dumps(p)}")
            side, ahead = p
            if abs(side) > HALF_WIDTH - 1:
                r.fail(pw, f"side {side} is off the ground (at most {HALF_WIDTH - 1} either way)")
            if not 0 <= s["at"] + ahead <= total:
                r.fail(pw, f"ahead {ahead} puts the point off the path")
            s["points"].append((float(side), float(ahead)))
        units = r.get(sp, "units", where, "list")
        if not units:
            r.fail(where + ".units", "a spawner needs at least one unit")
        s["units"] = []
        for j, u in enumerate(units):
            uw = f"{where}.units[{j}]"
            if not isinstance(u, dict):
                r.fail(uw, "expected an object")
            r.unknown_keys(u, {"type", "template", "wave", "rate", "max"}, uw)
            unit = {"type": r.get(u, "type", uw, "string"),
                    "template": r.get(u, "template", uw, "string"),
                    "wave": r.get(u, "wave", uw, "int"),
                    "rate": r.number(u, "rate", uw, lo=0.1, hi=50),
                    "max": r.get(u, "max", uw, "int")}
            if unit["type"] not in SPAWN_TYPES:
                r.fail(uw + ".type", f'"{unit["type"]}" is not one of {", ".join(SPAWN_TYPES)}')
            if not (CONTENT / "templates" / (unit["template"] + ".json")).is_file():
                r.fail(uw + ".template", f'no template "{unit["template"]}"')
            if not 1 <= unit["wave"] <= 30:
                r.fail(uw + ".wave", f"{unit['wave']} is not a wave size 1..30")
            if not 1 <= unit["max"] <= 100:
                r.fail(uw + ".max", f"{unit['max']} is not a cap 1..100")
            s["units"].append(unit)
        d["spawners"].append(s)

    d["items"] = []
    keys = 0
    for i, it in enumerate(r.get(data, "items", "", "list")):
        where = f"items[{i}]"
        if not isinstance(it, dict):
            r.fail(where, "expected an object")
        r.unknown_keys(it, {"kind", "at", "side", "health"}, where)
        kind = r.get(it, "kind", where, "string")
        if kind not in ITEM_KINDS:
            r.fail(where + ".kind", f'"{kind}" is not one of {", ".join(sorted(ITEM_KINDS))}')
        item = {"kind": kind,
                "at": r.number(it, "at", where, lo=3, hi=total),
                "side": r.number(it, "side", where, lo=-(HALF_WIDTH - 0.5), hi=HALF_WIDTH - 0.5),
                "health": r.number(it, "health", where, lo=1, hi=100, default=None,
                                   required=False)}
        if item["health"] is not None and kind != "healthCrate":
            r.fail(where + ".health", "only a healthCrate gives health")
        keys += kind == "key"
        d["items"].append(item)
    if keys != 1:
        r.fail("items", f"a level holds exactly one key, this one {keys}")

    sc = r.get(data, "scenery", "", "object")
    r.unknown_keys(sc, {"density", "seed", "kinds", "surround"}, "scenery")
    d["scenery"] = {"density": r.number(sc, "density", "scenery", lo=0, hi=3),
                    "seed": r.get(sc, "seed", "scenery", "int"),
                    "kinds": r.get(sc, "kinds", "scenery", "list"),
                    "surround": r.get(sc, "surround", "scenery", "string", default="plain",
                                      required=False)}
    if d["scenery"]["surround"] not in SURROUNDS:
        r.fail("scenery.surround",
               f'"{d["scenery"]["surround"]}" is not one of {", ".join(SURROUNDS)}')
    for j, k in enumerate(d["scenery"]["kinds"]):
        if k not in SCENERY_KINDS:
            r.fail(f"scenery.kinds[{j}]", f'"{k}" is not one of {", ".join(SCENERY_KINDS)}')
    if not d["scenery"]["kinds"] and d["scenery"]["density"] > 0:
        r.fail("scenery.kinds", "scenery with a density needs at least one kind")
    d["lighting"] = read_lighting(r, data)
    return d


def read_lighting(r, data):
    """The level's light: the SceneLighting values, each optional (the engine's daylight)."""
    lt = r.get(data, "lighting", "", "object", default={}, required=False)
    r.unknown_keys(lt, {"sun", "sunColour", "sunIntensity", "skyAmbient", "groundAmbient",
                        "shadow", "fog", "exposure", "contrast", "saturation"}, "lighting")
    out = {}
    sun = r.get(lt, "sun", "lighting", "list", required=False)
    if sun is not None:
        if (len(sun) != 3 or any(isinstance(c, bool) or not isinstance(c, (int, float)) or
                                 not -1 <= c <= 1 for c in sun) or sun[1] >= 0):
            r.fail("lighting.sun", f"expected the way the light travels [x, y, z], each -1..1 "
                   f"and y below 0 (downwards), found {json.dumps(sun)}")
        out["sunDirection"] = [rnd(c) for c in sun]
    for key, field in (("sunColour", "sunColor"), ("skyAmbient", "skyAmbient"),
                       ("groundAmbient", "groundAmbient")):
        c = r.get(lt, key, "lighting", "colour", required=False)
        if c is not None:
            out[field] = [rnd(v) for v in c]
    for key, field, lo, hi in (("sunIntensity", "sunIntensity", 0, 4),
                               ("shadow", "sunShadowStrength", 0, 1),
                               ("exposure", "exposure", 0, 4),
                               ("contrast", "contrast", -1, 1),
                               ("saturation", "saturation", 0, 2)):
        v = r.number(lt, key, "lighting", lo=lo, hi=hi, required=False)
        if v is not None:
            out[field] = rnd(v)
    fog = r.get(lt, "fog", "lighting", "list", required=False)
    if fog is not None:
        if (len(fog) != 3 or any(isinstance(c, bool) or not isinstance(c, (int, float))
                                 for c in fog) or not 0 <= fog[0] < fog[1] or
                not 0 <= fog[2] <= 1):
            r.fail("lighting.fog", f"expected [start, end, amount]: 0 <= start < end (metres "
                   f"from the camera), amount 0..1, found {json.dumps(fog)}")
        out.update(fogStart=rnd(fog[0]), fogEnd=rnd(fog[1]), fogAmount=rnd(fog[2]))
    return out


# ---------------------------------------------------------------------------------------------
# The path as geometry


class Path2D:
    """The centre line: corners Q0 (the start), Q1, ... and the end point, headings per segment."""

    def __init__(self, segments):
        self.segments = segments
        self.corners = [(0.0, 0.0)]
        for s in segments:
            x, z = self.corners[-1]
            hx, hz = s["heading"]
            self.corners.append((x + hx * s["length"], z + hz * s["length"]))
        self.total = sum(s["length"] for s in segments)

    def end(self):
        return self.corners[-1]

    def at(self, distance):
        """(position, heading) of the point `distance` along the centre line."""
        d = max(0.0, min(distance, self.total))
        for i, s in enumerate(self.segments):
            if d <= s["length"] or i == len(self.segments) - 1:
                x, z = self.corners[i]
                hx, hz = s["heading"]
                return (x + hx * d, z + hz * d), s["heading"]
            d -= s["length"]

    def place(self, distance, side):
        """World (x, z) of a point `side` to the right of the centre line (left when negative)."""
        (x, z), (hx, hz) = self.at(distance)
        rx, rz = hz, -hx  # right of the walking direction
        return (x + rx * side, z + rz * side), (hx, hz)

    def strips(self):
        """Ground rectangles (xmin, xmax, zmin, zmax), one per segment, none overlapping: each
        segment owns the corner square at its end."""
        rects = []
        last = len(self.segments) - 1
        for i, s in enumerate(self.segments):
            (ax, az), (bx, bz) = self.corners[i], self.corners[i + 1]
            hx, hz = s["heading"]
            back = START_BACK if i == 0 else -HALF_WIDTH
            fwd = END_PAST if i == last else HALF_WIDTH
            if hx:  # along +x
                rects.append((ax - back, bx + fwd, az - HALF_WIDTH, az + HALF_WIDTH))
            else:   # along +z
                rects.append((ax - HALF_WIDTH, ax + HALF_WIDTH, az - back, bz + fwd))
        return rects


def yaw(heading):
    return {(0, 1): 0, (1, 0): 90}[heading]


def rnd(v):
    v = round(v, 3)
    return 0 if v == 0 else (int(v) if v == int(v) else v)


def vec(*vs):
    return [rnd(v) for v in vs]


# ---------------------------------------------------------------------------------------------
# Scene parts every level shares (level 1's structure)


def comp(type_, **fields):
    return {"type": type_, "fields": fields} if fields else {"type": type_}


def obj(name, components=None, children=None, position=None, rotation=None, scale=None,
        tag=None, layer=None, active=True):
    o = {"name": name}
    if tag:
        o["tag"] = tag
    if layer:
        o["layer"] = layer
    if not active:
        o["active"] = False
    t = {}
    if position is not None:
        t["position"] = vec(*position)
    if rotation is not None:
        t["rotation"] = vec(*rotation)
    if scale is not None:
        t["scale"] = vec(*scale)
    if t:
        o["transform"] = t
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def mesh(primitive, colour, shadow=False, colour_property=None, emission=None):
    f = {"primitive": primitive, "color": [rnd(c) for c in colour]}
    if emission:
        f["emission"] = [rnd(c) for c in emission]
    if shadow:
        f["castsContactShadow"] = True
    if colour_property:
        f["colorProperty"] = colour_property
    return comp("PrimitiveMesh", **f)


def kinematic():
    return comp("Rigidbody", isKinematic=True, useGravity=False)


SKIN = [0.93, 0.76, 0.62]
SKIN_PROPERTY = "Color_F8E92B3B"
SHOE = [0.8, 0.18, 0.2]
SOLE = [0.92, 0.9, 0.85]


LOOK_AHEAD_X = 3.1


def camera_parts(sky):
    camera = obj("Main Camera", tag="MainCamera", position=(-11.11, 30.64, -16.27),
                 rotation=(50, 30, 0),
                 components=[comp("Camera", orthographic=True, orthographicSize=13.0,
                                  backgroundColor=sky)])
    look = "CameraRig/CameraFollow/LookAhead"
    rig = obj("CameraRig", children=[
        obj("CameraFollow", position=(0, 0, 3),
            # The camera looks along (0.5, 0, 0.866) from behind and to the left, so a point 6
            # ahead of the legs shows 3 to the left of them: 3.5 to the right puts the path's
            # centre line, with room for a step as far out either side, mid-screen.
            children=[obj("LookAhead", position=(LOOK_AHEAD_X, 0, 3.0))]),
        obj("VirtualCam", components=[
            comp("VirtualCamera", follow=look, lookAt=look, followOffset=[-12.86, 30.64, -22.27],
                 orthographicSize=13.0, damping=0.25, priority=10),
            comp("CamZoomEffect", virtualcamera="CameraRig/VirtualCam", zoomedFov=9.5,
                 normalFov=13.0, zoomInSpeed=0.25, zoomOutSpeed=0.3, delayToZoomIn=0.35,
                 delayToZoomOut=0.3, normalFollow=look, StompFollow="Legs/LeftLeg/StompView",
                 slowMoDelay=0.6, slowMoTime=0.1, slowMoLength=0.8),
            comp("CameraShake", ShakeDuration=0.25, ShakeAmplitude=1.2, ShakeFrequency=2.0,
                 VirtualCamera="CameraRig/VirtualCam")])])
    return [camera, rig]


def manager_parts(d):
    level_fields = {"myLevelNumber": d["number"], "maxScore": d["maxScore"],
                    "multiplierStep": d["multiplierStep"],
                    "maxComboMultiplier": d["maxComboMultiplier"], "myColorIndex": d["theme"]}
    managers = obj("Managers", children=[
        obj("References", components=[comp(
            "ReferenceManager", gameManager="Managers/GameManager", uiManager="Managers/UiManager",
            audioManager="Managers/Audio", cameraTransform="Main Camera",
            cameraShake="CameraRig/VirtualCam", humanVoicesObject="Managers/Voices",
            CamZoomEffect="CameraRig/VirtualCam", rpManager="Path")]),
        obj("GameManager", components=[comp(
            "GameManager", inputController="Legs", playerScript="Legs", camera="Main Camera",
            currentLevel="Managers/Level")]),
        obj("UiManager", components=[comp(
            "UiManager", gamePlayScreen="Canvas/GamePlay", gameOverScreen="Canvas/GameOver",
            NextLevelScreen="Canvas/LevelComplete", GameEndCountDownText="Canvas/CountDown")]),
        obj("Level", components=[comp("Level", **level_fields)]),
        obj("Audio", components=[comp(
            "AudioManager", globalVolume=100.0, possibleRandomPitches=[0.9, 1.0, 1.1],
            volumeOverrideScale=1.0, bgMusicClip=d["music"], AlienCry="alienCry",
            bgmAudioSource="Managers/Audio/Bgm", sfxSource="Managers/Audio/Sfx",
            additionalsParent="Managers/Audio/Additionals", additionOneshotPrefab="audio/OneShot")],
            children=[obj("Bgm", [comp("AudioSource")]), obj("Sfx", [comp("AudioSource")]),
                      obj("Additionals")]),
        obj("Voices", components=[comp("AudioSource"), comp(
            "HumanVoices", volIncrements=0.05, humanThreshold=8, voicesSource="Managers/Voices")])])
    linker = obj("ReferenceLinker", components=[comp("FBManager"),
                                                comp("ReferenceLinker", fBManager="ReferenceLinker")])
    return [managers, linker]


def foot_part(name, tag, y, size):
    return obj(name, tag=tag, position=(0, y, 0.4),
               components=[kinematic(), comp("BoxCollider", size=size)])


def composite(parts, colours, shadow=False, emissions=None):
    """One renderer drawing several primitives: `parts` are (primitive, position, scale,
    rotation or None, colour index)."""
    f = {"colors": [[rnd(c) for c in col] for col in colours],
         "parts": [dict({"primitive": prim, "position": vec(*pos), "scale": vec(*sc)},
                        **({"rotation": vec(*rot)} if rot else {}),
                        **({"color": ci} if ci else {}))
                   for prim, pos, sc, rot, ci in parts]}
    if emissions:
        f["emissions"] = [[rnd(c) for c in col] for col in emissions]
    if shadow:
        f["castsContactShadow"] = True
    return comp("CompositeMesh", **f)


LACE = [0.97, 0.97, 0.95]


def shoe_model():
    """A trainer: a white sole rounded at the toe, the upper with its toe cap, a collar round the
    ankle, laces over the tongue and a stripe down each side."""
    parts = [
        ("box", (0, 0.11, 0.25), (1.5, 0.22, 2.1), None, 1),
        ("cylinder", (0, 0.11, 1.3), (1.5, 0.11, 0.95), None, 1),
        ("box", (0, 0.5, 0.12), (1.36, 0.6, 1.7), None, 0),
        ("sphere", (0, 0.44, 1.05), (1.36, 0.7, 1.2), None, 0),
        ("box", (0, 0.82, 0.62), (0.72, 0.3, 0.9), (-18, 0, 0), 0),
        ("box", (0, 0.52, 0.2), (1.38, 0.13, 1.1), (-24, 0, 0), 1),
        ("cylinder", (0, 0.9, -0.3), (1.2, 0.12, 1.2), None, 2),
    ]
    parts += [("box", (0, 0.94 - 0.16 * k, 0.48 + 0.34 * k), (0.82, 0.07, 0.13), (-18, 0, 0), 1)
              for k in range(2)]
    return composite(parts, [SHOE, LACE, [c * 0.55 for c in SHOE]], shadow=True)


def lower_leg(name, x, z, side, landing_z, send_stomp, skin=SKIN):
    """A shoe and the leg up to the knee (shin, calf, knee): the stepping part of one
    leg, with its landing marks and foot colliders."""
    # Shin, calf and knee are one mesh in one skin material, so a colour theme that
    # sets the legs' colour property recolours the whole leg.
    lower = composite([
        ("capsule", (0, 0, 0), (0.85, 1.9, 0.85), None, 0),
        ("sphere", (0, 0.5, -0.06), (1.04, 2.3, 1.04), None, 0),
        ("sphere", (0, 1.8, 0.14), (0.98, 0.8, 0.98), None, 0)], [skin])
    lower["fields"]["colorProperty"] = SKIN_PROPERTY
    children = [
        obj("Model", children=[
            obj("Shoe", components=[shoe_model()]),
            obj("Shin", position=(0, 2.9, -0.1), components=[lower])]),
        obj("Dust", active=False, position=(0, 0.05, 0.4), scale=(3.0, 0.04, 3.0),
            components=[mesh("cylinder", [0.75, 0.68, 0.55])]),
        obj("Landing", position=(0, 0.9, landing_z))]
    if side == "Left":
        children.append(obj("StompView", position=(1.5, 0, 2.25)))
    children += [
        obj("Landing2", position=(0, 0.9, 1.1)),
        foot_part(side + "Sole", "FeetKill", 0.15, [1.4, 0.3, 2.2]),
        foot_part(side + "Jump", "FeetJumpTrigger", 0.6, [2.4, 1.2, 3.2]),
        foot_part(side + "Top", "FeetTop", 0.75, [1.3, 0.3, 2.0])]
    return obj(name, position=(x, 0, z), children=children, components=[
        comp("Animator", controller="Leg"),
        comp("LegEffects", steppingController="Legs", DisableStompTime=0.5,
             StompParticles=f"Legs/{name}/Dust", CanSendStompMessage=send_stomp)])


def upper_leg(name, x, z, shorts, skin=SKIN):
    """The thigh in shorts: a darker hem above the knee, a white stripe down the side and the
    shorts' rounded top, where the legs leave the picture."""
    hem = [c * 0.7 for c in shorts]
    return obj(name, position=(x, 0, z), components=[
        comp("Animator", controller="Leg"),
        comp("LegEffects", steppingController="Legs", DisableStompTime=0.5,
             StompParticles=f"Legs/{name}/Dust", CanSendStompMessage=False)], children=[
        obj("Model", children=[
            obj("Thigh", position=(0, 6.3, 0), scale=(1.3, 2.1, 1.3),
                components=[mesh("capsule", skin, True, SKIN_PROPERTY)]),
            obj("Shorts", components=[composite([
                ("cylinder", (0, 8.3, 0), (1.62, 1.5, 1.62), None, 0),
                ("sphere", (0, 9.8, 0), (1.62, 0.9, 1.62), None, 0),
                ("cylinder", (0, 6.9, 0), (1.7, 0.16, 1.7), None, 1),
                ("box", (0, 8.4, 0), (1.66, 2.8, 0.22), None, 2)],
                [shorts, hem, LACE])])]),
        obj("Dust", active=False)])


def legs_part(d, path):
    ex, ez = path.end()
    last = path.segments[-1]["heading"]
    # Where the camera settles at the end: just short of the end point, a little to the left.
    rx, rz = last[1], -last[0]
    end_cam = (ex - 1.25 * rx + 1.0 * last[0] + 1.75 - LOOK_AHEAD_X, 0,
               ez - 1.25 * rz + 1.0 * last[1])
    shorts = d["colours"]["shorts"]
    skin = d["colours"]["skin"]
    return obj("Legs", components=[
        comp("LocalSoundPlayer", clips=["footstep", "stomp", "stomp"],
             randomGroupedClips=[{"clipList": ["footstep"]}]),
        comp("StepingInputController", minimumFootDistance=2.0, layerMask=["Ground"],
             upPosition=2.0, timeToGoUp=0.15, timeToReachTarget=0.2, cooldownTime=0.3,
             tweenType="easeOutQuad", stompRange=7.0, levelEndCamera_Position=vec(*end_cam),
             flashDurationDamage=0.2, flashDurationHealth=0.4, cameraOffsetsX=[1, 0, 6],
             cameraOffsetsZ=[2, 0, 3], averageDivisor=2.0, leftLeg="Legs/LeftLeg",
             rightLeg="Legs/RightLeg", leftLeg1="Legs/LeftLeg1", rightLeg1="Legs/RightLeg1",
             myCam="Main Camera", cameraFollowObject="CameraRig/CameraFollow", soundPlayer="Legs",
             smashParticle="effects/Smash", smashParticleStomp="effects/Smash", useAnimation=True),
        comp("PlayerScript", totalHealth=d["health"],
             locationsLeft=["Legs/LeftLeg/Landing", "Legs/LeftLeg/Landing2"],
             locationsRight=["Legs/RightLeg/Landing", "Legs/RightLeg/Landing2"], humansLayer=512,
             StunnRadius=6.0, StunDuration=2.0, LevelEndCountDown=3.0, EndPosition="EndPoint",
             endPositionThreshold=3.0)], children=[
        lower_leg("LeftLeg", -1.5, 0, "Left", 0.6, True, skin),
        lower_leg("RightLeg", 1.5, 1.5, "Right", 0.4, False, skin),
        upper_leg("LeftLeg1", -1.5, 0, shorts, skin),
        upper_leg("RightLeg1", 1.5, 1.5, shorts, skin)])


def end_part(path):
    ex, ez = path.end()
    h = path.segments[-1]["heading"]
    rx, rz = h[1], -h[0]
    move = (ex + 6 * h[0] + 8 * rx + 6 * h[0], 0, ez + 6 * h[1] + 8 * rz + 6 * h[1])
    partner = obj("Partner", position=(0, 0, 6), components=[comp(
        "partnerMoveOutScript", movePosition=vec(*move), MoveTime=2.0,
        smiely="EndPoint/Partner/Smile", smiely1="EndPoint/Partner/Smile1")], children=[
        obj("Legs", position=(0, 4.5, 0), scale=(1.0, 4.5, 1.0),
            components=[mesh("capsule", [0.96, 0.8, 0.7], shadow=True)]),
        obj("Skirt", position=(0, 8.2, 0), scale=(2.4, 1.4, 2.4),
            components=[mesh("cone", [0.9, 0.3, 0.55])]),
        obj("Smile", active=False, position=(0, 10.4, 0), scale=(1.2, 1.2, 1.2),
            components=[mesh("sphere", [1.0, 0.85, 0.2])]),
        obj("Smile1", active=False, position=(1.2, 10.0, 0), scale=(0.8, 0.8, 0.8),
            components=[mesh("sphere", [1.0, 0.5, 0.6])])])
    return obj("EndPoint", position=(ex, 0, ez), rotation=(0, yaw(h), 0),
               children=[partner, finish_mat()])


def finish_mat():
    """The finish: a low round stage with a gold star-plate, ringed by flag poles on either
    side of the way in and the way on."""
    parts = [("cylinder", (0, 0.06, 0), (9.0, 0.06, 9.0), None, 0),
             ("cylinder", (0, 0.1, 0), (7.6, 0.04, 7.6), None, 1),
             ("cylinder", (0, 0.13, 0), (4.2, 0.03, 4.2), None, 2)]
    flags = [3, 4, 5]
    for k, angle in enumerate((55, 95, 135)):
        for side in (-1, 1):
            a = math.radians(angle)
            x, z = side * 4.3 * math.sin(a), 4.3 * math.cos(a)
            parts.append(("cylinder", (x, 2.6, z), (0.16, 2.6, 0.16), None, 0))
            parts.append(("box", (x + side * 0.65, 4.65, z), (1.3, 0.8, 0.06), None,
                          flags[(k + (side > 0)) % 3]))
    return obj("Mat", components=[composite(parts, [
        [0.96, 0.96, 0.94], [0.2, 0.2, 0.24], [1.0, 0.82, 0.2], [0.92, 0.22, 0.2],
        [0.2, 0.5, 0.92], [1.0, 0.78, 0.15]])])


# The HUD and the end screens.

def rect(anchor_min, anchor_max, size, pos):
    return comp("RectTransform", anchorMin=anchor_min, anchorMax=anchor_max, sizeDelta=size,
                anchoredPosition=pos)


FILL = ([0, 0], [1, 1], [0, 0], [0, 0])
WHITE = [1, 1, 1]
GOLD = [1, 0.85, 0.2]
GREEN = [0.3, 0.8, 0.35]


def ui(name, r, colour=None, sprite=None, raycast=False, active=True, children=None, extra=None,
       image_fields=None):
    components = [rect(*r)]
    if colour is not None:
        f = {"color": colour}
        if raycast is not None:
            f["raycastTarget"] = raycast
        f.update(image_fields or {})
        components.append(comp("Image", **f))
    if sprite:
        components.append(comp("SpriteByName", sprite=sprite))
    components += extra or []
    return obj(name, components=components, children=children, active=active)


def text(name, r, value, size, active=True):
    return obj(name, active=active, components=[rect(*r), comp(
        "Text", text=value, fontSize=size, color=WHITE, raycastTarget=False)])


def button(name, r, colour, label, label_size, on_click, children=(), sprite="rounded_box",
           extra=()):
    return ui(name, r, colour, sprite, raycast=None,
              extra=[comp("Button"), comp("ButtonClick", onClick=on_click)] + list(extra),
              children=[text("Label", FILL, label, label_size)] + list(children))


def click(path, component, operation):
    return [{"object": path, "component": component, "operation": operation}]


def mirrored(o):
    """The HUD's dials and stomp button swap sides in the left-handed layout."""
    o["components"].insert(1, comp("LeftHandMirror"))
    return o


def badge(name, r, colour, icon, icon_colour, value):
    return ui(name, r, colour, "rounded_box", children=[
        ui("Icon", ([0, 0.5], [0, 0.5], [64, 64], [45, 0]), icon_colour, icon),
        text("Value", ([0, 0], [1, 1], [-60, 0], [30, 0]), value, 52)])


def stat_row(name, y, icon, icon_colour):
    return ui(name, ([0.5, 0.5], [0.5, 0.5], [700, 90], [0, y]), children=[
        ui("Icon", ([0, 0.5], [0, 0.5], [80, 80], [60, 0]), icon_colour, icon),
        text("Value", ([0, 0], [1, 1], [-120, 0], [60, 0]), "0", 64)])


def debug_switch(element):
    """A triple click on the element opens the debug panel (templates/ui/DebugPanel)."""
    element["components"][-1]["fields"]["raycastTarget"] = True
    element["components"].append(comp("DebugEnabler", onTripleClick=click(
        "Canvas/Debug", "DebugPanel", "Open")))
    return element


def gameplay_screen():
    g = "Canvas/GamePlay"
    screen = comp(
        "GamePlayScreen", progressCongratulatoruText=f"{g}/Progress/Cheer",
        healthBarText=f"{g}/Health/Value", coinsText=f"{g}/Coins/Value", keysImage=f"{g}/Keys",
        levelProgressBar=f"{g}/Progress", comboMultiplier=f"{g}/Combo/Value",
        currentScoreText=f"{g}/Score", scoreTextTarget=f"{g}/Score",
        scoreTextParent=f"{g}/FloatingScores", scoreTextPrefab="ui/ScoreText",
        tipMarket=f"{g}/Progress/Tip", tapPointer=f"{g}/PointerImage", pointerOffset=[0, 0, 0],
        cam="Main Camera", multiplierImage=f"{g}/Combo",
        multiplierImagesList=["circle", "star", "bolt", "skull"])
    top = ([0.5, 1], [0.5, 1])
    progress = ui("Progress", top + ([640, 40], [0, -300]), [0.1, 0.1, 0.15, 0.6], "rounded_box",
                  extra=[comp("ProgressBar", speed=1.5, startingProgress=0.0,
                              progressBarFiller=f"{g}/Progress/Fill", hasHaptic=True,
                              shakeOnDecreaseEase="easeShake", ImageToFlash=f"{g}/Progress",
                              TextToFlash=f"{g}/Progress/Cheer")],
                  children=[
                      ui("Fill", FILL, [0.3, 0.85, 0.35], image_fields={
                          "type": "Filled", "fillMethod": "Horizontal", "fillAmount": 0.0}),
                      ui("Tip", ([0, 0.5], [0, 0.5], [56, 56], [0, 0]), GOLD, "star"),
                      text("Cheer", ([0.5, 0], [0.5, 0], [600, 70], [0, -50]), "", 44)])
    stomp = button("StompButton", ([0.5, 0], [0.5, 0], [300, 300], [0, 200]),
                   [0.95, 0.35, 0.15], "\u8e29!", 96,
                   click(g, "GamePlayScreen", "OnStomp") +
                   click(f"{g}/StompButton/Blocker", "ActiveSwitch", "Show"), children=[
                       ui("Blocker", FILL, [0, 0, 0, 0.55], "circle", raycast=True,
                          image_fields={"type": "Filled", "fillMethod": "Radial360",
                                        "fillAmount": 1.0},
                          extra=[comp("StompButtonBlocker", stompButton=f"{g}/StompButton",
                                      coolDownTime=4.0, filler=f"{g}/StompButton/Blocker",
                                      stompReadyText=f"{g}/StompButton/Ready"),
                                 comp("ActiveSwitch")]),
                       text("Ready", ([0.5, 1], [0.5, 1], [400, 70], [0, 40]),
                            "\u51c6\u5907\u597d\u4e86!", 44, active=False)], sprite="circle",
                   # On a wide screen the legs fill the middle: the button goes to the corner.
                   extra=[comp("LandscapeAnchor", landscapeAnchor=[1, 0],
                               landscapePosition=[-260, 260])])
    mirrored(stomp)
    return ui("GamePlay", FILL, extra=[screen], children=[
        mirrored(badge("Health", ([0, 1], [0, 1], [260, 90], [160, -80]), [0.85, 0.2, 0.25, 0.85],
              "heart", WHITE, "100")),
        mirrored(badge("Coins", ([1, 1], [1, 1], [260, 90], [-160, -80]), [0.15, 0.15, 0.2, 0.7],
              "coin", GOLD, "0")),
        mirrored(ui("Keys", ([1, 1], [1, 1], [80, 80], [-160, -180]), GOLD, "key", active=False)),
        debug_switch(text("Score", top + ([400, 110], [0, -190]), "0", 86)),
        mirrored(ui("Combo", ([0, 1], [0, 1], [120, 120], [100, -210]), [1, 0.6, 0.1], "circle",
                    children=[text("Value", FILL, "x1", 48)])),
        progress,
        ui("FloatingScores", FILL),
        ui("PointerImage", ([0, 0], [0, 0], [90, 90], [0, 0]), [1, 1, 1, 0.8], "ring",
           active=False),
        obj("NextLegCue", components=[
            rect([0.5, 0], [0.5, 0], [120, 120], [-260, 200]),
            comp("Text", text="", fontSize=150, color=WHITE, raycastTarget=False),
            comp("NextLegCue", shape=f"{g}/NextLegCue", sideOffset=260)]),
        stomp])


def game_over_screen():
    o = "Canvas/GameOver"
    centre = ([0.5, 0.5], [0.5, 0.5])
    screen = comp("GameOverScreen", stars=[f"{o}/Star{i}" for i in (1, 2, 3)],
                  humansKilled=f"{o}/Kills/Value", babiesKilled=f"{o}/Babies/Value",
                  coinsEarned=f"{o}/Coins/Value", GameOverText=f"{o}/Cheer",
                  Keys=[f"{o}/Key{i}" for i in (1, 2, 3)], Chest=f"{o}/Chest",
                  NextButton=f"{o}/Next", scoreText=f"{o}/Score", bestScoreText=f"{o}/Best")
    stars = [ui(f"Star{i + 1}", ([0.5, 1], [0.5, 1], [170, 170], [x, -330]), [1, 0.82, 0.15],
                "star", active=False) for i, x in enumerate((-200, 0, 200))]
    keys = [ui(f"Key{i + 1}", centre + ([90, 90], [x, -160]), GOLD, "key", active=False)
            for i, x in enumerate((-110, 0, 110))]
    return ui("GameOver", FILL, [0.05, 0.05, 0.1, 0.75], raycast=True, active=False,
              extra=[screen], children=stars + [
                  text("Cheer", ([0.5, 1], [0.5, 1], [900, 120], [0, -520]), "", 70),
                  text("Score", centre + ([700, 80], [0, 340]), "", 56),
                  text("Best", centre + ([700, 60], [0, 265]), "", 44),
                  stat_row("Kills", 180, "skull", WHITE),
                  stat_row("Babies", 70, "circle", [0.5, 1, 0.5]),
                  stat_row("Coins", -40, "coin", GOLD)] + keys + [
                  ui("Chest", centre + ([140, 140], [250, -160]), [0.8, 0.55, 0.2], "chest",
                     active=False),
                  button("Replay", ([0.5, 0], [0.5, 0], [380, 150], [-210, 260]),
                         [0.25, 0.55, 0.95], "\u518d\u73a9\u4e00\u6b21", 56,
                         click(o, "GameOverScreen", "OnReplay")),
                  button("Next", ([0.5, 0], [0.5, 0], [380, 150], [210, 260]), GREEN,
                         "\u4e0b\u4e00\u5173", 56, click(o, "GameOverScreen", "OnNextLevel")),
                  share_button()])


def share_button():
    """Shares a screenshot through the canvas's Share object (templates/ui/Share)."""
    return button("Share", ([0.5, 0], [0.5, 0], [380, 130], [0, 440]), [0.95, 0.55, 0.15],
                  "\u5206\u4eab", 52, click("Canvas/Share", "NativeShare", "ShowLoading") +
                  click("Canvas/Share", "NativeShare", "Share"))


def level_complete_panel():
    p = "Canvas/LevelComplete"
    centre = ([0.5, 0.5], [0.5, 0.5])
    marks = {"Cleared": (GREEN, "circle"), "Current": (GOLD, "ring"), "Next": (WHITE, "ring"),
             "Check": (WHITE, "check")}
    dots = [ui(f"Level{i + 1}", centre + ([100, 100], [x, 420]), [1, 1, 1, 0.35], "circle",
               children=[ui(m, FILL, c, s, active=False) for m, (c, s) in marks.items()])
            for i, x in enumerate((-280, -140, 0, 140, 280))]

    def box(name, y, check):
        children = [text("Name", ([0, 0.5], [1, 1], [0, 0], [0, 0]), "", 60),
                    text("Text", ([0, 0], [1, 0.5], [0, 0], [0, 0]), "", 44)]
        if check:
            children.append(ui("Check", ([1, 0.5], [1, 0.5], [90, 90], [-60, 0]), GREEN, "check",
                               active=False))
        return ui(name, centre + ([700, 200], [0, y]), [1, 1, 1, 0.15], "rounded_box",
                  raycast=None, children=children)

    levels = [f"{p}/Level{i}" for i in range(1, 6)]
    panel = comp("NextLevelPanel", LevelCheckMarks=[f"{x}/Check" for x in levels],
                 ClearedLevel=[f"{x}/Cleared" for x in levels],
                 CurrentLevel=[f"{x}/Current" for x in levels],
                 NextLevel=[f"{x}/Next" for x in levels], thislevelBox=f"{p}/ThisBox",
                 ThisLevelName=f"{p}/ThisBox/Name", ThisLevelText=f"{p}/ThisBox/Text",
                 ThisLevelCheckMark=f"{p}/ThisBox/Check", nextlevelBox=f"{p}/NextBox",
                 NextLevelName=f"{p}/NextBox/Name", NextLevelText=f"{p}/NextBox/Text")
    return ui("LevelComplete", FILL, [0.05, 0.1, 0.2, 0.85], raycast=True, active=False,
              extra=[panel], children=dots + [
                  box("ThisBox", 120, True), box("NextBox", -120, False),
                  button("Go", ([0.5, 0], [0.5, 0], [480, 160], [0, 240]), GREEN,
                         "\u7ee7\u7eed", 60, click(p, "NextLevelPanel", "OnNextLevel"))])


def canvas_part():
    return obj("Canvas", components=[
        comp("Canvas", referenceResolution=[1080, 1920], matchWidthOrHeight=0.5,
             landscapeMatch=1),
        comp("KeyboardNavigation", stompButton="Canvas/GamePlay/StompButton",
             pauseMenu="Canvas/PauseMenu", settings="Canvas/PauseMenu/Settings")], children=[
        gameplay_screen(),
        text("CountDown", ([0.5, 0.5], [0.5, 0.5], [400, 300], [0, 200]), "", 220, active=False),
        game_over_screen(),
        level_complete_panel(),
        {"template": "ui/Share"},
        {"template": "ui/DebugPanel"},
        {"template": "ui/PauseMenu", "name": "PauseMenu"}])


# ---------------------------------------------------------------------------------------------
# What differs per level


def ground_part(d, path):
    children = []
    for i, (x0, x1, z0, z1) in enumerate(path.strips()):
        colour = d["colours"]["ground" if i % 2 == 0 else "groundAlt"]
        children.append(obj(f"Segment{chr(ord('A') + i)}", tag="Ground", layer="Ground",
                            position=((x0 + x1) / 2, -0.5, (z0 + z1) / 2),
                            scale=(x1 - x0, 1, z1 - z0),
                            components=[mesh("box", colour), comp("BoxCollider")]))
    return obj("Ground", tag="Ground", layer="Ground", children=children)


def path_part(path):
    points, children = [], []
    segs = path.segments
    for i in range(1, len(segs)):
        old, new = segs[i - 1]["heading"], segs[i]["heading"]
        cx, cz = path.corners[i]
        px, pz = cx - old[0] * TURN_BEFORE_CORNER, cz - old[1] * TURN_BEFORE_CORNER
        lx, lz = -new[1], new[0]  # left of the new walking direction

        def mark(name, ahead, left):
            wx = cx + new[0] * ahead + lx * left
            wz = cz + new[1] * ahead + lz * left
            return obj(name, position=(wx - px, 0, wz - pz))

        name = f"Turn{i}To{'X' if new == (1, 0) else 'Z'}"
        base = f"Path/{name}"
        points.append(base)
        children.append(obj(name, position=(px, 0, pz), components=[comp(
            "RotationPoint", AxisToCheck="X" if old == (1, 0) else "Z", isPositive=True,
            rotationToApply=[0, yaw(new), 0], rpManager="Path", leftBack=f"{base}/LeftBack",
            leftForward=f"{base}/LeftForward", rightForward=f"{base}/RightForward",
            rightBack=f"{base}/RightBack")], children=[
            mark("LeftBack", 2, 2), mark("LeftForward", 4, 2), mark("RightForward", 4, -2),
            mark("RightBack", 2, -2)]))
    # The last segment runs on far past the end point: the legs never pass it.
    last = segs[-1]["heading"]
    ex, ez = path.end()
    children.append(obj("Final", position=(ex + last[0] * 1000, 0, ez + last[1] * 1000),
                        components=[comp("RotationPoint",
                                         AxisToCheck="X" if last == (1, 0) else "Z",
                                         isPositive=True, rotationToApply=[0, yaw(last), 0],
                                         rpManager="Path")]))
    points.append("Path/Final")
    return obj("Path", children=children, components=[comp(
        "RotationPoinManager", points=points, leftLeg="Legs/LeftLeg", rightLeg="Legs/RightLeg",
        leftLeg2="Legs/LeftLeg1", rightLeg2="Legs/RightLeg1")])


def spawners_part(d, path):
    children = []
    for s in d["spawners"]:
        (x, z), h = path.place(s["at"], 0)
        base = f"Spawners/{s['name']}"
        size = [2 * HALF_WIDTH, 2, s["depth"]] if h == (0, 1) else [s["depth"], 2, 2 * HALF_WIDTH]
        points, point_objs = [], []
        for j, (side, ahead) in enumerate(s["points"]):
            (px, pz), _ = path.place(s["at"] + ahead, side)
            point_objs.append(obj(f"Point{j + 1}", position=(px - x, 0, pz - z)))
            points.append(f"{base}/Point{j + 1}")
        units = [{"myType": u["type"], "prefab": u["template"], "waveCount": u["wave"],
                  "entitySpawnRate": u["rate"], "maxAmountOfUnitsByThisSpawner": u["max"],
                  "spawnPoints": points} for u in s["units"]]
        children.append(obj(s["name"], position=(x, 1, z), children=point_objs, components=[
            kinematic(), comp("BoxCollider", isTrigger=True, size=size),
            comp("EnemySpawner", DelayBetweenUnitsSpawns=s["delay"], spawnUnits=units)]))
    return obj("Spawners", children=children)


def items_part(d, path):
    children = []
    counts = {}
    for it in d["items"]:
        template, y = ITEM_KINDS[it["kind"]]
        counts[it["kind"]] = counts.get(it["kind"], 0) + 1
        (x, z), h = path.place(it["at"], it["side"])
        # Hazards face the path; crates and keys stand square to it.
        facing = yaw(h)
        if it["kind"] == "catapult":
            facing += 90 if it["side"] < 0 else -90
        name = it["kind"][0].upper() + it["kind"][1:] + str(counts[it["kind"]])
        o = {"template": template, "name": name,
             "transform": {"position": vec(x, y, z), "rotation": [0, facing, 0]}}
        children.append(o)
    return obj("Items", children=children)


def scenery_part(d, path):
    """What stands around the path: trees, rocks, piers, cranes, cliffs and the rest scattered
    beside the ground. Nothing here has a
    collider, so the navigation mesh is the ground's alone, and nothing stands on the ground:
    the humans' way stays clear."""
    rects, _ = scenery_bounds(path)
    return obj("Scenery", children=dressing(d, path, rects, d["scenery"]))


def scenery_bounds(path):
    rects = path.strips()
    xs = [r[0] for r in rects] + [r[1] for r in rects]
    zs = [r[2] for r in rects] + [r[3] for r in rects]
    return rects, (min(xs) - 30, max(xs) + 30, min(zs) - 30, max(zs) + 30)


def surround_part(d, path):
    """Water or lava round the ground, moving, and the lava's embers."""
    rects, bounds = scenery_bounds(path)
    return obj("Surround", children=surround_parts(d, rects, bounds))


# The gameplay camera looks down at 50 degrees from behind and to the left (its view runs
# along (0.5, 0, 0.866) on the ground, the same on every level): a thing h tall hides the
# ground up to 0.84 h beyond it in that direction.
VIEW_GROUND = (0.5 * 0.84, 0.866 * 0.84)


def on_ground(rects, x, z, margin):
    return any(a - margin <= x <= b + margin and e - margin <= z <= f + margin
               for a, b, e, f in rects)


def hides_ground(rects, x, z, height, margin=1.0):
    """True when something `height` tall at (x, z) would stand in front of the ground."""
    steps = 4
    for k in range(1, steps + 1):
        t = height * k / steps
        if on_ground(rects, x + VIEW_GROUND[0] * t, z + VIEW_GROUND[1] * t, margin):
            return True
    return False


def shade(colour, f):
    return [max(0.0, min(1.0, v * f)) for v in colour]


def surround_parts(d, rects, bounds):
    """For water or lava, the moving surface on the backdrop; nothing for plain land."""
    c = d["colours"]
    x0, x1, z0, z1 = bounds
    kind = d["scenery"].get("surround", "plain")
    if kind == "plain":
        return []
    rng = random.Random(d["scenery"]["seed"] * 7919 + 1)
    # Crests (water) or crust plates (lava) near the ground, where the camera sees them.
    sets = {"Waves": [], "Swell": []}
    # Only the strip the camera sees beside the ground is covered, and that sparsely: each
    # plate is a part that every frame moves.
    for i in range(240):
        x, z = x0 + rng.random() * (x1 - x0), z0 + rng.random() * (z1 - z0)
        if on_ground(rects, x, z, 0.8) or not on_ground(rects, x, z, 16):
            continue
        spin = rng.random() * 40 - 20
        key = "Waves" if i % 2 else "Swell"
        if kind == "water":
            length = 1.2 + rng.random() * 2.2
            sets[key].append(("box", (x, 0, z), (length, 0.03, 0.14), (0, spin, 0), 0))
        else:
            size = 0.8 + rng.random() * 2.2
            sets[key].append(("box", (x, 0, z), (size, 0.06, size * (0.5 + rng.random() * 0.5)),
                              (0, rng.random() * 180, 0), 0))
    colour = [shade(c["backdrop"], 1.2)] if kind == "water" else [[0.16, 0.09, 0.08]]
    glow = [[0.12, 0.16, 0.2]] if kind == "water" else None
    surface = obj("Surface", position=(0, -0.48, 0), components=[
        comp("Animator", controller="Drift")], children=[
        obj(name, components=[composite(parts, colour, emissions=glow)])
        for name, parts in sets.items()])
    out = [surface]
    if kind == "lava":
        out.append(embers(rects, bounds, rng))
    return out


def embers(rects, bounds, rng):
    """Sparks rising off the lava on either side of the ground."""
    x0, x1, z0, z1 = bounds
    vents = []
    tries = 0
    while len(vents) < 18 and tries < 2000:
        tries += 1
        x, z = x0 + rng.random() * (x1 - x0), z0 + rng.random() * (z1 - z0)
        if on_ground(rects, x, z, 2.0) or not on_ground(rects, x, z, 12):
            continue
        vents.append(obj(f"Embers{len(vents) + 1}", position=(x, -0.4, z), components=[
            comp("ParticleSystem", settings={
                "looping": True, "playOnAwake": True, "duration": 2.0, "rateOverTime": 5.0,
                "startSize": 0.28, "startLifetime": 2.6, "startSpeed": 1.6, "gravity": -0.04,
                "coneAngle": 25.0, "fadeOut": True, "maxParticles": 16,
                "startColor": [1.0, 0.62, 0.18, 1.0]})]))
    return obj("Embers", children=vents)


def dress_tree(c, size, h):
    return [obj("Trunk", position=(0, 1.2 * size, 0), scale=(0.5, 1.2 * size, 0.5),
                components=[mesh("cylinder", c["trunk"])]),
            obj("Crown", position=(0, 3.4 * size, 0), scale=(2.4 * size, 3.0 * size, 2.4 * size),
                components=[mesh("cone", c["leaves"])])], None, 5.0 * size


def dress_rock(c, size, h):
    return [obj("Stone", position=(0, 0.4 * size, 0), scale=(2.0 * size, 1.2 * size, 1.6 * size),
                components=[mesh("sphere", c["rock"])])], None, 1.0 * size


def dress_fence(c, size, h):
    parts = [obj("Rail", position=(0, 0.8, 0), scale=(4.0, 0.2, 0.15),
                 components=[mesh("box", c["fence"])])]
    parts += [obj(f"Post{k + 1}", position=(px, 0.6, 0), scale=(0.25, 1.2, 0.25),
                  components=[mesh("box", c["fence"])]) for k, px in enumerate((-1.8, 0, 1.8))]
    return parts, yaw(h), 1.2


def dress_pier(c, size, h):
    """A plank deck on posts, running out from the quay across the water."""
    length = 7.0 + 3.0 * size
    parts = [("box", (0, 0.02, 0), (2.4, 0.2, length), None, 0)]
    # The gaps between the planks, as two dark lines down the deck (one part each, not one
    # per plank: the deck is seen from far off).
    parts += [("box", (sx, 0.13, 0), (0.07, 0.03, length), None, 1) for sx in (-0.4, 0.4)]
    for zk in (-length / 2 + 0.6, length / 2 - 0.6):
        parts += [("cylinder", (sx, -0.3, zk), (0.26, 0.55, 0.26), None, 1) for sx in (-1.1, 1.1)]
    parts.append(("cylinder", (0.9, 0.4, length / 2 - 0.4), (0.3, 0.3, 0.3), None, 2))
    return [obj("Deck", components=[composite(parts, [
        c["fence"], shade(c["fence"], 0.65), [0.25, 0.25, 0.28]])])], yaw(h) + 90, 0.8


def dress_boat(c, size, h):
    """A fishing boat rocking on the swell: hull, bow, cabin, mast and a furled sail."""
    hull = shade([0.92, 0.92, 0.9], 1.0)
    trim = [0.78, 0.2, 0.18] if size < 1.1 else [0.18, 0.38, 0.7]
    s = 0.9 + 0.4 * size
    parts = [("box", (0, 0.1, 0), (1.9 * s, 0.8 * s, 3.6 * s), None, 0),
             ("box", (0, 0.1, 1.8 * s), (1.34 * s, 0.8 * s, 1.34 * s), (0, 45, 0), 0),
             ("box", (0, 0.42 * s, 0), (1.96 * s, 0.16 * s, 3.66 * s), None, 1),
             ("box", (0, 0.52 * s, 0.1 * s), (1.6 * s, 0.05, 3.2 * s), None, 2),
             ("box", (0, 0.95 * s, -0.8 * s), (1.2 * s, 0.9 * s, 1.1 * s), None, 0),
             ("box", (0, 1.45 * s, -0.8 * s), (1.35 * s, 0.12, 1.25 * s), None, 1),
             ("cylinder", (0, 2.2 * s, 0.6 * s), (0.12, 1.7 * s, 0.12), None, 2),
             ("box", (0, 1.6 * s, 0.9 * s), (0.1, 0.25, 1.2 * s), None, 3)]
    return [obj("Hull", components=[composite(parts, [hull, trim, c["fence"],
                                                      [0.95, 0.92, 0.8]])])], None, 3.6 * s


def dress_buoy(c, size, h):
    return [obj("Hull", components=[composite([
        ("cylinder", (0, 0.1, 0), (0.9, 0.35, 0.9), None, 0),
        ("cylinder", (0, 0.55, 0), (0.7, 0.12, 0.7), None, 1),
        ("cone", (0, 1.0, 0), (0.5, 0.8, 0.5), None, 0)], [[0.9, 0.25, 0.18], [0.95, 0.95, 0.92]])
    ])], None, 1.4


def dress_block(c, size, h):
    """Cut stone: square blocks stacked as they came off the face."""
    stone = c["rock"]
    parts = [("box", (0, 0.7 * size, 0), (2.2 * size, 1.4 * size, 1.6 * size), None, 0),
             ("box", (1.7 * size, 0.55 * size, 0.3), (1.3 * size, 1.1 * size, 1.3 * size),
              (0, 12, 0), 1),
             ("box", (0.2, 1.85 * size, 0.1), (1.4 * size, 0.9 * size, 1.2 * size), (0, -8, 0), 1)]
    return [obj("Stones", components=[composite(parts, [stone, shade(stone, 1.12)])])], \
        None, 2.3 * size


def dress_terrace(c, size, h):
    """Steps cut into the quarry's face, each a level higher away from the path."""
    stone = shade(c["rock"], 0.92)
    parts = [("box", (0, 0.5 * k + 0.5, 1.6 * k), (6.0, 1.0 * (k + 1), 1.6), None, k % 2)
             for k in range(3)]
    return [obj("Steps", components=[composite(parts, [stone, shade(stone, 1.1)])])], \
        yaw(h), 3.0


def dress_crane(c, size, h):
    """A quarry derrick: a yellow mast on a weighted base, its jib swung out with a block
    hanging from the hook."""
    yellow, dark, steel = [0.95, 0.72, 0.12], [0.22, 0.22, 0.24], [0.55, 0.56, 0.6]
    parts = [("box", (0, 0.35, 0), (2.4, 0.7, 2.4), None, 1),
             ("box", (0, 3.6, 0), (0.45, 6.0, 0.45), None, 0),
             ("box", (0, 6.3, 2.2), (0.35, 0.35, 6.0), (-8, 0, 0), 0),
             ("box", (0, 6.0, -1.2), (0.9, 0.9, 1.2), None, 1),
             ("box", (0, 4.4, 4.8), (0.05, 3.8, 0.05), None, 2),
             ("box", (0, 2.3, 4.8), (1.1, 0.8, 1.1), None, 3),
             ("box", (0.9, 1.2, 0.9), (0.6, 1.2, 0.6), None, 1)]
    return [obj("Derrick", components=[composite(parts, [yellow, dark, steel, c["rock"]])])], \
        None, 7.0


def dress_cart(c, size, h):
    """A quarry cart on a short length of rail, loaded with broken stone."""
    steel, dark, stone = [0.5, 0.52, 0.56], [0.2, 0.2, 0.22], c["rock"]
    parts = [("box", (sx, 0.05, 0), (0.12, 0.1, 5.0), None, 1) for sx in (-0.55, 0.55)]
    parts += [("box", (0, 0.03, z), (1.6, 0.06, 0.25), None, 2) for z in (-1.8, -0.6, 0.6, 1.8)]
    parts += [("box", (0, 0.75, 0), (1.3, 0.8, 1.9), None, 0),
              ("sphere", (0, 1.15, 0), (1.1, 0.5, 1.6), None, 3)]
    parts += [("cylinder", (sx, 0.3, z), (0.5, 0.06, 0.5), (0, 0, 90), 1)
              for sx in (-0.6, 0.6) for z in (-0.6, 0.6)]
    return [obj("Cart", components=[composite(parts, [steel, dark, c["fence"], stone])])], \
        yaw(h), 1.4


def dress_cliff(c, size, h):
    """A canyon wall in bands of coloured rock, narrowing as it rises."""
    rock = c["rock"]
    bands = [shade(rock, 0.9), shade(rock, 1.08), shade(rock, 0.8), shade(rock, 1.15)]
    parts = []
    height, width, depth = 0.0, 7.0 + 3.0 * size, 4.0 + 2.0 * size
    for k in range(4):
        band = 1.4 + 0.8 * size
        parts.append(("box", (0.2 * k, height + band / 2, 0.15 * k), (width, band, depth), None, k))
        height += band
        width *= 0.86
        depth *= 0.86
    return [obj("Wall", components=[composite(parts, bands)])], yaw(h), height


def dress_hoodoo(c, size, h):
    rock = c["rock"]
    parts = [("cylinder", (0, 1.2 * size, 0), (1.3 * size, 1.2 * size, 1.3 * size), None, 0),
             ("cylinder", (0, 2.9 * size, 0), (0.9 * size, 0.6 * size, 0.9 * size), None, 1),
             ("sphere", (0, 3.9 * size, 0), (1.5 * size, 0.7 * size, 1.5 * size), None, 0)]
    return [obj("Stack", components=[composite(parts, [rock, shade(rock, 0.82)])])], \
        None, 4.2 * size


def dress_cactus(c, size, h):
    green = [0.32, 0.56, 0.3]
    parts = [("capsule", (0, 1.3 * size, 0), (0.5, 1.3 * size, 0.5), None, 0),
             ("capsule", (0.45, 1.5 * size, 0), (0.3, 0.45, 0.3), (0, 0, -70), 0),
             ("capsule", (0.62, 1.95 * size, 0), (0.28, 0.4, 0.28), None, 0)]
    return [obj("Plant", components=[composite(parts, [green])])], None, 2.6 * size


def dress_spire(c, size, h):
    """Black basalt columns, cooled lava."""
    rock = c["rock"]
    parts = [("cylinder", (dx, hy * size, dz), (0.8, hy * size, 0.8), None, k % 2)
             for k, (dx, dz, hy) in enumerate(((0, 0, 1.6), (0.7, 0.3, 1.1), (-0.5, 0.6, 0.8),
                                               (0.2, -0.7, 1.3)))]
    return [obj("Columns", components=[composite(parts, [rock, shade(rock, 1.3)])])], \
        None, 3.2 * size


def dress_vent(c, size, h):
    """A small cone with lava glowing in its mouth."""
    rock = shade(c["rock"], 0.8)
    parts = [("cone", (0, 0.9 * size, 0), (3.2 * size, 1.8 * size, 3.2 * size), None, 0),
             ("cylinder", (0, 1.6 * size, 0), (0.9 * size, 0.2, 0.9 * size), None, 1)]
    return [obj("Cone", components=[composite(parts, [rock, [0.4, 0.1, 0.02]],
                                              emissions=[[0, 0, 0], [1.0, 0.45, 0.1]])])], \
        None, 1.8 * size


def dress_bush(c, size, h):
    leaves = c["leaves"]
    parts = [("sphere", (dx, 0.5 * size, dz), (1.3 * size, 1.0 * size, 1.3 * size), None, k % 2)
             for k, (dx, dz) in enumerate(((0, 0), (0.7, 0.3), (-0.5, 0.5)))]
    return [obj("Leaves", components=[composite(parts, [leaves, shade(leaves, 1.18)])])], \
        None, 1.0 * size


def dress_flowers(c, size, h):
    petals = [[0.95, 0.9, 0.3], [0.95, 0.45, 0.6], [0.96, 0.96, 0.96], [0.6, 0.5, 0.95]]
    parts = []
    for k in range(7):
        a = k * 2.4
        r = 0.4 + 0.25 * k
        parts.append(("sphere", (math.cos(a) * r, 0.12, math.sin(a) * r), (0.3, 0.18, 0.3), None,
                      k % len(petals)))
    return [obj("Bed", components=[composite(parts, petals)])], None, 0.2


DRESSINGS = {"tree": dress_tree, "rock": dress_rock, "fence": dress_fence, "pier": dress_pier,
             "boat": dress_boat, "buoy": dress_buoy, "block": dress_block,
             "terrace": dress_terrace, "crane": dress_crane, "cart": dress_cart,
             "cliff": dress_cliff,
             "hoodoo": dress_hoodoo, "cactus": dress_cactus, "spire": dress_spire,
             "vent": dress_vent, "bush": dress_bush, "flowers": dress_flowers}
# Afloat: on water only, bobbing; the pier starts at the quay's edge.
AFLOAT = {"boat", "buoy"}
# Their footprint's reach from the centre, kept off the ground.
REACH = {"pier": 0.5, "cliff": 5.0, "terrace": 4.0, "crane": 2.0, "boat": 2.5}


def dressing(d, path, rects, scenery):
    """Scenery objects scattered along both sides of the path from the description's seed."""
    c = d["colours"]
    rng = random.Random(scenery["seed"])
    kinds = scenery["kinds"]
    density = scenery["density"]
    water = scenery.get("surround", "plain") == "water"
    n = int(path.total / 10 * density * 2)
    count, out = {}, []
    for i in range(n):
        dist = rng.random() * path.total
        # Most of the picture is the ground: the scenery crowds its edges, where it shows.
        side = (1 if rng.random() < 0.5 else -1) * (HALF_WIDTH + 1.0 + rng.random() ** 1.5 * 8)
        kind = kinds[int(rng.random() * len(kinds)) % len(kinds)]
        spin = rnd(rng.random() * 360)
        size = 0.8 + rng.random() * 0.6
        if kind == "pier":
            side = math.copysign(HALF_WIDTH + 4.2 + 1.5 * size, side)
        if kind in AFLOAT and not water:
            continue
        (x, z), h = path.place(dist, side)
        if on_ground(rects, x, z, 0.9 + REACH.get(kind, 0.0)):
            continue
        parts, facing, height = DRESSINGS[kind](c, size, h)
        if hides_ground(rects, x, z, height):
            continue
        if kind == "pier":
            # Both ends clear of the ground, that of another segment round a corner included.
            rx, rz = h[1], -h[0]
            half = (7.0 + 3.0 * size) / 2 + 0.3
            if any(on_ground(rects, x + rx * e, z + rz * e, 0.2) for e in (-half, half)):
                continue
        count[kind] = count.get(kind, 0) + 1
        name = f"{kind.capitalize()}{count[kind]}"
        components = [comp("Animator", controller="Bob")] if kind in AFLOAT else None
        out.append(obj(name, position=(x, -0.45 if kind in AFLOAT else 0, z),
                       rotation=(0, spin if facing is None else facing, 0), children=parts,
                       components=components))
    return out


def build_scene(d, themes=None):
    path = Path2D(d["path"])
    # Looking down, the camera sees no sky: around the ground it sees the backdrop, which is
    # its clear colour (a drawn plane there would be lit and shaded pixel by pixel for nothing).
    objects = camera_parts(d["colours"]["backdrop"]) + manager_parts(d)
    objects += [ground_part(d, path), path_part(path), legs_part(d, path),
                spawners_part(d, path), items_part(d, path), end_part(path),
                scenery_part(d, path), surround_part(d, path), canvas_part()]
    level_wiring.wire_level(objects, themes or level_wiring.palette([d]))
    return lit(d, {"objects": objects})


# Objects that only take the sun's shadows: the ground strips, the backdrop and the water or
# lava round them cover the whole view, and would cost the shadow map all its area for shadows
# nobody sees.
SHADOW_TAKERS = ("Ground", "Scenery/Backdrop", "Surround")


def lit(d, scene):
    """The level's SceneLighting, after the camera, and the ground marked as casting no sun
    shadow."""
    def find(objects, path):
        head, _, rest = path.partition("/")
        for o in objects:
            if o.get("name") == head:
                return find(o.get("children", []), rest) if rest else o
        return None

    def takes_only(o):
        for c in o.get("components", []):
            if c["type"] in ("PrimitiveMesh", "CompositeMesh"):
                c["fields"]["castsShadows"] = False
        for child in o.get("children", []):
            takes_only(child)

    objects = scene["objects"]
    for path in SHADOW_TAKERS:
        o = find(objects, path)
        if o is not None:
            takes_only(o)
    light = obj("Lighting", components=[comp("SceneLighting", lighting=d["lighting"])])
    at = next((i + 1 for i, o in enumerate(objects) if o.get("name") == "Main Camera"), 0)
    objects.insert(at, light)
    return scene


# ---------------------------------------------------------------------------------------------
# Writing


def dump(value, indent=0):
    """JSON with lists of plain values on one line, everything else one entry a line."""
    pad = "  " * (indent + 1)
    if isinstance(value, dict):
        if not value:
            return "{}"
        items = [f"{pad}{json.dumps(k)}: {dump(v, indent + 1)}" for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + "  " * indent + "}"
    if isinstance(value, list):
        if all(not isinstance(v, (dict, list)) for v in value):
            return "[" + ", ".join(json.dumps(v, ensure_ascii=False) for v in value) + "]"
        return "[\n" + ",\n".join(pad + dump(v, indent + 1) for v in value) + "\n" + \
            "  " * indent + "]"
    return json.dumps(value, ensure_ascii=False)


def scene_path(d):
    return f"scenes/Level_{d['number']}_{d['title']}.json"


def scene_list(content, descriptions):
    """The build list with level N at index N; other entries (splash, level 1, the bonus level)
    keep their places."""
    file = content / "scenes.json"
    try:
        entries = json.loads(file.read_text(encoding="utf-8"))
    except (OSError, json.JSONDecodeError) as e:
        raise BadDescription(f"{file}: cannot read the scene list: {e}")
    if not isinstance(entries, list) or len(entries) < 2:
        raise BadDescription(f"{file}: expected a list starting with splash and level 1")
    for d in sorted(descriptions, key=lambda d: d["number"]):
        entry = {"path": scene_path(d)}
        n = d["number"]
        # An earlier entry for this level (another title) gives way.
        entries = [e for e in entries if not (isinstance(e, dict) and str(e.get("path", "")).
                   startswith(f"scenes/Level_{n}_") and e.get("path") != entry["path"])]
        if n < len(entries) and entries[n].get("path") == entry["path"]:
            continue
        if n > len(entries):
            raise BadDescription(f"{file}: level {n} cannot be build index {n}: the list has "
                                 f"{len(entries)} entries (levels before it are missing)")
        entries = [e for e in entries if e.get("path") != entry["path"]]
        entries.insert(n, entry)
    lines = ",\n".join("  " + json.dumps(e, ensure_ascii=False) for e in entries)
    return "[\n" + lines + "\n]\n"


def outputs(content, level_dir):
    files = sorted(Path(level_dir).glob("level_*.json"))
    if not files:
        raise BadDescription(f"{level_dir}: no level descriptions (level_N.json)")
    descriptions, numbers = [], {}
    for f in files:
        d = read_description(f)
        if f.name != f"level_{d['number']}.json":
            raise BadDescription(f"{f}: number: {d['number']} does not match the file name")
        if d["number"] == 1:
            raise BadDescription(f"{f}: number: level 1 is written by hand, not generated")
        numbers[d["number"]] = f
        descriptions.append(d)
    out = {}
    themes = level_wiring.palette(descriptions)
    for d in descriptions:
        out[content / scene_path(d)] = dump(build_scene(d, themes)) + "\n"
    out[content / "scenes.json"] = scene_list(content, descriptions)
    return out


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--check", action="store_true",
                        help="compare with the committed files instead of writing them")
    parser.add_argument("--content", default=str(CONTENT), help="the content folder")
    parser.add_argument("--levels", default=None,
                        help="the folder of level descriptions (default: generators/levels)")
    args = parser.parse_args(argv)
    content = Path(args.content)
    level_dir = Path(args.levels) if args.levels else content / "generators" / "levels"
    try:
        out = outputs(content, level_dir)
    except (BadDescription, level_wiring.WiringError) as e:
        print(f"make_levels: {e}", file=sys.stderr)
        return 2
    if args.check:
        stale = [p for p, text in out.items()
                 if not p.is_file() or p.read_text(encoding="utf-8") != text]
        for p in stale:
            print(f"make_levels: {p} differs from the generator's output; run "
                  f"content/generators/make_levels.py", file=sys.stderr)
        return 1 if stale else 0
    for p, text in out.items():
        p.parent.mkdir(parents=True, exist_ok=True)
        if not p.is_file() or p.read_text(encoding="utf-8") != text:
            p.write_text(text, encoding="utf-8")
            print(f"make_levels: wrote {p.relative_to(content)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
