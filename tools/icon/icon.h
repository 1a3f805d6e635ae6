#pragma once
// The program's icon: board cells drawn by the game's own operations on the headless
// screen, cut out and scaled to the sizes a desktop asks for; the smallest sizes have a
// drawing of their own, pixel by pixel.
#include <cstddef>
#include <string>
#include <vector>

// A square of colour numbers (0 to 15), row by row.
struct Icon {
    int side = 0;
    std::vector<unsigned char> pixels;

    int pixel(int x, int y) const { return pixels[static_cast<std::size_t>(y) * side + x]; }
};

// Sizes installed under share/icons/hicolor.
inline constexpr int ICON_SIZES[] = {16, 22, 24, 32, 48, 64, 128, 256};

// A 2 x 2 board, crosses on one diagonal and rings on the other, exactly as a game draws
// it; the square runs from the top left cell's corner to the bottom right cell's corner.
// Opens and closes the graphics screen; empty if it cannot open.
Icon DrawIcon();

// Nearest neighbour, each target pixel taking the source pixel under its centre.
Icon Scaled(const Icon& source, int side);

// The same board drawn pixel by pixel for 16, 22 and 24 pixels, where scaling the big
// drawing down loses its lines; empty (side 0) for other sizes.
Icon PixelDrawnIcon(int side);

// The icon installed at that size: its own drawing if it has one, else `drawing` scaled.
Icon IconAtSize(const Icon& drawing, int side);

// The page's icons: sizes a browser asks for, and the side of the one that may be masked.
inline constexpr int PAGE_ICON_SIZES[] = {32, 192, 512};
inline constexpr int MASKABLE_ICON_SIDE = 512;

// The icon a system may cut to its own shape (a circle, a rounded square): black, with
// the drawing enlarged a whole number of times, as large as fits inside the central
// circle of 40 % of the side that every such shape keeps (a drawing larger than that
// circle is scaled down into it).
Icon MaskableIcon(const Icon& drawing, int side);

// Red, green, blue and alpha bytes in the screen's palette, row by row.
std::vector<unsigned char> Rgba(const Icon& image);

// Every writer below writes a temporary file beside its target and renames it over the
// target once whole: a write that fails (a full disk) leaves the old file as it was.

// An RGB PNG in the screen's palette; false if the file cannot be written.
bool WritePng(const Icon& image, const std::string& path);

// Sizes in the Windows program's icon (packaging/windows/alignix.ico).
inline constexpr int ICO_SIZES[] = {16, 24, 32, 48, 64, 256};

// A Windows icon file holding `drawing` at every ICO_SIZES size, each as IconAtSize draws
// it: 256 as a PNG, as Windows keeps its largest size, the others as 32-bit bitmaps.
std::vector<unsigned char> Ico(const Icon& drawing);
bool WriteIco(const Icon& drawing, const std::string& path);

// A C++ source defining WINDOW_ICON_RGBA (window_icon.h) with the pixels of an image
// WINDOW_ICON_SIDE pixels a side; false if the file cannot be written.
bool WriteWindowIconSource(const Icon& image, const std::string& path);

// `size` bytes at `data` put in place of the file at `path`, whole or not at all.
bool ReplaceFile(const std::string& path, const void* data, std::size_t size);
