#pragma once

#include "liste.h"

#include <cstddef>
#include <cstdlib>
#include <new>

// The search's memory, taken when a board shape or a table size is first met and
// never during a turn: from the move list's heap, and like the list it ends the
// program with status 1, silently, when the heap is exhausted.
template <class T> class Tampon {
  public:
    Tampon() = default;
    Tampon(const Tampon&) = delete;
    Tampon& operator=(const Tampon&) = delete;
    ~Tampon() {
        if (donnees_ != nullptr) LiberationNoeud(donnees_);
    }

    // Room for n values set to T{}; what was held before is lost.
    void dimensionner(std::size_t n) {
        if (n > capacite_) {
            if (donnees_ != nullptr) LiberationNoeud(donnees_);
            donnees_ = nullptr;
            capacite_ = 0;
            // A zero-byte request may legally give null: ask for one value at least.
            void* p = AllocationNoeud((n > 0 ? n : 1) * sizeof(T));
            if (p == nullptr) std::exit(1);
            donnees_ = static_cast<T*>(p);
            capacite_ = n;
        }
        for (std::size_t i = 0; i < n; i++)
            new (donnees_ + i) T{};
        taille_ = n;
    }

    std::size_t taille() const { return taille_; }
    T& operator[](std::size_t i) { return donnees_[i]; }
    const T& operator[](std::size_t i) const { return donnees_[i]; }
    const T* begin() const { return donnees_; }
    const T* end() const { return donnees_ + taille_; }

  private:
    T* donnees_ = nullptr;
    std::size_t capacite_ = 0;
    std::size_t taille_ = 0;
};
