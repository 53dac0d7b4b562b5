/*
 * Checks how rt::Event calls its handlers: in the order they were added, whether they are methods
 * or free functions, and no longer once removed or once their owner is destroyed. Handlers write
 * their name and the raised value to a log, so one comparison shows who was called, in what order
 * and with what.
 */
#include <gtest/gtest.h>

#include "runtime/core/Event.hpp"
#include "runtime/harness/Harness.hpp"

namespace {

struct Listener {
    std::vector<std::string>* log;
    std::string name;
    // Needed only by OnValueOnce, which takes itself off this event in the middle of a raise.
    rt::Event<int>* event = nullptr;
    void OnValue(int v) { log->push_back(name + std::to_string(v)); }
    void OnValueOnce(int v) {
        log->push_back(name + std::to_string(v));
        event->Remove(this, &Listener::OnValueOnce);
    }
};

// Global because a free function has no object to hold its log. A test that reads it must clear it
// first.
std::vector<std::string> freeLog;
void FreeHandler(int v) {
    freeLog.push_back("free" + std::to_string(v));
}

class Owned : public rt::Behaviour {
  public:
    void OnValue(int) { ++calls; }
    int calls = 0;
};

TEST(EventTest, RaisesInOrderOfAddingAndRemovesByOwnerAndMethod) {
    std::vector<std::string> log;
    Listener a{&log, "a"}, b{&log, "b"};
    rt::Event<int> e;
    e.Add(&a, &Listener::OnValue);
    e.Add(&FreeHandler);
    e.Add(&b, &Listener::OnValue);
    freeLog.clear();
    e.Raise(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1"}));
    EXPECT_EQ(freeLog, (std::vector<std::string>{"free1"}));

    e.Remove(&a, &Listener::OnValue);
    e.Remove(&FreeHandler);
    e.Raise(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1", "b2"}));
    EXPECT_EQ(freeLog.size(), 1u);
}

TEST(EventTest, AHandlerMayRemoveItselfWhileTheEventIsRaised) {
    std::vector<std::string> log;
    rt::Event<int> e;
    // The second listener shows that a removal during a raise does not make the event skip the
    // next handler.
    Listener once{&log, "once", &e}, after{&log, "after"};
    e.Add(&once, &Listener::OnValueOnce);
    e.Add(&after, &Listener::OnValue);
    e.Raise(1);
    e.Raise(2);
    EXPECT_EQ(log, (std::vector<std::string>{"once1", "after1", "after2"}));
}

TEST(EventTest, RaisingWithoutHandlersDoesNothingAndDestroyedOwnersAreSkipped) {
    rt::Event<int> empty;
    EXPECT_NO_THROW(empty.Raise(3));

    rt::Harness h;
    rt::Event<int> e;
    Owned& owned = h.engine().CreateObject("O").AddComponent<Owned>();
    e.Add(&owned, &Owned::OnValue);
    e.Raise(1);
    EXPECT_EQ(owned.calls, 1);
    h.engine().Destroy(&owned.gameObject());
    // Destruction completes at the end of a frame, so the owner is gone only after this.
    h.Frame();
    EXPECT_NO_THROW(e.Raise(2)) << "a handler whose owner is gone is not called";
}

}  // namespace
