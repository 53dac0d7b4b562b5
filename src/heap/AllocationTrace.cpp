#include "heap/AllocationTrace.hpp"

#include <execinfo.h>
#include <unistd.h>

#include <cstdio>

// backtrace allocates on its first call (it loads the unwinder), and that allocation is not
// traced again.
void TraceAllocation(std::size_t size) {
    constinit thread_local bool tracing = false;
    if (tracing) return;
    tracing = true;
    char line[64];
    const int length = std::snprintf(line, sizeof line, "allocation of %zu bytes:\n", size);
    if (length > 0) (void)!write(STDERR_FILENO, line, static_cast<std::size_t>(length));
    void* frames[48];
    backtrace_symbols_fd(frames, backtrace(frames, 48), STDERR_FILENO);
    tracing = false;
}
