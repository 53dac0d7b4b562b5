/*
 * Condenses the run records into two texts' worth of data: a CSV table and a JSON summary. Both
 * look up broken objects by kind through one helper, so a kind missing from a record reads as 0.
 * The summary pulls one number per run for each figure and passes the list to the quartile
 * calculation; the purchase milestones rely on the records being in playing order.
 */
#include "app/SimulationReport.hpp"

#include <algorithm>
#include <functional>
#include <sstream>

namespace {

int Destroyed(const RunRecord& r, const std::string& kind) {
    const auto found = r.destroyed.find(kind);
    return found == r.destroyed.end() ? 0 : found->second;
}

// Canisters and buffs are left out: they are in the same map but are pickups, not hazards.
int HazardsBroken(const RunRecord& r) {
    int broken = 0;
    for (const char* kind : {"meteor", "satellite", "ufo", "jelly"})
        broken += Destroyed(r, kind);
    return broken;
}

// The number of runs played before the workshop first held `levels` levels; null when it never did.
nlohmann::ordered_json RunsUntilLevels(const std::vector<RunRecord>& runs, int levels) {
    // The first match wins. With 0, 0 and 2 levels owned after runs 1 to 3, asking for 1 level
    // gives 3.
    for (const RunRecord& r : runs)
        if (r.upgradesOwned >= levels) return r.run;
    return nullptr;
}

}  // namespace

// The CSV header and its rows both loop over this list, which keeps the columns aligned. A new
// kind needs adding only here to get its column.
const std::vector<std::string>& SimulationReport::DestroyedKinds() {
    static const std::vector<std::string> kinds = {"meteor", "satellite", "ufo", "jelly", "canister", "buff"};
    return kinds;
}

std::string SimulationReport::Csv(const std::vector<RunRecord>& runs) {
    std::ostringstream out;
    out << "run,seconds,distance,coins";
    for (const std::string& kind : DestroyedKinds())
        out << ',' << kind;
    out << ",boostersUsed,moneyAfter,upgradesOwned,end\n";
    for (const RunRecord& r : runs) {
        out << r.run << ',' << r.seconds << ',' << r.distance << ',' << r.coins;
        for (const std::string& kind : DestroyedKinds())
            out << ',' << Destroyed(r, kind);
        out << ',' << r.boostersUsed << ',' << r.moneyAfter << ',' << r.upgradesOwned << ',' << r.end << '\n';
    }
    return out.str();
}

nlohmann::ordered_json SimulationReport::Quartiles(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const auto at = [&values](double share) {
        // Without this guard, size() - 1 would wrap around to a huge index.
        if (values.empty()) return 0.0;
        // For 10, 20, 40, 80 and a share of 0.25, the rank is 0.75, so the result lies three
        // quarters of the way from 10 to 20: 17.5.
        const double rank = share * static_cast<double>(values.size() - 1);
        const auto below = static_cast<size_t>(rank);
        // At share 1.0 the rank is the last index, and the cap keeps the upper neighbour inside
        // the list.
        const size_t above = std::min(below + 1, values.size() - 1);
        return values[below] + (values[above] - values[below]) * (rank - static_cast<double>(below));
    };
    return {{"min", at(0.0)}, {"q1", at(0.25)}, {"median", at(0.5)}, {"q3", at(0.75)}, {"max", at(1.0)}};
}

nlohmann::ordered_json SimulationReport::Summary(const std::vector<RunRecord>& runs,
                                                 nlohmann::ordered_json about, int workshopLevels) {
    using Figure = std::function<double(const RunRecord&)>;
    const std::vector<std::pair<const char*, Figure>> figures = {
        {"seconds", [](const RunRecord& r) { return r.seconds; }},
        {"distance", [](const RunRecord& r) { return r.distance; }},
        {"coins", [](const RunRecord& r) { return r.coins; }},
        {"hazardsBroken", [](const RunRecord& r) { return HazardsBroken(r); }},
        {"canisters", [](const RunRecord& r) { return Destroyed(r, "canister"); }},
        {"boostersUsed", [](const RunRecord& r) { return r.boostersUsed; }},
    };
    nlohmann::ordered_json summary = std::move(about);
    summary["runs"] = runs.size();
    for (const auto& [name, figure] : figures) {
        std::vector<double> values;
        for (const RunRecord& r : runs)
            values.push_back(figure(r));
        summary[name] = Quartiles(std::move(values));
    }
    if (!runs.empty())
        summary["firstRun"] = {{"seconds", runs.front().seconds}, {"coins", runs.front().coins}};
    summary["runsToFirstPurchase"] = RunsUntilLevels(runs, 1);
    summary["runsToWholeWorkshop"] = RunsUntilLevels(runs, workshopLevels);
    summary["workshopLevels"] = workshopLevels;
    summary["upgradesOwned"] = runs.empty() ? 0 : runs.back().upgradesOwned;
    // Only endings that occurred get an entry, sorted by name.
    std::map<std::string, int> ends;
    for (const RunRecord& r : runs)
        ++ends[r.end];
    summary["ends"] = ends;
    return summary;
}
