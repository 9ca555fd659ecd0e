/*
 * Checks how an event keeps and calls its listeners: order, removal, destroyed receivers and
 * changes made during a raise. Most listeners append a line to the shared list `heard`, and the
 * tests compare that list with the expected calls. The fixture empties it before each test, since
 * it is a global that would otherwise carry entries over.
 */
#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/event.h"
#include "platform/core/scene_object.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gl::test {
namespace {

std::vector<std::string> heard;

struct Listener {
    std::string name;
    void onReset() { heard.push_back(name + ".reset"); }
    void onOther() { heard.push_back(name + ".other"); }
};
void freeListener() {
    heard.push_back("free");
}

class Events : public ::testing::Test {
protected:
    void SetUp() override { heard.clear(); }
};

TEST_F(Events, RaiseCallsListenersInSubscriptionOrder) {
    Event<> e;
    Listener a{"a"}, b{"b"};
    e.raise();  // no listeners: nothing happens
    e.subscribe(&b, &Listener::onReset);
    e.subscribe(freeListener);
    e.subscribe(&a, &Listener::onReset);
    e.raise();
    EXPECT_EQ(heard, (std::vector<std::string>{"b.reset", "free", "a.reset"}));
}

TEST_F(Events, UnsubscribeRemovesTheLatestEqualListenerOnly) {
    Event<> e;
    Listener a{"a"}, b{"b"};
    e.subscribe(&a, &Listener::onReset);
    e.subscribe(&a, &Listener::onOther);
    e.subscribe(&b, &Listener::onReset);
    // The list is now a.reset, a.other, b.reset, a.reset. Removing the latest equal entry takes
    // the last one and leaves the first in its place at the front.
    e.subscribe(&a, &Listener::onReset);
    // Equal means the same receiver and the same operation, whatever built the listener.
    e.unsubscribe(&a, &Listener::onReset);
    e.unsubscribe(&b, &Listener::onOther);  // not subscribed: nothing happens
    e.raise();
    EXPECT_EQ(heard, (std::vector<std::string>{"a.reset", "a.other", "b.reset"}));
    // Was not subscribed here, so the count stays at 3.
    e.unsubscribe(freeListener);
    EXPECT_EQ(e.listenerCount(), 3u);
}

TEST_F(Events, ListenerOfADestroyedComponentIsSkipped) {
    struct Hearing : Component {
        void onReset() { heard.push_back("component"); }
    };
    Engine engine;
    SceneObject& o = engine.scene().createObject("o");
    Event<> e;
    e.subscribe(&o.addComponent<Hearing>(), &Hearing::onReset);
    e.raise();
    // Destruction waits for the end of a frame, so the step is needed before the component is
    // really gone. The event is not told to unsubscribe.
    engine.scene().destroy(o);
    engine.step(0.02);
    e.raise();
    EXPECT_EQ(heard, (std::vector<std::string>{"component"}));
    EXPECT_EQ(e.listenerCount(), 0u);
}

TEST_F(Events, ArgumentsReachEveryListenerAndChangesDuringRaiseApplyNextTime) {
    Event<int> e;
    struct Adder {
        Event<int>* event;
        int total = 0;
        void add(int v) {
            total += v;
            // Removes the listener from the list that is being raised at this moment.
            event->unsubscribe(this, &Adder::add);
        }
    };
    Adder x{&e}, y{&e};
    e.subscribe(&x, &Adder::add);
    e.subscribe(&y, &Adder::add);
    e.raise(5);
    e.raise(7);
    // Though x removes itself first, y still hears the 5; by the second raise both are gone, so
    // the 7 is added to neither.
    EXPECT_EQ(x.total, 5);
    EXPECT_EQ(y.total, 5);
}

}  // namespace
}  // namespace gl::test
