/*
 * Turns argv into the Options the game runs by: CLI11 matches the flags, and small validators
 * refuse bad values while it parses. Some values go straight into the caller's options, others
 * into locals that are carried over only once the parse has succeeded. What is not declared to
 * CLI11, the names of log levels and the need for a seed in a simulation, is checked by hand
 * afterwards. The seed list is read twice by the same function, first to refuse a bad one and then
 * to keep its numbers.
 */
#include "app/CommandLine.hpp"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <charconv>
#include <iostream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "app/Version.hpp"

namespace {

// A session of a billion frames lasts half a year at 60 frames a second: longer ones are typing errors.
constexpr long kMostFrames = 1'000'000'000;
// The message in SecondsUpTo spells this bound out as 1e7, so the two change together.
constexpr double kMostSeconds = 1e7;
// Ten thousand runs are days of play and hours of simulation: more is a typing error.
constexpr long kMostRuns = 10'000;
// As many careers as runs in one; far more processes at once than any machine has processors.
constexpr size_t kMostCareers = 10'000;
constexpr long kMostJobs = 1'024;
// The largest value 32 bits hold, so that the cast in SeedFrom loses nothing.
constexpr unsigned long kMostSeed = 4'294'967'295;

// A seed: a whole number of 32 bits, written without sign or fraction.
bool SeedFrom(std::string_view text, unsigned& seed) {
    unsigned long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end test refuses "12x", where reading stops at the x. 4294967296 is refused by the bound
    // where unsigned long has 64 bits, and by from_chars as out of range where it has 32.
    if (error != std::errc() || end != text.data() + text.size() || text.empty() || value > kMostSeed)
        return false;
    seed = static_cast<unsigned>(value);
    return true;
}

// "1-10", "3,7,9" or both ("1-4,10"): seeds and ranges of them, each seed at most once. What is
// wrong with the list, or empty when `seeds` holds it.
std::string SeedsFrom(const std::string& text, std::vector<unsigned>& seeds) {
    // After an error the list may still hold the items before the bad one: it counts only when the
    // answer is empty.
    seeds.clear();
    std::string_view rest = text;
    while (true) {
        // With no comma left, find gives npos and substr takes the whole rest as the last item.
        const std::string_view item = rest.substr(0, rest.find(','));
        const size_t dash = item.find('-');
        unsigned first = 0, last = 0;
        // A lone seed is read as both ends, so "7" becomes the range 7 to 7. "-5" fails on its
        // empty first half, and "1-2-3" on "2-3" as its second.
        if (!SeedFrom(item.substr(0, dash), first) ||
            !SeedFrom(dash == std::string_view::npos ? item : item.substr(dash + 1), last))
            return "expected seeds of 32 bits as 1-10 or 3,7,9, not " + std::string(item.substr(0, 32));
        if (last < first) return "a range goes up: " + std::string(item.substr(0, 32));
        // The range holds last - first + 1 seeds; comparing without the + 1 keeps 0-4294967295
        // from wrapping to a count of 0. With 9,998 seeds held there is room for 2: "1-2" gives 1
        // and passes, "1-3" gives 2 and is refused. Testing before the loop means a huge range is
        // never filled in.
        if (last - first >= kMostCareers - seeds.size())
            return "at most " + std::to_string(kMostCareers) + " seeds";
        for (unsigned long seed = first; seed <= last; ++seed)
            seeds.push_back(static_cast<unsigned>(seed));
        // Equal sizes mean that no comma followed. A trailing comma, as in "3,", goes round once
        // more with an empty item, which is refused.
        if (item.size() == rest.size()) break;
        rest.remove_prefix(item.size() + 1);
    }
    // Sorting a copy brings equal seeds together and leaves the caller's list in the order
    // written: "1-4,3" sorts to 1, 2, 3, 3, 4 and is refused.
    std::vector<unsigned> sorted = seeds;
    std::sort(sorted.begin(), sorted.end());
    if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end()) return "each seed at most once";
    return "";
}

CLI::Validator SeedList() {
    // CLI11 takes an empty answer as a pass and other text as the error to show. The numbers read
    // here are dropped; ParseCommandLine reads them again.
    return CLI::Validator(
        [](std::string& text) -> std::string {
            std::vector<unsigned> seeds;
            return SeedsFrom(text, seeds);
        },
        "SEEDS");
}

