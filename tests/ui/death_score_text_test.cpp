#include "ui/death_score_text.h"

#include "tests/ui/ui_screen_fixture.h"
#include "ui/game_play_screen.h"

#include <gtest/gtest.h>

namespace game::test {
namespace {

class DeathScoreTextTest : public UiScreenTest {
protected:
    DeathScoreTextTest() {
        buildCore();
        hud = &engine_.scene().createObject("HUD", canvas_).addComponent<GamePlayScreen>();
        scoreText = &textAt("Score", {900, 1800});
        scoreText->setText("0");
        target = &element("ScoreTarget", {900, 1800});
        hud->currentScoreText = scoreText;
        hud->scoreTextTarget = target;
        uiManager_->gamePlayScreen = hud;
        engine_.step(kFrame);  // starts: the level registers itself and clears its score
    }

    // What the level state does on a kill: a copy under the HUD at the kill's screen point.
    DeathScoreText& floatingText(gl::Vec2 at, const std::string& points) {
        gl::SceneObject& o = element("DeathScoreText", at);
        o.transform().setLocalScale(gl::Vec3(0.0f));
        gl::Text& text = o.addComponent<gl::Text>();
        text.setText(points);
        DeathScoreText& flying = o.addComponent<DeathScoreText>();
        flying.timeToScale = 0.2f;
        flying.timeToReach = 0.3f;
        flying.myText = text;
        return flying;
    }

    GamePlayScreen* hud = nullptr;
    gl::Text* scoreText = nullptr;
    gl::SceneObject* target = nullptr;
};

TEST_F(DeathScoreTextTest, GrowsInFliesToTheScoreAndShowsItOnArrival) {
    DeathScoreText& flying = floatingText({200, 400}, "+3");
    gl::Ref<gl::SceneObject> object(flying.sceneObject());
    auto* rect = object->getComponent<gl::RectTransform>();
    level_->currentScore = 3;
    run(0.1);
    EXPECT_NEAR(object->transform().localScale().x, 0.45f, 0.06f);
    EXPECT_EQ(rect->screenPosition(), gl::Vec2(200, 400));  // no flight before the grow ends
    run(0.25);
    ASSERT_TRUE(object);
    const gl::Vec2 midway = rect->screenPosition();
    EXPECT_GT(midway.x, 200);
    EXPECT_LT(midway.x, 900);
    EXPECT_EQ(scoreText->text(), "0");
    run(0.2);
    EXPECT_FALSE(object);
    EXPECT_EQ(scoreText->text(), "3");
}

TEST_F(DeathScoreTextTest, FlightFollowsAMovingTarget) {
    DeathScoreText& flying = floatingText({200, 400}, "+1");
    gl::Ref<gl::SceneObject> object(flying.sceneObject());
    auto* rect = object->getComponent<gl::RectTransform>();
    run(0.3);
    target->getComponent<gl::RectTransform>()->setAnchoredPosition({100, 1500});
    engine_.run(9, kFrame);  // the flight's last frame is still to come
    ASSERT_TRUE(object);
    // Nearly there, and there is where the target is now, not where it was.
    EXPECT_LT(rect->screenPosition().x, 200);
    EXPECT_GT(rect->screenPosition().y, 1300);
}

TEST_F(DeathScoreTextTest, FirstArrivalAlreadyShowsTheScoreOfKillsStillInFlight) {
    floatingText({200, 400}, "+2");
    run(0.1);
    floatingText({300, 400}, "+4");
    floatingText({400, 400}, "+6");
    level_->currentScore = 12;  // all three kills are already scored
    run(0.42);                  // the first text has arrived, the others are in flight
    EXPECT_EQ(scoreText->text(), "12");
}

TEST_F(DeathScoreTextTest, AnAlienTextShowsTheLoweredScore) {
    level_->currentScore = 10;
    floatingText({200, 400}, "-4");
    level_->currentScore = 6;
    run(0.6);
    EXPECT_EQ(scoreText->text(), "6");
}

TEST_F(DeathScoreTextTest, RefusedDurationsStillLandTheText) {
    DeathScoreText& flying = floatingText({200, 400}, "+5");
    flying.timeToScale = std::nanf("");
    flying.timeToReach = -1.0f;
    gl::Ref<gl::SceneObject> object(flying.sceneObject());
    level_->currentScore = 5;
    gl::LogCapture log;
    run(0.1);
    EXPECT_FALSE(object);
    EXPECT_EQ(scoreText->text(), "5");
}

}  // namespace
}  // namespace game::test
