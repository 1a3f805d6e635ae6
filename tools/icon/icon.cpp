/*
 * Draws the board icon and encodes it as PNG, Windows icon or C++ source. DrawIcon reads colour
 * numbers off the graphics screen; IconAtSize then chooses between a small drawing kept here as
 * text and a scaling of that square, while MaskableIcon centres it on black. Pixels stay colour
 * numbers until Rgba looks them up in the palette, and the encoders reorder or trim its bytes for
 * their format. Writers build the whole content in memory before ReplaceFile touches the disk, and
 * an empty byte vector from a PNG or icon encoder means failure.
 */
#include "icon.h"

#include "graphics.h"
#include "palette.h"
#include "plateau.h"
#include "screen.h"

#include <png.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <iterator>

namespace {
// DRAWING_SIDE and the four values of T in DrawIcon hold for two rows and two columns only.
constexpr int ROWS = 2;
constexpr int COLUMNS = 2;
// From a cell's corner to the far corner of its diagonal neighbour: one pitch and a cell.
constexpr int DRAWING_SIDE = 35 + 31;

// A small size's board: two cells of `cell` pixels a gap apart, each with a symbol
// centred in it ('X' a cross, 'R' a ring, in the game's colours, '.' the cell's grey).
struct SmallIcon {
    int side;
    int cell;
    bool relief; // the cell's white top and left edges, black bottom and right ones
    // Rows from the top. Entries left out are null, and CellColour counts the rows before them to
    // get the symbol's side, so each row must have as many characters as there are rows.
    const char* cross[7];
    const char* ring[7];
};

// Side less two cells leaves the gap, 2 pixels in each entry: 16 - 2 x 7, 22 - 2 x 10, 24 - 2 x
// 11. Cell and symbol sides differ by an even number, so that the symbol sits exactly in the
// middle.
const SmallIcon SMALL_ICONS[] = {
    // Too small for the relief: the grey squares on black are the board.
    {16,
     7,
     false,
     {"X...X", ".X.X.", "..X..", ".X.X.", "X...X"},
     {".RRR.", "R...R", "R...R", "R...R", ".RRR."}},
    {22,
     10,
     true,
     {"X....X", ".X..X.", "..XX..", "..XX..", ".X..X.", "X....X"},
     {".RRRR.", "RR..RR", "R....R", "R....R", "RR..RR", ".RRRR."}},
    {24,
     11,
     true,
     {"X.....X", ".X...X.", "..X.X..", "...X...", "..X.X..", ".X...X.", "X.....X"},
     {".RRRRR.", "RR...RR", "R.....R", "R.....R", "R.....R", "RR...RR", ".RRRRR."}},
};

// Lowest byte first: 40 on 4 bytes gives 40, 0, 0, 0. A size above 4 would shift a 32-bit value
// too far.
void AppendLittleEndian(std::vector<unsigned char>& bytes, unsigned value, int size) {
    for (int i = 0; i < size; i++)
        bytes.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

// An icon's image as Windows reads a bitmap in an .ico: a BITMAPINFOHEADER of twice the
// height (colours, then the mask), blue-green-red-alpha rows from the bottom up, and a
// transparency mask left empty (the alpha says it all).
std::vector<unsigned char> BitmapIco(const Icon& image) {
    const unsigned side = static_cast<unsigned>(image.side);
    // One bit a pixel, each row rounded up to a whole number of 4-byte words: side 16 takes 4
    // bytes, side 48 takes 8.
    const unsigned mask_row = (side + 31) / 32 * 4;
    std::vector<unsigned char> bytes;
    AppendLittleEndian(bytes, 40, 4);
    AppendLittleEndian(bytes, side, 4);
    AppendLittleEndian(bytes, 2 * side, 4);
    AppendLittleEndian(bytes, 1, 2);  // planes
    AppendLittleEndian(bytes, 32, 2); // bits a pixel
    AppendLittleEndian(bytes, 0, 4);  // no compression
    AppendLittleEndian(bytes, side * side * 4 + mask_row * side, 4);
    for (int i = 0; i < 4; i++)
        AppendLittleEndian(bytes, 0, 4); // resolution and palette: none
    const std::vector<unsigned char> rgba = Rgba(image);
    for (int y = image.side - 1; y >= 0; y--)
        for (int x = 0; x < image.side; x++) {
            const unsigned char* p = &rgba[(static_cast<std::size_t>(y) * side + x) * 4];
            bytes.insert(bytes.end(), {p[2], p[1], p[0], p[3]});
        }
    bytes.insert(bytes.end(), static_cast<std::size_t>(mask_row) * side, 0);
    return bytes;
}

// Drops each fourth byte, the alpha, to match the PNG_FORMAT_RGB that PngHeader announces.
std::vector<unsigned char> RgbBytes(const Icon& image) {
    std::vector<unsigned char> rgb;
    rgb.reserve(image.pixels.size() * 3);
    const std::vector<unsigned char> rgba = Rgba(image);
    for (std::size_t i = 0; i < rgba.size(); i += 4)
        rgb.insert(rgb.end(), rgba.begin() + static_cast<std::ptrdiff_t>(i),
                   rgba.begin() + static_cast<std::ptrdiff_t>(i + 3));
    return rgb;
}

png_image PngHeader(const Icon& image) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.side);
    png.height = static_cast<png_uint_32>(image.side);
    png.format = PNG_FORMAT_RGB;
    return png;
}

