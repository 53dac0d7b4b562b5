#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "TestFiles.hpp"
#include "run/Spawner.hpp"

namespace {

// The spawner draws r from [0, S - 1] over weights summing to S, which leaves the last row one
// unit short. A shipped table keeps every row within a tenth of its share of the weights: the
// last row is a heavy one, which the missing unit hardly touches.
struct ShippedTable {
    const char* name;
    const char* weightMember;  // "": the rows are {"Key": weight, "Value": category}
};

void PrintTo(const ShippedTable& t, std::ostream* out) {
    *out << t.name;
}

class ShippedSpawnTableTest : public ::testing::TestWithParam<ShippedTable> {
  protected:
    static std::vector<float> Weights(const ShippedTable& table) {
        const nlohmann::json scene =
            nlohmann::json::parse(FileText(std::string(SKORRWIND_ASSET_DIR) + "/scenes/RocketScene.json"));
        std::vector<float> weights;
        for (const nlohmann::json& object : scene.at("objects"))
            for (const nlohmann::json& component : object.value("components", nlohmann::json::array()))
                if (component.value("type", "") == "Spawner") {
                    const nlohmann::json& rows =
                        *table.weightMember ? component.at(table.name) : component.at(table.name).at("list");
                    for (const nlohmann::json& row : rows)
                        weights.push_back(
                            row.at(*table.weightMember ? table.weightMember : "Key").get<float>());
                }
        return weights;
    }
};

TEST_P(ShippedSpawnTableTest, EveryRowIsDrawnWithinATenthOfItsShare) {
    const std::vector<float> weights = Weights(GetParam());
    ASSERT_GE(weights.size(), 2u);
    float sum = 0.0f;
    for (float w : weights)
        sum += w;
    // r evenly over the drawn interval, walked as the spawner walks it.
    constexpr int kSteps = 200000;
    std::vector<int> picks(weights.size(), 0);
    for (int i = 0; i <= kSteps; ++i) {
        const float r = (sum - 1.0f) * static_cast<float>(i) / kSteps;
        if (const float* row = Spawner::Walk(weights, r, [](float w) { return w; }))
            ++picks[static_cast<size_t>(row - weights.data())];
    }
    for (size_t row = 0; row < weights.size(); ++row) {
        const double chance = static_cast<double>(picks[row]) / (kSteps + 1);
        const double share = weights[row] / sum;
        EXPECT_NEAR(chance / share, 1.0, 0.1) << "row " << row << " of weight " << weights[row];
    }
}

INSTANTIATE_TEST_SUITE_P(RunScene, ShippedSpawnTableTest,
                         ::testing::Values(ShippedTable{"normObjects", "spawnWeight"},
                                           ShippedTable{"categoryPropabilities", ""}),
                         [](const ::testing::TestParamInfo<ShippedTable>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
