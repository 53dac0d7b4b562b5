#pragma once

#include <chrono>
#include <ostream>
#include <string>

// A progress bar on one terminal line: how many of the steps are done and the time left at the
// pace so far, redrawn in place at most a few times a second, and left standing once all are done.
class ProgressBar {
  public:
    ProgressBar(std::ostream& out, long total, std::string what);
    void Done(long done);

    // The line for `done` of `total` after `elapsed` seconds.
    static std::string Line(long done, long total, double elapsedSeconds, const std::string& what);

  private:
    std::ostream& out_;
    long total_;
    std::string what_;
    std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point drawn_{};
};
