"""What every level wires onto the parts make_levels.py builds: the legs' material feedback, the
colour themes, the interface's motion. Each function takes the scene parts already built (plain
dicts) and adds components, fields and small objects to them; none of them places or shapes
anything, so the models and the scenery stay the builders' own.

Level 1 and the bonus level are written by hand and carry the same pieces, made by these
functions.
"""

THEMES = ["A", "B", "C", "D", "E"]

# The theme's colours of everything a theme recolours, by theme (A is the first level's
# meadow). A level's description gives its own theme's colours; these fill in the other themes
# so that every themed mesh has a variation for every theme index.
THEME_KINDS = ["ground", "groundAlt", "backdrop", "trunk", "leaves", "rock", "fence", "shorts"]
MEADOW = {"ground": [0.45, 0.72, 0.38], "groundAlt": [0.42, 0.69, 0.36],
          "backdrop": [0.36, 0.6, 0.3], "trunk": [0.48, 0.34, 0.2], "leaves": [0.28, 0.6, 0.3],
          "rock": [0.6, 0.6, 0.58], "fence": [0.6, 0.44, 0.28], "shorts": [0.2, 0.3, 0.7]}
HEM_SHADE = 0.7  # a trouser hem is its shorts' colour this much darker

# The legs' material convention: material 0 the left leg, 1 the right; property 0 the
# next-step highlight (a float), property 1 the flash colour (black when idle).
LEG_PROPERTIES = [{"propertyName": "next step", "propertyReference": "_Highlight"},
                  {"propertyName": "flash", "propertyReference": "_EmissionColor"}]
# Which meshes of each leg draw with the leg's shared material, by interface.
LEG_MATERIALS = {
    "SkinShader": {"Left": ("LeftSkin", ["LeftLeg/Model/Shin", "LeftLeg1/Model/Thigh"]),
                   "Right": ("RightSkin", ["RightLeg/Model/Shin", "RightLeg1/Model/Thigh"])},
    "ShoeShader": {"Left": ("LeftShoe", ["LeftLeg/Model/Shoe"]),
                   "Right": ("RightShoe", ["RightLeg/Model/Shoe"])},
}
# The legs' theme colour property (what LevelLegsColorSelector sets).
LEGS_COLOUR_PROPERTY = "Color_F8E92B3B"


class WiringError(Exception):
    pass


def comp(type_, **fields):
    return {"type": type_, "fields": fields} if fields else {"type": type_}


def child(o, path):
    """The object at `path` (names joined by "/") below `o`; refuses a path that is not there, so
    a renamed part shows here and not as a silent lack in play."""
    for name in path.split("/"):
        found = [c for c in o.get("children", []) if c.get("name") == name]
        if not found:
            raise WiringError(f'no object "{name}" on the way to "{path}" under "{o.get("name")}"')
        o = found[0]
    return o


def component(o, *types):
    """The first component of `o` of one of `types`; refuses an object without one."""
    for c in o.get("components", []):
        if c["type"] in types:
            return c
    raise WiringError(f'"{o.get("name")}" has no {" or ".join(types)}')


# A mesh of one primitive or of several: the first material of either is the one shared and
# themed.
MESHES = ("PrimitiveMesh", "CompositeMesh")


def fields(c):
    return c.setdefault("fields", {})


def palette(descriptions):
    """Theme index -> {kind: colour}: the meadow for A, each description's colours for its own
    theme, and for a theme no description takes the nearest earlier theme's."""
    themes = {"A": dict(MEADOW)}
    for d in descriptions:
        themes[d["theme"]] = {k: list(d["colours"][k]) for k in THEME_KINDS}
    out, last = [], themes["A"]
    for t in THEMES:
        last = themes.get(t, last)
        out.append(last)
    return out


# ---------------------------------------------------------------------------------------------
# The legs


