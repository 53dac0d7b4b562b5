#pragma once

#include <array>
#include <limits>
#include <vector>

#include "runtime/core/Behaviour.hpp"
#include "runtime/core/ComponentRegistry.hpp"
#include "runtime/core/Ref.hpp"
#include "runtime/data/Prefab.hpp"
#include "runtime/render/Sprite.hpp"

// One scrolling background layer: two tiles one above the other move down at the layer's speed;
// when the lower one has left the screen it is replaced by a new tile on top, showing the next
// picture of the layer's list. The speed ramp raises the speed without end; what the tiles show is
// capped at the layer's maxScrollSpeed, beyond which the tiles would jump so far each frame that
// every frame showed another picture.
class BGManager : public rt::Behaviour {
  public:
    void Awake() override;
    void Start() override;
    void Update() override;

    float Speed() const { return speed; }
    void SetSpeed(float value) { speed = value; }
    // The current tiles: element 0 the lower, element 1 the upper.
    const std::array<rt::Ref<rt::GameObject>, 2>& Tiles() const { return bgObjects; }

    static void Reflect(rt::TypeBuilder<BGManager>& t);

    // The speed ramp writes the speed of every layer.
    float speed = 0.1f;

  private:
    rt::GameObject& MakeTile(float y);
    float ScrollSpeed() const;
    void CheckDespawn();
    void PrepareNextPicture() const;

    rt::Ref<rt::GameObject> containerObject;
    float ySpawnOffset = 13.9f;
    rt::Prefab bgObject;
    std::vector<rt::Sprite> bgSprites;
    int orderInLayer = 0;
    // The fastest the tiles move outside a warp, in world units a second.
    float maxScrollSpeed = std::numeric_limits<float>::max();
    int bgSpriteIndex = 0;
    std::array<rt::Ref<rt::GameObject>, 2> bgObjects;
};
