/*
 * Plays effects and music through an AudioManager and checks which source carries each sound, at
 * what volume and pitch, and when it ends. The manager's fields are filled in before the frame
 * that starts it; time is then stepped by hand, and results are read from the sources and from the
 * children of the Extras object. The last two tests go through a LocalSoundPlayer, with the
 * manager registered in a ReferenceManager.
 */
#include "tests/state/game_state_fixture.h"

#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "services/audio_manager.h"
#include "services/local_sound_player.h"

#include <set>
#include <string>
#include <vector>

namespace game::test {
namespace {

class Audio : public GameStateTest {
protected:
    void SetUp() override {
        // The name must match the TemplateRef below, and the AudioSource must be there because the
        // tests look one up on the extra children.
        writeContent("templates/OneShot.json",
                     R"({"object": {"name": "OneShot", "components": [{"type": "AudioSource"}]}})");
        for (const char* name : {"blip", "boom", "crash", "music"})
            clips_->add(name, clipOf(name, 0.1));
        audio_ = &addObjectWith<AudioManager>("Audio");
        audio_->sfxSource = audio_->sceneObject().addComponent<gl::AudioSource>();
        auto& music = engine_.scene().createObject("Music").addComponent<gl::AudioSource>();
        audio_->bgmAudioSource = music;
        extras_ = &engine_.scene().createObject("Extras");
        audio_->additionalsParent = extras_;
        audio_->additionOneshotPrefab = gl::TemplateRef{"OneShot"};
    }
    // A 0.1 s clip is 8000 * 0.1 = 800 constant samples and lasts five frames of 0.02 s, so it is
    // still playing one frame after it starts.
    static gl::AudioClipPtr clipOf(const std::string& name, double seconds) {
        std::vector<float> samples(size_t(8000 * seconds), 0.25f);
        return gl::AudioClip::fromFloat(samples, 1, 8000, name);
    }
    void startScene() { engine_.run(1, 0.02); }

