/*
 * Drives a swipe surface with simulated mouse input and checks that a drag hides it and fires its
 * event once, while a plain click does neither. The event pokes a Probe on another object, and the
 * tests count the pokes in the Probe's journal, which is shared by the whole class.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "audio/PlayOnDrag.hpp"
#include "runtime/core/Probe.hpp"
#include "runtime/render/RenderFixture.hpp"

namespace {

// A full-screen swipe surface wired to poke the hub, dragged with the mouse through the real
// input and event systems.
class PlayOnDragTest : public RenderFixture {
  protected:
    void SetUp() override {
        Show(CanvasObject(R"({"name": "Swipe", "components": [
                 {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                 {"type": "Image", "color": [255, 255, 255, 0]},
                 {"type": "PlayOnDrag", "onSwipe": ["Hub:Probe.Poke"]}]})") +
             R"(, {"name": "Hub", "components": [{"type": "Probe"}]})");
        // Drops whatever loading the scene has recorded, so the tests start from an empty journal.
        Probe::Journal().clear();
    }
    // Several moves follow the press, so the drag still goes on after the surface has hidden
    // itself; a surface that fired on each move would be counted more than once.
    void Swipe() {
        PressAt({540, 960});
        MoveTo({540, 1100});
        MoveTo({540, 1300});
        MoveTo({540, 1500});
        ReleaseAt({540, 1500});
    }
    int Swipes() const {
        return static_cast<int>(std::count(Probe::Journal().begin(), Probe::Journal().end(), "probe:Poke"));
    }
};

TEST_F(PlayOnDragTest, ADragHidesTheSurfaceAndFiresOncePerActivation) {
    rt::GameObject& surface = h.Get("Canvas/Swipe");
    Swipe();
    EXPECT_FALSE(surface.ActiveSelf());
    EXPECT_EQ(Swipes(), 1) << "the rest of the drag goes nowhere";

    Swipe();
    EXPECT_EQ(Swipes(), 1) << "a hidden surface is not dragged";

    surface.SetActive(true);
    Swipe();
    EXPECT_EQ(Swipes(), 2);
}

TEST_F(PlayOnDragTest, APressWithoutADragLeavesTheSurfaceAlone) {
    ClickAt({540, 960});
    EXPECT_TRUE(h.Get("Canvas/Swipe").ActiveSelf());
    EXPECT_EQ(Swipes(), 0);
}

}  // namespace
