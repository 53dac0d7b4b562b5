#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "progress/Upgrade.hpp"
#include "runtime/core/FieldCodec.hpp"

// Every item on sale, read from the game's upgrade data (assets/upgrades.json):
//   {"upgrades": [{"id": "shield_1", "type": "SHIELD", "level": 1, "name": "Shield I", "price": 150}, …]}
// The kind decides the definition's class and whether it is permanent, so the two always agree.
// The game's catalog is read once, on first use, and its definitions live as long as the program:
// scene data refers to them by id and holds plain pointers to them.
class UpgradeCatalog {
  public:
    // Checks and builds a catalog; every problem is collected and thrown together as rt::LoadError,
    // each naming `file` and the place in it.
    static UpgradeCatalog FromJson(const rt::Json& data, const std::string& file);
    static UpgradeCatalog FromFile(const std::filesystem::path& file);

    // The game's catalog. Throws rt::LoadError, on this and every later call, if the data is faulty.
    static const UpgradeCatalog& Game();
    // The problems of the game's upgrade data; none when it is sound.
    static std::vector<std::string> CheckGame();

    // The definition with this id, or null.
    const Upgrade* Find(const std::string& upgradeID) const;
    // In the order of the data.
    const std::vector<std::unique_ptr<const Upgrade>>& All() const { return upgrades_; }

  private:
    std::vector<std::unique_ptr<const Upgrade>> upgrades_;
    std::unordered_map<std::string, const Upgrade*> byID_;
};

// A reference from scene data to an item on sale, written as its id; null leaves it empty.
template <>
struct rt::FieldCodec<const Upgrade*> {
    static void Read(const Upgrade*& out, const Json& v, LoadContext& ctx, const std::string& path);
};
