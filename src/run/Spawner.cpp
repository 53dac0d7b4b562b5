/*
 * One routine, started in Start, releases everything: it draws a category, awaits the matching
 * spawn routine, which ends with its own wait, and then draws again. The draws rely on weight sums
 * that Awake takes beforehand. Spawning raises the two counters here, while lowering them when an
 * object goes is left to callers of the setters, so a slot that is not handed back stays taken.
 * Every path that releases nothing for lack of a slot or a usable row has to give up the frame, or
 * the loop would hold up the game.
 */
#include "run/Spawner.hpp"

#include <algorithm>
#include <array>

#include "common/SerializableDictionaryCodec.hpp"
#include "common/Tags.hpp"
#include "run/GameManager.hpp"
#include "run/Hazard.hpp"
#include "run/RocketBehaviour.hpp"
#include "runtime/core/Engine.hpp"
#include "runtime/core/Log.hpp"
#include "runtime/core/Routine.hpp"
#include "runtime/physics/Rigidbody2D.hpp"

RT_REGISTER_COMPONENT(Spawner);

namespace {

constexpr const char* kNoCategoryMessage = "Spawner: No spawn category was chosen.";
constexpr const char* kNoRowMessage = "Spawner: A spawn table drew no row; nothing was spawned.";
// The spawn tags whose hazards take a shared destruction sound from the sound table.
constexpr std::array<const char*, 5> kSoundTags{"meteor", "specialMeteor", "satellite", "ufo", "jelly"};

bool TakesDestructionSound(const std::string& spawnTag) {
    return std::ranges::any_of(kSoundTags, [&](const char* tag) { return spawnTag == tag; });
}

// The category table is keyed by weight, with the category as the value; this and RowWeight let
// both kinds of table share the same sum and draw.
float CategoryWeight(const Spawner::CategoryTable::SerializableKeyValuePair& entry) {
    return entry.Key;
}
float RowWeight(const Spawner::SpawnObject& row) {
    return row.SpawnWeight();
}

float SumOfWeights(const auto& table, auto weightOf) {
    float sum = 0.0f;
    for (const auto& entry : table)
        sum += weightOf(entry);
    return sum;
}

}  // namespace

void Spawner::Reflect(rt::TypeBuilder<Spawner>& t) {
    t.Field("categoryPropabilities", &Spawner::categoryPropabilities)
        .Field("invokeTimeRange", &Spawner::invokeTimeRange)
        .Field("ySpawn", &Spawner::ySpawn)
        .Field("xSpawn", &Spawner::xSpawn)
        .Field("velocityRange", &Spawner::velocityRange)
        .Field("audioSourcesForSpawn", &Spawner::audioSourcesForSpawn)
        .Field("normObjects", &Spawner::normObjects)
        .Field("totalAmountNormalObjects", &Spawner::totalAmountNormalObjects)
        .Field("opponents", &Spawner::opponents)
        .Field("totalAmountOpponents", &Spawner::totalAmountOpponents)
        .Field("wayPointsUFO", &Spawner::wayPointsUFO)
        .Field("endPointsUFO", &Spawner::endPointsUFO)
        .Check(&Spawner::CheckDestructionSounds);
}

void rt::FieldCodec<Spawner::SpawnObject>::Read(Spawner::SpawnObject& out, const Json& v, LoadContext& ctx,
                                                const std::string& path) {
    // Anything but an object is reported and the row keeps its defaults: weight 0, no template and
    // an empty tag.
    if (!v.is_object())
        return ctx.Error(path, "expected a spawn row {\"spawnWeight\", \"spawnOb\", \"spawnTag\"}");
    for (const auto& [member, value] : v.items()) {
        const std::string at = path + "/" + member;
        if (member == "spawnWeight")
            FieldCodec<float>::Read(out.spawnWeight, value, ctx, at);
        else if (member == "spawnOb")
            FieldCodec<Prefab>::Read(out.spawnOb, value, ctx, at);
        else if (member == "spawnTag") {
            // A null tag counts as none given and raises no error.
            if (!value.is_null()) FieldCodec<std::string>::Read(out.spawnTag, value, ctx, at);
        } else
            ctx.Error(at, "unknown member of a spawn row");
    }
}

