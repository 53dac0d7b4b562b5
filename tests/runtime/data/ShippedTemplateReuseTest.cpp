#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "runtime/audio/AudioSource.hpp"
#include "runtime/core/Assets.hpp"
#include "runtime/core/Random.hpp"
#include "runtime/data/Prefab.hpp"
#include "runtime/data/TemplatePool.hpp"
#include "runtime/harness/Harness.hpp"
#include "runtime/physics/Collider2D.hpp"
#include "runtime/physics/Rigidbody2D.hpp"
#include "runtime/render/ParticleBurst.hpp"
#include "runtime/render/SpriteRenderer.hpp"
#include "runtime/ui/Text.hpp"

namespace {

// What can be seen of a copy from outside, object by object: header, transform, components and
// their state in the scene, bodies, sprites, sounds and routines.
void Describe(const rt::GameObject& o, std::ostringstream& out) {
    const rt::Transform& t = o.transform();
    out << o.Name() << " tag=" << o.Tag() << " layer=" << o.Layer() << " active=" << o.ActiveSelf()
        << o.ActiveInHierarchy() << " at=" << t.Position().x << "," << t.Position().y
        << " turn=" << t.Rotation() << " scale=" << t.LocalScale().x << "," << t.LocalScale().y << "\n";
    for (const auto& c : o.Components()) {
        out << "  " << c->TypeName() << " enabled=" << c->Enabled() << c->IsActiveAndEnabled();
        if (auto* b = dynamic_cast<const rt::Behaviour*>(c.get()))
            out << " started=" << b->HasStarted() << " routines=" << b->RunningRoutineCount();
        if (auto* body = dynamic_cast<const rt::Rigidbody2D*>(c.get()))
            out << " body=" << static_cast<int>(body->BodyType()) << body->Simulated()
                << " v=" << body->Velocity().x << "," << body->Velocity().y
                << " w=" << body->AngularVelocity();
        if (auto* collider = dynamic_cast<const rt::Collider2D*>(c.get()))
            out << " trigger=" << collider->IsTrigger()
                << " carried=" << (collider->AttachedRigidbody() != nullptr);
        if (auto* sprite = dynamic_cast<const rt::SpriteRenderer*>(c.get()))
            out << " sprite=" << (sprite->sprite ? sprite->sprite.Name() : "-")
                << " alpha=" << sprite->color.a << " order=" << sprite->sortingOrder;
        // Each burst draws its own particles: only whether it is still going counts.
        if (auto* burst = dynamic_cast<const rt::ParticleBurst*>(c.get()))
            out << " bursting=" << burst->IsAlive();
        if (auto* sound = dynamic_cast<const rt::AudioSource*>(c.get()))
            out << " playing=" << sound->IsPlaying();
        if (auto* text = dynamic_cast<const rt::Text*>(c.get())) out << " text=" << text->GetText();
        out << "\n";
    }
    for (const rt::Transform* child : t.Children())
        Describe(child->gameObject(), out);
}

std::string Description(const rt::GameObject& root) {
    std::ostringstream out;
    out.precision(9);
    Describe(root, out);
    return out.str();
}

std::vector<std::string> ShippedTemplates() {
    std::vector<std::string> names;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(SKORRWIND_ASSET_DIR) / "prefabs"))
        names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

constexpr rt::Vec3 kWhere{0.5f, 2.0f, 0.0f};
// Whole multiples of six frames of 1/60 s, five fixed steps of 1/50 s: the fixed steps fall on
// the same frames in both lives.
constexpr int kFramesInPlay = 24;
constexpr int kFramesBetweenLives = 6;

// A copy after its first frames in play, from the same random numbers each time.
std::string AfterFirstFrames(rt::Harness& h, rt::GameObject*& copy, const std::string& name) {
    rt::Random::Seed(7);
    copy = &rt::Prefab(name).Instantiate(kWhere);
    h.Frames(kFramesInPlay);
    return copy->IsDestroyRequested() ? "destroyed in play" : Description(*copy);
}

class ShippedTemplateReuseTest : public ::testing::TestWithParam<std::string> {};

// Each shipped template played twice, the second time in the copy the first left behind (after
// being pushed about in between), is the same copy in the same state both times.
TEST_P(ShippedTemplateReuseTest, ASecondLifeInTheSameCopyPlaysAsTheFirst) {
    const std::string& name = GetParam();
    rt::Harness h;
    h.LoadScene(
        R"({"objects": [{"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]}]})");
    rt::TemplatePool& pool = h.engine().GetSystem<rt::TemplatePool>();
    rt::GameObject* first = nullptr;
    const std::string fresh = AfterFirstFrames(h, first, name);
    if (!first->IsDestroyRequested()) {
        first->transform().SetPosition({-1.0f, -1.0f, 0.0f});
        if (auto* body = first->GetComponent<rt::Rigidbody2D>()) body->SetVelocity({3.0f, -2.0f});
        h.engine().Destroy(first);
    }
    h.Frames(kFramesBetweenLives);
    if (pool.CopyCount(name) == 0) GTEST_SKIP() << name << " is not pooled";
    ASSERT_EQ(pool.IdleCount(name), pool.CopyCount(name)) << "every copy is back";
    rt::GameObject* second = nullptr;
    const std::string reused = AfterFirstFrames(h, second, name);
    EXPECT_EQ(second, first) << "the copy is reused";
    EXPECT_EQ(reused, fresh);
}

INSTANTIATE_TEST_SUITE_P(Templates, ShippedTemplateReuseTest, ::testing::ValuesIn(ShippedTemplates()),
                         [](const auto& info) {
                             std::string name = info.param;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

}  // namespace
