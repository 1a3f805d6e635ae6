#pragma once
// How a fuzz target reports a fault its own checks find: a line on standard error, then
// abort, which libFuzzer takes for a crash and keeps the input of.
#include <cstdio>
#include <cstdlib>
#include <string>

namespace fuzz {

[[noreturn]] inline void fault(const std::string& what) {
    std::fprintf(stderr, "fault: %s\n", what.c_str());
    std::abort();
}

inline void require(bool ok, const char* what) {
    if (!ok) fault(what);
}

} // namespace fuzz
