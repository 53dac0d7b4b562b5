#pragma once

#include <cstddef>

// Writes the call stack of an allocation of `size` bytes to standard error, as addresses within
// the program. Allocations made while writing one are not traced.
void TraceAllocation(std::size_t size);