def leg_feedback(legs):
    """The next leg highlighted and a leg's red or green flash: each leg's skin and shoe meshes
    share one named material per leg, and two ShaderPropertyInterfaces (skin, shoe) set its
    highlight and flash properties for StepingInputController."""
    interfaces = []
    for name, sides in LEG_MATERIALS.items():
        entries = []
        for side in ("Left", "Right"):
            material, meshes = sides[side]
            for path in meshes:
                fields(component(child(legs, path), *MESHES))["material"] = material
            entries.append({"mat": material, "properties": LEG_PROPERTIES})
        interfaces.append({"name": name,
                           "components": [comp("ShaderPropertyInterface",
                                               shadersAndProperties=entries)]})
    legs.setdefault("children", []).extend(interfaces)
    f = fields(component(legs, "StepingInputController"))
    f["shaderInterface"] = "Legs/SkinShader"
    f["shaderInterface1"] = "Legs/ShoeShader"


def leg_switcher(camera):
    """One pair of legs: both masks show everything, so switching keeps the view whole."""
    camera["components"].append(comp("LegSwitcher", cam="Main Camera",
                                     FeetA_LayerMask="Everything", FeetB_LayerMask="Everything"))


def legs_theme(legs, themes):
    """The trousers take the theme's colour: a LevelLegsColorSelector on each shorts mesh (its
    first colour) and hem mesh where the hem is a mesh of its own, called a fifth of a second in
    (the level registers itself at its start)."""
    calls = []
    for leg in ("LeftLeg1", "RightLeg1"):
        model = child(legs, f"{leg}/Model")
        for part, shade in (("Shorts", 1.0), ("Hem", HEM_SHADE)):
            if part == "Hem" and not any(c.get("name") == part for c in model.get("children", [])):
                continue
            o = child(legs, f"{leg}/Model/{part}")
            fields(component(o, *MESHES))["colorProperty"] = LEGS_COLOUR_PROPERTY
            colours = [[round(c * shade, 3) for c in t["shorts"]] + [1] for t in themes]
            o["components"].append(comp("LevelLegsColorSelector", legsColors=colours,
                                        myMesh=f"Legs/{leg}/Model/{part}"))
            calls.append({"object": f"Legs/{leg}/Model/{part}",
                          "component": "LevelLegsColorSelector", "operation": "SetLevelColors"})
    legs["components"].append(comp("EnableEvent", delay=0.2, onEnabled=calls))


# ---------------------------------------------------------------------------------------------
# Scenery themes


def theme_variations(themes, kinds):
    """The hidden meshes whose materials make up each theme's variation of each kind, under
    "Themes/<kind>/<theme>"."""
    children = []
    for kind in kinds:
        children.append({"name": kind, "children": [
            {"name": t, "active": False, "components": [
                comp("PrimitiveMesh", color=themes[i][kind])]}
            for i, t in enumerate(THEMES)]})
    return {"name": "Themes", "children": children}


def themed(o, path, kind):
    """A LevelColorSelector that gives mesh `o` (at scene path `path`) the theme's `kind`."""
    o["components"].append(comp(
        "LevelColorSelector", myColorMesh=path,
        levelColorsVariations=[{"colorMesh": f"Themes/{kind}/{t}"} for t in THEMES]))


def theme_scenery(objects, themes):
    """Every ground segment and every scenery mesh takes its colour from the level's theme."""
    by_name = {o.get("name"): o for o in objects}
    kinds = set()

    def walk(o, path, kind_of):
        for c in o.get("children", []):
            p = f"{path}/{c['name']}"
            kind = kind_of(p, c)
            if kind and any(x["type"] == "PrimitiveMesh" for x in c.get("components", [])):
                themed(c, p, kind)
                kinds.add(kind)
            walk(c, p, kind_of)

    def ground_kind(p, c):
        if "Segment" not in c["name"]:
            return None
        return "ground" if (ord(c["name"][-1]) - ord("A")) % 2 == 0 else "groundAlt"

    scenery_kinds = {"Backdrop": "backdrop", "Trunk": "trunk", "Crown": "leaves",
                     "Stone": "rock", "Rail": "fence", "Post": "fence"}

    def scenery_kind(p, c):
        for prefix, kind in scenery_kinds.items():
            if c["name"].startswith(prefix):
                return kind
        return None

    if "Ground" in by_name:
        walk(by_name["Ground"], "Ground", ground_kind)
    if "Scenery" in by_name:
        walk(by_name["Scenery"], "Scenery", scenery_kind)
    objects.append(theme_variations(themes, [k for k in THEME_KINDS if k in kinds]))


