// The shipped templates that carry a DestroyAfterSeconds, loaded as the game loads them.
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "services/audio_manager.h"
#include "tests/state/game_state_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game::test {
namespace {

// The content directory is a macro set by the build, so these tests read real template files
// instead of ones made up in code.
GameTestSettings shippedContent() {
    GameTestSettings settings;
    settings.contentDir = GIANTLEGS_TEST_CONTENT_DIR;
    return settings;
}

class ShippedTemplates : public GameStateTest {
protected:
    ShippedTemplates() : GameStateTest(shippedContent()) {}
    // Adding 0.5 before the cast rounds to the nearest step count; plain truncation could lose a
    // step when the division lands just under a whole number.
    void run(double seconds) { engine_.run(int(seconds / 0.02 + 0.5), 0.02); }
};

TEST_F(ShippedTemplates, AnExtraSoundSourceLivesExactlyAsLongAsItsClip) {
    // 4000 mono samples at 8000 Hz make a clip of 0.5 s, so the copy must still exist after 0.4 s
    // and be gone after 0.6 s.
    std::vector<float> samples(size_t(8000 * 0.5), 0.25f);
    clips_->add("boom", gl::AudioClip::fromFloat(samples, 1, 8000, "boom"));
    auto& audio = addObjectWith<AudioManager>("Audio");
    audio.sfxSource = audio.sceneObject().addComponent<gl::AudioSource>();
    gl::SceneObject& extras = engine_.scene().createObject("Extras");
    audio.additionalsParent = extras;
    audio.additionOneshotPrefab = gl::TemplateRef{"audio/OneShot"};
    run(0.02);
    audio.PlaySfx("boom", false);
    audio.PlaySfx("boom", false);  // the main source is busy: an extra copy plays it
    run(0.4);
    ASSERT_EQ(extras.children().size(), 1u) << "the copy must not end before its clip";
    run(0.2);
    EXPECT_TRUE(extras.children().empty());
}

TEST_F(ShippedTemplates, LandingDustRemovesItselfOnceSettled) {
    gl::SceneObject* dust = content_->instantiate("effects/Smash", gl::Vec3(0.0f), gl::Quat());
    ASSERT_NE(dust, nullptr);
    // The reference turns false once the object is destroyed, which the raw pointer could not
    // show.
    gl::Ref<gl::SceneObject> ref(dust);
    run(0.9);
    EXPECT_TRUE(ref);
    run(0.2);
    EXPECT_FALSE(ref);
}

}  // namespace
}  // namespace game::test
