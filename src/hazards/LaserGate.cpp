#include "hazards/LaserGate.hpp"

RT_REGISTER_COMPONENT(LaserGate);

void LaserGate::Reflect(rt::TypeBuilder<LaserGate>& t) {
    t.Field("timeTillBottom", &LaserGate::timeTillBottom);
}
