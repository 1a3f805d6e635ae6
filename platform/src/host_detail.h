#pragma once
// What the two heap and seed variants share (host_plain.cpp, the headless backend's).

// A seed from the clock, different at every start.
unsigned clock_seed();