std::vector<unsigned char> PngInMemory(const Icon& image) {
    const std::vector<unsigned char> rgb = RgbBytes(image);
    png_image png = PngHeader(image);
    png_alloc_size_t size = 0;
    std::vector<unsigned char> bytes;
    // With no buffer, libpng only reports the size needed; the second call writes into a buffer of
    // that size.
    if (png_image_write_to_memory(&png, nullptr, &size, 0, rgb.data(), 0, nullptr)) {
        bytes.resize(size);
        if (!png_image_write_to_memory(&png, bytes.data(), &size, 0, rgb.data(), 0, nullptr))
            bytes.clear();
        else
            bytes.resize(size);
    }
    png_image_free(&png);
    return bytes;
}

// Colour of one pixel, x and y counted from the cell's own corner. The black edges are tested
// before the white ones, so they win the two shared corners: in a 10-pixel cell with relief, (9,
// 0) is black.
int CellColour(const SmallIcon& p, const char* const* symbol, int x, int y) {
    const int last = p.cell - 1;
    if (p.relief) {
        if (x == last || y == last) return BLACK;
        if (x == 0 || y == 0) return WHITE;
    }
    int symbol_side = 0;
    // The bound comes first because a symbol of 7 rows fills its array and has no null after it.
    while (symbol_side < 7 && symbol[symbol_side] != nullptr)
        symbol_side++;
    // An 11-pixel cell with a 7-row symbol has a margin of 2, so the symbol covers pixels 2 to 8
    // and the rest stays grey.
    const int margin = (p.cell - symbol_side) / 2;
    const int sx = x - margin;
    const int sy = y - margin;
    if (sx < 0 || sy < 0 || sx >= symbol_side || sy >= symbol_side) return LIGHTGRAY;
    switch (symbol[sy][sx]) {
    case 'X':
        return CROSS_COLOUR;
    case 'R':
        return RING_COLOUR;
    default:
        return LIGHTGRAY;
    }
}

} // namespace

Icon DrawIcon() {
    int driver = DETECT;
    int mode = 0;
    initgraph(&driver, &mode, "");
    if (graphresult() != grOk) return {};

    int T[ROWS * COLUMNS] = {-1, 1, 1, -1};
    TraceGrille(ROWS, COLUMNS);
    for (int i = 0; i < ROWS * COLUMNS; i++)
        TraceCase(T, i, ROWS, COLUMNS);

    // d1 and d2 place the icon's pixel (0, 0) on the screen. The pixels must be copied before
    // closegraph.
    const bords_grille b = BordsGrille(ROWS, COLUMNS);
    Icon image;
    image.side = DRAWING_SIDE;
    image.pixels.reserve(DRAWING_SIDE * DRAWING_SIDE);
    for (int y = 0; y < DRAWING_SIDE; y++)
        for (int x = 0; x < DRAWING_SIDE; x++)
            image.pixels.push_back(static_cast<unsigned char>(screen::pixel(b.d1 + x, b.d2 + y)));
    closegraph();
    return image;
}

Icon Scaled(const Icon& source, int side) {
    Icon image;
    image.side = side;
    image.pixels.reserve(static_cast<std::size_t>(side) * side);
    for (int y = 0; y < side; y++) {
        // The centre (y + 1/2) x source side / side, with both terms doubled to stay in integers.
        // From 66 to 32 pixels, row 0 reads row 1 and row 31 reads row 64; the result stays below
        // the source's side because 2y + 1 is less than 2 x side.
        const int sy = (2 * y + 1) * source.side / (2 * side);
        for (int x = 0; x < side; x++) {
            const int sx = (2 * x + 1) * source.side / (2 * side);
            image.pixels.push_back(static_cast<unsigned char>(source.pixel(sx, sy)));
        }
    }
    return image;
}