# ---------------------------------------------------------------------------------------------
# Interface motion


def star_pop(star, index):
    """An end-screen star pops in, one after another: grown from nothing with an overshoot."""
    star["components"].append(comp(
        "ScaleSizeAlpha", isAttachedWithTarget=True, scaleVectorUp=[1, 1, 1],
        scaleVectorDown=[0, 0, 0], timeToScale=0.35, shouldReset=True, tweenType="easeOutBack",
        delay=round(0.25 + 0.35 * index, 2)))


def slide_in(o, delay, from_x=-1100):
    """A box slides in from the left to where it stands."""
    x = component(o, "RectTransform")["fields"]["anchoredPosition"][0]
    o["components"].append(comp("PanelSlideInAnim", delayToAnimate=delay, timeToAnimate=0.5,
                                tweenType="easeSpring", resetPointX=from_x, targetPointX=x))


def slide_up(o, delay, below=-300):
    """A button rises from below the screen's edge to where it stands."""
    y = component(o, "RectTransform")["fields"]["anchoredPosition"][1]
    o["components"].append(comp("PanelSlideUpAnim", delayToAnimate=delay, timeToAnimate=0.5,
                                tweenType="easeOutBack", resetPointY=below, targetPointY=y))


def breathe(o, delay=0.0):
    """A held key (or the chest it opens) breathes while the screen is up."""
    o["components"].append(comp("ScaleRepeate", scaleVectorUp=[1.15, 1.15, 1],
                                scaleVectorDown=[1, 1, 1], timeToScale=0.6, delay=delay,
                                shouldRepeat=True, tweenType="easeInOutSine"))


def shine(name, anchored, size):
    """A slowly turning ray disc behind the stars."""
    return {"name": name, "components": [
        comp("RectTransform", anchorMin=[0.5, 1], anchorMax=[0.5, 1], sizeDelta=[size, size],
             anchoredPosition=anchored),
        comp("Image", color=[1, 0.9, 0.4, 0.35], raycastTarget=False),
        comp("SpriteByName", sprite="star"),
        comp("RotateMe", speed=25.0)]}


def game_over_motion(screen):
    """The end screen: the stars pop in one by one over a turning shine, the held keys and the
    chest breathe, the buttons rise into place, the score grows in."""
    children = screen["children"]
    stars = [c for c in children if c["name"].startswith("Star")]
    for i, star in enumerate(stars):
        star_pop(star, i)
    y = component(stars[1], "RectTransform")["fields"]["anchoredPosition"][1]
    children.insert(0, shine("Shine", [0, y], 560))
    for c in children:
        if c["name"].startswith("Key") or c["name"] == "Chest":
            breathe(c)
    for i, name in enumerate(("Replay", "Next", "Share")):
        for c in children:
            if c["name"] == name:
                slide_up(c, 0.15 * i)
    for c in children:
        if c["name"] == "Score":
            grow_in(c)
        elif c["name"] == "Coins":
            grow_in(child(c, "Value"))


def grow_in(o):
    """A number grows in from small when it is shown."""
    o["components"].append(comp("SizeTween", resetVector=[0.2, 0.2, 1], speedMin=0.4,
                                speedMax=0.4, tweenType="easeOutBack"))


def pop_panel(o):
    """A panel opened over the paused game pops in on real time."""
    o["components"].append(comp(
        "ScaleSizeAlpha", isAttachedWithTarget=True, scaleVectorUp=[1, 1, 1],
        scaleVectorDown=[0.85, 0.85, 1], timeToScale=0.25, shouldReset=True, playOnPause=True,
        tweenType="easeOutBack", delay=0.0))


def level_complete_motion(panel):
    """The level-complete panel: this level's box and the next one's slide in one after the
    other, the go button rises."""
    for c in panel["children"]:
        if c["name"] == "ThisBox":
            slide_in(c, 0.1)
        elif c["name"] == "NextBox":
            slide_in(c, 0.35)
        elif c["name"] == "Go":
            slide_up(c, 0.5)


