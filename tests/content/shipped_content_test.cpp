// The shipped scenes and templates as a player meets them: every kind of component the game
// knows is put to use somewhere, every component a scene holds in play is known by its type
// (a report names each), and the legs of every level show the next leg and their flashes.
#include "app/register_engine_types.h"
#include "app/register_game_types.h"
#include "legs/steping_input_controller.h"
#include "platform/content/content_library.h"
#include "platform/core/component_types.h"
#include "platform/core/input.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/services/preference_store.h"
#include "state/game_registry.h"
#include "state/level.h"
#include "tests/support/game_test_engine.h"
#include "ui/game_over_screen.h"
#include "world/level_legs_color_selector.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace game::test {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

// Checks the real content folder in two ways. The type check reads the JSON files straight from
// disk and compares the names in them with the component registry, without an engine. The other
// tests load scenes into a GameTestEngine, advance it by fixed steps and look at the live objects.
// Where a test depends on level timing, the ShownTutorial preference is set before the scene
// loads, because the tutorial would otherwise hold game time. The ShippedLegFeedback tests run
// once for each scene listed at the end, with a new engine every time.
const fs::path kContent = GIANTLEGS_TEST_CONTENT_DIR;
// Fifty frames to the second. The tests turn seconds into frames with int(seconds / kFrame), which
// drops a part frame: 0.25 s gives 12 frames, or 0.24 s.
constexpr double kFrame = 0.02;

// Registered types that no shipped scene or template carries, and why that is right.
const std::map<std::string, std::string> kUnusedOnPurpose = {
    {"MainMenuScreen", "declared for the screen registry; it has no behaviour"},
    {"Hud", "an interface the HUD implements, wired where one is asked for"},
    {"EndScreen", "an interface the end screens implement"},
    {"TimeScaleHolder", "an interface the tutorial implements"},
    {"LegRider", "an interface the humans implement"},
    {"Breakable", "the shared break of crates and chests, registered for its operation"},
    {"PointerTrigger", "made by code (the triple-click switch); its listeners are code"},
    {"TimeManager", "the ad clock: no ad is ever shown and nothing calls it"},
    {"SettingButtonTween",
     "the settings open over the paused game and this tween runs on game time: it would stand"},
    {"ToggleGameObject", "no control of these scenes flips an object's shown state"},
    {"LineDrawerPaint", "the practice scene draws the cutting marker's lines; no pen is placed"},
    {"StringManager", "writes a line for every frame of a drag: a development aid"},
};

// Takes a "type" only from entries of a "components" array, so a "type" key used for something
// else is not mistaken for a component. It then goes down into every value, the components
// included, which finds objects nested at any depth.
void collectTypes(const json& value, std::set<std::string>& types) {
    if (value.is_object()) {
        if (auto c = value.find("components"); c != value.end() && c->is_array())
            for (const json& component : *c)
                if (component.is_object() && component.contains("type") &&
                    component["type"].is_string())
                    types.insert(component["type"].get<std::string>());
        for (const auto& [key, v] : value.items()) collectTypes(v, types);
    } else if (value.is_array()) {
        for (const json& v : value) collectTypes(v, types);
    }
}

// A template counts as use even if no scene copies it. A file that does not parse throws, which
// fails the calling test.
std::set<std::string> typesInShippedContent() {
    std::set<std::string> types;
    for (const char* folder : {"scenes", "templates"})
        for (const auto& entry : fs::recursive_directory_iterator(kContent / folder))
            if (entry.path().extension() == ".json")
                collectTypes(json::parse(std::ifstream(entry.path())), types);
    return types;
}

// The list comes from scenes.json, so a scene added there is covered by the tests that use it
// without a change here. An entry without a "path" throws.
std::vector<std::string> shippedScenes() {
    std::vector<std::string> scenes;
    for (const json& entry : json::parse(std::ifstream(kContent / "scenes.json")))
        scenes.push_back(entry.at("path").get<std::string>());
    return scenes;
}

GameTestSettings shippedContent() {
    GameTestSettings settings;
    settings.contentDir = kContent;
    return settings;
}

