#pragma once

// The fast search's table of the positions already decided during one computer turn.

#include "cell_set.h"
#include "search_buffer.h"

#include <cstdint>

// A position is stored whole
// (the stones of the side to move and of the other side), so a hit is never a
// different position. Both questions only get easier with more moves, so each is
// kept as a range: false up to `falseUpTo` moves, true from `trueFrom` moves on.
template <class E> class PositionTable {
  public:
    enum Question { Wins = 0, Loses = 1 };

    // One fixed-size table per run; a new turn only bumps the generation.
    void init(int i_bits) {
        if (entries_.size() != (std::size_t{1} << i_bits))
            entries_.resize(std::size_t{1} << i_bits);
        mask_ = (std::uint64_t{1} << i_bits) - 1;
        if (++generation_ == 0) {
            for (std::size_t i = 0; i < entries_.size(); i++)
                entries_[i].generation = 0;
            generation_ = 1;
        }
    }

    // 1 or 0 when known for `moves` moves, -1 when not. Counts from MAX_MOVES on
    // are neither stored nor found.
    static const int MAX_MOVES = 120;

    int read(E mine, E theirs, Question q, int moves) const {
        if (moves >= MAX_MOVES) return -1;
        const Entry& e = entries_[Slot(mine, theirs)];
        if (e.generation != generation_ || e.mine != mine || e.theirs != theirs) return -1;
        if (moves <= e.falseUpTo[q]) return 0;
        if (moves >= e.trueFrom[q]) return 1;
        return -1;
    }

    void write(E mine, E theirs, Question q, int moves, bool answer) {
        if (moves >= MAX_MOVES) return;
        Entry& e = entries_[Slot(mine, theirs)];
        if (e.generation != generation_ || e.mine != mine || e.theirs != theirs) {
            e = Entry{};
            e.mine = mine;
            e.theirs = theirs;
            e.generation = generation_;
        }
        if (answer && moves < e.trueFrom[q]) e.trueFrom[q] = static_cast<std::int8_t>(moves);
        if (!answer && moves > e.falseUpTo[q]) e.falseUpTo[q] = static_cast<std::int8_t>(moves);
    }

    // Reads every entry, so that the next turn finds the table in the caches; returns
    // the entries of the current turn.
    int Warm() const {
        int current = 0;
        for (std::size_t i = 0; i < entries_.size(); i++)
            current += entries_[i].generation == generation_;
        return current;
    }

  private:
    struct Entry {
        E mine{};
        E theirs{};
        std::uint32_t generation = 0;
        std::int8_t falseUpTo[2] = {0, 0};
        std::int8_t trueFrom[2] = {127, 127};
    };

    static std::uint64_t Mix(std::uint64_t x) {
        x ^= x >> 31;
        x *= 0x9e3779b97f4a7c15ull;
        x ^= x >> 29;
        return x;
    }
    static std::uint64_t Word(Cells64 e) { return e; }
    static std::uint64_t Word(Cells128 e) { return e.low ^ Mix(e.high + 0x632be59bd9b4e019ull); }

    std::size_t Slot(E mine, E theirs) const {
        std::uint64_t h = Mix(Word(mine) * 0xbf58476d1ce4e5b9ull ^ Mix(Word(theirs)));
        return static_cast<std::size_t>(h & mask_);
    }

    Buffer<Entry> entries_;
    std::uint64_t mask_ = 0;
    std::uint32_t generation_ = 0;
};
