/*
 * Registers both journal-writing behaviours, so scene data can name them as component types.
 */
#include "runtime/core/Probe.hpp"

RT_REGISTER_COMPONENT(Probe);
RT_REGISTER_COMPONENT(EarlyProbe);