def bonus_end_motion(screen):
    """The bonus level's end screen: its chest breathes, its buttons rise into place."""
    for c in screen["children"]:
        if c["name"] == "Chest":
            breathe(c)
    for i, name in enumerate(("MoreKeys", "Next", "Share")):
        for c in screen["children"]:
            if c["name"] == name:
                slide_up(c, 0.15 * i)


def stomp_motion(stomp, path):
    """The stomp button squashes under the finger; its "ready" text pops, shakes and goes."""
    component(stomp, "ButtonClick")["fields"]["onClick"].append(
        {"object": path, "component": "UIShake", "operation": "ShakeIt"})
    stomp["components"].append(comp("UIShake", scaleDown=[0.85, 0.85, 1], scaleUp=[1, 1, 1],
                                    timeToShate=0.15, repeateCount=1, easeType="easeOutBack"))
    ready = child(stomp, "Ready")
    ready["components"].append(comp(
        "TextScaleAnimation", SizeUp=[1.2, 1.2, 1], SizeDown=[0.3, 0.3, 1],
        SizeShake=[1.05, 1.05, 1], tweenSizeType="easeOutBack", tweenShakeType="easeShake",
        speed=0.3, delayForScaleDown=1.2, hasHeptic=False))


def fade_in():
    """The level comes in from white, then the white overlay goes."""
    return {"name": "FadeIn", "components": [
        comp("RectTransform", anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[0, 0],
             anchoredPosition=[0, 0]),
        comp("Image", color=[1, 1, 1, 1], raycastTarget=False),
        comp("Image_Fade", imgToFade="Canvas/FadeIn", duration=0.6),
        # Once faded and hidden, the overlay goes for good.
        comp("DestroyIn", timeToDestroy=1.0)]}


def canvas_motion(canvas):
    """Motion on the interface every level shares."""
    game_over_motion(child(canvas, "GameOver"))
    level_complete_motion(child(canvas, "LevelComplete"))
    stomp_motion(child(canvas, "GamePlay/StompButton"), "Canvas/GamePlay/StompButton")
    canvas["children"].append(fade_in())


def wire_level(objects, themes):
    """Everything above on a level built in level 1's structure."""
    by_name = {o.get("name"): o for o in objects}
    leg_feedback(by_name["Legs"])
    leg_switcher(by_name["Main Camera"])
    legs_theme(by_name["Legs"], themes)
    theme_scenery(objects, themes)
    canvas_motion(by_name["Canvas"])


# ---------------------------------------------------------------------------------------------
# The first level's late hint

HINT_TEXT = "点击地面迈步"


def idle_hint(canvas):
    """A player who has not tapped 4 s into play (an idle player is stabbed down in about 9)
    sees a hand nod at the ground with a "tap the ground" line; the first tap (the tap pointer
    shows) puts it away for the level. It is part of the HUD, so the end screen, which hides the
    HUD, hides it too."""
    hint = {"name": "IdleHint", "components": [
        comp("RectTransform", anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[0, 0],
             anchoredPosition=[0, 0]),
        comp("Tutorial", handObject="Canvas/GamePlay/IdleHint/Hand",
             textObject="Canvas/GamePlay/IdleHint/Text",
             yOffset=40.0, timeForTween=0.5, tweenType="easeInOutSine",
             timeToStartTutorial=4.0)], "children": [
        {"name": "Hand", "active": False, "components": [
            comp("RectTransform", anchorMin=[0.5, 0], anchorMax=[0.5, 0], sizeDelta=[180, 180],
                 anchoredPosition=[60, 700]),
            comp("Image", color=[1, 1, 1], raycastTarget=False),
            comp("SpriteByName", sprite="hand")]},
        {"name": "Text", "active": False, "components": [
            comp("RectTransform", anchorMin=[0.5, 0], anchorMax=[0.5, 0], sizeDelta=[900, 120],
                 anchoredPosition=[0, 900]),
            comp("Text", text=HINT_TEXT, fontSize=64, color=[1, 1, 1], raycastTarget=False)]}]}
    hud = child(canvas, "GamePlay")
    hud["children"].append(hint)
    child(hud, "PointerImage")["components"].append(comp("EnableEvent", delay=0.0, onEnabled=[
        {"object": "Canvas/GamePlay/IdleHint", "component": "Tutorial",
         "operation": "DisableTutorial"}]))
