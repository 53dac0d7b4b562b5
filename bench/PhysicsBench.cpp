// One physics step with N moving bodies: through the runtime (bodies that follow transforms,
// kinematic emulation, contact diffing and reports) against a bare Box2D world built the same
// way (dynamic circles of mass 1 in a walled field, no sleeping, no continuous physics).
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "runtime/harness/Harness.hpp"
#include "runtime/physics/PhysicsWorld.hpp"
#include "runtime/physics/Rigidbody2D.hpp"

namespace {

constexpr float kRadius = 0.1f;
constexpr float kSpacing = 0.3f;
constexpr float kHalfWidth = 3.6f;
constexpr float kHalfHeight = 6.4f;
constexpr float kFriction = 0.4f;

struct Ball {
    float x, y, vx, vy;
};

// The same balls for both worlds: a grid across the field, with scattered velocities.
std::vector<Ball> Balls(int count) {
    std::vector<Ball> balls;
    // The float quotient 7.2 / 0.3 lands just under 24 and truncates to 23, which leaves 22
    // columns, at x from -3.3 to 3.0. 500 balls then take 23 rows, the last at y = 0.5.
    const int columns = static_cast<int>(2 * kHalfWidth / kSpacing) - 1;
    unsigned seed = 12345;
    const auto next = [&seed] {
        // Unsigned overflow wraps, so the fixed seed gives the same sequence in both benchmarks.
        seed = seed * 1103515245u + 12345u;
        // Maps the remainder 0 to 999 onto -3 to 2.994 in steps of 0.006: 438 gives -0.372.
        return static_cast<float>((seed >> 8) % 1000) / 1000.0f * 6.0f - 3.0f;
    };
    for (int i = 0; i < count; ++i) {
        const float x = -kHalfWidth + kSpacing * static_cast<float>(1 + i % columns);
        const float y = -kHalfHeight + kSpacing * static_cast<float>(1 + i / columns);
        // A braced list is evaluated left to right, so vx takes its number before vy.
        balls.push_back({x, y, next(), next()});
    }
    return balls;
}

struct Wall {
    float x, y, halfWidth, halfHeight;
};
// Each wall is 1 thick and centred 0.5 outside the field, so its inner face lies on the field's
// edge. The extra 1 in length makes the walls overlap at the corners and leaves no gap there.
const Wall kWalls[] = {{0, -kHalfHeight - 0.5f, kHalfWidth + 1, 0.5f},
                       {0, kHalfHeight + 0.5f, kHalfWidth + 1, 0.5f},
                       {-kHalfWidth - 0.5f, 0, 0.5f, kHalfHeight + 1},
                       {kHalfWidth + 0.5f, 0, 0.5f, kHalfHeight + 1}};

// The scene as JSON text. The collider's size is the full extent, hence twice the half sizes that
// SetAsBox takes in the bare world. Walls get no Rigidbody2D.
std::string RuntimeScene(const std::vector<Ball>& balls) {
    nlohmann::json objects = nlohmann::json::array();
    for (const Wall& w : kWalls)
        objects.push_back(
            {{"name", "Wall"},
             {"position", {w.x, w.y}},
             {"components", {{{"type", "BoxCollider2D"}, {"size", {2 * w.halfWidth, 2 * w.halfHeight}}}}}});
    for (size_t i = 0; i < balls.size(); ++i)
        objects.push_back({{"name", "Ball" + std::to_string(i)},
                           {"position", {balls[i].x, balls[i].y}},
                           {"components",
                            {{{"type", "Rigidbody2D"}, {"gravityScale", 0}, {"angularDrag", 0}},
                             {{"type", "CircleCollider2D"}, {"radius", kRadius}}}}});
    return nlohmann::json{{"objects", objects}}.dump();
}

void StepThroughRuntime(benchmark::State& state) {
    const std::vector<Ball> balls = Balls(static_cast<int>(state.range(0)));
    rt::Harness h;
    // A frame as long as one fixed step, so that a timed frame compares with a single bare step.
    h.clock().Set(rt::Time::kFixedDeltaTime);
    h.LoadScene(RuntimeScene(balls));
    // The scene text holds no velocities; they are set by name, so these names must match those in
    // RuntimeScene.
    for (size_t i = 0; i < balls.size(); ++i)
        h.Get<rt::Rigidbody2D>("Ball" + std::to_string(i)).SetVelocity({balls[i].vx, balls[i].vy});
    h.Frame();  // shapes are built at the first step
    for (auto _ : state)
        h.Frame();
    state.counters["contacts"] = h.engine().GetSystem<rt::PhysicsWorld>().Box2D().GetContactCount();
}

void StepBareBox2D(benchmark::State& state) {
    const std::vector<Ball> balls = Balls(static_cast<int>(state.range(0)));
    // The balls' gravity scale of 0 cancels this gravity, and the walls are static.
    b2World world({0.0f, -9.81f});
    world.SetAllowSleeping(false);
    world.SetContinuousPhysics(false);
    for (const Wall& w : kWalls) {
        b2BodyDef def;
        def.position = {w.x, w.y};
        b2PolygonShape box;
        box.SetAsBox(w.halfWidth, w.halfHeight);
        // A contact mixes its friction from both fixtures when it is created, so the walls get
        // theirs before the first step: sqrt(0.4 * 0.4) = 0.4.
        world.CreateBody(&def)->CreateFixture(&box, 0.0f)->SetFriction(kFriction);
    }
    for (const Ball& ball : balls) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position = {ball.x, ball.y};
        def.linearVelocity = {ball.vx, ball.vy};
        def.gravityScale = 0.0f;
        b2CircleShape circle;
        circle.m_radius = kRadius;
        b2FixtureDef fixture;
        fixture.shape = &circle;
        // Box2D derives mass from density times area: the area is about 0.0314, so the density is
        // about 31.8.
        fixture.density = 1.0f / (std::numbers::pi_v<float> * kRadius * kRadius);  // mass 1
        fixture.friction = kFriction;
        world.CreateBody(&def)->CreateFixture(&fixture);
    }
    // One step outside the timing, to match the untimed first frame of the runtime's benchmark.
    world.Step(rt::Time::kFixedDeltaTime, rt::PhysicsWorld::kVelocityIterations,
               rt::PhysicsWorld::kPositionIterations);
    for (auto _ : state)
        world.Step(rt::Time::kFixedDeltaTime, rt::PhysicsWorld::kVelocityIterations,
                   rt::PhysicsWorld::kPositionIterations);
    // Counts pairs whose enlarged bounding boxes overlap, touching or not.
    state.counters["contacts"] = world.GetContactCount();
}

}  // namespace

// The argument is the number of balls; keep both lists equal so that each runtime figure has its
// bare counterpart.
BENCHMARK(StepThroughRuntime)->Arg(10)->Arg(100)->Arg(500)->Unit(benchmark::kMicrosecond);
BENCHMARK(StepBareBox2D)->Arg(10)->Arg(100)->Arg(500)->Unit(benchmark::kMicrosecond);
// Defines the program's main, which also runs benchmarks registered in other files linked with
// this one; a second main would fail to link.
BENCHMARK_MAIN();
