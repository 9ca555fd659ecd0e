/*
 * Sets up each content test: the ContentTest constructor makes a new folder, registers the test
 * types, adds a ContentLibrary to the engine and empties the journal. A test then writes its
 * files, loads them through library_ and looks objects up with find. The type registry and the
 * journal belong to the process, not to the test, so what one test registers is still there for
 * the next one in the same run.
 */
#pragma once
// A content folder of its own for each test, an engine with the content library, and the small
// component types the files use.
#include "platform/content/content_library.h"
#include "platform/core/component.h"
#include "platform/core/component_types.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace gl::test {

// Angry is 5 and not 1, so a loader that stored the position in the name list instead of the value
// would be noticed.
enum class Mood { Calm = 0, Angry = 5 };

// Holds one field of every kind; notes at onCreate what it could already see.
class Probe : public Component {
public:
    int count = 0;
    float speed = 1.0f;
    double weight = 0.0;
    bool flag = false;
    std::string label;
    Vec2 size{0.0f};
    Vec3 offset{0.0f};
    Vec4 rect{0.0f};
    Quat turn{1, 0, 0, 0};
    Color tint = Color::white();
    Mood mood = Mood::Calm;
    LayerMask mask = 0;
    int ease = 0;
    Ref<SceneObject> target;
    Ref<Probe> buddy;
    TemplateRef spawn;
    ContentEvent onHit;
    // Starts with three elements, so a list from a file that was appended instead of replacing
    // them would show.
    std::vector<int> numbers{7, 7, 7};
    std::vector<Ref<SceneObject>> waypoints;
    std::vector<Mood> moods;

    bool targetSetAtCreate = false;
    bool buddyCreatedAtCreate = false;
    void onCreate() override {
        // Both flags record the same thing, that the reference was set when onCreate ran. Neither
        // tells whether the other object's own onCreate had run.
        targetSetAtCreate = bool(target);
        buddyCreatedAtCreate = bool(buddy);
    }
};

// A component whose operations write into a journal shared by the test.
class Listener : public Component {
public:
    // Created at the first call and kept until the process ends, hence the clear in the
    // ContentTest constructor.
    static std::vector<std::string>& journal() {
        static std::vector<std::string> calls;
        return calls;
    }
    void Ping() { journal().push_back(sceneObject().name() + ".Ping"); }
    void Add(int n) {
        journal().push_back(sceneObject().name() + ".Add(" + std::to_string(n) + ")");
    }
    void Say(std::string text) { journal().push_back(sceneObject().name() + ".Say(" + text + ")"); }
};

// Another kind of Probe, to show a Ref<Probe> field takes derived types.
class LoudProbe : public Probe {};

// Runs for each test, so in a shared process the same names are defined again and the registry has
// to accept that. A field added to Probe must be registered here too, or a file that sets it is
// refused with "unknown field".
inline void defineTestTypes() {
    ComponentTypes::instance()
        .define<Probe>("Probe")
        .field("count", &Probe::count)
        .field("speed", &Probe::speed)
        .field("weight", &Probe::weight)
        .field("flag", &Probe::flag)
        .field("label", &Probe::label)
        .field("size", &Probe::size)
        .field("offset", &Probe::offset)
        .field("rect", &Probe::rect)
        .field("turn", &Probe::turn)
        .field("tint", &Probe::tint)
        .field("mood", &Probe::mood, {{"Calm", Mood::Calm}, {"Angry", Mood::Angry}})
        .field("mask", &Probe::mask)
        .easeField("ease", &Probe::ease)
        .field("target", &Probe::target)
        .field("buddy", &Probe::buddy)
        .field("spawn", &Probe::spawn)
        .field("onHit", &Probe::onHit)
        .field("numbers", &Probe::numbers)
        .field("waypoints", &Probe::waypoints)
        .field("moods", &Probe::moods, {{"Calm", Mood::Calm}, {"Angry", Mood::Angry}});
    ComponentTypes::instance().define<LoudProbe>("LoudProbe").inherits<Probe>();
    ComponentTypes::instance()
        .define<Listener>("Listener")
        .operation("Ping", &Listener::Ping)
        .operation("Add", &Listener::Add)
        .operation("Say", &Listener::Say);
    // Stands in for the tween library's table.
    ComponentTypes::instance().setEnumLookup(
        std::string(kEaseLookup),
        {[](std::string_view name) -> std::optional<int> {
             // A name without a value here becomes an "unknown name" error. The reverse function
             // below gives "Linear" for any number except 27.
             if (name == "Linear") return 0;
             if (name == "OutBack") return 27;
             return std::nullopt;
         },
         [](int v) { return v == 27 ? std::string("OutBack") : std::string("Linear"); }});
}

class ContentTest : public ::testing::Test {
protected:
    ContentTest() {
        static std::atomic<int> counter{0};
        // The process id separates test programs running at the same time, and the counter
        // separates tests within one: process 4321 uses gl_content_4321_0, then gl_content_4321_1.
        root_ = std::filesystem::temp_directory_path() /
                ("gl_content_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        // An earlier process with the same id may have left its folder behind.
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_);
        defineTestTypes();
        library_ = &engine_.addSystem(std::make_unique<ContentLibrary>(engine_, root_));
        Listener::journal().clear();
    }
    ~ContentTest() override {
        // The error_code overload does not throw on a failed removal; an exception leaving a
        // destructor would end the program. The engine is a member and so is destroyed after the
        // folder is gone.
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }

    void write(const std::string& relative, const std::string& text) {
        const auto file = root_ / relative;
        std::filesystem::create_directories(file.parent_path());
        // Binary mode keeps line ends as written, and the temporary stream closes at the end of
        // the statement, so the file is complete when write returns. Writing the same path again
        // replaces the text.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    }

    // Splits at the first slash: "Panel/Left" picks the root "Panel" and asks it for "Left". Gives
    // null when no root matches; of several roots with one name, the last wins.
    SceneObject* find(std::string_view path) {
        const size_t slash = path.find('/');
        SceneObject* root = nullptr;
        for (SceneObject* r : engine_.scene().roots())
            if (r->name() == path.substr(0, slash)) root = r;
        if (!root || slash == std::string_view::npos) return root;
        return root->find(path.substr(slash + 1));
    }

    std::filesystem::path root_;
    Engine engine_;
    // The engine owns the library; this is only a shortcut to it.
    ContentLibrary* library_ = nullptr;
};

}  // namespace gl::test
