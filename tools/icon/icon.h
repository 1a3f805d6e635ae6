#pragma once
// The program's icon: board cells drawn by the game's own operations on the headless
// screen, cut out and scaled to the sizes a desktop asks for; the smallest sizes have a
// drawing of their own, pixel by pixel.
#include <cstddef>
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

// The same board drawn pixel by pixel for 16, 22 and 24 pixels, where scaling the big
// drawing down loses its lines; empty (cote 0) for other sizes.
icone IconeAuPixel(int cote);

// The icon installed at that size: its own drawing if it has one, else `dessin` scaled.
icone IconeTaille(const icone& dessin, int cote);

// The page's icons: sizes a browser asks for, and the side of the one that may be masked.
inline constexpr int TAILLES_ICONE_PAGE[] = {32, 192, 512};
inline constexpr int COTE_ICONE_MASQUABLE = 512;

// The icon a system may cut to its own shape (a circle, a rounded square): black, with
// the drawing enlarged a whole number of times, as large as fits inside the central
// circle of 40 % of the side that every such shape keeps (a drawing larger than that
// circle is scaled down into it).
icone IconeMasquable(const icone& dessin, int cote);

// Red, green, blue and alpha bytes in the screen's palette, row by row.
std::vector<unsigned char> Rvba(const icone& image);

// Every writer below writes a temporary file beside its target and renames it over the
// target once whole: a write that fails (a full disk) leaves the old file as it was.

// An RGB PNG in the screen's palette; false if the file cannot be written.
bool EcrirePng(const icone& image, const std::string& chemin);

// Sizes in the Windows program's icon (packaging/windows/alignix.ico).
inline constexpr int ICO_SIZES[] = {16, 24, 32, 48, 64, 256};

// A Windows icon file holding `dessin` at every ICO_SIZES size, each as IconeTaille draws
// it: 256 as a PNG, as Windows keeps its largest size, the others as 32-bit bitmaps.
std::vector<unsigned char> Ico(const icone& dessin);
bool EcrireIco(const icone& dessin, const std::string& chemin);

// A C++ source defining WINDOW_ICON_RGBA (window_icon.h) with the pixels of an image
// WINDOW_ICON_SIDE pixels a side; false if the file cannot be written.
bool EcrireSourceIconeFenetre(const icone& image, const std::string& chemin);

// `size` bytes at `data` put in place of the file at `path`, whole or not at all.
bool ReplaceFile(const std::string& path, const void* data, std::size_t size);
