/*
 * Checks scene and template files by parsing and building them, keeping only the messages of any
 * LoadError. Report chooses between one file and all of them; both ways lead through CheckFile to
 * CheckData, which CheckText shares. An empty list means no problem was found.
 */
#include "app/Validator.hpp"

#include <algorithm>
#include <filesystem>
#include <iostream>

#include "runtime/core/Assets.hpp"
#include "runtime/core/LoadError.hpp"
#include "runtime/data/SceneLoader.hpp"

namespace {
// The result of the build is dropped, since only its errors matter. Data that is not an object,
// such as an array, goes to the template builder.
std::vector<std::string> CheckData(const rt::Json& data, const std::string& name) {
    try {
        if (data.is_object() && data.contains("objects"))
            rt::SceneLoader::BuildScene(data, name);
        else
            rt::SceneLoader::BuildTemplate(data, name);
    } catch (const rt::LoadError& e) {
        return e.Messages();
    }
    return {};
}
}  // namespace

std::vector<std::string> Validator::CheckFile(const std::string& path) {
    try {
        return CheckData(rt::SceneLoader::ParseFile(path), path);
    } catch (const rt::LoadError& e) {
        return e.Messages();
    }
}

std::vector<std::string> Validator::CheckText(const std::string& text, const std::string& name) {
    try {
        return CheckData(rt::SceneLoader::ParseText(text, name), name);
    } catch (const rt::LoadError& e) {
        return e.Messages();
    }
}

std::vector<std::string> Validator::CheckAll() {
    std::vector<std::string> files;
    for (const char* folder : {"scenes", "prefabs"}) {
        const auto dir = rt::Assets::Path(folder);
        // A folder that does not exist adds no files and is no problem in itself.
        if (!std::filesystem::is_directory(dir)) continue;
        for (const auto& entry : std::filesystem::directory_iterator(dir))
            if (entry.path().extension() == ".json") files.push_back(entry.path().string());
    }
    // Directory iteration has no fixed order; sorting keeps the messages in the same order from
    // one call to the next.
    std::sort(files.begin(), files.end());
    std::vector<std::string> problems;
    for (const std::string& f : files) {
        const auto found = CheckFile(f);
        problems.insert(problems.end(), found.begin(), found.end());
    }
    return problems;
}

int Validator::Report(const std::string& path) {
    const auto problems = path.empty() ? CheckAll() : CheckFile(path);
    for (const std::string& p : problems)
        std::cerr << p << "\n";
    if (problems.empty()) std::cout << "All scene data is valid.\n";
    return problems.empty() ? 0 : 1;
}
