#pragma once

#include "ensemble_cases.h"
#include "tampon.h"

#include <cstdint>

// Positions already decided during one computer turn. A position is stored whole
// (the stones of the side to move and of the other side), so a hit is never a
// different position. Both questions only get easier with more moves, so each is
// kept as a range: false up to `faux` moves, true from `vrai` moves on.
template <class E> class TablePositions {
  public:
    enum Question { Gagne = 0, Perd = 1 };

    // One fixed-size table per run; a new turn only bumps the generation.
    void init(int i_bits) {
        if (entrees_.taille() != (std::size_t{1} << i_bits))
            entrees_.dimensionner(std::size_t{1} << i_bits);
        masque_ = (std::uint64_t{1} << i_bits) - 1;
        if (++generation_ == 0) {
            for (std::size_t i = 0; i < entrees_.taille(); i++)
                entrees_[i].generation = 0;
            generation_ = 1;
        }
    }

    // 1 or 0 when known for `coups` moves, -1 when not. Counts from kCoupsMax on
    // are neither stored nor found.
    static const int kCoupsMax = 120;

    int lire(E moi, E lui, Question q, int coups) const {
        if (coups >= kCoupsMax) return -1;
        const Entree& e = entrees_[Place(moi, lui)];
        if (e.generation != generation_ || e.moi != moi || e.lui != lui) return -1;
        if (coups <= e.faux[q]) return 0;
        if (coups >= e.vrai[q]) return 1;
        return -1;
    }

    void ecrire(E moi, E lui, Question q, int coups, bool reponse) {
        if (coups >= kCoupsMax) return;
        Entree& e = entrees_[Place(moi, lui)];
        if (e.generation != generation_ || e.moi != moi || e.lui != lui) {
            e = Entree{};
            e.moi = moi;
            e.lui = lui;
            e.generation = generation_;
        }
        if (reponse && coups < e.vrai[q]) e.vrai[q] = static_cast<std::int8_t>(coups);
        if (!reponse && coups > e.faux[q]) e.faux[q] = static_cast<std::int8_t>(coups);
    }

  private:
    struct Entree {
        E moi{};
        E lui{};
        std::uint32_t generation = 0;
        std::int8_t faux[2] = {0, 0};
        std::int8_t vrai[2] = {127, 127};
    };

    static std::uint64_t Melange(std::uint64_t x) {
        x ^= x >> 31;
        x *= 0x9e3779b97f4a7c15ull;
        x ^= x >> 29;
        return x;
    }
    static std::uint64_t Mot(Cases64 e) { return e; }
    static std::uint64_t Mot(Cases128 e) { return e.bas ^ Melange(e.haut + 0x632be59bd9b4e019ull); }

    std::size_t Place(E moi, E lui) const {
        std::uint64_t h = Melange(Mot(moi) * 0xbf58476d1ce4e5b9ull ^ Melange(Mot(lui)));
        return static_cast<std::size_t>(h & masque_);
    }

    Tampon<Entree> entrees_;
    std::uint64_t masque_ = 0;
    std::uint32_t generation_ = 0;
};
