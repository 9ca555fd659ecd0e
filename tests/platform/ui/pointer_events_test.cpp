/*
 * Feeds queued pointer and touch events to the UI system and checks which graphic they reach and
 * what follows from that. Raycasts are asked directly, while hover, press, click and selection
 * need a frame to run after the events are queued. Tests of handlers attach a trigger that appends
 * to one shared list of strings, so the order of events is checked along with their number. Button
 * tests read the state, the click count and the colour of the drawn quad.
 */
#include "ui_fixture.h"

#include "platform/ui/button.h"
#include "platform/ui/pointer_trigger.h"

#include <string>
#include <vector>

namespace gl {
namespace {

using T = InputEvent::Type;

class PointerEventsTest : public UiFixture {
protected:
    // The move and the press share a frame and the release gets the next one, so the press is
    // handled in full before the pointer goes up. The pointer stays at the same point afterwards.
    void click(Vec2 at) {
        queue(T::PointerMove, at);
        queue(T::PointerDown, at);
        frame();
        queue(T::PointerUp, at);
        frame();
    }
    // Records each event of a trigger as "<name>:<event>".
    PointerTrigger& recordOn(SceneObject& o) {
        auto& t = o.addComponent<PointerTrigger>();
        // The lambdas copy n because this local ends with the call, while the callbacks live on in
        // the trigger. They reach events through this, so the strings of several triggers land in
        // one list in the order they fired.
        const std::string n = o.name();
        t.onPointerEnter.push_back([this, n] { events.push_back(n + ":enter"); });
        t.onPointerExit.push_back([this, n] { events.push_back(n + ":exit"); });
        t.onPointerDown.push_back([this, n] { events.push_back(n + ":down"); });
        t.onPointerUp.push_back([this, n] { events.push_back(n + ":up"); });
        t.onPointerClick.push_back([this, n] { events.push_back(n + ":click"); });
        return t;
    }
    std::vector<std::string> events;
};

TEST_F(PointerEventsTest, LaterSiblingIsHitAboveTheEarlierOne) {
    Image& below = imageAt("Below", {0, 0}, {200, 200});
    Image& above = imageAt("Above", {100, 100}, {200, 200});
    EXPECT_EQ(ui.raycast({150, 150}), &above);
    EXPECT_EQ(ui.raycast({50, 50}), &below);
    // This point is right of Below, which ends at x = 200, and under Above, which starts at y =
    // 100.
    EXPECT_EQ(ui.raycast({250, 50}), nullptr);

    above.setRaycastTarget(false);  // clicks go through to what is below
    EXPECT_EQ(ui.raycast({150, 150}), &below);
    above.setRaycastTarget(true);
    // An inactive object must let the ray through just as a graphic that is no raycast target
    // does, so the target flag is put back first to test this alone.
    above.sceneObject().setActive(false);
    EXPECT_EQ(ui.raycast({150, 150}), &below);
}

TEST_F(PointerEventsTest, ChildDrawsAndHitsOverItsParentAndCanvasOrderWins) {
    Image& parent = imageAt("Parent", {0, 0}, {200, 200});
    Image& child = imageAt("Child", {0, 0}, {50, 50}, &parent.sceneObject());
    EXPECT_EQ(ui.raycast({10, 10}), &child);

    SceneObject& topRoot = engine.scene().createObject("TopCanvas");
    topRoot.addComponent<Canvas>().setSortOrder(5);
    Image& overlayImage = imageAt("Cover", {0, 0}, {300, 300}, &topRoot);
    EXPECT_EQ(ui.raycast({10, 10}), &overlayImage);
    // The same point now falls to the child again: sort order is compared before the position in
    // the hierarchy, and -1 puts this whole canvas underneath.
    topRoot.getComponent<Canvas>()->setSortOrder(-1);
    EXPECT_EQ(ui.raycast({10, 10}), &child);

    frame();
    const auto& quads = ui.overlay().quads();
    // Quads come in drawing order, back to front, which is the reverse of the order in which a
    // raycast prefers them.
    ASSERT_EQ(quads.size(), 3u);
    EXPECT_EQ(quads[0].corners[2], Vec2(300, 300));  // the low canvas first
    EXPECT_EQ(quads[2].corners[2], Vec2(50, 50));    // the child last
}

TEST_F(PointerEventsTest, PointerOverUiForPointerAndFinger) {
    imageAt("Panel", {0, 0}, {200, 200});
    // With touch no longer driving the pointer, the pointer and the two fingers are at three
    // separate places and each gives its own answer.
    engine.input().setTouchDrivesPointer(false);
    queue(T::PointerMove, {100, 100});
    queue(T::TouchDown, {500, 500}, 3);
    queue(T::TouchDown, {50, 50}, 4);
    frame();
    EXPECT_TRUE(ui.isPointerOverUi());
    EXPECT_FALSE(ui.isPointerOverUi(3));
    EXPECT_TRUE(ui.isPointerOverUi(4));
    EXPECT_FALSE(ui.isPointerOverUi(9)) << "a finger that is not touching";

    queue(T::PointerMove, {600, 600});
    frame();
    EXPECT_FALSE(ui.isPointerOverUi());
}

TEST_F(PointerEventsTest, ButtonClickFiresOnceAndNotWhenNotInteractable) {
    Image& img = imageAt("Stomp", {100, 100}, {200, 100});
    auto& button = img.sceneObject().addComponent<Button>();
    int clicks = 0;
    button.addOnClick([&] { ++clicks; });

    click({150, 150});
    // One more frame without input shows that the click is not reported again.
    frame();
    EXPECT_EQ(clicks, 1);

    button.setInteractable(false);
    click({150, 150});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button.state(), SelectableState::Disabled);

