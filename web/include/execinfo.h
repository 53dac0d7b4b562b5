/* The stack-trace functions of glibc's <execinfo.h>, which WebAssembly has no way to provide: a
   trace in the browser has no frames, and failure reports carry the failure's type and message. */
#pragma once

#include <stdlib.h>

static inline int backtrace(void** frames, int size) {
    (void)frames;
    (void)size;
    return 0;
}

static inline char** backtrace_symbols(void* const* frames, int size) {
    (void)frames;
    (void)size;
    return (char**)malloc(sizeof(char*));
}
