#include "pickups/EMP.hpp"

#include <cmath>

#include "common/Tags.hpp"
#include "hazards/MeteorBehaviour.hpp"
#include "runtime/core/Engine.hpp"
#include "runtime/core/Time.hpp"
#include "runtime/core/Transform.hpp"
#include "runtime/physics/Collider2D.hpp"
#include "runtime/render/SpriteRenderer.hpp"

RT_REGISTER_COMPONENT(EMP);

namespace {
constexpr float kGrowthPerStep = 0.5f;
}  // namespace

void EMP::Reflect(rt::TypeBuilder<EMP>& t) {
    t.DestroysObjects().Field("destructionTimer", &EMP::destructionTimer);
}

void EMP::Start() {
    PrepareGrowth();
}

// The blast passes through a new raster size every few frames: every size it will take is
// rasterised ahead, side by side on the raster worker, as it goes off, instead of one in each
// frame that reaches a new size.
void EMP::PrepareGrowth() const {
    const auto* picture = GetComponent<rt::SpriteRenderer>();
    const float start = transform().LocalScale().x;
    if (!picture || start <= 0) return;
    const int steps = static_cast<int>(std::ceil(destructionTimer / rt::Time::kFixedDeltaTime)) + 1;
    for (int step = 1; step <= steps; ++step)
        picture->PrepareAhead(picture->GetSprite(),
                              (start + static_cast<float>(step) * kGrowthPerStep) / start);
}

// The growth has no upper limit: the blast is as big as it has grown when its time is up. Only the
// first removal request counts, as every later one would fall due after it.
void EMP::FixedUpdate() {
    BiggerEMP();
    if (removalAsked) return;
    removalAsked = true;
    rt::Engine::Current().Destroy(&gameObject(), destructionTimer);
}

void EMP::BiggerEMP() {
    const rt::Vec3 scale = transform().LocalScale();
    transform().SetLocalScale({scale.x + kGrowthPerStep, scale.y + kGrowthPerStep, scale.z + kGrowthPerStep});
}

void EMP::OnTriggerEnter2D(rt::Collider2D& other) {
    rt::GameObject& hazard = other.gameObject();
    if (!hazard.CompareTag(Tags::kMeteor) && !hazard.CompareTag(Tags::kSatellite)) return;
    if (auto* meteor = hazard.GetComponent<MeteorBehaviour>()) meteor->StartParticle();
}
