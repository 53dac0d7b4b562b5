#pragma once

#include <box2d/box2d.h>

#include <memory>

// A bare Box2D world holding copies of every body and fixture of `source`: what Box2D alone
// costs for the bodies the runtime's world holds at that moment.
std::unique_ptr<b2World> CopyOfWorld(const b2World& source);

// One step of the runtime's length and iteration counts.
void StepBare(b2World& world);
