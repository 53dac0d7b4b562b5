#include "pickups/Shield.hpp"

int Shield::baseHitpoints = 1;
