#include <box2d/box2d.h>
#include <gtest/gtest.h>

namespace {

// The program's own b2Timer replaces the library's: a step of a crowded world, which takes tens
// of microseconds, reads no clock and so profiles as taking no time at all.
TEST(Box2DStepTimers, AreOffInTheProgram) {
    b2World world({0.0f, -9.81f});
    b2PolygonShape box;
    box.SetAsBox(0.5f, 0.5f);
    for (int i = 0; i < 200; ++i) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position.Set(static_cast<float>(i % 20), static_cast<float>(i / 20));
        world.CreateBody(&def)->CreateFixture(&box, 1.0f);
    }
    for (int step = 0; step < 10; ++step) {
        world.Step(0.02f, 8, 3);
        EXPECT_EQ(world.GetProfile().step, 0.0f);
        EXPECT_EQ(world.GetProfile().solve, 0.0f);
    }
}

}  // namespace
