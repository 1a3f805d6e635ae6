// The heap and the start seed of the programs players run: nothing counted, nothing
// refused on purpose (the headless backend brings the counted, refusable ones).
#include "host.h"
#include "host_detail.h"

#include <cstdlib>

void randomize() { seed_random(clock_seed()); }

void* heap_alloc(std::size_t bytes) { return std::malloc(bytes == 0 ? 1 : bytes); }

void heap_free(void* block) { std::free(block); }
