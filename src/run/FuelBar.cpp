#include "run/FuelBar.hpp"

int FuelBar::CurrentNumFuelUpgrades = 0;