// 1 to `most`, written as a whole number: no sign, no fraction, nothing beyond 64 bits.
CLI::Validator WholeNumberUpTo(long most) {
    return CLI::Validator(
        [most](std::string& text) -> std::string {
            long value = 0;
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
            // from_chars accepts a minus sign for a long, so "-5" is read and then fails the test
            // against 1; "2.5" fails because reading stops at the point.
            if (error != std::errc() || end != text.data() + text.size() || value < 1 || value > most)
                return "expected a whole number from 1 to " + std::to_string(most) + ", not " +
                       text.substr(0, 32);
            return "";
        },
        "1.." + std::to_string(most));
}

// Seconds above 0 and up to `most`: neither NaN nor infinity.
CLI::Validator SecondsUpTo(double most) {
    return CLI::Validator(
        [most](std::string& text) -> std::string {
            double value = 0;
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
            // from_chars also reads "nan" and "inf". Comparisons with NaN are false, so the
            // negated form refuses it, where value <= 0 would let it through.
            if (error != std::errc() || end != text.data() + text.size() || !(value > 0) || !(value <= most))
                return "expected seconds above 0 and up to 1e7, not " + text.substr(0, 32);
            return "";
        },
        "SECONDS");
}

// A name of a directory or file ("directory", "file"): not an empty one.
CLI::Validator NameOfA(const std::string& what) {
    return CLI::Validator(
        [what](std::string& name) -> std::string {
            return name.empty() ? "expected a " + what + ", not an empty name" : "";
        },
        what == "file" ? "FILE" : "DIR");
}

// "skorrwind 0.1", and the commit the build came from where it is known.
std::string VersionText() {
    std::string text = std::string("skorrwind ") + Version::kNumber;
    if (*Version::kCommit) text += std::string(" (commit ") + Version::kCommit + ")";
    return text;
}

// CLI11 keeps references to `s` and `seeds` and fills them during the parse, so both must outlive
// it; the caller owns them for that reason.
void AddSimulate(CLI::App& app, SimulateOptions& s, std::string& seeds) {
    CLI::App* simulate =
        app.add_subcommand("simulate", "Play whole runs with the player bot, headless, and report on them");
    simulate->add_option("--style", s.style, "How the bot plays: idle, novice, casual or skilled")
        ->required()
        ->check(CLI::IsMember({"idle", "novice", "casual", "skilled"}));
    simulate->add_option("--runs", s.runs, "How many runs to play")
        ->required()
        ->check(WholeNumberUpTo(kMostRuns));
    auto* seed = simulate->add_option("--seed", s.seed,
                                      "Seed of the game and the bot: the same seed plays the same runs");
    // Excluding each other does not make either flag required; ParseCommandLine checks that one
    // was given.
    simulate->add_option("--seeds", seeds, "One career for each of these seeds (1-10 or 3,7,9), in parallel")
        ->check(SeedList())
        ->excludes(seed);
    simulate->add_option("--jobs", s.jobs, "Careers played at once with --seeds (default: one per processor)")
        ->check(WholeNumberUpTo(kMostJobs));
    simulate
        ->add_option("--out", s.outDir, "Directory for the save file, runs.csv, summary.json and the plots")
        ->required()
        ->check(NameOfA("directory"));
    simulate->add_option("--shop", s.shop, "How coins are spent between runs: cheapest, balanced or none")
        ->check(CLI::IsMember({"cheapest", "balanced", "none"}));
    simulate->add_flag("--quiet", s.quiet, "No progress bar");
}

}  // namespace

