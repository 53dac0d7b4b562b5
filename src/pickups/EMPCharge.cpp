#include "pickups/EMPCharge.hpp"

#include "runtime/core/Transform.hpp"

RT_REGISTER_COMPONENT(EMPCharge);

void EMPCharge::Reflect(rt::TypeBuilder<EMPCharge>& t) {
    t.Inherit<BuffItem>().Field("blast", &EMPCharge::blast);
}

// The first pickup switches the charge on, every later one finds it on and restarts it: each of
// them sets off one blast.
void EMPCharge::OnEnable() {
    SetOff();
}

void EMPCharge::RestartItem() {
    SetOff();
}

void EMPCharge::SetOff() const {
    if (blast) blast.Instantiate(transform().Position());
}
