#!/usr/bin/env python3
"""Tests of content/generators/make_levels.py: the shared parts of the levels it writes are level
1's, its turns and ground put the legs, spawn points and items on the path, the shipped levels
rise in difficulty, a bad description is refused with a message naming what is wrong, and the
check mode finds a scene that was edited by hand."""

import contextlib
import copy
import io
import json
import os
import shutil
import sys
import tempfile
import unittest
from pathlib import Path

CONTENT = Path(os.environ.get("GIANTLEGS_CONTENT_DIR",
                              Path(__file__).resolve().parents[2] / "content"))
sys.path.insert(0, str(CONTENT / "generators"))
import make_levels  # noqa: E402

LEVELS = CONTENT / "generators" / "levels"


def by_name(objects):
    return {o["name"]: o for o in objects}


def child(o, name):
    return next(c for c in o.get("children", []) if c["name"] == name)


def component(o, type_):
    return next(c for c in o.get("components", []) if c["type"] == type_)["fields"]


def generated(n):
    d = make_levels.read_description(LEVELS / f"level_{n}.json")
    # Through JSON, as the scene file holds it.
    return d, json.loads(json.dumps(make_levels.build_scene(d)))


def run_main(args):
    err = io.StringIO()
    with contextlib.redirect_stderr(err), contextlib.redirect_stdout(io.StringIO()):
        code = make_levels.main(args)
    return code, err.getvalue()


class SharedPartsAreLevelOnes(unittest.TestCase):
    def test_camera_references_and_screens_match_level_one(self):
        level1 = by_name(json.loads((CONTENT / "scenes/Level_1_Meadow.json").read_text())["objects"])
        # Level 1 alone has the late "tap the ground" hint, which the first tap puts away.
        hud = child(level1["Canvas"], "GamePlay")
        hud["children"] = [c for c in hud["children"] if c["name"] != "IdleHint"]
        pointer = child(hud, "PointerImage")
        pointer["components"] = [c for c in pointer["components"] if c["type"] != "EnableEvent"]
        for n in range(2, 6):
            _, scene = generated(n)
            objects = by_name(scene["objects"])
            with self.subTest(level=n):
                self.assertEqual(objects["CameraRig"], level1["CameraRig"])
                self.assertEqual(objects["ReferenceLinker"], level1["ReferenceLinker"])
                for screen in ("GamePlay", "GameOver", "LevelComplete", "CountDown"):
                    self.assertEqual(child(objects["Canvas"], screen),
                                     child(level1["Canvas"], screen), screen)
                for manager in ("References", "GameManager", "UiManager", "Voices"):
                    self.assertEqual(child(objects["Managers"], manager),
                                     child(level1["Managers"], manager), manager)
                # The audio manager is level one's but for the level's own music.
                audio = json.loads(json.dumps(child(objects["Managers"], "Audio")))
                audio1 = json.loads(json.dumps(child(level1["Managers"], "Audio")))
                fields = audio["components"][0]["fields"]
                fields1 = audio1["components"][0]["fields"]
                self.assertEqual(fields.pop("bgMusicClip"), make_levels.DEFAULT_MUSIC[n])
                self.assertEqual(fields1.pop("bgMusicClip"), "music_meadow")
                self.assertEqual(audio, audio1)
                legs, legs1 = objects["Legs"], level1["Legs"]
                self.assertEqual([c["name"] for c in legs["children"]],
                                 [c["name"] for c in legs1["children"]])
                self.assertEqual(child(legs, "LeftLeg"), child(legs1, "LeftLeg"))
                self.assertEqual(child(legs, "RightLeg"), child(legs1, "RightLeg"))