    AudioManager* audio_ = nullptr;
    gl::SceneObject* extras_ = nullptr;
};

TEST_F(Audio, ABusyMainSourceSendsTheNextEffectToAnExtraSourceThatEndsWithIt) {
    startScene();
    audio_->PlaySfx("blip", false);
    audio_->PlaySfx("boom", false);
    EXPECT_EQ(audio_->sfxSource->clip->name(), "blip") << "the main source is not cut";
    engine_.run(1, 0.02);
    ASSERT_EQ(extras_->children().size(), 1u);
    auto* extra = extras_->children()[0]->getComponent<gl::AudioSource>();
    ASSERT_NE(extra, nullptr);
    EXPECT_EQ(extra->clip->name(), "boom");
    EXPECT_TRUE(extra->isPlaying());
    engine_.run(6, 0.02);  // past the clip's 0.1 s
    EXPECT_TRUE(extras_->children().empty());
    EXPECT_TRUE(audio_->additionOneshotRecord.empty()) << "plain effects get no id";
}

// A global volume of 50 with an override scale of 1 must reach the source as 0.5.
TEST_F(Audio, AnIdleMainSourceTakesTheEffectAtTheActualVolume) {
    audio_->globalVolume = 50.0f;
    audio_->volumeOverrideScale = 1.0f;
    startScene();
    audio_->PlaySfx("blip", false);
    EXPECT_TRUE(audio_->sfxSource->isPlaying());
    EXPECT_FLOAT_EQ(audio_->sfxSource->volume(), 0.5f);
    EXPECT_EQ(audio_->sfxSource->pitch(), 1.0f);
    EXPECT_TRUE(extras_->children().empty());
}

TEST_F(Audio, DefaultsGiveAnActualVolumeOfExactlyOne) {
    EXPECT_EQ(audio_->ProduceActualVolume(), 1.0f);
}

// With an even draw, the chance that 60 plays miss one of three pitches is about 3 * (2/3)^60,
// under one in a billion.
TEST_F(Audio, RandomPitchesComeOnlyFromTheListAndAllOfThemComeUp) {
    audio_->possibleRandomPitches = {0.5f, 1.25f, 2.0f};
    startScene();
    std::set<float> seen;
    for (int i = 0; i < 60; ++i) {
        // Frees the main source; if it were still busy, the effect would go to an extra and the
        // pitch read below would be an earlier one.
        audio_->sfxSource->stop();
        audio_->PlaySfx("blip", true);
        seen.insert(audio_->sfxSource->pitch());
    }
    EXPECT_EQ(seen, (std::set<float>{0.5f, 1.25f, 2.0f}));
    audio_->sfxSource->stop();
    // A plain effect must put the pitch back to 1 instead of keeping the last one drawn.
    audio_->PlaySfx("blip", false);
    EXPECT_EQ(audio_->sfxSource->pitch(), 1.0f);
}

TEST_F(Audio, ARandomPitchWithNoListPlaysAtOneAndSaysSo) {
    startScene();
    gl::LogCapture log;
    audio_->PlaySfx("blip", true);
    EXPECT_EQ(audio_->sfxSource->pitch(), 1.0f);
    EXPECT_TRUE(log.contains("no pitches"));
}

// Forced effects bypass the setting and return ids, counted from 1, that StopForcedAddtional
// takes.
TEST_F(Audio, EffectsOffSilencesPlaySfxButNotTheForcedOnes) {
    store_->set("SFXState", 0);
    startScene();
    audio_->PlaySfx("blip", false);
    EXPECT_FALSE(audio_->sfxSource->isPlaying());
    EXPECT_EQ(audio_->PlaySfxForcedAdditional("boom", false), 1);
    EXPECT_EQ(audio_->PlaySfxForcedAdditional("crash", false), 2);
    engine_.run(1, 0.02);
    EXPECT_EQ(extras_->children().size(), 2u);

    // No effect was given id 7, so that call must change nothing; 1 is boom's id, which leaves
    // crash once the next frame has run.
    audio_->StopForcedAddtional(7);
    audio_->StopForcedAddtional(1);
    engine_.run(1, 0.02);
    ASSERT_EQ(extras_->children().size(), 1u);
    EXPECT_EQ(extras_->children()[0]->getComponent<gl::AudioSource>()->clip->name(), "crash");
}

// One sound of each kind is live: blip on the main source, boom as a plain extra without an id,
// crash as a forced one.
TEST_F(Audio, StopAllSfxStopsTheMainSourceAndRemovesEveryExtra) {
    startScene();
    audio_->PlaySfx("blip", false);
    audio_->PlaySfx("boom", false);
    audio_->PlaySfxForcedAdditional("crash", false);
    audio_->StopAllSfx();
    engine_.run(1, 0.02);
    EXPECT_FALSE(audio_->sfxSource->isPlaying());
    EXPECT_TRUE(extras_->children().empty());
}

// Music needs a named clip and a setting that is absent or exactly 1; a stored 2 is as silent as
// 0.
TEST_F(Audio, MusicStartsAtStartUnlessTheSettingIsNotExactlyOne) {
    struct Case {
        bool stored;
        int value;
        std::string clip;
        bool plays;
    };
    const Case cases[] = {{false, 0, "music", true},
                          {true, 1, "music", true},
                          {true, 2, "music", false},
                          {true, 0, "music", false},
                          {false, 0, "", false}};
    for (const Case& c : cases) {
        if (c.stored)
            store_->set("MusicState", c.value);
        else
            store_->remove("MusicState");
        // The choice is made when a manager starts, so each row gets a new one, with the setting
        // stored and the fields filled in before its first frame.
        auto& manager = addObjectWith<AudioManager>("OtherAudio");
        auto& music = engine_.scene().createObject("OtherMusic").addComponent<gl::AudioSource>();
        manager.bgmAudioSource = music;
        manager.bgMusicClip = c.clip;
        engine_.run(1, 0.02);
        EXPECT_EQ(music.isPlaying(), c.plays)
            << "stored " << c.stored << " value " << c.value << " clip '" << c.clip << "'";
    }
}

// The first source starts inside the call, each 0.011 s frame starts one more, and hasQueue drops
// one frame after the last start.
TEST_F(Audio, QueuedSourcesStartOneDelayApart) {
    startScene();
    std::vector<gl::AudioSource*> queued;
    for (const char* name : {"blip", "boom", "crash"}) {
        auto& source = engine_.scene().createObject(name).addComponent<gl::AudioSource>();
        source.clip = clips_->get(name);
        queued.push_back(&source);
    }
    for (gl::AudioSource* source : queued) audio_->PlaySfxWithMetaQueue(*source);
    EXPECT_TRUE(audio_->hasQueue);
    EXPECT_TRUE(queued[0]->isPlaying());
    EXPECT_FALSE(queued[1]->isPlaying());
    engine_.run(1, 0.011);
    EXPECT_TRUE(queued[1]->isPlaying());
    EXPECT_FALSE(queued[2]->isPlaying());
    engine_.run(1, 0.011);
    EXPECT_TRUE(queued[2]->isPlaying());
    engine_.run(1, 0.011);
    EXPECT_FALSE(audio_->hasQueue);
}

// Group 0 holds only music, so using the wrong group would show as a set of one name. Eighty even
// draws miss one of four clips with a chance of about 4 * (3/4)^80.
TEST_F(Audio, ALocalPlayerDrawsEveryClipOfItsGroup) {
    auto& registry = addObjectWith<ReferenceManager>("Registry");
    registry.audioManager = *audio_;
    auto& player = addObjectWith<LocalSoundPlayer>("Human");
    player.randomGroupedClips = {ListedClips{{"music"}},
                                 ListedClips{{"blip", "boom", "crash", "music"}}};
    startScene();
    std::set<std::string> seen;
    for (int i = 0; i < 80; ++i) {
        audio_->sfxSource->stop();
        player.PlayRandomedSfx(1, false);
        seen.insert(audio_->sfxSource->clip->name());
    }
    EXPECT_EQ(seen, (std::set<std::string>{"blip", "boom", "crash", "music"}));
}

// The bad requests are an index past a list of one clip, a random draw with no groups, and a
// negative index. Together they log three lines, and the forced call answers 0, which cannot be
// mistaken for an id since those start at 1.
TEST_F(Audio, ALocalPlayerWithABadIndexLogsAndPlaysNothing) {
    auto& registry = addObjectWith<ReferenceManager>("Registry");
    registry.audioManager = *audio_;
    auto& player = addObjectWith<LocalSoundPlayer>("Crate");
    player.clips = {"blip"};
    startScene();
    gl::LogCapture log;
    player.PlaySfx(3, false);
    player.PlayRandomedSfx(0, false);
    EXPECT_EQ(player.PlaySfxForcedAdditional(-1, false), 0);
    EXPECT_FALSE(audio_->sfxSource->isPlaying());
    EXPECT_EQ(log.lines().size(), 3u);
    player.PlaySfx(0, false);
    EXPECT_TRUE(audio_->sfxSource->isPlaying());
}

}  // namespace
}  // namespace game::test
