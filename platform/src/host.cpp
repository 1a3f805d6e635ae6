// Delay, the random generator and the counted heap.
#include "host.h"
#include "backend.h"
#include "test_hooks.h"

#include <chrono>
#include <cstdint>
#include <cstdlib>

namespace {

// A 32-bit linear congruential generator; its upper bits give the 15-bit values, so a
// seed gives the same draws on every machine.
std::uint32_t random_state = 1;

int random15() {
    random_state = random_state * 1664525u + 1013904223u;
    return static_cast<int>((random_state >> 16) & 0x7FFF);
}

bool seed_fixed = false;
unsigned fixed_seed = 0;

long fail_after = -1;
long live_blocks = 0;
long total_allocs = 0;
long refusals = 0;
bool fail_once = false;

} // namespace

void delay(unsigned milliseconds) { platform_backend().delay(milliseconds); }

void randomize() {
    if (seed_fixed) {
        seed_random(fixed_seed);
        return;
    }
    auto now = std::chrono::system_clock::now().time_since_epoch();
    auto ticks = std::chrono::duration_cast<std::chrono::microseconds>(now).count();
    seed_random(static_cast<unsigned>(ticks ^ (ticks >> 32)));
}

void seed_random(unsigned seed) { random_state = seed; }

int random_below(int n) {
    if (n <= 0) return 0;
    // n * r / 32768; 64 bits give the 32-bit result wherever that one does not overflow.
    return static_cast<int>(static_cast<std::int64_t>(n) * random15() / 32768);
}

void* heap_alloc(std::size_t bytes) {
    if (fail_after == 0) {
        ++refusals;
        if (fail_once) fail_after = -1;
        return nullptr;
    }
    void* block = std::malloc(bytes == 0 ? 1 : bytes);
    if (block == nullptr) return nullptr;
    if (fail_after > 0) --fail_after;
    ++live_blocks;
    ++total_allocs;
    return block;
}

void heap_free(void* block) {
    if (block == nullptr) return;
    --live_blocks;
    std::free(block);
}

namespace test_hooks {

void fix_random_seed(unsigned seed) {
    seed_fixed = true;
    fixed_seed = seed;
}

void heap_fail_after(long n) {
    fail_after = n < 0 ? -1 : n;
    fail_once = false;
}
void heap_fail_once_after(long n) {
    heap_fail_after(n);
    fail_once = n >= 0;
}
long heap_live_blocks() { return live_blocks; }
long heap_total_allocs() { return total_allocs; }
long heap_refusals() { return refusals; }

} // namespace test_hooks
