// The heap and the start seed of tests and tools: blocks counted, allocations refused on
// purpose, and a start seed that can be fixed so a whole run draws the same numbers.
#include "host.h"
#include "host_detail.h"
#include "test_hooks.h"

#include <cstdlib>

namespace {

bool seed_fixed = false;
unsigned fixed_seed = 0;

long fail_after = -1;
long live_blocks = 0;
long total_allocs = 0;
long refusals = 0;
bool fail_once = false;

} // namespace

void randomize() { seed_random(seed_fixed ? fixed_seed : clock_seed()); }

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