class Music(unittest.TestCase):
    def music_of(self, scene):
        managers = by_name(scene["objects"])["Managers"]
        return component(child(managers, "Audio"), "AudioManager")["bgMusicClip"]

    def test_a_named_tune_is_used_and_each_level_has_its_own_by_default(self):
        tunes = set()
        for n in range(2, 6):
            raw = json.loads((LEVELS / f"level_{n}.json").read_text())
            raw.pop("music", None)
            with tempfile.TemporaryDirectory() as tmp:
                file = Path(tmp) / f"level_{n}.json"
                file.write_text(json.dumps(raw))
                d = make_levels.read_description(file)
                self.assertEqual(d["music"], make_levels.DEFAULT_MUSIC[n])
                tunes.add(self.music_of(json.loads(json.dumps(make_levels.build_scene(d)))))
                raw["music"] = "Sounds/tune.ogg"
                file.write_text(json.dumps(raw))
                d = make_levels.read_description(file)
                scene = json.loads(json.dumps(make_levels.build_scene(d)))
                self.assertEqual(self.music_of(scene), "Sounds/tune.ogg")
                raw["music"] = ""
                file.write_text(json.dumps(raw))
                with self.assertRaises(make_levels.BadDescription):
                    make_levels.read_description(file)
        self.assertEqual(len(tunes), 4)


class PathGeometry(unittest.TestCase):
    def level_one_path(self):
        return make_levels.Path2D([{"length": 34, "heading": (0, 1)},
                                   {"length": 40, "heading": (1, 0)},
                                   {"length": 44, "heading": (0, 1)}])

    def test_a_turn_like_level_ones_first_is_placed_like_it(self):
        level1 = by_name(json.loads((CONTENT / "scenes/Level_1_Meadow.json").read_text())["objects"])
        mine = make_levels.path_part(self.level_one_path())
        theirs = child(level1["Path"], "TurnToX")
        turn = mine["children"][0]
        self.assertEqual(turn["transform"], theirs["transform"])
        self.assertEqual([c["transform"] for c in turn["children"]],
                         [c["transform"] for c in theirs["children"]])
        fields = component(turn, "RotationPoint")
        self.assertEqual((fields["AxisToCheck"], fields["rotationToApply"]), ("Z", [0, 90, 0]))
        final = component(mine["children"][-1], "RotationPoint")
        self.assertEqual(final["AxisToCheck"], "Z")
        self.assertEqual(component(mine, "RotationPoinManager")["points"][-1], "Path/Final")

    def test_the_ground_strips_cover_the_centre_line_and_do_not_overlap(self):
        path = self.level_one_path()
        rects = path.strips()
        for i in range(0, int(path.total) + 1):
            (x, z), _ = path.at(i)
            inside = [r for r in rects if r[0] <= x <= r[1] and r[2] <= z <= r[3]]
            self.assertTrue(inside, f"distance {i} at {(x, z)} has no ground")
        for i, a in enumerate(rects):
            for b in rects[i + 1:]:
                overlap_x = min(a[1], b[1]) - max(a[0], b[0])
                overlap_z = min(a[3], b[3]) - max(a[2], b[2])
                self.assertFalse(overlap_x > 0 and overlap_z > 0, f"{a} overlaps {b}")

    def test_every_item_spawn_point_and_the_end_stand_on_ground(self):
        for n in range(2, 6):
            _, scene = generated(n)
            objects = by_name(scene["objects"])
            rects = []
            for seg in objects["Ground"]["children"]:
                (x, _, z), (sx, _, sz) = seg["transform"]["position"], seg["transform"]["scale"]
                rects.append((x - sx / 2, x + sx / 2, z - sz / 2, z + sz / 2))

            def on_ground(x, z):
                return any(a <= x <= b and c <= z <= d for a, b, c, d in rects)

            points = [(i["name"], i["transform"]["position"]) for i in objects["Items"]["children"]]
            for sp in objects["Spawners"]["children"]:
                sx, _, sz = sp["transform"]["position"]
                points += [(f"{sp['name']}/{p['name']}",
                            [sx + p["transform"]["position"][0], 0, sz + p["transform"]["position"][2]])
                           for p in sp["children"]]
            points.append(("EndPoint", objects["EndPoint"]["transform"]["position"]))
            for name, (x, _, z) in points:
                with self.subTest(level=n, object=name):
                    self.assertTrue(on_ground(x, z), f"{name} at {(x, z)} is off the ground")
            for tree in objects["Scenery"]["children"]:
                x, _, z = tree["transform"]["position"]
                self.assertFalse(on_ground(x, z), f"{tree['name']} stands on the path")
            # Decoration stays out of the navigation mesh, which is baked from colliders.
            def colliders(o, path):
                found = [f"{path}: {c['type']}" for c in o.get("components", [])
                         if c["type"].endswith("Collider")]
                for ch in o.get("children", []):
                    found += colliders(ch, f"{path}/{ch['name']}")
                return found
            for top in ("Scenery", "Surround"):
                self.assertEqual(colliders(objects[top], top), [], f"level {n}")
            # The moving water or lava: every crest and crust plate and every ember vent.
            for part in objects["Surround"].get("children", []):
                x0, _, z0 = part.get("transform", {}).get("position", [0, 0, 0])
                for layer in part.get("children", []):
                    meshes = [c for c in layer.get("components", []) if c["type"] == "CompositeMesh"]
                    for p in meshes[0]["fields"]["parts"] if meshes else []:
                        x, _, z = p["position"]
                        self.assertFalse(on_ground(x0 + x, z0 + z),
                                         f"{part['name']}/{layer['name']} covers the path")
                    if "transform" in layer:
                        x, _, z = layer["transform"]["position"]
                        self.assertFalse(on_ground(x, z), f"{layer['name']} stands on the path")