void Spawner::Awake() {
    // Taken once, before Start: weights changed later would no longer match the sums that Draw
    // takes its range from.
    sumCatPropabilities = SumOfWeights(categoryPropabilities, CategoryWeight);
    sumNormalPropabilities = SumOfWeights(normObjects, RowWeight);
    sumOpponentPropabilities = SumOfWeights(opponents, RowWeight);
}

void Spawner::Start() {
    StartRoutine(InstantiateObjects());
}

void Spawner::SetCurrentAmountNormalObjects(int value) {
    // With a cap of 5, a value of 7 becomes 5 and -1 becomes 0, so handing back one slot too many
    // cannot open an extra one.
    currentAmountNormalObjects = std::clamp(value, 0, totalAmountNormalObjects);
}

bool Spawner::TryHoldSlot() {
    // This is the same count the spawn loop reads: a piece that takes the last slot pauses all
    // releases, opponents included, until one is freed.
    if (currentAmountNormalObjects >= totalAmountNormalObjects) return false;
    currentAmountNormalObjects += 1;
    return true;
}

void Spawner::SetCurrentAmountOpponents(int value) {
    currentAmountOpponents = std::clamp(value, 0, totalAmountOpponents);
}

rt::Routine Spawner::InstantiateObjects() {
    // An empty category table, or weights that add up to nothing, ends the routine for good;
    // SetSpawn(true) does not start it again.
    if (!(sumCatPropabilities > 0.0f)) co_return;
    // The spawn switch is read only between releases: turned off during a wait, it takes effect
    // when that wait is over, and turned on again it is noticed at the next frame.
    for (;;) {
        // The normal cap holds back opponents too: while it is reached nothing is drawn at all.
        if (!spawn || currentAmountNormalObjects >= totalAmountNormalObjects) {
            co_await rt::NextFrame();
            continue;
        }
        // For example, weights 3 and 2 sum to 5 and r lies in 0 to 4: 2.5 picks the first entry,
        // while 3.5 leaves 0.5 and picks the second.
        const auto* entry = Draw(categoryPropabilities, sumCatPropabilities, CategoryWeight);
        switch (entry ? entry->Value : SpawnCategories::NONE) {
            case SpawnCategories::NORMAL:
                if (!normObjects.empty())
                    co_await SpawnNormalObject();
                else if (OnlyNormalCategories())
                    // Nothing could ever be drawn: give the frame back instead of spinning.
                    co_await rt::NextFrame();
                break;
            case SpawnCategories::OPPONENT:
                // At the opponent cap the draw is dropped, not kept: the next frame draws a
                // category afresh, so normal objects go on coming meanwhile.
                if (currentAmountOpponents < totalAmountOpponents)
                    co_await SpawnOpponent();
                else
                    co_await rt::NextFrame();
                break;
            case SpawnCategories::NONE:
                rt::Log::Error(kNoCategoryMessage);
                co_await rt::NextFrame();
                break;
        }
    }
}

bool Spawner::OnlyNormalCategories() const {
    // True for an empty table as well, but the loop has ended before it could ask with one.
    return std::ranges::all_of(categoryPropabilities,
                               [](const auto& entry) { return entry.Value == SpawnCategories::NORMAL; });
}

rt::Routine Spawner::SpawnNormalObject() {
    // The slot is taken before the draw, so a draw that gives no usable row must hand it back
    // below; otherwise the cap would fill up with objects that do not exist.
    currentAmountNormalObjects += 1;
    const SpawnObject* row = Draw(normObjects, sumNormalPropabilities, RowWeight);
    if (!row || !row->SpawnOb()) {
        currentAmountNormalObjects -= 1;
        rt::Log::Error(kNoRowMessage);
        co_await rt::NextFrame();
        co_return;
    }
    const float x = rt::Random::Range(xSpawn[0], xSpawn[1]);
    const float y = rt::Random::Range(ySpawn[0], ySpawn[1]);
    rt::GameObject& copy = row->SpawnOb().Instantiate({x, y, 0.0f}, row->SpawnOb().AuthoredRotation());
    CountSpawned(copy, row->SpawnTag());
    AssignAudioSource(copy, row->SpawnTag());
    // Speed is downward, hence the minus sign below. The warp value is added, not multiplied: a
    // drawn 3 with a warp value of 2 gives a velocity of (0, -5). It is read once, at release, so
    // a warp that starts later does not change this copy's speed from here.
    float speed = rt::Random::Range(velocityRange[0], velocityRange[1]);
    if (RocketBehaviour::IsWarpActive()) speed += RocketBehaviour::CurrentWarpSpeedFactor();
    if (auto* body = copy.GetComponent<rt::Rigidbody2D>()) body->SetVelocity({0.0f, -speed});
    co_await WaitBeforeNextSpawn();
}

