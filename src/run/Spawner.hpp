#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/SerializableDictionary.hpp"
#include "runtime/audio/AudioSource.hpp"
#include "runtime/core/Behaviour.hpp"
#include "runtime/core/ComponentRegistry.hpp"
#include "runtime/core/Random.hpp"
#include "runtime/core/Ref.hpp"
#include "runtime/data/Prefab.hpp"

// Releases everything that comes down the field during a run. A first weighted draw picks a
// category (normal object or opponent), a second one a row of that category's table; the row's
// template is copied above the screen, and the spawner waits a random interval (real time) before
// the next draw. Two counters cap how many normal objects and opponents are alive at once; the
// objects lower them again when they go.
class Spawner : public rt::Behaviour {
  public:
    enum class SpawnCategories : std::int32_t { NORMAL = 0, OPPONENT = 1, NONE = 2 };

    // One row of a spawn table.
    class SpawnObject {
      public:
        float SpawnWeight() const { return spawnWeight; }
        const rt::Prefab& SpawnOb() const { return spawnOb; }
        const std::string& SpawnTag() const { return spawnTag; }

      private:
        friend struct rt::FieldCodec<SpawnObject>;
        float spawnWeight = 0.0f;
        rt::Prefab spawnOb;
        std::string spawnTag;
    };

    using CategoryTable = SerializableDictionary<float, SpawnCategories>;
    using SoundTable = SerializableDictionary<std::string, rt::Ref<rt::AudioSource>>;
    using Points = std::vector<rt::Ref<rt::GameObject>>;

    void Awake() override;
    void Start() override;

    // The weighted draw over a table whose weights sum to `sum`: r is drawn from [0, sum - 1]
    // (both ends included) and the entries are walked in order. Null when the walk picks nothing.
    template <class Table, class WeightOf>
    static auto Draw(const Table& table, float sum, WeightOf weightOf) {
        return Walk(table, rt::Random::Range(0.0f, sum - 1.0f), weightOf);
    }
    // Picks the first entry whose weight is strictly above what is left of r, taking each passed
    // weight off r: a remainder exactly equal to a weight passes on to the next entry.
    template <class Table, class WeightOf>
    static auto Walk(const Table& table, float r, WeightOf weightOf) {
        for (const auto& entry : table) {
            const float weight = weightOf(entry);
            if (r < weight) return &entry;
            r -= weight;
        }
        return static_cast<decltype(&*table.begin())>(nullptr);
    }

    // Gives a fresh copy the shared destruction sound of its kind.
    void AssignAudioSource(rt::GameObject& spawn, const std::string& spawnTag);

    // The arrays themselves: the speed ramp changes their elements during the run.
    std::vector<float>& InvokeTimeRange() { return invokeTimeRange; }
    std::vector<float>& YSpawn() { return ySpawn; }
    std::vector<float>& XSpawn() { return xSpawn; }
    std::vector<float>& VelocityRange() { return velocityRange; }
    // The UFOs' paths: they fly through the way points to one of the end points.
    const Points& WayPointsUFO() const { return wayPointsUFO; }
    const Points& EndPointsUFO() const { return endPointsUFO; }

    int CurrentAmountNormalObjects() const { return currentAmountNormalObjects; }
    void SetCurrentAmountNormalObjects(int value);
    // Takes one more slot where one is free, for the pieces of a shattered meteor, and says
    // whether it did: at a full field the pieces share the meteor's slot, and must then free no
    // second one when they go.
    bool TryHoldSlot();
    int CurrentAmountOpponents() const { return currentAmountOpponents; }
    void SetCurrentAmountOpponents(int value);
    int TotalAmountNormalObjects() const { return totalAmountNormalObjects; }
    int TotalAmountOpponents() const { return totalAmountOpponents; }
    bool Spawn() const { return spawn; }
    void SetSpawn(bool value) { spawn = value; }

    static void Reflect(rt::TypeBuilder<Spawner>& t);

  private:
    rt::Routine InstantiateObjects();
    rt::Routine SpawnNormalObject();
    rt::Routine SpawnOpponent();
    rt::Routine WaitBeforeNextSpawn();
    rt::AudioSource* DestructionSound(const std::string& spawnTag) const;
    void CountSpawned(const rt::GameObject& copy, const std::string& spawnTag) const;
    // Every row whose hazard takes a destruction sound must find it in the sound table.
    void CheckDestructionSounds(rt::LoadContext& ctx, const std::string& path) const;
    bool OnlyNormalCategories() const;

    CategoryTable categoryPropabilities;
    std::vector<float> invokeTimeRange{0.0f, 0.0f};
    std::vector<float> ySpawn{0.0f, 0.0f};
    std::vector<float> xSpawn{0.0f, 0.0f};
    std::vector<float> velocityRange{0.0f, 0.0f};
    SoundTable audioSourcesForSpawn;
    std::vector<SpawnObject> normObjects;
    int totalAmountNormalObjects = 5;
    std::vector<SpawnObject> opponents;
    int totalAmountOpponents = 1;
    Points wayPointsUFO;
    Points endPointsUFO;

    float sumCatPropabilities = 0.0f;
    float sumNormalPropabilities = 0.0f;
    float sumOpponentPropabilities = 0.0f;
    int currentAmountNormalObjects = 0;
    int currentAmountOpponents = 0;
    bool spawn = true;
};

template <>
struct rt::EnumNames<Spawner::SpawnCategories> {
    static constexpr std::array<std::pair<std::string_view, Spawner::SpawnCategories>, 3> names = {{
        {"NORMAL", Spawner::SpawnCategories::NORMAL},
        {"OPPONENT", Spawner::SpawnCategories::OPPONENT},
        {"NONE", Spawner::SpawnCategories::NONE},
    }};
};

// A row is written {"spawnWeight": 3, "spawnOb": "meteor_small", "spawnTag": "meteor"}.
template <>
struct rt::FieldCodec<Spawner::SpawnObject> {
    static void Read(Spawner::SpawnObject& out, const Json& v, LoadContext& ctx, const std::string& path);
};
