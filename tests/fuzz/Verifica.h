#pragma once
// Invariant checks inside fuzz targets: a broken one aborts, which libFuzzer reports as a crash and saves the input.

#include <cstdio>
#include <cstdlib>

#define VERIFICA(condizione)                                                                                           \
    do {                                                                                                               \
        if (!(condizione)) {                                                                                           \
            std::fprintf(stderr, "%s:%d: invariant broken: %s\n", __FILE__, __LINE__, #condizione);                    \
            std::abort();                                                                                              \
        }                                                                                                              \
    } while (0)
