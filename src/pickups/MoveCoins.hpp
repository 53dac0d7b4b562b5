#pragma once

#include "runtime/core/Behaviour.hpp"
#include "runtime/core/ComponentRegistry.hpp"
#include "runtime/core/Routine.hpp"
#include "runtime/core/Vec3.hpp"

// A simple coin mover: after a start delay it walks its object to a fixed point one unit at a
// time, ten steps a second in real time, and credits its money on arrival.
class MoveCoins : public rt::Behaviour {
  public:
    void Start() override;

    // Both take effect only when set before the coin's first frame.
    void SetMoneyToAdd(int value) { moneyToAdd = value; }
    void SetStartWaitTime(float value) { startWaitTime = value; }

    static void Reflect(rt::TypeBuilder<MoveCoins>& t);

  private:
    rt::Routine WalkToTarget();

    rt::Vec3 targetPos;
    int moneyToAdd = 0;
    float startWaitTime = 0.0f;
};
