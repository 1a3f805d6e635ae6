#pragma once

#include <cstdint>

// Sets of cells, one bit per cell index. The boards the menu offers (at most 64
// cells) fit one word; Cases128 carries the larger boards up to 100 cells.

using Cases64 = std::uint64_t;

struct Cases128 {
    std::uint64_t bas;
    std::uint64_t haut;
};

inline Cases128 operator&(Cases128 a, Cases128 b) { return {a.bas & b.bas, a.haut & b.haut}; }
inline Cases128 operator|(Cases128 a, Cases128 b) { return {a.bas | b.bas, a.haut | b.haut}; }
inline Cases128 operator~(Cases128 a) { return {~a.bas, ~a.haut}; }
inline Cases128& operator|=(Cases128& a, Cases128 b) { return a = a | b; }
inline Cases128& operator&=(Cases128& a, Cases128 b) { return a = a & b; }
inline bool operator==(Cases128 a, Cases128 b) { return a.bas == b.bas && a.haut == b.haut; }
inline bool operator!=(Cases128 a, Cases128 b) { return !(a == b); }

template <class E> E Case(int i);
template <> inline Cases64 Case<Cases64>(int i) { return Cases64{1} << i; }
template <> inline Cases128 Case<Cases128>(int i)
{
    return i < 64 ? Cases128{std::uint64_t{1} << i, 0} : Cases128{0, std::uint64_t{1} << (i - 64)};
}

inline bool Vide(Cases64 e) { return e == 0; }
inline bool Vide(Cases128 e) { return (e.bas | e.haut) == 0; }

inline int Compte(Cases64 e) { return __builtin_popcountll(e); }
inline int Compte(Cases128 e) { return __builtin_popcountll(e.bas) + __builtin_popcountll(e.haut); }

// At least two cells: cheaper than counting them all.
inline bool Plusieurs(Cases64 e) { return (e & (e - 1)) != 0; }
inline bool Plusieurs(Cases128 e) { return Compte(e) >= 2; }

// The lowest cell index of a set that is not empty.
inline int Premiere(Cases64 e) { return __builtin_ctzll(e); }
inline int Premiere(Cases128 e)
{
    return e.bas != 0 ? __builtin_ctzll(e.bas) : 64 + __builtin_ctzll(e.haut);
}

inline Cases64 SansPremiere(Cases64 e) { return e & (e - 1); }
inline Cases128 SansPremiere(Cases128 e)
{
    return e.bas != 0 ? Cases128{e.bas & (e.bas - 1), e.haut} : Cases128{0, e.haut & (e.haut - 1)};
}
