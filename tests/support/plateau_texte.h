#pragma once

#include <cstring>

// A board of 100 cells written as text: 'o' the computer (1), 'x' the player (-1),
// '.' empty; any other character (spaces, '/') only separates rows for the reader.
// The board sits between two guard cells, and every cell after the text holds
// `hors`, so that a read outside the used cells can change a result.
class PlateauTexte {
  public:
    explicit PlateauTexte(const char* texte, int hors = 0) {
        for (int& c : memoire_)
            c = hors;
        int k = 0;
        for (const char* p = texte; *p != '\0'; ++p) {
            if (*p == 'o')
                T()[k++] = 1;
            else if (*p == 'x')
                T()[k++] = -1;
            else if (*p == '.')
                T()[k++] = 0;
        }
        taille_ = k;
    }

    int* T() { return memoire_ + 1; }
    const int* T() const { return memoire_ + 1; }
    int taille() const { return taille_; }
    bool operator==(const PlateauTexte& autre) const {
        return std::memcmp(memoire_, autre.memoire_, sizeof memoire_) == 0;
    }

  private:
    int memoire_[102];
    int taille_ = 0;
};