Icon PixelDrawnIcon(int side) {
    for (const SmallIcon& p : SMALL_ICONS) {
        if (p.side != side) continue;
        Icon image;
        image.side = side;
        // Black from the start, since the loop below skips the gap between cells.
        image.pixels.assign(static_cast<std::size_t>(side) * side, BLACK);
        const int pitch = side - p.cell; // from one cell's corner to the next one's
        for (int y = 0; y < side; y++)
            for (int x = 0; x < side; x++) {
                // Cell 0, cell 1, or -1 in the gap. At side 16 the pitch is 9: pixels 0 to 6 are
                // cell 0, 7 and 8 the gap, 9 to 15 cell 1.
                const int cx = x < p.cell ? 0 : x >= pitch ? 1 : -1;
                const int cy = y < p.cell ? 0 : y >= pitch ? 1 : -1;
                if (cx < 0 || cy < 0) continue;
                // Crosses on one diagonal and rings on the other, as in the big drawing.
                const char* const* symbol = cx == cy ? p.cross : p.ring;
                image.pixels[static_cast<std::size_t>(y) * side + x] = static_cast<unsigned char>(
                    CellColour(p, symbol, x - cx * pitch, y - cy * pitch));
            }
        return image;
    }
    return {};
}

Icon IconAtSize(const Icon& drawing, int side) {
    Icon image = PixelDrawnIcon(side);
    return image.side != 0 ? image : Scaled(drawing, side);
}

Icon MaskableIcon(const Icon& drawing, int side) {
    Icon image;
    image.side = side < 0 ? 0 : side;
    image.pixels.assign(static_cast<std::size_t>(image.side) * image.side, BLACK);
    // A square fits in the circle of radius 0.4 x side while its side is at most
    // 0.8 x side / sqrt(2).
    const long long diameter = 8LL * image.side / 10;
    // Compares squares, so the test is exact and needs no root; long long leaves room for them.
    const auto fits = [diameter](long long c) { return 2 * c * c <= diameter * diameter; };
    long long large_side = drawing.side;
    // An empty drawing must not reach the enlarging loop, which would add 0 for ever.
    if (drawing.side <= 0) {
        large_side = 0;
    } else if (fits(large_side)) {
        // Whole multiples keep every source pixel the same size. For a side of 512 the diameter is
        // 409, and a drawing of 66 grows to 264, since 330 no longer fits; the margin is then 124.
        while (fits(large_side + drawing.side))
            large_side += drawing.side;
    } else {
        // Too large for the circle even as it is: scaled down to the largest side it holds.
        large_side = static_cast<long long>(std::sqrt(diameter * diameter / 2.0));
        // The floating-point root may land beside the true limit, so these loops settle it with
        // the exact test. For a side of 64 the diameter is 51 and the result 36: 2 x 36 x 36 is
        // 2592, within 2601, while 37 gives 2738.
        while (large_side > 0 && !fits(large_side))
            large_side--;
        while (fits(large_side + 1))
            large_side++;
    }
    // With nothing to place, the icon is the black square alone.
    if (large_side == 0) return image;
    const Icon large = Scaled(drawing, static_cast<int>(large_side));
    const int margin = (image.side - large.side) / 2;
    for (int y = 0; y < large.side; y++)
        for (int x = 0; x < large.side; x++)
            image.pixels[static_cast<std::size_t>(y + margin) * image.side + x + margin] =
                static_cast<unsigned char>(large.pixel(x, y));
    return image;
}

std::vector<unsigned char> Rgba(const Icon& image) {
    std::vector<unsigned char> bytes;
    bytes.reserve(image.pixels.size() * 4);
    for (unsigned char c : image.pixels) {
        // The mask keeps the index within the sixteen colours, whatever the byte holds. Every
        // pixel comes out opaque.
        const PaletteColour& p = PALETTE[c & 15];
        bytes.insert(bytes.end(), {p.r, p.g, p.b, 0xFF});
    }
    return bytes;
}

bool WritePng(const Icon& image, const std::string& path) {
    const std::vector<unsigned char> bytes = PngInMemory(image);
    // A failed encoding stops here, before the old file can be replaced.
    return !bytes.empty() && ReplaceFile(path, bytes.data(), bytes.size());
}

