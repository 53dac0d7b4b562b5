/*
 * Turns the upgrade data into one definition object per item and hands out pointers to them by id.
 * For each array element FromJson runs ReadEntry, which checks the shape, then CheckEntry, which
 * checks the values against the entries before it, then MakeUpgrade, which picks the class. Errors
 * gather in one LoadContext and are thrown at the end, so a caller gets a whole catalog or none.
 * LoadGameCatalog keeps the outcome of the game's own file, good or bad, for Game, CheckGame and
 * the scene codec to share.
 */
#include "progress/UpgradeCatalog.hpp"

#include <optional>
#include <set>
#include <utility>

#include "progress/FuelCapacityUpgrade.hpp"
#include "progress/HeadstartLengthUpgrade.hpp"
#include "progress/HeadstartUpgrade.hpp"
#include "progress/HullUpgrade.hpp"
#include "progress/MagnetUpgrade.hpp"
#include "progress/NumberShieldsUpgrade.hpp"
#include "progress/RefuelAmountUpgrade.hpp"
#include "progress/RefuelUpgrade.hpp"
#include "progress/ShieldUpgrade.hpp"
#include "runtime/core/Assets.hpp"
#include "runtime/core/LoadError.hpp"
#include "runtime/data/SceneLoader.hpp"

namespace {

constexpr const char* kGameFile = "upgrades.json";
// Every permanent kind has this many levels, numbered from 1.
constexpr int kLevelsPerKind = 5;

struct Entry {
    std::string id;
    UpgradeTypes type = UpgradeTypes::NONE;
    int level = 0;
    std::string name;
    int price = 0;
};

// Gives null for NONE and for a value without a case. CheckEntry has already reported NONE by
// then, so FromJson just skips it. A kind newly added to the enum's names needs a case here too:
// without one its entries would pass CheckEntry and be left out of the catalog with no error.
std::unique_ptr<const Upgrade> MakeUpgrade(Entry e) {
    switch (e.type) {
        case UpgradeTypes::SHIELD:
            return std::make_unique<ShieldUpgrade>(e.id, e.level, e.name, e.price);
        case UpgradeTypes::FUELTANK:
            return std::make_unique<FuelCapacityUpgrade>(e.id, e.level, e.name, e.price);
        case UpgradeTypes::MAGNET:
            return std::make_unique<MagnetUpgrade>(e.id, e.level, e.name, e.price);
        case UpgradeTypes::HULL:
            return std::make_unique<HullUpgrade>(e.id, e.level, e.name, e.price);
        case UpgradeTypes::REFUELAMOUNT:
            return std::make_unique<RefuelAmountUpgrade>(e.id, e.level, e.name, e.price);
        case UpgradeTypes::HEADSTARTLENGTH:
            return std::make_unique<HeadstartLengthUpgrade>(e.id, e.level, e.name, e.price);
        case UpgradeTypes::REFUEL:
            return std::make_unique<RefuelUpgrade>(e.id, e.level, e.name, e.price);
        case UpgradeTypes::NUMSHIELDS:
            return std::make_unique<NumberShieldsUpgrade>(e.id, e.level, e.name, e.price);
        case UpgradeTypes::HEADSTART:
            return std::make_unique<HeadstartUpgrade>(e.id, e.level, e.name, e.price);
        case UpgradeTypes::NONE:
            break;
    }
    return nullptr;
}

// Searching the name table also turns away a value that matches no named kind, not just NONE.
bool IsSoldKind(UpgradeTypes type) {
    for (const auto& [name, value] : rt::EnumNames<UpgradeTypes>::names)
        if (value == type) return type != UpgradeTypes::NONE;
    return false;
}

// Reads one definition's members; false when any is missing or of the wrong kind.
bool ReadEntry(const rt::Json& v, Entry& e, rt::LoadContext& ctx, const std::string& path) {
    static const std::set<std::string> kMembers = {"id", "type", "level", "name", "price"};
    if (!v.is_object()) {
        ctx.Error(path, "expected {\"id\", \"type\", \"level\", \"name\", \"price\"}");
        return false;
    }
    // The context is shared by the whole file, so success means no new errors rather than none at
    // all: after two faults in earlier entries, a sound one starts and ends at 2.
    const size_t before = ctx.Errors().size();
    for (const auto& [member, value] : v.items())
        if (!kMembers.contains(member)) ctx.Error(path + "/" + member, "unknown member of an upgrade");
    for (const std::string& member : kMembers)
        if (!v.contains(member)) ctx.Error(path, "missing \"" + member + "\"");
    // Stops before the lookups below, which therefore find each of the five members present.
    if (ctx.Errors().size() != before) return false;
    rt::FieldCodec<std::string>::Read(e.id, v["id"], ctx, path + "/id");
    rt::FieldCodec<UpgradeTypes>::Read(e.type, v["type"], ctx, path + "/type");
    rt::FieldCodec<int>::Read(e.level, v["level"], ctx, path + "/level");
    rt::FieldCodec<std::string>::Read(e.name, v["name"], ctx, path + "/name");
    rt::FieldCodec<int>::Read(e.price, v["price"], ctx, path + "/price");
    return ctx.Errors().size() == before;
}

// The agreements the upgrades rely on: unique ids, a sold kind, permanent levels 1 to 5 each sold
// once, no negative price.
void CheckEntry(const Entry& e, std::set<std::string>& ids, std::set<std::pair<UpgradeTypes, int>>& levels,
                rt::LoadContext& ctx, const std::string& path) {
    if (e.id.empty())
        ctx.Error(path + "/id", "an upgrade needs an id");
    else if (!ids.insert(e.id).second)
        ctx.Error(path + "/id", "the id \"" + e.id + "\" is used twice");
    if (!IsSoldKind(e.type)) return ctx.Error(path + "/type", "not a kind of item that can be sold");
    if (e.price < 0) ctx.Error(path + "/price", "a price cannot be negative");
    // Boosters leave here, so their level may be any integer and may repeat.
    if (!IsPermanentUpgradeType(e.type)) return;
    // A level outside the range is not put into the set, so it gets the range error only; a second
    // SHIELD entry of level 2 fails the insert and is reported as a duplicate.
    if (e.level < 1 || e.level > kLevelsPerKind)
        ctx.Error(path + "/level", "a permanent level lies from 1 to " + std::to_string(kLevelsPerKind));
    else if (!levels.insert({e.type, e.level}).second)
        ctx.Error(path + "/level", "level " + std::to_string(e.level) + " of " +
                                       std::string(UpgradeTypeName(e.type)) + " is defined twice");
}

struct GameCatalog {
    std::optional<UpgradeCatalog> catalog;
    std::vector<std::string> problems;
};

// The static is initialised once, on the first call. The LoadError is caught inside the
// initialiser because one escaping it would leave the static unset, and the next call would read
// the file again.
const GameCatalog& LoadGameCatalog() {
    static const GameCatalog loaded = [] {
        GameCatalog result;
        try {
            result.catalog = UpgradeCatalog::FromFile(rt::Assets::Path(kGameFile));
        } catch (const rt::LoadError& e) {
            result.problems = e.Messages();
        }
        return result;
    }();
    return loaded;
}

}  // namespace

