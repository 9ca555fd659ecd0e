#pragma once
#include "platform/anim/animation_library.h"
#include "tests/platform/anim/anim_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace gl::test {

// A content root of its own under the temporary folder, removed afterwards.
class TempContent {
public:
    TempContent() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root_ = std::filesystem::temp_directory_path() /
                (std::string("gl_anim_") + info->test_suite_name() + "_" + info->name());
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / AnimationLibrary::kFolder);
    }
    ~TempContent() {
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    const std::filesystem::path& root() const { return root_; }

    // animations/<name>.json with that text.
    void write(const std::string& name, const std::string& text) const {
        const std::filesystem::path file = root_ / AnimationLibrary::displayPath(name);
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

private:
    std::filesystem::path root_;
};

// The recorder's operations and a child to move, on an object with an Animator, in an engine
// with an animation library on a temporary content root.
struct AnimFilesFixture {
    AnimFilesFixture() {
        registerRecorder();
        registerAnimComponentTypes();
        library = &engine.addSystem(std::make_unique<AnimationLibrary>(content.root()));
    }
    // A new object "legs" with a child "Foot", a recorder and an Animator asking for
    // `controller` by name, the way content sets it: before the object is created.
    Animator& animated(const std::string& controller) {
        SceneObject& object = engine.scene().createObject("legs");
        object.setActive(false);
        engine.scene().createObject("Foot", &object);
        recorder = &object.addComponent<EventRecorder>();
        Animator& animator = object.addComponent<Animator>();
        const Field* field = ComponentTypes::instance().find("Animator")->field("controller");
        *static_cast<std::string*>(field->locate(animator)) = controller;
        field->store(animator);
        object.setActive(true);
        return animator;
    }

    TempContent content;
    Engine engine;
    AnimationLibrary* library = nullptr;
    EventRecorder* recorder = nullptr;
};

}  // namespace gl::test
