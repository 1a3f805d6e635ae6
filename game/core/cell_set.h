#pragma once

// Sets of cells, one bit per cell index. The boards the menu offers (at most 64
// cells) fit one word; Cells128 carries the larger boards up to 100 cells.

#include <cassert>
#include <cstdint>

using Cells64 = std::uint64_t;

struct Cells128 {
    std::uint64_t low;
    std::uint64_t high;
};

inline Cells128 operator&(Cells128 a, Cells128 b) { return {a.low & b.low, a.high & b.high}; }
inline Cells128 operator|(Cells128 a, Cells128 b) { return {a.low | b.low, a.high | b.high}; }
inline Cells128 operator~(Cells128 a) { return {~a.low, ~a.high}; }
inline Cells128& operator|=(Cells128& a, Cells128 b) { return a = a | b; }
inline Cells128& operator&=(Cells128& a, Cells128 b) { return a = a & b; }
inline bool operator==(Cells128 a, Cells128 b) { return a.low == b.low && a.high == b.high; }
inline bool operator!=(Cells128 a, Cells128 b) { return !(a == b); }

template <class E> E Cell(int i);
template <> inline Cells64 Cell<Cells64>(int i) {
    assert(i >= 0 && i < 64);
    return Cells64{1} << i;
}
template <> inline Cells128 Cell<Cells128>(int i) {
    assert(i >= 0 && i < 128);
    return i < 64 ? Cells128{std::uint64_t{1} << i, 0} : Cells128{0, std::uint64_t{1} << (i - 64)};
}

inline bool Empty(Cells64 e) { return e == 0; }
inline bool Empty(Cells128 e) { return (e.low | e.high) == 0; }

// Counted without the compiler's popcount, which is a library call unless the
// build targets a processor that has the instruction.
inline int Count(Cells64 e) {
    e = e - ((e >> 1) & 0x5555555555555555ull);
    e = (e & 0x3333333333333333ull) + ((e >> 2) & 0x3333333333333333ull);
    e = (e + (e >> 4)) & 0x0f0f0f0f0f0f0f0full;
    return static_cast<int>((e * 0x0101010101010101ull) >> 56);
}
inline int Count(Cells128 e) { return Count(e.low) + Count(e.high); }

inline Cells64 WithoutLowest(Cells64 e) { return e & (e - 1); }
inline Cells128 WithoutLowest(Cells128 e) {
    return e.low != 0 ? Cells128{e.low & (e.low - 1), e.high} : Cells128{0, e.high & (e.high - 1)};
}

// Exactly one cell, exactly two, at least two, at most k.
template <class E> bool Single(E e) { return !Empty(e) && Empty(WithoutLowest(e)); }
template <class E> bool Pair(E e) { return !Empty(e) && Single(WithoutLowest(e)); }
template <class E> bool Several(E e) { return !Empty(WithoutLowest(e)); }
template <class E> bool AtMost(E e, int k) {
    for (; k > 0 && !Empty(e); k--)
        e = WithoutLowest(e);
    return Empty(e);
}

// Every cell when b holds, none otherwise.
template <class E> E Mask(bool b);
template <> inline Cells64 Mask<Cells64>(bool b) { return Cells64{0} - Cells64{b}; }
template <> inline Cells128 Mask<Cells128>(bool b) {
    std::uint64_t m = std::uint64_t{0} - std::uint64_t{b};
    return {m, m};
}

// The lowest cell index of a set that is not empty.
inline int Lowest(Cells64 e) {
    assert(!Empty(e));
    return __builtin_ctzll(e);
}
inline int Lowest(Cells128 e) {
    assert(!Empty(e));
    return e.low != 0 ? __builtin_ctzll(e.low) : 64 + __builtin_ctzll(e.high);
}