// When an exit code comes back, `o` may be partly filled; it is meant for use only when nothing is
// returned.
std::optional<int> ParseCommandLine(int argc, char** argv, Options& o) {
    CLI::App app{"Skorrwind: drag the rocket, swing the weight, smash the meteors."};
    // An optional, so that a start without --validate leaves o.validate alone.
    std::optional<std::string> validate;
    std::string logLevel = "warning";
    app.set_version_flag("--version", VersionText(), "Print the version and exit");
    app.add_flag("--headless", o.headless, "Run without a window (tests, demos, automated play)");
    app.add_option("--frames", o.frames, "Stop after this many frames")->check(WholeNumberUpTo(kMostFrames));
    app.add_option("--seconds", o.seconds, "Stop after this many simulated seconds")
        ->check(SecondsUpTo(kMostSeconds));
    app.add_option("--seed", o.seed, "Seed the random numbers, for a repeatable run");
    auto* dataDir = app.add_option("--data-dir", o.dataDir,
                                   "Directory for the save file instead of the user's data directory")
                        ->check(NameOfA("directory"));
    app.add_option("--cache-dir", o.cacheDir,
                   "Directory for prepared pictures and sounds instead of the user's cache directory "
                   "(empty: none kept)");
    app.add_option("--scene", o.scene, "Open this scene first (Startscreen, BoosterSelection, RocketScene)");
    auto* input = app.add_option("--input", o.inputFile, "Play scripted pointer events from this JSON file")
                      ->check(CLI::ExistingFile);
    app.add_option("--screenshot", o.screenshotFile, "Write a PNG of the last frame (or of --screenshot-at)");
    app.add_option("--screenshot-at", o.screenshotAt, "Frame number for --screenshot")
        ->check(WholeNumberUpTo(kMostFrames));
    app.add_flag("--draw-all", o.drawAll,
                 "Headless: draw every frame offscreen, so that drawing can be timed");
    app.add_flag("--fixed-step", o.fixedStep,
                 "In a window too, every frame is 1/60 s of game time, as headless: the same run");
    app.add_option("--validate", validate, "Check every scene and template (or just the given file) and exit")
        ->expected(0, 1);
    auto* record =
        app.add_option("--record", o.recordFile, "Record the session into this file, to replay it");
    // CLI11 applies an exclusion both ways, so it is stated once, on the later option, which needs
    // the handles of those added before it.
    auto* replay = app.add_option("--replay", o.replayFile, "Play a recorded session back exactly")
                       ->check(CLI::ExistingFile)
                       ->excludes(record)
                       ->excludes(input)
                       ->excludes(dataDir);
    auto* bot =
        app.add_option("--bot", o.bot, "Let the player bot play the runs: idle, novice, casual or skilled")
            ->check(CLI::IsMember({"idle", "novice", "casual", "skilled"}))
            ->excludes(input)
            ->excludes(replay);
    app.add_option("--bot-script", o.botScriptFile,
                   "Write the bot's pointer events at exit, as an input script that plays them again")
        ->needs(bot)
        ->check(NameOfA("file"));
    app.add_flag("--summary", o.summary, "Print one line of JSON describing the session at exit");
    app.add_flag("--check-invariants", o.checkInvariants,
                 "After every frame, check the game's invariants; a broken one ends with exit code 3");
    app.add_option("--log-level", logLevel, "info, warning, error or off (log lines go to standard error)");
    SimulateOptions simulate;
    std::string seeds;
    AddSimulate(app, simulate, seeds);
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        // Help and version requests are ParseErrors too in CLI11, so they are caught first;
        // otherwise they would end with 2 instead of 0.
        return app.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        // Called for the message it prints; CLI11's own exit code is dropped in favour of 2.
        app.exit(e);
        return 2;
    }
    if (!rt::Log::ParseLevel(logLevel, o.logLevel)) {
        std::cerr << "--log-level: unknown level \"" << logLevel << "\" (use info, warning, error or off)\n";
        return 2;
    }
    if (app.got_subcommand("simulate")) {
        CLI::App* sub = app.get_subcommand("simulate");
        if (sub->count("--seed") + sub->count("--seeds") == 0) {
            std::cerr << "simulate: --seed or --seeds is required\n";
            return 2;
        }
        // The answer can be ignored: a list given with --seeds has already passed this same check.
        // With --seed alone the text is empty, and the list stays empty.
        SeedsFrom(seeds, simulate.seeds);
        o.simulate = simulate;
        // A simulation starts a new player, whose missing save file is no news.
        if (app.count("--log-level") == 0) o.logLevel = rt::LogLevel::Error;
    }
    if (validate) {
        o.validate = true;
        o.validatePath = *validate;
    }
    return std::nullopt;
}
