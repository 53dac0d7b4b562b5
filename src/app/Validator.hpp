#pragma once

#include <string>
#include <vector>

// Loads scene and template files without running them and reports every problem found.
class Validator {
  public:
    // Every scene and template under the asset directory.
    static std::vector<std::string> CheckAll();
    // One file: a scene if it has "objects", a template otherwise.
    static std::vector<std::string> CheckFile(const std::string& path);
    // The same for data held in memory; `name` stands for the file in the messages.
    static std::vector<std::string> CheckText(const std::string& text, const std::string& name);
    // --validate [FILE]: checks FILE (every file when empty), prints each problem on standard error
    // or that all is valid; the exit code, 1 on any problem.
    static int Report(const std::string& path);
};
