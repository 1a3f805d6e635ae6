#pragma once

#include <cstring>

// A board of 100 cells written as text: 'o' the computer (1), 'x' the player (-1),
// '.' empty; any other character (spaces, '/') only separates rows for the reader.
// The board sits between two guard cells, and every cell after the text holds
// `outside`, so that a read outside the used cells can change a result.
class BoardText {
  public:
    explicit BoardText(const char* text, int outside = 0) {
        for (int& c : cells_)
            c = outside;
        int k = 0;
        for (const char* p = text; *p != '\0'; ++p) {
            if (*p == 'o')
                T()[k++] = 1;
            else if (*p == 'x')
                T()[k++] = -1;
            else if (*p == '.')
                T()[k++] = 0;
        }
        size_ = k;
    }

    int* T() { return cells_ + 1; }
    const int* T() const { return cells_ + 1; }
    int size() const { return size_; } // cells the text gave
    bool operator==(const BoardText& other) const {
        return std::memcmp(cells_, other.cells_, sizeof cells_) == 0;
    }

  private:
    int cells_[102];
    int size_ = 0;
};
