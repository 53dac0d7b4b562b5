/*
 * Shows progress by rewriting one terminal line. Done limits how often that happens and hands the
 * counts to Line, which builds the text from its arguments alone.
 */
#include "app/ProgressBar.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {
constexpr int kWidth = 30;
constexpr auto kRedrawEvery = std::chrono::milliseconds(200);

std::string Clock(double seconds) {
    const long whole = std::lround(std::max(0.0, seconds));
    char text[32];
    std::snprintf(text, sizeof text, "%ld:%02ld", whole / 60, whole % 60);
    return text;
}
}  // namespace

ProgressBar::ProgressBar(std::ostream& out, long total, std::string what)
    : out_(out), total_(std::max(1L, total)), what_(std::move(what)) {}

std::string ProgressBar::Line(long done, long total, double elapsedSeconds, const std::string& what) {
    total = std::max(1L, total);
    done = std::clamp(done, 0L, total);
    // Multiplied before dividing, as whole numbers would otherwise drop the fraction: 7 of 20
    // steps fill 30 * 7 / 20 = 10 cells.
    const auto filled = static_cast<int>(kWidth * done / total);
    std::string line(1, '[');
    line.append(static_cast<size_t>(filled), '#');
    line.append(static_cast<size_t>(kWidth - filled), '.');
    line += "] " + std::to_string(done) + "/" + std::to_string(total) + " " + what;
    if (done == total) return line + ", " + Clock(elapsedSeconds);
    if (done == 0) return line;
    const double left = elapsedSeconds / static_cast<double>(done) * static_cast<double>(total - done);
    return line + ", ETA " + Clock(left);
}

void ProgressBar::Done(long done) {
    const auto now = std::chrono::steady_clock::now();
    const bool finished = done >= total_;
    // The last step is drawn however recent the previous drawing was, or the bar could stay
    // unfinished.
    if (!finished && now - drawn_ < kRedrawEvery) return;
    drawn_ = now;
    const double elapsed = std::chrono::duration<double>(now - started_).count();
    // The escape code clears what a longer earlier line left behind.
    out_ << '\r' << Line(done, total_, elapsed, what_) << "\x1b[K" << (finished ? "\n" : "") << std::flush;
}
