#include <gtest/gtest.h>

#include "audio/PlayOnDrag.hpp"
#include "runtime/Harness.hpp"
#include "runtime/Probe.hpp"

namespace {

TEST(PlayOnDragTest, ADragHidesTheSurfaceAndFiresOncePerActivation) {
    rt::Harness h;
    Probe::Journal().clear();
    h.LoadScene(R"({"objects": [
        {"name": "Listener", "components": [{"type": "Probe", "label": "listener"}]},
        {"name": "Swipe", "components": [{"type": "PlayOnDrag", "onSwipe": ["Listener:Probe.Poke"]}]}]})");
    h.Frame();
    Probe::Journal().clear();
    PlayOnDrag& surface = h.Get<PlayOnDrag>("Swipe");
    const rt::PointerEventData drag{};

    surface.OnDrag(drag);
    EXPECT_FALSE(surface.gameObject().ActiveSelf());
    surface.OnDrag(drag);
    EXPECT_EQ(Probe::Journal(), std::vector<std::string>{"listener:Poke"});

    surface.gameObject().SetActive(true);
    surface.OnDrag(drag);
    EXPECT_EQ(Probe::Journal(), (std::vector<std::string>{"listener:Poke", "listener:Poke"}));
}

}  // namespace
