#pragma once

#include "../high/High.hpp"
#include "high/High.hpp"
