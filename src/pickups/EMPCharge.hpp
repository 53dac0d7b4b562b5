#pragma once

#include "run/BuffItem.hpp"
#include "runtime/core/ComponentRegistry.hpp"
#include "runtime/data/Prefab.hpp"

// The EMP pickup's buff, carried by the rocket: every time a pickup gives it, it sets off a fresh
// EMP blast where it stands. The blast stays where it went off while the rocket flies on.
class EMPCharge : public BuffItem {
  public:
    void OnEnable() override;
    void RestartItem() override;
    std::string_view Kind() const override { return "emp"; }

    static void Reflect(rt::TypeBuilder<EMPCharge>& t);

  private:
    void SetOff() const;

    rt::Prefab blast;
};
