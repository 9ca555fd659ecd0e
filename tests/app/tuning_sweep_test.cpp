// Every number the first level can be tuned with, pushed to the extremes: each value is either
// refused by the content check, naming the field and its allowed range, or the program plays a
// headless second of the level on it and exits cleanly. A value that hangs the game is caught by
// the test's time limit (TIMEOUT in CMakeLists.txt); a crash by the program's exit status. One
// test per component type, so the cases spread over the test runner's jobs. With
// GIANTLEGS_SWEEP_PROGRAM naming a build with the address and undefined-behaviour sanitizers
// (ASAN_OPTIONS=detect_leaks=0), a sanitizer report fails its case the same way.
#include "app/game_engine.h"
#include "app/register_engine_types.h"
#include "app/register_game_types.h"
#include "platform/content/check_content.h"
#include "platform/core/component_types.h"
#include "platform/services/preference_store.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace gl::app::test {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

const fs::path kShipped = GIANTLEGS_TEST_CONTENT_DIR;
constexpr const char* kLevelFile = "scenes/Level_1_Meadow.json";
const double kExtremes[] = {0.0, -1.0, 1e6, 1e30};

bool isNumber(const FieldType& t) {
    switch (t.kind) {
        case FieldKind::Int:
        case FieldKind::Float:
        case FieldKind::Double:
        case FieldKind::Vec2:
        case FieldKind::Vec3:
        case FieldKind::Vec4:
            return true;
        case FieldKind::List:
            return t.element && t.element->kind != FieldKind::List && isNumber(*t.element);
        default:
            return false;
    }
}

// A number written as content writes the field: a list for a vector or a list field.
json valueFor(const FieldType& t, double v) {
    switch (t.kind) {
        case FieldKind::Vec2:
            return {v, v};
        case FieldKind::Vec3:
            return {v, v, v};
        case FieldKind::Vec4:
            return {v, v, v, v};
        case FieldKind::List:
            return json::array({valueFor(*t.element, v)});
        case FieldKind::Int:
            // Whole values within int64 are written as integers; 1e30 stays a number the
            // reader must refuse (converting it would itself be undefined).
            if (std::abs(v) < 9.0e18 && v == std::trunc(v)) return int64_t(v);
            return v;
        default:
            return v;
    }
}

// One number to push: a component's field, or a member of the record(s) a field holds.
struct Knob {
    std::string field;
    std::string member;  // empty: the field itself
    const FieldType* type = nullptr;
    std::string label() const { return member.empty() ? field : field + "." + member; }
};

std::vector<Knob> knobsOf(const ComponentType& type) {
    std::vector<Knob> out;
    for (const Field& f : type.fields) {
        if (isNumber(f.type)) {
            out.push_back({f.name, {}, &f.type});
            continue;
        }
        const FieldType* holder = &f.type;
        if (holder->kind == FieldKind::List && holder->element) holder = holder->element.get();
        if (holder->kind != FieldKind::Record || !holder->record) continue;
        for (const RecordField& m : holder->record->fields)
            if (isNumber(m.type)) out.push_back({f.name, m.name, &m.type});
    }
    return out;
}

// Calls `visit` on every component entry of the file, in scenes and templates alike.
void eachComponent(json& node, const std::function<void(json&)>& visit) {
    if (node.is_object()) {
        if (node.contains("type") && node.contains("fields") && node["type"].is_string())
            visit(node);
        for (auto& [key, child] : node.items()) eachComponent(child, visit);
    } else if (node.is_array()) {
        for (json& child : node) eachComponent(child, visit);
    }
}

void eachString(const json& node, const std::function<void(const std::string&)>& visit) {
    if (node.is_string()) visit(node.get<std::string>());
    if (node.is_structured())
        for (const auto& child : node) eachString(child, visit);
}

json readJson(const fs::path& file) {
    std::ifstream in(file);
    return json::parse(in);
}

// The level's file and every template it copies, directly or through other templates.
std::vector<std::string> levelFiles() {
    std::vector<std::string> files{kLevelFile};
    std::set<std::string> seen{kLevelFile};
    for (size_t i = 0; i < files.size(); ++i)
        eachString(readJson(kShipped / files[i]), [&](const std::string& s) {
            const std::string file = "templates/" + s + ".json";
            if (!seen.count(file) && fs::is_regular_file(kShipped / file)) {
                seen.insert(file);
                files.push_back(file);
            }
        });
    return files;
}

std::vector<std::string> levelComponentTypes() {
    registerEngineTypes();
    registerGameTypes();
    std::set<std::string> names;
    for (const std::string& file : levelFiles()) {
        json doc = readJson(kShipped / file);
        eachComponent(doc, [&](json& c) {
            const ComponentType* type =
                ComponentTypes::instance().find(c["type"].get<std::string>());
            if (type && !knobsOf(*type).empty()) names.insert(type->name);
        });
    }
    return {names.begin(), names.end()};
}

// Sets the knob to `value` on every `type` component of the file; false if none was there.
bool setKnob(json& doc, const std::string& type, const Knob& knob, double value) {
    bool changed = false;
    eachComponent(doc, [&](json& c) {
        if (c["type"] != type || !c["fields"].is_object()) return;
        json& fields = c["fields"];
        if (knob.member.empty()) {
            fields[knob.field] = valueFor(*knob.type, value);
            changed = true;
            return;
        }
        if (!fields.contains(knob.field)) return;
        json& held = fields[knob.field];
        auto setMember = [&](json& record) {
            if (!record.is_object()) return;
            record[knob.member] = valueFor(*knob.type, value);
            changed = true;
        };
        if (held.is_array())
            for (json& record : held) setMember(record);
        else
            setMember(held);
    });
    return changed;
}