// Works in both directions: a registered type must be in the content or on the list of exceptions,
// and a listed type must not be in the content. So the list cannot keep an entry after the type
// has come into use.
TEST(ShippedContent, UsesEveryComponentTypeTheGameRegisters) {
    gl::app::registerEngineTypes();
    gl::app::registerGameTypes();
    const std::set<std::string> used = typesInShippedContent();
    std::vector<std::string> unused;
    for (const auto& [name, type] : gl::ComponentTypes::instance().byName())
        if (!used.count(name) && !kUnusedOnPurpose.count(name)) unused.push_back(name);
    // The lambda is called on the spot to build the message, and gtest evaluates the streamed part
    // only when the check fails.
    EXPECT_TRUE(unused.empty()) << "registered but in no scene or template: " << [&] {
        std::string list;
        for (const std::string& n : unused) list += n + " ";
        return list;
    }();
    for (const auto& [name, why] : kUnusedOnPurpose)
        EXPECT_FALSE(used.count(name)) << name << " is used now; take it off the list";
}

// Looks at the live components instead of the JSON, so those that code adds while the scene runs
// are checked too.
TEST(ShippedContent, EveryComponentInPlayIsKnownByItsType) {
    for (const std::string& scene : shippedScenes()) {
        SCOPED_TRACE(scene);
        // A new engine for each scene, so that nothing carries over from the one before.
        GameTestEngine game(shippedContent());
        ASSERT_TRUE(game.content().loadScene(scene));
        // 25 frames are half a second of play, time for startup code to add its objects.
        game.engine().run(25, kFrame);
        // A std::function and not `auto`, because the lambda calls itself by name to reach the
        // children.
        std::function<void(const gl::SceneObject&)> walk = [&](const gl::SceneObject& o) {
            for (const auto& c : o.components()) EXPECT_FALSE(c->typeName().empty()) << o.name();
            for (const gl::SceneObject* child : o.children()) walk(*child);
        };
        for (const gl::SceneObject* root : game.engine().scene().roots()) walk(*root);
    }
}

// Plays the same timeline twice. After 1 s and another 2.5 s the level is at 3.5 s and the hint
// must be hidden; one more second brings it to 4.5 s, past the 4 s mark, and it must show unless
// the pointer image came up early.
TEST(ShippedLevelOne, HintsAtTheGroundWhenNothingIsTappedAndGoesAtTheFirstTap) {
    for (const bool tapsEarly : {false, true}) {
        SCOPED_TRACE(tapsEarly);
        GameTestEngine game(shippedContent());
        // Must come before loadScene: with the tutorial up, game time would stand still and the
        // hint's wait would not run out.
        game.preferences().set("ShownTutorial", 1);
        ASSERT_TRUE(game.content().loadScene("scenes/Level_1_Meadow.json"));
        gl::Engine& engine = game.engine();
        engine.run(int(1.0 / kFrame), kFrame);
        const gl::SceneObject* canvas = engine.scene().find("Canvas");
        ASSERT_NE(canvas, nullptr);
        gl::SceneObject* text = canvas->find("GamePlay/IdleHint/Text");
        gl::SceneObject* pointer = canvas->find("GamePlay/PointerImage");
        ASSERT_NE(text, nullptr);
        ASSERT_NE(pointer, nullptr);
        if (tapsEarly) pointer->setActive(true);  // what the HUD does at a tap
        engine.run(int(2.5 / kFrame), kFrame);
        EXPECT_FALSE(text->activeSelf()) << "not before 4 s";
        engine.run(int(1.0 / kFrame), kFrame);
        EXPECT_EQ(text->activeSelf(), !tapsEarly);
        // The early tap has no hint to put away, so the last part applies only to the other pass.
        if (tapsEarly) continue;
        pointer->setActive(true);
        engine.step(kFrame);
        EXPECT_FALSE(text->activeSelf()) << "the first tap puts the hint away";
    }
}

// The legs' materials of one level, as the renderer draws them.
struct LegLook {
    // Highlight is 1 on the leg to step next and 0 on the other. The flash is the emission colour,
    // black when there is none.
    float highlightLeft, highlightRight;
    gl::Vec3 flashLeft, flashRight;
};

