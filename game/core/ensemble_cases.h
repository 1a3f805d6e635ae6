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
template <> inline Cases128 Case<Cases128>(int i) {
    return i < 64 ? Cases128{std::uint64_t{1} << i, 0} : Cases128{0, std::uint64_t{1} << (i - 64)};
}

inline bool Vide(Cases64 e) { return e == 0; }
inline bool Vide(Cases128 e) { return (e.bas | e.haut) == 0; }

// Counted without the compiler's popcount, which is a library call unless the
// build targets a processor that has the instruction.
inline int Compte(Cases64 e) {
    e = e - ((e >> 1) & 0x5555555555555555ull);
    e = (e & 0x3333333333333333ull) + ((e >> 2) & 0x3333333333333333ull);
    e = (e + (e >> 4)) & 0x0f0f0f0f0f0f0f0full;
    return static_cast<int>((e * 0x0101010101010101ull) >> 56);
}
inline int Compte(Cases128 e) { return Compte(e.bas) + Compte(e.haut); }

inline Cases64 SansPremiere(Cases64 e) { return e & (e - 1); }
inline Cases128 SansPremiere(Cases128 e) {
    return e.bas != 0 ? Cases128{e.bas & (e.bas - 1), e.haut} : Cases128{0, e.haut & (e.haut - 1)};
}

// Exactly one cell, exactly two, at least two, at most k.
template <class E> bool Seule(E e) { return !Vide(e) && Vide(SansPremiere(e)); }
template <class E> bool Paire(E e) { return !Vide(e) && Seule(SansPremiere(e)); }
template <class E> bool Plusieurs(E e) { return !Vide(SansPremiere(e)); }
template <class E> bool AuPlus(E e, int k) {
    for (; k > 0 && !Vide(e); k--)
        e = SansPremiere(e);
    return Vide(e);
}

// Every cell when b holds, none otherwise.
template <class E> E Masque(bool b);
template <> inline Cases64 Masque<Cases64>(bool b) { return Cases64{0} - Cases64{b}; }
template <> inline Cases128 Masque<Cases128>(bool b) {
    std::uint64_t m = std::uint64_t{0} - std::uint64_t{b};
    return {m, m};
}

// The lowest cell index of a set that is not empty.
inline int Premiere(Cases64 e) { return __builtin_ctzll(e); }
inline int Premiere(Cases128 e) {
    return e.bas != 0 ? __builtin_ctzll(e.bas) : 64 + __builtin_ctzll(e.haut);
}