class ShippedLevels(unittest.TestCase):
    def contents(self, n):
        d, scene = generated(n)
        objects = by_name(scene["objects"])
        units = [u for sp in objects["Spawners"]["children"]
                 for u in component(sp, "EnemySpawner")["spawnUnits"]]
        items = [i["template"] for i in objects["Items"]["children"]]
        return d, objects, units, items

    def test_difficulty_rises_level_by_level(self):
        humans, waves, lengths = [], [], []
        for n in range(2, 6):
            d, _, units, _ = self.contents(n)
            men = [u for u in units if u["myType"] != "ChildAlien"]
            humans.append(sum(u["maxAmountOfUnitsByThisSpawner"] for u in men))
            waves.append(max(u["waveCount"] for u in men))
            lengths.append(sum(s["length"] for s in d["path"]))
        self.assertEqual(humans, sorted(set(humans)), f"humans per level {humans}")
        self.assertEqual(waves, sorted(waves), f"largest wave per level {waves}")
        self.assertEqual(max(lengths), lengths[-1], "level 5 has the longest path")

    def test_each_level_brings_its_hazards(self):
        wanted = {2: {"hazards/Catapult"}, 3: {"hazards/Trap"},
                  4: {"hazards/Catapult", "hazards/Trap"}, 5: {"hazards/Catapult", "hazards/Trap"}}
        for n, hazards in wanted.items():
            _, _, units, items = self.contents(n)
            with self.subTest(level=n):
                self.assertTrue(hazards <= set(items), f"{hazards} not all in {set(items)}")
                aliens = [u for u in units if u["myType"] == "ChildAlien"]
                if n >= 3:
                    self.assertTrue(aliens, "alien babies come from the spawners")
                    self.assertTrue(all(u["prefab"] == "hazards/AlienBaby" for u in aliens))
                for crate in ("props/CoinCrate", "props/HealthCrate", "props/EmptyCrate"):
                    if n >= 3 or crate != "props/EmptyCrate":
                        self.assertIn(crate, items)
                self.assertEqual(items.count("props/Key"), 1)

    def test_numbers_themes_and_build_indexes(self):
        entries = json.loads((CONTENT / "scenes.json").read_text())
        self.assertEqual(entries[0]["path"], "scenes/splash.json")
        self.assertEqual(entries[1]["path"], "scenes/Level_1_Meadow.json")
        themes = set()
        for n in range(2, 6):
            d, objects, _, _ = self.contents(n)
            level = component(child(objects["Managers"], "Level"), "Level")
            self.assertEqual(level["myLevelNumber"], n)
            themes.add(level["myColorIndex"])
            self.assertTrue(entries[n]["path"].startswith(f"scenes/Level_{n}_"), entries[n])
            self.assertTrue((CONTENT / entries[n]["path"]).is_file())
        self.assertEqual(len(themes), 4, "every level has its own theme")