// Holds a loaded level with its legs and controller. `legs` and `controller` are borrowed from the
// scene, so they are good only while that scene stays loaded.
class ShippedLegFeedback : public ::testing::TestWithParam<const char*> {
protected:
    // gtest skips the test body after a fatal failure here, so the tests can use `legs` and
    // `controller` without checking them again.
    void SetUp() override {
        game.preferences().set("ShownTutorial", 1);
        ASSERT_TRUE(game.content().loadScene(GetParam()));
        engine.run(5, kFrame);
        legs = engine.scene().find("Legs");
        ASSERT_NE(legs, nullptr);
        controller = legs->getComponent<StepingInputController>();
        ASSERT_NE(controller, nullptr);
    }
    // Returns a reference to the renderer's shared material and not a copy, so callers can compare
    // addresses to tell whether two parts draw with the same one.
    const gl::Material& material(const char* path) {
        const gl::SceneObject* o = legs->find(path);
        EXPECT_NE(o, nullptr) << path;
        return *o->getComponent<gl::MeshRenderer>()->sharedMaterial();
    }
    // Reads only the shins; they can speak for the whole leg because the first test below checks
    // that shin and thigh share a material.
    LegLook look() {
        const gl::Material& left = material("LeftLeg/Model/Shin");
        const gl::Material& right = material("RightLeg/Model/Shin");
        return {left.resolvedHighlight(), right.resolvedHighlight(), left.resolvedEmission(),
                right.resolvedEmission()};
    }
    // Steps once between press and release, so the caller sees the state right after the frame
    // that handled the press. The release is only queued and waits for the next step.
    void pressKey(gl::Key key) {
        engine.input().queue({gl::InputEvent::Type::KeyDown, {}, 0, key});
        engine.step(kFrame);
        engine.input().queue({gl::InputEvent::Type::KeyUp, {}, 0, key});
    }

    GameTestEngine game{shippedContent()};
    // A reference into `game`, so `game` must stay declared above it: members are initialised in
    // the order of declaration.
    gl::Engine& engine = game.engine();
    gl::SceneObject* legs = nullptr;
    StepingInputController* controller = nullptr;
};

TEST_P(ShippedLegFeedback, ShowsTheNextLegAndFlashesRedOnAStabAndGreenOnHealth) {
    const gl::Vec3 black(0.0f), red(1, 0, 0), green(0, 1, 0);
    // Each leg's shin, thigh and shoe draw with one material, so all of the leg lights up.
    EXPECT_EQ(&material("LeftLeg/Model/Shin"), &material("LeftLeg1/Model/Thigh"));
    // These compare addresses: the same material within a leg, but different ones for left and
    // right, or lighting one leg would light both.
    EXPECT_EQ(&material("RightLeg/Model/Shin"), &material("RightLeg1/Model/Thigh"));
    EXPECT_NE(&material("LeftLeg/Model/Shin"), &material("RightLeg/Model/Shin"));
    EXPECT_EQ(material("LeftLeg/Model/Shoe").resolvedHighlight(), 1.0f);

    LegLook l = look();
    EXPECT_EQ(l.highlightLeft, 1.0f) << "the left leg steps first";
    EXPECT_EQ(l.highlightRight, 0.0f);
    EXPECT_EQ(l.flashLeft, black);

    // `true` picks the right leg. No step follows before the look, so the flash must be set by the
    // call itself.
    controller->OnDamageTaken(true);
    l = look();
    EXPECT_EQ(l.flashRight, red);
    EXPECT_EQ(l.flashLeft, black);
    // The extra 0.1 s is five frames, more than the part frame lost when the time is cut to whole
    // frames, so the wait cannot end before the flash does.
    engine.run(int((controller->flashDurationDamage + 0.1f) / kFrame), kFrame);
    EXPECT_EQ(look().flashRight, black) << "the flash passes";

    pressKey(gl::Key::H);  // the development key: health collected
    l = look();
    EXPECT_EQ(l.flashLeft, green);
    EXPECT_EQ(l.flashRight, green);
}

