#include "run/RocketBehaviour.hpp"

float RocketBehaviour::LeakingFuel = 100.0f;
