// Delay and the random generator; the heap and the start seed come with the backend
// (host_plain.cpp for players, the headless backend's counted heap for tests and tools).
#include "host.h"
#include "backend.h"
#include "host_detail.h"

#include <chrono>
#include <cstdint>
#include <cstdlib>

namespace {

// A 32-bit linear congruential generator (the multiplier and increment of the well-known
// "quick and dirty" generator, full period modulo 2^32); its upper bits give the 15-bit
// values, so a seed gives the same draws on every machine.
std::uint32_t random_state = 1;

int random15() {
    random_state = random_state * 1664525u + 1013904223u;
    return static_cast<int>((random_state >> 16) & 0x7FFF);
}

} // namespace

void delay(unsigned milliseconds) { platform_backend().delay(milliseconds); }

unsigned clock_seed() {
    auto now = std::chrono::system_clock::now().time_since_epoch();
    auto ticks = std::chrono::duration_cast<std::chrono::microseconds>(now).count();
    return static_cast<unsigned>(ticks ^ (ticks >> 32));
}

void seed_random(unsigned seed) { random_state = seed; }

int random_below(int n) {
    if (n <= 0) return 0;
    // n * r / 32768; 64 bits give the 32-bit result wherever that one does not overflow.
    return static_cast<int>(static_cast<std::int64_t>(n) * random15() / 32768);
}