TEST_P(ShippedLegFeedback, TheThemeColoursTheGroundAndTheTrousers) {
    const Level* level = registryOf(engine).currentLevel();
    ASSERT_NE(level, nullptr);
    // Negative means no theme. Otherwise the number picks both the ground variation and the
    // trouser colour, so the two must agree.
    const int theme = int(level->myColorIndex);
    if (level->isBonusLevel) {
        EXPECT_LT(theme, 0) << "the bonus level keeps its content's colours";
        return;
    }
    ASSERT_GE(theme, 0) << "every regular level has a theme";
    // 12 frames are 0.24 s, still past the selectors' 0.2 s wait; before that the content's own
    // materials may still show.
    engine.run(int(0.25 / kFrame), kFrame);  // the selectors wait a fifth of a second
    // The theme number picks the letter: theme 3 gives "D", and so the object "ground/D" under
    // Themes.
    const char* letter[] = {"A", "B", "C", "D", "E"};
    // Themes only holds the variations to copy from and may be inactive, which a plain find could
    // miss.
    const gl::SceneObject* themes = engine.scene().findIncludingInactive("Themes");
    const gl::SceneObject* ground = engine.scene().find("Ground");
    ASSERT_NE(themes, nullptr);
    ASSERT_NE(ground, nullptr);
    const gl::SceneObject* variation = themes->find(std::string("ground/") + letter[theme]);
    ASSERT_NE(variation, nullptr);
    // Compares the full material lists, so a ground that took over only some of its variation's
    // materials fails.
    EXPECT_EQ(ground->find("SegmentA")->getComponent<gl::MeshRenderer>()->sharedMaterials(),
              variation->getComponent<gl::MeshRenderer>()->sharedMaterials());
    for (const char* trousers : {"LeftLeg1/Model/Shorts", "RightLeg1/Model/Shorts"}) {
        const gl::SceneObject* shorts = legs->find(trousers);
        ASSERT_NE(shorts, nullptr) << trousers;
        const auto* selector = shorts->getComponent<LevelLegsColorSelector>();
        ASSERT_NE(selector, nullptr) << trousers;
        const gl::Material* drawn = shorts->getComponent<gl::MeshRenderer>()->materialForPart(0);
        EXPECT_EQ(drawn->resolvedBaseColor(), selector->legsColors[size_t(theme)]) << trousers;
    }
}

TEST_P(ShippedLegFeedback, TheEndScreensStarsPopInOneByOne) {
    Level* level = registryOf(engine).currentLevel();
    ASSERT_NE(level, nullptr);
    // Set before OnGameOver, since the score decides how many stars are earned.
    level->currentScore = level->maxScore;  // three stars
    // The screen stays hidden until the game ends, so the search has to include inactive objects.
    gl::SceneObject* shown = engine.scene().findIncludingInactive("GameOver");
    ASSERT_NE(shown, nullptr);
    auto* screen = shown->getComponent<GameOverScreen>();
    ASSERT_NE(screen, nullptr);
    screen->OnGameOver();
    ASSERT_EQ(screen->stars.size(), 3u);
    auto scale = [&](int star) { return screen->stars[size_t(star)]->transform().localScale().x; };
    // The checks fall at 0.02 s, 0.52 s and 2.02 s after the call: no star yet, then the first
    // grown while the third still waits, then the three at full size.
    engine.step(kFrame);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(scale(i), 0.0f) << "star " << i << " waits";
    engine.run(int(0.5 / kFrame), kFrame);
    // Above half size and not exactly 1, so the check does not depend on the growth having
    // finished by this frame.
    EXPECT_GT(scale(0), 0.5f) << "the first star has grown in";
    EXPECT_EQ(scale(2), 0.0f) << "the last still waits";
    engine.run(int(1.5 / kFrame), kFrame);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(scale(i), 1.0f, 1e-3f) << "star " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Levels, ShippedLegFeedback,
    ::testing::Values("scenes/Level_1_Meadow.json", "scenes/Level_2_Harbour.json",
                      "scenes/Level_3_Quarry.json", "scenes/Level_4_Canyon.json",
                      "scenes/Level_5_Volcano.json", "scenes/Level_ChestSmash.json"),
    [](const auto& param) {
        // gtest allows only letters, digits and underscores in a test name, so the folder and the
        // extension have to go.
        std::string name = fs::path(param.param).stem().string();
        // Drops everything up to the first underscore: "Level_1_Meadow" becomes "1_Meadow" and
        // "Level_ChestSmash" becomes "ChestSmash". Without an underscore, npos + 1 wraps to 0 and
        // the whole name stays.
        return name.substr(name.find('_') + 1);
    });

}  // namespace
}  // namespace game::test
