/*
 * Reads the Markdown note on prices and compares its tables with the catalogue the game loads.
 * SetUp() splits the table lines into cells and files them by their first cell, and Pay() takes
 * the pay ranges out of the running text. The test then works out the shares and run counts from
 * price and pay and expects exactly the same text in the cells, so a changed price or pay must be
 * followed in the note.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "TestFiles.hpp"
#include "progress/UpgradeCatalog.hpp"

namespace {

// The note beside the price list, assets/upgrades.md, argues for the prices with figures of its
// own: its tables must say what upgrades.json says, and the runs and shares it gives must follow
// from the prices and the run pay it states.
class UpgradePricesNoteTest : public ::testing::Test {
  protected:
    void SetUp() override {
        note = FileText(std::string(SKORRWIND_ASSET_DIR) + "/upgrades.md");
        std::string line;
        // Only lines that start with a bar and a space count as rows, so a separator line such as
        // "|---|" is passed over. Header lines are stored too, under their own first cell. If two
        // rows share a first cell, the later one replaces the earlier.
        for (std::istringstream lines(note); std::getline(lines, line);)
            if (line.starts_with("| ")) rows[Cells(line)[0]] = Cells(line);
    }
    static std::vector<std::string> Cells(const std::string& line) {
        // Drops the leading bar, splits at the others and trims spaces: "| Tank | 50 |" gives
        // "Tank" and "50". The closing bar adds no empty cell, because getline finds nothing after
        // it.
        std::vector<std::string> cells;
        std::string cell;
        for (std::istringstream parts(line.substr(1)); std::getline(parts, cell, '|');) {
            const size_t first = cell.find_first_not_of(' ');
            cells.push_back(
                first == std::string::npos ? "" : cell.substr(first, cell.find_last_not_of(' ') - first + 1));
        }
        return cells;
    }
    // A run's pay as the note states it: "<what> <low> to <high> coins".
    std::pair<int, int> Pay(const std::string& what) const {
        std::smatch m;
        // The words and both numbers must stand on one line with single spaces between them, and
        // the first match in the note is taken.
        const std::regex pattern(what + " (\\d+) to (\\d+)");
        if (!std::regex_search(note, m, pattern)) ADD_FAILURE() << "the note states no pay for " << what;
        return {std::stoi(m[1]), std::stoi(m[2])};
    }
    // Joins the numbers with an en dash, not a hyphen, and the note has to use the same character.
    static std::string Range(long from, long to, const char* unit = "") {
        return std::to_string(from) + "–" + std::to_string(to) + unit;
    }
    // A run that is only partly needed counts in full: price 250 at 100 a run gives 2.5 and so 3
    // runs. The conversion to double keeps the fraction that integer division would drop.
    static long RunsFor(int price, int pay) { return static_cast<long>(std::ceil(double(price) / pay)); }
    // Percentage of one run's pay, rounded to the nearest whole number: 50 of 120 is 41.67 and
    // becomes 42.
    static long Share(int price, int pay) { return std::lround(100.0 * price / pay); }

    std::string note;
    std::map<std::string, std::vector<std::string>> rows;
};

TEST_F(UpgradePricesNoteTest, TheTablesAndTheirFiguresFollowThePriceList) {
    const auto [earlyLow, earlyHigh] = Pay("pays roughly");
    const auto [lateLow, lateHigh] = Pay("pays something like");
    std::map<UpgradeTypes, std::vector<int>> levels;
    std::map<UpgradeTypes, std::string> kindNames;
    for (const auto& item : UpgradeCatalog::Game().All()) {
        // A booster has a row under its own name with four cells: name, price, share of an early
        // run, share of a late run.
        if (!item->IsPermanentUpgrade()) {
            const auto row = rows.find(item->UpgradeName());
            ASSERT_NE(row, rows.end()) << item->UpgradeName();
            const std::vector<std::string>& cells = row->second;
            ASSERT_EQ(cells.size(), 4u) << item->UpgradeName();
            EXPECT_EQ(cells[1], std::to_string(item->Price())) << item->UpgradeName();
            // The high pay comes first because it gives the smaller share: at 100 to 200 coins a
            // run, a price of 50 reads "25–50 %".
            EXPECT_EQ(cells[2], Range(Share(item->Price(), earlyHigh), Share(item->Price(), earlyLow), " %"))
                << item->UpgradeName();
            EXPECT_EQ(cells[3], Range(Share(item->Price(), lateHigh), Share(item->Price(), lateLow), " %"))
                << item->UpgradeName();
            continue;
        }
        auto& prices = levels[item->UpgradeType()];
        // Grows the list as far as this level needs and never shrinks it, so the levels may come
        // in any order. A level that is not on sale would stay at 0.
        prices.resize(std::max<size_t>(prices.size(), static_cast<size_t>(item->UpgradeNum())));
        prices[static_cast<size_t>(item->UpgradeNum() - 1)] = item->Price();
        // The row of a kind is named after its level 1 item without the last two characters, so
        // "Tank 1" looks for "Tank".
        if (item->UpgradeNum() == 1)
            kindNames[item->UpgradeType()] = item->UpgradeName().substr(0, item->UpgradeName().size() - 2);
    }
    // Without any permanent item the loop below would check nothing and still pass.
    ASSERT_FALSE(levels.empty());
    for (const auto& [kind, prices] : levels) {
        const std::string& name = kindNames[kind];
        const auto row = rows.find(name);
        ASSERT_NE(row, rows.end()) << name;
        const std::vector<std::string>& cells = row->second;
        // Besides the prices a row has four cells: the name in front, then the sum, the runs for
        // the first level and the runs for the last. With five levels that is nine cells, with the
        // sum in cell 6.
        ASSERT_EQ(cells.size(), prices.size() + 4) << name;
        int sum = 0;
        for (size_t level = 0; level < prices.size(); ++level) {
            EXPECT_EQ(cells[level + 1], std::to_string(prices[level])) << name << " level " << level + 1;
            sum += prices[level];
        }
        EXPECT_EQ(cells[prices.size() + 1], std::to_string(sum)) << name;
        // The first level is measured against early pay and the last, further down, against late
        // pay. High pay again comes first, as it needs fewer runs.
        EXPECT_EQ(cells[prices.size() + 2],
                  Range(RunsFor(prices.front(), earlyHigh), RunsFor(prices.front(), earlyLow)))
            << name;
        EXPECT_EQ(cells[prices.size() + 3],
                  Range(RunsFor(prices.back(), lateHigh), RunsFor(prices.back(), lateLow)))
            << name;
    }
}

}  // namespace
