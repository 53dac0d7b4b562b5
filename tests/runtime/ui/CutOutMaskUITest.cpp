/*
 * Draws an overlay with a rectangular hole and checks it by pixel colour and by raycast, once for
 * each way of giving the hole. Both scenes must look and react the same. The target spans x 390 to
 * 690 and y 810 to 1110, the hole x 440 to 640 and y 860 to 1060, which leaves a covered rim 50
 * units wide.
 */
#include <gtest/gtest.h>

#include <string>

#include "runtime/render/RenderFixture.hpp"
#include "runtime/ui/Canvas.hpp"
#include "runtime/ui/UiSystem.hpp"

namespace {

// A blue target in the middle of the canvas under a red overlay with a hole over the target.
// With `ownParent` the overlay sits in the hole's object and cuts out its parent's rectangle;
// otherwise it names the hole in `mask`.
std::string MaskScene(bool ownParent) {
    const std::string target =
        R"({"name": "Target", "components": [{"type": "RectTransform", "sizeDelta": [300, 300]},
                                     {"type": "Image", "color": [0, 0, 255]}]})";
    // Inside the 200 x 200 hole, anchors could stretch the overlay only over the hole, so it gets
    // a fixed size of twice the 1080 x 1920 canvas.
    const std::string overlay = ownParent ? R"({"name": "Overlay", "components": [{"type": "RectTransform",
                                     "sizeDelta": [2160, 3840]}, {"type": "CutOutMaskUI", "color": [255, 0, 0]}]})"
                                          : R"({"name": "Overlay", "components": [{"type": "RectTransform",
                                     "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                                     {"type": "CutOutMaskUI", "color": [255, 0, 0], "mask": "Canvas/Hole"}]})";
    const std::string hole =
        R"({"name": "Hole", "components": [{"type": "RectTransform", "sizeDelta": [200, 200]}],
                                 "children": [)" +
        (ownParent ? overlay : "") + "]}";
    // The overlay comes after the target in both arrangements, so it draws on top of it.
    return target + ", " + hole + (ownParent ? "" : ", " + overlay);
}

class CutOutMaskUITest : public RenderFixture, public testing::WithParamInterface<bool> {};

TEST_P(CutOutMaskUITest, ShowsOnlyOutsideTheMaskAndLetsThePointerThroughTheHole) {
    Show(CanvasObject(MaskScene(GetParam())));
    EXPECT_EQ(PixelAtCanvas({540, 960}), kBlue) << "the hole shows what is under it";
    // 10 units inside the hole's top-left corner; the next two points lie 10 units outside its
    // left and top edges.
    EXPECT_EQ(PixelAtCanvas({450, 1050}), kBlue);
    EXPECT_EQ(PixelAtCanvas({430, 960}), kRed) << "the target's rim is covered";
    EXPECT_EQ(PixelAtCanvas({540, 1070}), kRed);
    EXPECT_EQ(PixelAtCanvas({50, 50}), kRed);
    EXPECT_EQ(PixelAtCanvas({1030, 1870}), kRed);
    auto& raycaster = h.engine().GetSystem<rt::UiSystem>().Raycaster();
    EXPECT_EQ(raycaster.Raycast(rt::Canvas::CanvasToScreen({540, 960})), &h.Get("Canvas/Target"));
    // Compared by name, since the overlay's path differs between the two scenes.
    EXPECT_EQ(raycaster.Raycast(rt::Canvas::CanvasToScreen({430, 960}))->Name(), "Overlay");
}

INSTANTIATE_TEST_SUITE_P(MaskGiven, CutOutMaskUITest, testing::Values(false, true),
                         [](const auto& info) { return info.param ? "ParentsRectangle" : "NamedMask"; });

}  // namespace
