/*
 * Registers the pay-out component and exposes its amount as the field "money".
 */
#include "pickups/GiveMoney.hpp"

RT_REGISTER_COMPONENT(GiveMoney);

void GiveMoney::Reflect(rt::TypeBuilder<GiveMoney>& t) {
    t.Field("money", &GiveMoney::money);
}
