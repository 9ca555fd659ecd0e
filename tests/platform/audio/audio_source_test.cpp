/*
 * Plays generated sine clips through an AudioSource and checks what can be heard and for how long.
 * AudioFixture puts an audio system and one source into an Engine, and the tests observe them in
 * two ways. renderSamples returns the mixed output, from which pitch and level are measured, while
 * engine steps move time on for isPlaying and playingCount. The AudioTiming cases run both on a
 * loopback device and on one that fails to open, so playback time may not depend on output being
 * consumed.
 */
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "tests/platform/audio/audio_test_util.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace gl {
namespace {

constexpr int kRate = 44100;

enum class Device { Loopback, Missing };

// The engine takes over the audio system and its scene holds the source, so both pointers are
// valid only while this fixture lives. Tests that compare renders build a new fixture per
// measurement, which keeps sounds and mixer state of one from leaking into the next.
struct AudioFixture {
    explicit AudioFixture(Device device = Device::Loopback) {
        auto system = device == Device::Loopback ? AudioSystem::createLoopback(kRate)
                                                 : AudioSystem::open("no such sound card");
        audio = &engine.addSystem(std::move(system));
        source = &engine.scene().createObject("speaker").addComponent<AudioSource>();
    }
    Engine engine;
    AudioSystem* audio = nullptr;
    AudioSource* source = nullptr;
};

TEST(AudioSource, PitchTwoDoublesTheRenderedFrequency) {
    // At pitch 2 the two-second clip still lasts one second, so the half second rendered below
    // never reaches its end.
    const AudioClipPtr clip = test::sineClip(441.0f, 2.0, kRate);
    int crossings[2] = {};
    for (int i = 0; i < 2; ++i) {
        AudioFixture f;
        ASSERT_TRUE(f.audio->hasDevice());
        f.source->clip = clip;
        f.source->setPitch(float(i + 1));
        f.source->play();
        // Half a second of the left channel, past the mixer's first few milliseconds.
        crossings[i] = test::zeroCrossings(f.audio->renderSamples(kRate / 2), 2, 2 * 256);
    }
    // A sine crosses zero twice per cycle, so 441 Hz gives 441 crossings in half a second.
    // Skipping the first 256 frames loses about five of them, which the tolerance of 6 covers.
    EXPECT_NEAR(crossings[0], 441, 6);
    EXPECT_NEAR(double(crossings[1]) / crossings[0], 2.0, 0.03);
}

TEST(AudioSource, RenderedLevelFollowsVolume) {
    const AudioClipPtr clip = test::sineClip(441.0f, 1.0, kRate);
    float loudest[3] = {};
    const float volumes[3] = {1.0f, 0.5f, 0.0f};
    for (int i = 0; i < 3; ++i) {
        AudioFixture f;
        f.source->clip = clip;
        f.source->setVolume(volumes[i]);
        f.source->play();
        loudest[i] = test::peak(f.audio->renderSamples(kRate / 4));
    }
    // This floor also gives the ratio below its meaning: near-silent output would make the
    // division worthless. Volume 0 has to give exact zeros, not merely quiet samples.
    EXPECT_GT(loudest[0], 0.2f);
    EXPECT_NEAR(loudest[1] / loudest[0], 0.5f, 0.02f);
    EXPECT_EQ(loudest[2], 0.0f);
}

TEST(AudioSource, OneShotsStartedTogetherAreBothHeard) {
    // The low amplitude of 0.3 leaves room for the sum: two shots in step reach about 0.6, still
    // under full scale, so the ratio can come out as 2 without the mix being turned down.
    const AudioClipPtr clip = test::sineClip(441.0f, 1.0, kRate, 0.3f);
    float loudest[2] = {};
    for (int shots = 1; shots <= 2; ++shots) {
        AudioFixture f;
        for (int i = 0; i < shots; ++i) f.source->playOneShot(clip);
        loudest[shots - 1] = test::peak(f.audio->renderSamples(kRate / 4));
    }
    EXPECT_NEAR(loudest[1] / loudest[0], 2.0f, 0.05f);
}

// A crowd of loud sounds started together, in step with each other over looping music: the
// worst a mix meets. It must not clip, and once it has passed a sound plays at full volume.
TEST(AudioSource, ACrowdedMixStaysBelowFullScaleAndALoneSoundAfterItIsNotTurnedDown) {
    AudioFixture f;
    ASSERT_TRUE(f.audio->hasDevice());
    AudioSource& music = f.engine.scene().createObject("music").addComponent<AudioSource>();
    music.clip = test::sineClip(220.0f, 1.0, kRate, 0.3f);
    music.setLoop(true);
    music.play();
    const AudioClipPtr shout = test::sineClip(441.0f, 0.2, kRate, 0.9f);
    // Unscaled, ten shouts at 0.9 over music at 0.3 could add up to about 9.3, so only a lowered
    // mix gain can keep the peak under the ceiling.
    for (int i = 0; i < 10; ++i) f.source->playOneShot(shout);
    const std::vector<float> crowd = f.audio->renderSamples(kRate / 4);
    EXPECT_GT(test::peak(crowd), 0.5f) << "still heard";
    EXPECT_LE(test::peak(crowd), AudioSystem::kMixCeiling + 0.01f);

    f.engine.run(60, 1.0 / 60.0);  // the crowd has ended and the mix has come back up
    // The music has to be gone before the comparison, or its tone would add to the lone sound's
    // peak. The short render lets the mixer run on after the stop.
    music.stop();
    f.audio->renderSamples(kRate / 10);
    EXPECT_FLOAT_EQ(f.audio->mixGain(), 1.0f);
    const AudioClipPtr lone = test::sineClip(441.0f, 0.5, kRate, 0.8f);
    f.source->playOneShot(lone);
    // The reference is a second engine playing the same clip, so the check needs no assumption
    // about the absolute level a lone sound has.
    AudioFixture fresh;
    fresh.source->playOneShot(lone);
    EXPECT_NEAR(test::peak(f.audio->renderSamples(kRate / 4)),
                test::peak(fresh.audio->renderSamples(kRate / 4)), 0.01f)
        << "as loud as in a mix that was never crowded";
}

// The same timings whether the sounds reach a device or not.
class AudioTiming : public ::testing::TestWithParam<Device> {};

TEST_P(AudioTiming, IsPlayingEndsAtTheClipLengthOverPitch) {
    struct Case {
        float pitch;
        int stepsPlaying;  // 0.125 s steps during which the 1 s clip still plays
    };
    // The clip lasts 1 s / pitch: 1 s is 8 steps, 0.5 s is 4 and 2 s is 16, and the sound must end
    // on exactly the last of them, hence 7, 3 and 15 steps still playing. A step of 0.125 s is
    // exact in binary, so the sums carry no rounding error to blur that boundary.
    for (const Case c : {Case{1.0f, 7}, Case{2.0f, 3}, Case{0.5f, 15}}) {
        AudioFixture f(GetParam());
        f.source->clip = test::sineClip(441.0f, 1.0, kRate);
        f.source->setPitch(c.pitch);
        f.source->play();
        for (int i = 0; i < c.stepsPlaying; ++i) {
            f.engine.step(0.125);
            ASSERT_TRUE(f.source->isPlaying()) << "pitch " << c.pitch << " step " << i;
        }
        f.engine.step(0.125);
        EXPECT_FALSE(f.source->isPlaying()) << "pitch " << c.pitch;
    }
}

TEST_P(AudioTiming, OneShotsOverlapAndEachEndsAtItsOwnLength) {
    AudioFixture f(GetParam());
    const AudioClipPtr clip = test::sineClip(441.0f, 1.0, kRate);
    f.source->playOneShot(clip);
    f.engine.step(0.25);
    f.engine.step(0.25);
    f.source->playOneShot(clip);
    f.engine.step(0.25);
    // At 0.75 s the first shot has played 0.75 s and the second, started at 0.5 s, only 0.25 s.
    // The second therefore runs out at 1.5 s, after the last two steps below.
    EXPECT_EQ(f.audio->playingCount(), 2u);
    f.engine.step(0.25);  // 1 s: the first has run out
    EXPECT_EQ(f.audio->playingCount(), 1u);
    EXPECT_TRUE(f.source->isPlaying());
    f.engine.step(0.25);
    f.engine.step(0.25);
    EXPECT_FALSE(f.source->isPlaying());
}

TEST_P(AudioTiming, SoundsStartedMidFrameCountOnlyTheTimeAfterTheirStart) {
    // A source started in a component's update must not be charged that whole frame.
    struct Starter : Component {
        AudioSource* target = nullptr;
        void update() override {
            if (time().frameCount() == 1) target->play();
        }
    };
    AudioFixture f(GetParam());
    f.source->clip = test::sineClip(441.0f, 0.5, kRate);
    f.source->sceneObject().addComponent<Starter>().target = f.source;
    f.engine.step(0.25);  // frame 0
    f.engine.step(0.25);  // frame 1: starts here
    // Only this step and the next count against the 0.5 s clip. If frame 1 were charged as well,
    // the clip would already have run out here.
    f.engine.step(0.25);
    EXPECT_TRUE(f.source->isPlaying());
    f.engine.step(0.25);
    EXPECT_FALSE(f.source->isPlaying());
}

TEST_P(AudioTiming, LoopingPlaysOnUntilStoppedAndTimeScaleZeroDoesNotPause) {
    AudioFixture f(GetParam());
    f.source->clip = test::sineClip(441.0f, 0.25, kRate);
    f.source->setLoop(true);
    f.source->play();
    f.engine.time().setTimeScale(0.0f);
    // One second of real time is four lengths of the 0.25 s clip, so without looping it would have
    // ended long before.
    f.engine.run(10, 0.1);
    EXPECT_TRUE(f.source->isPlaying());
    f.source->stop();
    EXPECT_FALSE(f.source->isPlaying());

    f.source->setLoop(false);
    f.source->play();
    f.engine.run(3, 0.1);  // real time runs at time scale 0: the clip ends
    EXPECT_FALSE(f.source->isPlaying());
}

INSTANTIATE_TEST_SUITE_P(BothDevices, AudioTiming,
                         ::testing::Values(Device::Loopback, Device::Missing), [](const auto& p) {
                             // These become the suffixes of the test names, so they must be unique
                             // and hold only letters, digits and underscores.
                             return p.param == Device::Loopback ? "Loopback" : "NoDevice";
                         });

TEST(AudioSystem, MissingDeviceIsLoggedOnceAndRunsSilent) {
    // The capture has to exist before the fixture, because opening the device already happens in
    // the fixture's constructor.
    LogCapture log;
    AudioFixture f(Device::Missing);
    f.source->clip = test::sineClip(441.0f, 1.0, kRate);
    f.source->play();
    f.source->playOneShot(f.source->clip);
    // 0.4 s in total, less than the 1 s clip, so the source must still count as playing although
    // nothing can be heard.
    f.engine.run(4, 0.1);
    EXPECT_FALSE(f.audio->hasDevice());
    EXPECT_TRUE(f.source->isPlaying());
    // One line for the player; the device's own reason is a note, for --verbose.
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(log.lines()[0], "no sound device: playing silent");
    EXPECT_NE(log.lines()[1].find("did not open"), std::string::npos) << log.lines()[1];
    EXPECT_EQ(test::peak(f.audio->renderSamples(64)), 0.0f);
}

TEST(AudioSource, BadSettingsAreRefusedWithALogLine) {
    AudioFixture f;
    f.source->setVolume(0.25f);
    f.source->setPitch(1.5f);
    // Capturing starts after the two valid settings, so the three lines counted below belong to
    // the three refused calls. The valid values must survive the refusals.
    LogCapture log;
    f.source->setVolume(std::nanf(""));
    f.source->setPitch(std::numeric_limits<float>::infinity());
    f.source->play();  // no clip
    EXPECT_EQ(f.source->volume(), 0.25f);
    EXPECT_EQ(f.source->pitch(), 1.5f);
    EXPECT_FALSE(f.source->isPlaying());
    EXPECT_EQ(log.lines().size(), 3u);
}

TEST(AudioSource, PlayOnAwakeStartsWhenEnabledAndDisablingStopsEverything) {
    AudioFixture f;
    auto& object = f.engine.scene().createObject("music");
    // The object is inactive while the component is added, so the clip and playOnAwake are already
    // set when activation enables the source.
    object.setActive(false);
    auto& music = object.addComponent<AudioSource>();
    music.clip = test::sineClip(441.0f, 1.0, kRate);
    music.playOnAwake = true;
    EXPECT_FALSE(music.isPlaying());
    object.setActive(true);
    EXPECT_TRUE(music.isPlaying());
    // Adds a second sound beside the clip, so that deactivating has to stop one-shots too; the
    // count of 0 covers the whole audio system.
    music.playOneShot(music.clip);
    object.setActive(false);
    EXPECT_FALSE(music.isPlaying());
    EXPECT_EQ(f.audio->playingCount(), 0u);
}

}  // namespace
}  // namespace gl