UpgradeCatalog UpgradeCatalog::FromJson(const rt::Json& data, const std::string& file) {
    rt::LoadContext ctx(file);
    if (!data.is_object() || !data.contains("upgrades") || !data["upgrades"].is_array())
        throw rt::LoadError({file + ": /: expected {\"upgrades\": [...]}"});
    for (const auto& [member, value] : data.items())
        if (member != "upgrades") ctx.Error("/" + member, "unknown member of the upgrade data");
    UpgradeCatalog catalog;
    std::set<std::string> ids;
    std::set<std::pair<UpgradeTypes, int>> levels;
    const rt::Json& list = data["upgrades"];
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string path = "/upgrades/" + std::to_string(i);
        Entry entry;
        if (!ReadEntry(list[i], entry, ctx, path)) continue;
        CheckEntry(entry, ids, levels, ctx, path);
        if (auto upgrade = MakeUpgrade(std::move(entry))) {
            // Both containers refer to the same object: upgrades_ owns it and byID_ only points at
            // it. The pointer stays good when the vector grows or the catalog is moved, since the
            // object itself stays where it is on the heap. It has to be taken before the move on
            // the next line, which empties the local owner.
            catalog.byID_.emplace(upgrade->UpgradeID(), upgrade.get());
            catalog.upgrades_.push_back(std::move(upgrade));
        }
    }
    if (!ctx.Errors().empty()) throw rt::LoadError(ctx.Errors());
    return catalog;
}

UpgradeCatalog UpgradeCatalog::FromFile(const std::filesystem::path& file) {
    return FromJson(rt::SceneLoader::ParseFile(file.string()), file.string());
}

const UpgradeCatalog& UpgradeCatalog::Game() {
    const GameCatalog& loaded = LoadGameCatalog();
    if (!loaded.catalog) throw rt::LoadError(loaded.problems);
    return *loaded.catalog;
}

std::vector<std::string> UpgradeCatalog::CheckGame() {
    return LoadGameCatalog().problems;
}

const Upgrade* UpgradeCatalog::Find(const std::string& upgradeID) const {
    const auto found = byID_.find(upgradeID);
    return found == byID_.end() ? nullptr : found->second;
}

void rt::FieldCodec<const Upgrade*>::Read(const Upgrade*& out, const Json& v, LoadContext& ctx,
                                          const std::string& path) {
    if (v.is_null()) return;
    if (!v.is_string()) return ctx.Error(path, "expected the id of an upgrade");
    try {
        const std::string id = v.get<std::string>();
        const Upgrade* upgrade = UpgradeCatalog::Game().Find(id);
        if (!upgrade) return ctx.Error(path, "no upgrade with the id \"" + id + "\"");
        out = upgrade;
    } catch (const LoadError& e) {
        // Faults of the catalog become errors of this field instead of an exception, so the
        // scene's loader can report them beside its own.
        for (const std::string& problem : e.Messages())
            ctx.Error(path, "the upgrade data is faulty: " + problem);
    }
}