rt::Routine Spawner::SpawnOpponent() {
    const SpawnObject* row = Draw(opponents, sumOpponentPropabilities, RowWeight);
    if (!row || !row->SpawnOb()) {
        rt::Log::Error(kNoRowMessage);
        co_await rt::NextFrame();
        co_return;
    }
    // Counted only once the row is known to be usable, so unlike SpawnNormalObject the failure
    // path has nothing to hand back.
    currentAmountOpponents += 1;
    const rt::Prefab& prefab = row->SpawnOb();
    // Opponents appear where their template was authored, not in the spawn ranges, and get no
    // velocity here; the hazard is handed this spawner instead.
    rt::GameObject& copy = prefab.Instantiate(prefab.AuthoredPosition(), prefab.AuthoredRotation());
    CountSpawned(copy, row->SpawnTag());
    AssignAudioSource(copy, row->SpawnTag());
    if (auto* hazard = copy.GetComponent<Hazard>()) hazard->OnSpawned(*this);
    co_await WaitBeforeNextSpawn();
}

rt::Routine Spawner::WaitBeforeNextSpawn() {
    float wait = rt::Random::Range(invokeTimeRange[0], invokeTimeRange[1]);
    // Warp takes a whole second off the wait: a drawn 2.5 becomes 1.5, while 0.6 would fall to
    // -0.4 and is raised to 0.
    if (RocketBehaviour::IsWarpActive()) wait -= 1.0f;
    if (wait <= 0.0f) wait = 0.0f;
    co_await rt::WaitRealtime(wait);
}

void Spawner::AssignAudioSource(rt::GameObject& spawn, const std::string& spawnTag) {
    if (!TakesDestructionSound(spawnTag)) return;
    rt::AudioSource* sound = DestructionSound(spawnTag);
    // The sound may be null when the table has no entry for the tag; the hazard is then given
    // null.
    if (auto* hazard = spawn.GetComponent<Hazard>()) hazard->SetDestroySound(sound);
}

// Scene data is checked for a missing entry when it loads; a spawner put together otherwise goes
// on without the sound rather than stop the run.
rt::AudioSource* Spawner::DestructionSound(const std::string& spawnTag) const {
    if (audioSourcesForSpawn.ContainsKey(spawnTag)) return audioSourcesForSpawn.Item(spawnTag).Get();
    rt::Log::Error("Spawner: no destruction sound for the spawn tag \"" + spawnTag + "\".");
    return nullptr;
}

// What the summary counts: a group of objects (a row of canisters) counts each of them.
void Spawner::CountSpawned(const rt::GameObject& copy, const std::string& spawnTag) const {
    GameManager* manager = GameManager::instance();
    if (!manager) return;
    // A shatter parent with four children counts as four and one without children as none;
    // anything else is one object.
    const int objects = copy.CompareTag(Tags::kShatterParent) ? copy.transform().ChildCount() : 1;
    manager->Tally().CountSpawned(RunTally::KindOfSpawnTag(spawnTag), objects);
}

void Spawner::CheckDestructionSounds(rt::LoadContext& ctx, const std::string& path) const {
    const auto checkTable = [&](const std::vector<SpawnObject>& table, const std::string& name) {
        for (size_t i = 0; i < table.size(); ++i) {
            const std::string& tag = table[i].SpawnTag();
            // Only the presence of the key is checked, and each row without one gets its own
            // error, so one load names them all.
            if (TakesDestructionSound(tag) && !audioSourcesForSpawn.ContainsKey(tag))
                ctx.Error(path + "/" + name + "/" + std::to_string(i) + "/spawnTag",
                          "the spawn tag \"" + tag +
                              "\" has no destruction sound: audioSourcesForSpawn needs an entry \"" + tag +
                              "\"");
        }
    };
    // The names repeat those given in Reflect, so that the path in an error leads to the right
    // table and row, such as opponents/0/spawnTag.
    checkTable(normObjects, "normObjects");
    checkTable(opponents, "opponents");
}
