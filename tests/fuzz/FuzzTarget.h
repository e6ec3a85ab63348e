#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

// One fuzz target: the libFuzzer entry point. The same file builds into a libFuzzer program
// (clang, RIVERLINE_FUZZ) and into a plain program that FuzzDriver.cpp runs over the seed
// corpus and a bounded number of mutated inputs in every build.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

// A property every input must keep; a broken one is a crash the fuzzer reports.
inline void fuzzCheck(bool holds, const char* property) {
    if (!holds) {
        std::fprintf(stderr, "fuzz: property broken: %s\n", property);
        std::abort();
    }
}