    button.setInteractable(true);
    // Pressed over it, released elsewhere: no click.
    queue(T::PointerMove, {150, 150});
    queue(T::PointerDown, {150, 150});
    frame();
    // The release lands outside the button with no move queued before it, so its own position has
    // to decide that this is no click.
    queue(T::PointerUp, {900, 900});
    frame();
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerEventsTest, ButtonShowsItsPressedLook) {
    Image& img = imageAt("Stomp", {100, 100}, {200, 100});
    auto& button = img.sceneObject().addComponent<Button>();
    queue(T::PointerMove, {150, 150});
    queue(T::PointerDown, {150, 150});
    frame();
    EXPECT_EQ(button.state(), SelectableState::Pressed);
    // The tint must show in the same frame that handled the press.
    EXPECT_EQ(ui.overlay().quads().at(0).color, button.tints().pressed);
    queue(T::PointerUp, {150, 150});
    frame();
    // The pointer still rests on the button after the release, so it goes back to highlighted and
    // not to its normal look.
    EXPECT_EQ(button.state(), SelectableState::Highlighted);
    button.setInteractable(false);
    frame();
    EXPECT_EQ(ui.overlay().quads().at(0).color, button.tints().disabled);
}

TEST_F(PointerEventsTest, EnterAndExitFollowThePointer) {
    SceneObject& a = imageAt("A", {0, 0}, {100, 100}).sceneObject();
    SceneObject& b = imageAt("B", {200, 0}, {100, 100}).sceneObject();
    recordOn(a);
    recordOn(b);
    // The second point is still inside A and must add no event. The third goes straight from A to
    // B, where the exit has to come before the enter.
    for (Vec2 p : {Vec2(50, 50), Vec2(60, 50), Vec2(250, 50), Vec2(500, 500)}) {
        queue(T::PointerMove, p);
        frame();
    }
    EXPECT_EQ(events, (std::vector<std::string>{"A:enter", "A:exit", "B:enter", "B:exit"}));
    EXPECT_EQ(ui.hoveredObject(), nullptr);
}

TEST_F(PointerEventsTest, EventsBubbleToTheNearestHandlerAbove) {
    SceneObject& panel = imageAt("Panel", {0, 0}, {300, 300}).sceneObject();
    recordOn(panel);
    imageAt("Label", {10, 10}, {50, 50}, &panel);  // no handler of its own
    // The point lies inside Label, which spans 10 to 60 on both axes, so the hit is on the child
    // and the panel gets the events from there.
    click({20, 20});
    EXPECT_EQ(events,
              (std::vector<std::string>{"Panel:enter", "Panel:down", "Panel:up", "Panel:click"}));
}

TEST_F(PointerEventsTest, SelectedIsTheLastPressedSelectable) {
    SceneObject& first = imageAt("First", {0, 0}, {100, 100}).sceneObject();
    first.addComponent<Button>();
    SceneObject& pointerImage = imageAt("PointerImage", {200, 0}, {100, 100}).sceneObject();
    pointerImage.addComponent<Button>();
    imageAt("Plain", {400, 0}, {100, 100});

    EXPECT_EQ(ui.selectedObject(), nullptr);
    click({50, 50});
    EXPECT_EQ(ui.selectedObject(), &first);
    click({250, 50});
    EXPECT_EQ(ui.selectedObject(), &pointerImage);
    queue(T::PointerMove, {800, 800});
    frame();
    EXPECT_EQ(ui.selectedObject(), &pointerImage) << "moving away keeps the selection";
    click({800, 800});
    EXPECT_EQ(ui.selectedObject(), nullptr) << "a press on nothing clears it";
    // Selects an object again, so that the null after the next click comes from that click and not
    // from the one before.
    click({250, 50});
    click({450, 50});
    EXPECT_EQ(ui.selectedObject(), nullptr)
        << "so does a press on a graphic that is not selectable";
}

}  // namespace
}  // namespace gl
