#pragma once

#include "runtime/core/Behaviour.hpp"
#include "runtime/core/ComponentRegistry.hpp"

// The pay-out a hazard carries: when it breaks, it releases coins worth half of it, rounded up.
class GiveMoney : public rt::Behaviour {
  public:
    int Money() const { return money; }

    static void Reflect(rt::TypeBuilder<GiveMoney>& t);

  private:
    int money = 0;
};
