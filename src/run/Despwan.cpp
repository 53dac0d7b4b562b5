#include "run/Despwan.hpp"

#include "common/Tags.hpp"
#include "run/GameManager.hpp"
#include "run/Spawner.hpp"
#include "runtime/core/Engine.hpp"

RT_REGISTER_COMPONENT(Despwan);

void Despwan::Reflect(rt::TypeBuilder<Despwan>& t) {
    t.DestroysObjects().Field("substract", &Despwan::substract);
}

void Despwan::Update() {
    if (IsEmptyShatterParent()) {
        rt::Engine::Current().Destroy(&gameObject());
        return;
    }
    if (!IsOutsideField()) return;
    if (substract) FreeSpawnerSlot();
    rt::Engine::Current().Destroy(&gameObject());
}

// A group frees the slot of the hazard it came from, which left it to the group when it broke (a
// satellite's debris takes no slot of its own, yet frees the satellite's); a meteor's pieces free
// the extra slot they took, where the field had one free.
void Despwan::OnDestroy() {
    if (gameObject().CompareTag(Tags::kShatterParent) && holdsSlot) FreeSpawnerSlot();
}

bool Despwan::IsEmptyShatterParent() const {
    return gameObject().CompareTag(Tags::kShatterParent) && transform().ChildCount() == 0;
}

bool Despwan::IsOutsideField() const {
    const rt::Vec3 p = transform().Position();
    return p.x < xLimits[0] || p.x > xLimits[1] || p.y < yLimit || p.y > yTopLimit;
}

void Despwan::FreeSpawnerSlot() {
    // When the whole scene goes away the spawner may already be gone: there is no slot to free.
    Spawner* spawner = GameManager::instance() ? GameManager::instance()->GetSpawner() : nullptr;
    if (!spawner) return;
    spawner->SetCurrentAmountNormalObjects(spawner->CurrentAmountNormalObjects() - 1);
}
