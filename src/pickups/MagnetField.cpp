#include "pickups/MagnetField.hpp"

int MagnetField::FieldSize = 10;
