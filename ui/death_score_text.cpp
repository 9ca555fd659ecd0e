#include "ui/death_score_text.h"

#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "state/game_registry.h"
#include "state/level.h"
#include "state/systems.h"
#include "ui/game_play_screen.h"
#include "ui/screen_links.h"

namespace game {

void DeathScoreText::start() {
    // Both tweens belong to this object, so their completions end with it.
    gl::TweenHandle grow =
        systemOf<gl::TweenSystem>(*this).scaleLocal(sceneObject(), gl::Vec3(1.0f), timeToScale);
    grow.onComplete([this] { flyToScore(); });
    // A duration the tween library refused (logged there) must not leave the text hanging.
    if (!grow) flyToScore();
}

void DeathScoreText::flyToScore() {
    GamePlayScreen* screen = gamePlayScreenOf(registryOf(*this));
    gl::SceneObject* target = screen ? screen->scoreTextTarget.get() : nullptr;
    if (!target) {
        gl::logLine(
            "DeathScoreText: the HUD's scoreTextTarget is missing; the text lands where it is");
        arrive();
        return;
    }
    gl::TweenSystem& tweens = systemOf<gl::TweenSystem>(*this);
    gl::TweenHandle flight;
    auto* ownRect = sceneObject().getComponent<gl::RectTransform>();
    auto* targetRect = target->getComponent<gl::RectTransform>();
    if (ownRect && targetRect) {
        // Interface rectangles are placed by anchors, so their transforms' world positions are
        // not comparable: fly on screen instead, following the target's current screen point.
        const gl::Vec2 from = ownRect->screenPosition();
        gl::Ref<gl::RectTransform> own(ownRect);
        gl::Ref<gl::RectTransform> to(targetRect);
        gl::Vec2 lastTarget = targetRect->screenPosition();
        flight = tweens.value(sceneObject(), 0.0f, 1.0f, timeToReach,
                              [own, to, from, lastTarget](float t) mutable {
                                  if (to) lastTarget = to->screenPosition();
                                  if (own) own->setScreenPosition(from + (lastTarget - from) * t);
                              });
    } else {
        flight = tweens.moveToward(sceneObject(), *target, timeToReach);
    }
    flight.ease(tweenType).onComplete([this] { arrive(); });
    if (!flight) arrive();
}

void DeathScoreText::arrive() {
    // Shows the whole score at this moment, points of texts still in flight included.
    GamePlayScreen* screen = gamePlayScreenOf(registryOf(*this));
    Level* level = registryOf(*this).currentLevel();
    if (screen && screen->currentScoreText && level)
        screen->currentScoreText->setText(gl::formatGeneral(level->currentScore));
    else
        gl::logLine(
            "DeathScoreText: the score display or the current level is missing; the "
            "score is not refreshed");
    engine().scene().destroy(sceneObject());
}

}  // namespace game
