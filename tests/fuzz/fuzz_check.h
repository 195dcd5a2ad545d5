#pragma once

#include <cstdio>
#include <cstdlib>

// A property of the code under fuzzing that must hold for every input. A
// failure aborts, which both libFuzzer and the corpus replay report with the
// input that caused it.
#define FUZZ_CHECK(condition)                                                                            \
    do {                                                                                                 \
        if (!(condition)) {                                                                              \
            std::fprintf(stderr, "%s:%d: property failed: %s\n", __FILE__, __LINE__, #condition);        \
            std::abort();                                                                                \
        }                                                                                                \
    } while (false)
