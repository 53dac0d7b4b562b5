#include "hazards/UFO.hpp"

RT_REGISTER_COMPONENT(UFO);

void UFO::Reflect(rt::TypeBuilder<UFO>& t) {
    t.Field("timeTillBottom", &UFO::timeTillBottom);
}
