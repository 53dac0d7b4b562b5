#pragma once

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

// The whole of a file's bytes as a string; empty when the file cannot be read.
inline std::string FileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// An empty folder of the running test's own in the temporary directory. The process id is part of
// the name, so that the same test run at once from two build folders never shares it.
inline std::filesystem::path FreshTestDirectory() {
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    std::string leaf = std::string("skorrwind-") + test->test_suite_name() + "-" + test->name() + "-" +
                       std::to_string(::getpid());
    std::replace(leaf.begin(), leaf.end(), '/', '_');
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / leaf;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}
