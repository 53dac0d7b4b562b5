#include "hazards/SpaceJelly.hpp"

RT_REGISTER_COMPONENT(SpaceJelly);

void SpaceJelly::Reflect(rt::TypeBuilder<SpaceJelly>& t) {
    t.Field("timeToBottom", &SpaceJelly::timeToBottom);
}
