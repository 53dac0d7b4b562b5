/* The stack-trace functions of glibc's <execinfo.h>, which WebAssembly has no way to provide: a
   trace in the browser has no frames, and failure reports carry the failure's type and message.
   A native build with LLVM's C++ library sees these headers too, and takes glibc's own. */
#pragma once

#if __has_include_next(<execinfo.h>)
#include_next <execinfo.h>
#else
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
#endif
