#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "bot/RunView.hpp"
#include "progress/BoosterSlots.hpp"
#include "progress/PlayerData.hpp"
#include "run/ShippedRunScene.hpp"

namespace {

class RunViewTest : public ShippedRunSceneTest {
  protected:
    // A new run scene with `kind` in the first slot and two of it held, past its countdown, as
    // the view that has looked at every scene before sees it.
    std::optional<RunView> LookAtARunWith(UpgradeTypes kind) {
        BoosterSlots::Set({kind, UpgradeTypes::NONE});
        LoadShippedRun(1);
        if (kind != UpgradeTypes::NONE) PlayerData::RequireInstance().TemporaryItemsOwned().SetItem(kind, 2);
        h.Seconds(3.5f);
        return RunView::Look(memory_);
    }

  private:
    RunView::Memory memory_;
};

// The buttons of the scene before are gone with it: each scene's own are the ones seen.
TEST_F(RunViewTest, SeesTheBoosterButtonsOfEachRunSceneItLooksAt) {
    for (const UpgradeTypes kind : {UpgradeTypes::REFUEL, UpgradeTypes::NONE, UpgradeTypes::NUMSHIELDS}) {
        SCOPED_TRACE(static_cast<int>(kind));
        const std::optional<RunView> view = LookAtARunWith(kind);
        ASSERT_TRUE(view);
        ASSERT_TRUE(view->running);
        std::vector<UpgradeTypes> seen;
        for (const RunView::BoosterButton& button : view->boosters)
            seen.push_back(button.kind);
        EXPECT_EQ(seen,
                  kind == UpgradeTypes::NONE ? std::vector<UpgradeTypes>{} : std::vector<UpgradeTypes>{kind});
    }
}

}  // namespace