std::vector<unsigned char> Ico(const Icon& drawing) {
    const int count = static_cast<int>(std::size(ICO_SIZES));
    std::vector<std::vector<unsigned char>> images;
    // All images are encoded first, because the directory written ahead of them needs their sizes.
    // One failure gives up the whole icon.
    for (int side : ICO_SIZES) {
        const Icon image = IconAtSize(drawing, side);
        images.push_back(side == 256 ? PngInMemory(image) : BitmapIco(image));
        if (images.back().empty()) return {};
    }
    std::vector<unsigned char> bytes;
    AppendLittleEndian(bytes, 0, 2);
    AppendLittleEndian(bytes, 1, 2); // an icon, not a cursor
    AppendLittleEndian(bytes, static_cast<unsigned>(count), 2);
    // Where the first image starts: after 6 bytes of header and 16 for each directory entry, so at
    // byte 102 for six sizes.
    unsigned position = 6 + 16 * static_cast<unsigned>(count);
    for (int i = 0; i < count; i++) {
        const unsigned side = static_cast<unsigned>(ICO_SIZES[i]) % 256; // 0 is 256
        bytes.insert(bytes.end(),
                     {static_cast<unsigned char>(side), static_cast<unsigned char>(side), 0, 0});
        AppendLittleEndian(bytes, 1, 2);
        AppendLittleEndian(bytes, 32, 2);
        AppendLittleEndian(bytes, static_cast<unsigned>(images[i].size()), 4);
        AppendLittleEndian(bytes, position, 4);
        position += static_cast<unsigned>(images[i].size());
    }
    // Same order as the entries and no padding between images, or the positions written above
    // would be wrong.
    for (const std::vector<unsigned char>& image : images)
        bytes.insert(bytes.end(), image.begin(), image.end());
    return bytes;
}

bool WriteIco(const Icon& drawing, const std::string& path) {
    const std::vector<unsigned char> bytes = Ico(drawing);
    return !bytes.empty() && ReplaceFile(path, bytes.data(), bytes.size());
}

bool WriteWindowIconSource(const Icon& image, const std::string& path) {
    std::string source =
        "// Drawn by alignix-icon from the game's board (alignix-icon --window-icon\n"
        "// platform/resources/window_icon_pixels.inc); the packaging test checks that it is.\n"
        "#include \"window_icon.h\"\n\n"
        "const unsigned char WINDOW_ICON_RGBA[WINDOW_ICON_SIDE * WINDOW_ICON_SIDE * 4] = {";
    const std::vector<unsigned char> bytes = Rgba(image);
    // Sixteen numbers a line, four pixels. to_string writes each byte as a decimal number, not as
    // a character.
    for (std::size_t i = 0; i < bytes.size(); i++)
        source += (i % 16 == 0 ? "\n    " : "") + std::to_string(bytes[i]) + ",";
    source += "\n};\n";
    return ReplaceFile(path, source.data(), source.size());
}

bool ReplaceFile(const std::string& path, const void* data, std::size_t size) {
    std::string temporary = path + ".XXXXXX";
    // mkstemp writes the name it chose over the six X's, so the string then names the file to
    // rename or remove.
    const int fd = mkstemp(temporary.data());
    if (fd < 0) return false;
    // mkstemp makes the file for its owner alone; an icon is for everyone to read.
    const mode_t mask = umask(0);
    // The mask can only be read by setting it, so it is put back at once.
    umask(mask);
    // fchmod ignores the mask, which is therefore applied by hand: a mask of 022 gives 0644.
    bool ok = fchmod(fd, 0666 & ~mask) == 0;
    const auto* p = static_cast<const unsigned char*>(data);
    // write may take fewer bytes than asked, so each pass goes on from where the last one stopped.
    // An interrupted call is tried again; any other error, or no progress, ends the loop as a
    // failure.
    for (std::size_t done = 0; ok && done < size;) {
        const ssize_t n = ::write(fd, p + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) done += static_cast<std::size_t>(n);
    }
    // The data must be on the disk before the rename, or a crash could leave the final name on an
    // incomplete file.
    ok = ok && fsync(fd) == 0;
    // close stands first so that it runs even after a failure.
    ok = close(fd) == 0 && ok;
    ok = ok && std::rename(temporary.c_str(), path.c_str()) == 0;
    if (!ok) unlink(temporary.c_str());
    return ok;
}
