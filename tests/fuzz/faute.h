#pragma once
// How a fuzz target reports a fault its own checks find: a line on standard error, then
// abort, which libFuzzer takes for a crash and keeps the input of.
#include <cstdio>
#include <cstdlib>
#include <string>

namespace fuzz {

[[noreturn]] inline void faute(const std::string& quoi) {
    std::fprintf(stderr, "fault: %s\n", quoi.c_str());
    std::abort();
}

inline void exiger(bool ok, const char* quoi) {
    if (!ok) faute(quoi);
}

} // namespace fuzz
