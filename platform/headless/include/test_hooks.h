#pragma once
// Hooks for tests and tools: allocation failures on purpose and live-block counting.

namespace test_hooks {

// The next `n` successful heap_alloc calls succeed, then every call fails until reset;
// -1 (the default) never fails.
void heap_fail_after(long n);
// The same with one refusal only: the call after the next `n` fails, the others succeed.
void heap_fail_once_after(long n);
long heap_live_blocks(); // blocks from heap_alloc not yet freed
long heap_total_allocs();
long heap_refusals(); // heap_alloc calls refused on purpose so far

// From now on randomize() seeds with `seed` instead of the clock, so a whole run of the
// program draws the same numbers every time.
void fix_random_seed(unsigned seed);

} // namespace test_hooks
