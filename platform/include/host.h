#pragma once
// Time, randomness and the heap, as the portable code needs them.
#include <cstddef>

void delay(unsigned milliseconds);

void randomize();                // seeds from the clock
void seed_random(unsigned seed); // fixed seed, for tests and tools
int random_below(int n);         // uniform in [0, n); 0 when n <= 0

// Screen-save buffers and widget images come from here, so tests can make an
// allocation fail on purpose and count what is still held.
void* heap_alloc(std::size_t bytes);
void heap_free(void* block);
