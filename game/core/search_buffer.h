#pragma once

// Buffer: the arrays of the fast search.

#include "liste.h"

#include <cstddef>
#include <cstdlib>
#include <new>

// The search's memory, taken when a board shape or a table size is first met and
// never during a turn: from the move list's heap, and like the list it ends the
// program with status 1, silently, when the heap is exhausted.
template <class T> class Buffer {
  public:
    Buffer() = default;
    Buffer(const Buffer&) = delete;
    Buffer& operator=(const Buffer&) = delete;
    ~Buffer() {
        if (data_ != nullptr) ReleaseNode(data_);
    }

    // Room for n values set to T{}; what was held before is lost.
    void resize(std::size_t n) {
        if (n > capacity_) {
            if (data_ != nullptr) ReleaseNode(data_);
            data_ = nullptr;
            capacity_ = 0;
            // A zero-byte request may legally give null: ask for one value at least.
            void* p = AllocateNode((n > 0 ? n : 1) * sizeof(T));
            if (p == nullptr) std::exit(1);
            data_ = static_cast<T*>(p);
            capacity_ = n;
        }
        for (std::size_t i = 0; i < n; i++)
            new (data_ + i) T{};
        size_ = n;
    }

    std::size_t size() const { return size_; }
    T& operator[](std::size_t i) { return data_[i]; }
    const T& operator[](std::size_t i) const { return data_[i]; }
    const T* begin() const { return data_; }
    const T* end() const { return data_ + size_; }

  private:
    T* data_ = nullptr;
    std::size_t capacity_ = 0;
    std::size_t size_ = 0;
};
