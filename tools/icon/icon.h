#pragma once
// The program's icon: board cells drawn by the game's own operations on the headless
// screen, cut out and scaled to the sizes a desktop asks for.
#include <string>
#include <vector>

// A square of colour numbers (0 to 15), row by row.
struct icone {
    int cote = 0;
    std::vector<unsigned char> pixels;

    int pixel(int x, int y) const { return pixels[static_cast<std::size_t>(y) * cote + x]; }
};

// Sizes installed under share/icons/hicolor.
inline constexpr int TAILLES_ICONE[] = {16, 22, 24, 32, 48, 64, 128, 256};

// A 2 x 2 board, crosses on one diagonal and rings on the other, exactly as a game draws
// it; the square runs from the top left cell's corner to the bottom right cell's corner.
// Opens and closes the graphics screen; empty if it cannot open.
icone DessinerIcone();

// Nearest neighbour, each target pixel taking the source pixel under its centre.
icone Redimensionner(const icone& source, int cote);

// An RGB PNG in the screen's palette; false if the file cannot be written.
bool EcrirePng(const icone& image, const std::string& chemin);