class BadDescriptions(unittest.TestCase):
    def setUp(self):
        self.tmp = Path(tempfile.mkdtemp())
        shutil.copytree(CONTENT, self.tmp / "content")
        self.content = self.tmp / "content"
        self.good = json.loads((LEVELS / "level_3.json").read_text())

    def tearDown(self):
        shutil.rmtree(self.tmp)

    def refused(self, description, raw=None):
        levels = self.content / "generators" / "levels"
        for f in levels.glob("*.json"):
            f.unlink()
        scene = self.content / "scenes" / "Level_3_Quarry.json"
        scene.unlink(missing_ok=True)
        (levels / "level_3.json").write_text(raw if raw is not None else json.dumps(description))
        code, err = run_main(["--content", str(self.content)])
        self.assertEqual(code, 2, err)
        self.assertFalse(scene.exists(), "nothing is written from a bad description")
        return err

    def test_each_fault_is_named(self):
        def without(key):
            return lambda d: d.pop(key)

        def setting(path, value):
            def apply(d):
                o = d
                for k in path[:-1]:
                    o = o[k]
                o[path[-1]] = value
            return apply

        cases = [
            (without("path"), 'missing "path"'),
            (setting(["health"], "lots"), "health: expected a number"),
            (setting(["theme"], "Z"), '"Z" is not one of A, B, C, D, E'),
            (setting(["path", 1, "turn"], "left"), "path[1].turn: turning left here walks towards the camera"),
            (setting(["path", 2, "turn"], "back"), 'path[2].turn: "back" is neither'),
            (setting(["path"], [{"length": 40}]), "3 to 5 segments"),
            (setting(["path", 0, "length"], 5), "path[0].length: 5 is below 20"),
            (setting(["spawners", 1, "units", 0, "template"], "enemies/Nobody"), 'no template "enemies/Nobody"'),
            (setting(["spawners", 1, "units", 0, "type"], "Dragon"), '"Dragon" is not one of'),
            (setting(["spawners", 0, "points", 0], [12, 3]), "spawners[0].points[0]: side 12 is off the ground"),
            (setting(["spawners", 1, "name"], "Gate"), '"Gate" is used by another spawner'),
            (lambda d: d["items"].append({"kind": "key", "at": 30, "side": 0}), "exactly one key, this one 2"),
            (setting(["items", 0, "kind"], "barrel"), 'items[0].kind: "barrel" is not one of'),
            (setting(["items", 0, "health"], 20), "only a healthCrate gives health"),
            (setting(["items", 0, "wobble"], 1), 'items[0]: unknown key "wobble"'),
            (setting(["colours", "sky"], [2, 0, 0]), "colours.sky: expected a colour"),
            (setting(["number"], 4), "does not match the file name"),
        ]
        for mutate, message in cases:
            d = copy.deepcopy(self.good)
            mutate(d)
            with self.subTest(expect=message):
                err = self.refused(d)
                self.assertIn(message, err)
                self.assertIn("level_3.json", err)

    def test_bad_json_is_reported_at_its_place(self):
        err = self.refused(None, raw='{"number": 3,\n  "title": }')
        self.assertIn("bad JSON at line 2", err)

    def test_the_check_finds_a_hand_edited_scene_and_a_missing_list_entry(self):
        code, err = run_main(["--content", str(self.content), "--check"])
        self.assertEqual(code, 0, err)
        scene = self.content / "scenes" / "Level_4_Canyon.json"
        scene.write_text(scene.read_text().replace('"maxScore": ', '"maxScore": 1', 1))
        code, err = run_main(["--content", str(self.content), "--check"])
        self.assertEqual(code, 1)
        self.assertIn("Level_4_Canyon.json differs", err)
        entries = json.loads((self.content / "scenes.json").read_text())
        (self.content / "scenes.json").write_text(json.dumps(entries[:4]))
        code, err = run_main(["--content", str(self.content), "--check"])
        self.assertIn("scenes.json differs", err)
        # Writing puts both right again.
        self.assertEqual(run_main(["--content", str(self.content)])[0], 0)
        self.assertEqual(run_main(["--content", str(self.content), "--check"])[0], 0)


if __name__ == "__main__":
    unittest.main()
