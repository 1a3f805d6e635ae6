// The end of a run the host asked for (backend.h).
#include "backend.h"

#include <cstdio>
#include <cstdlib>

void end_program_now() {
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(0);
}
