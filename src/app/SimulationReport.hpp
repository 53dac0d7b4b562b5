#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

#include "app/RunRecord.hpp"

// What `skorrwind simulate` writes: runs.csv, one row per run, and summary.json, each figure's
// quartiles over the runs and how many runs the workshop took.
class SimulationReport {
  public:
    // The kinds of runs.csv's destroyed columns, in order.
    static const std::vector<std::string>& DestroyedKinds();

    static std::string Csv(const std::vector<RunRecord>& runs);
    // `about` goes first into the summary (style, seed, shop and such); `workshopLevels` is the
    // number of levels the whole workshop holds.
    static nlohmann::ordered_json Summary(const std::vector<RunRecord>& runs, nlohmann::ordered_json about,
                                          int workshopLevels);
    // Minimum, lower quartile, median, upper quartile and maximum, interpolated between the
    // closest ranks; all 0 for no values.
    static nlohmann::ordered_json Quartiles(std::vector<double> values);
};
