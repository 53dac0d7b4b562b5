#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <ostream>
#include <string>

#include "progress/ProgressFixture.hpp"
#include "runtime/render/FontLibrary.hpp"
#include "runtime/ui/Button.hpp"
#include "runtime/ui/RectTransform.hpp"
#include "runtime/ui/Text.hpp"

namespace {

// Room kept between a label's text and each side of its box, in canvas units (1080 across): a
// text closer than this touches the edge of the button or panel the box fills.
constexpr float kMargin = 16.0f;

// A label of a menu as its panel shows it, with the largest figures a long-played save
// brings: its text stays on one line within its box, clear of both sides.
struct Label {
    const char* name;
    const char* scene;
    const char* opens;  // the button that shows the label's panel; "" when the scene shows it
    const char* path;
};

void PrintTo(const Label& l, std::ostream* out) {
    *out << l.name;
}

class LabelFitTest : public ProgressFixture, public testing::WithParamInterface<Label> {
  protected:
    // The width of one line of the label's text at its size, outline included.
    static float LineWidth(const rt::Text& text) {
        static rt::FontLibrary fonts;
        TTF_Font* font = fonts.Get(text.fontSize, 0);
        int width = 0;
        int height = 0;
        if (!font || TTF_SizeUTF8(font, text.GetText().c_str(), &width, &height) != 0) return -1.0f;
        return static_cast<float>(width) + 2.0f * text.outlineWidth;
    }
};

TEST_P(LabelFitTest, TheTextFitsItsBoxOnOneLine) {
    const Label& l = GetParam();
    Launch();
    Player().SetCurrentMoney(999999);
    Player().SetHighestDistance(99999);
    Player().SetTotalDistance(999999);
    Game().LoadSceneFile(l.scene);
    if (*l.opens) Game().Get<rt::Button>(l.opens).onClick.Invoke();
    Game().Frames(2);
    const rt::Text& text = Game().Get<rt::Text>(l.path);
    ASSERT_FALSE(text.GetText().empty());
    const float width = LineWidth(text);
    ASSERT_GT(width, 0.0f);
    const float box = Game().Get<rt::RectTransform>(l.path).Rect().Size().x;
    EXPECT_LE(width + 2.0f * kMargin, box)
        << "\"" << text.GetText() << "\" is " << width << " wide in " << box;
}

INSTANTIATE_TEST_SUITE_P(
    Menus, LabelFitTest,
    testing::Values(
        Label{"WorkshopCoins", "Startscreen", "UI/Main/Workshop", "UI/Workshop/Coins/Amount"},
        Label{"SelectionCoins", "BoosterSelection", "", "UI/Boosters/Coins/Amount"},
        Label{"DeleteSave", "Startscreen", "UI/Main/Settings", "UI/Settings/DeleteSave/Label"},
        Label{"ConfirmDelete", "Startscreen", "UI/Settings/DeleteSave",
              "UI/ConfirmDelete/Panel/Delete/Label"},
        Label{"KeepSave", "Startscreen", "UI/Settings/DeleteSave", "UI/ConfirmDelete/Panel/Keep/Label"},
        Label{"BestDistance", "Startscreen", "UI/Main/Stats", "UI/Statistics/Highest/Value"},
        Label{"TotalDistance", "Startscreen", "UI/Main/Stats", "UI/Statistics/Total/Value"},
        Label{"MagnetEffect", "Startscreen", "UI/Main/Workshop", "UI/Workshop/Rows/Magnet/Level1/Effect"},
        Label{"RefuelEffect", "Startscreen", "UI/Main/Workshop",
              "UI/Workshop/Rows/RefuelAmount/Level1/Effect"},
        Label{"HeadstartEffect", "Startscreen", "UI/Main/Workshop",
              "UI/Workshop/Rows/HeadstartLength/Level1/Effect"}),
    [](const testing::TestParamInfo<Label>& info) { return std::string(info.param.name); });

}  // namespace
