#include "run/BGManager.hpp"

#include <algorithm>

#include "run/RocketBehaviour.hpp"
#include "runtime/core/Engine.hpp"
#include "runtime/core/Time.hpp"
#include "runtime/data/TemplateNeed.hpp"
#include "runtime/render/SpriteRenderer.hpp"

RT_REGISTER_COMPONENT(BGManager);

namespace {
// The set-up shows the first two pictures at once, one on each tile.
constexpr std::size_t kTilesShown = 2;
}  // namespace

void BGManager::Reflect(rt::TypeBuilder<BGManager>& t) {
    t.Field("containerObject", &BGManager::containerObject)
        .Field("ySpawnOffset", &BGManager::ySpawnOffset)
        .Field("bgObject", &BGManager::bgObject, rt::Required, rt::TemplateNeed<rt::SpriteRenderer>{true})
        .Field("bgSprites", &BGManager::bgSprites, rt::AtLeast{kTilesShown})
        .Field("speed", &BGManager::speed)
        .Field("orderInLayer", &BGManager::orderInLayer)
        .Field("maxScrollSpeed", &BGManager::maxScrollSpeed);
}

namespace {
// A layer holds two tiles, and three in the frame one is replaced: the tile that leaves goes at
// the frame's end, after the new one is made.
constexpr int kTilesAtOnce = 3;
}  // namespace

void BGManager::Awake() {
    if (containerObject)
        containerObject->transform().ReserveChildren(
            static_cast<size_t>(containerObject->transform().ChildCount() + kTilesAtOnce));
    bgObjects[0] = &MakeTile(bgObject.AuthoredPosition().y);
    bgObjects[1] = &MakeTile(ySpawnOffset);
}

void BGManager::Start() {
    PrepareNextPicture();
}

// A tile comes into view as soon as it is made: the picture of the next one is rasterised ahead,
// off the frame, once the scene is drawn (Start: the first frame) and after every new tile.
void BGManager::PrepareNextPicture() const {
    if (bgSprites.empty() || !bgObjects[1]) return;
    if (const auto* drawer = bgObjects[1]->GetComponent<rt::SpriteRenderer>())
        drawer->PrepareAhead(bgSprites[bgSpriteIndex % bgSprites.size()]);
}

void BGManager::Update() {
    const float drop = ScrollSpeed() * rt::Time::DeltaTime();
    for (const auto& tile : bgObjects)
        tile->transform().Translate({0.0f, -drop, 0.0f});
    CheckDespawn();
}

float BGManager::ScrollSpeed() const {
    const float shown = std::min(speed, maxScrollSpeed);
    return RocketBehaviour::IsWarpActive() ? shown + RocketBehaviour::CurrentWarpSpeedFactor() : shown;
}

void BGManager::CheckDespawn() {
    if (bgObjects[0]->transform().Position().y >= -ySpawnOffset) return;
    rt::Engine::Current().Destroy(bgObjects[0].Get());
    bgObjects[0] = bgObjects[1];
    if (bgSpriteIndex >= static_cast<int>(bgSprites.size())) bgSpriteIndex = 0;
    bgObjects[1] = &MakeTile(bgObjects[0]->transform().Position().y + ySpawnOffset);
    PrepareNextPicture();
}

rt::GameObject& BGManager::MakeTile(float y) {
    rt::Vec3 position = bgObject.AuthoredPosition();
    position.y = y;
    rt::GameObject& tile = bgObject.Instantiate(position, 0.0f, containerObject.Get());
    auto* drawer = tile.GetComponent<rt::SpriteRenderer>();
    drawer->SetSprite(bgSprites[bgSpriteIndex]);
    ++bgSpriteIndex;
    drawer->sortingOrder = orderInLayer;
    return tile;
}