// The program to play: this build's, or the one GIANTLEGS_SWEEP_PROGRAM names (a sanitizer
// build, whose reports end it with a failing status).
std::string programPath() {
    const char* other = std::getenv("GIANTLEGS_SWEEP_PROGRAM");
    return other && *other ? std::string(other) : std::string(GIANTLEGS_PROGRAM);
}

struct Outcome {
    int status = -1;  // exit status; 128 + signal when killed
    std::string output;
};

// The program itself, on the changed content, with the bot tapping: a crash or an abort shows
// as its status. The level's tutorial holds game time still while it shows, so only the
// tutorial's own types are played with it; for every other the tutorial was done before.
Outcome play(const fs::path& content, const fs::path& data, bool withTutorial) {
    const fs::path log = data / "output.txt";
    const fs::path saves = data / "saves";
    fs::create_directories(saves);
    if (!withTutorial) {
        PreferenceStore prefs(saves / "prefs.json");
        prefs.set("ShownTutorial", 1);
        EXPECT_TRUE(prefs.flush());
    }
    const std::string program = programPath();
    std::vector<std::string> args = {program, "--headless", "--autoplay", "--level",
                                     "1",     "--seconds",  "1",          "--fixed-dt",
                                     "0.02",  "--seed",     "7",          "--content-dir",
                                     content, "--data-dir", saves};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        const int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0) {
            ::dup2(fd, 1);
            ::dup2(fd, 2);
        }
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    Outcome out;
    int status = 0;
    if (child > 0 && ::waitpid(child, &status, 0) == child)
        out.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    out.output = text.str();
    return out;
}

class TuningSweep : public ::testing::TestWithParam<std::string> {
protected:
    TuningSweep() {
        registerEngineTypes();
        registerGameTypes();
        dir = fs::temp_directory_path() /
              ("giantlegs_sweep_" + std::to_string(::getpid()) + "_" + GetParam());
        fs::remove_all(dir);
        fs::create_directories(dir / "content");
        fs::copy(kShipped, dir / "content", fs::copy_options::recursive);
    }
    ~TuningSweep() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_P(TuningSweep, ExtremeValuesAreRefusedOrPlayABoundedSecond) {
    const std::string typeName = GetParam();
    const ComponentType* type = ComponentTypes::instance().find(typeName);
    ASSERT_NE(type, nullptr);
    const fs::path content = dir / "content";
    std::map<std::string, json> originals;
    for (const std::string& file : levelFiles()) originals[file] = readJson(content / file);

    int refused = 0, played = 0;
    for (const Knob& knob : knobsOf(*type)) {
        for (const double value : kExtremes) {
            const std::string what = typeName + "." + knob.label() + " = " + json(value).dump();
            SCOPED_TRACE(what);
            bool changed = false;
            for (const auto& [file, original] : originals) {
                json doc = original;
                if (setKnob(doc, typeName, knob, value)) changed = true;
                std::ofstream(content / file) << doc.dump(1);
            }
            if (!changed) continue;  // a record list the level leaves empty

            const ContentErrors errors = checkContent(content, gameLayers());
            if (!errors.empty()) {
                ++refused;
                // The field with its range, in each file that sets it; a scene that copies a
                // refused template reports that too, and a reference into that missing copy,
                // but nothing else may show up.
                const bool aCopyFailed =
                    std::any_of(errors.begin(), errors.end(), [](const ContentError& e) {
                        return e.message.find("could not be loaded") != std::string::npos;
                    });
                int named = 0;
                for (const ContentError& e : errors) {
                    const bool namesField =
                        e.field.find(typeName + "." + knob.field) != std::string::npos &&
                        e.field.find(knob.member) != std::string::npos &&
                        e.message.find("allowed") != std::string::npos && !e.path.empty();
                    named += namesField;
                    const bool intoAFailedCopy =
                        aCopyFailed && e.message.find("broken reference") != std::string::npos;
                    EXPECT_TRUE(namesField ||
                                e.message.find("could not be loaded") != std::string::npos ||
                                intoAFailedCopy)
                        << e.text();
                }
                EXPECT_GT(named, 0) << formatErrors(errors);
                continue;
            }
            ++played;
            const Outcome run =
                play(content, dir / "data", typeName.find("Tutorial") != std::string::npos);
            EXPECT_EQ(run.status, 0) << run.output;
            EXPECT_NE(run.output.find("ran 50 frames"), std::string::npos) << run.output;
            EXPECT_NE(run.output.find("(build index 1)"), std::string::npos) << run.output;
            fs::remove_all(dir / "data");
        }
    }
    for (const auto& [file, original] : originals)
        std::ofstream(content / file) << original.dump(1);
    EXPECT_GT(refused + played, 0) << typeName << " has no number the level sets";
}

INSTANTIATE_TEST_SUITE_P(LevelOne, TuningSweep, ::testing::ValuesIn(levelComponentTypes()),
                         [](const auto& param) { return param.param; });

}  // namespace
}  // namespace gl::app::test
