#pragma once

#include "runtime/core/Behaviour.hpp"
#include "runtime/core/ComponentRegistry.hpp"

// The pay-out a hazard carries: when it breaks, it releases coins worth half of it, rounded up.
class GiveMoney : public rt::Behaviour {
  public:
    int Money() const { return money; }
    // Sends ceil(money * 0.5) coins from where the hazard is to the coin counter.
    void PayOut() const;

    static void Reflect(rt::TypeBuilder<GiveMoney>& t);

  private:
    int money = 0;
};
