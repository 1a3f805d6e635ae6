// The icon renderer: what it cuts out of the game's board, how it scales, the smallest
// sizes' own drawings and the window's icon.
#include "graphics.h"
#include "headless.h"
#include "icon.h"
#include "palette.h"
#include "plateau.h"
#include "window_icon.h"

#include "support/scratch_dir.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

namespace {

// One colour expected on the icon. The position counts from a cell's top left corner, so the same
// probes serve all four cells.
struct Probe {
    int x, y, colour;
};

// Both ends of a test reset the headless screen, so that an open failure set by one test does not
// leave the next without a drawing.
class IconTest : public testing::Test {
  protected:
    void SetUp() override { headless::reset(); }
    void TearDown() override { headless::reset(); }
};

// Widens the byte pixels to int, so that the set can be searched with, and compared to, the
// palette's colour constants.
std::set<int> Colours(const Icon& image) {
    return std::set<int>(image.pixels.begin(), image.pixels.end());
}

} // namespace

TEST_F(IconTest, CrossesAndRingsOnTheGameCells) {
    const Icon drawing = DrawIcon();
    // Two cells of 31 pixels and the gap between them: 31 + 4 + 31 = 66. The first cell covers 0
    // to 30, the gap 31 to 34, the second 35 to 65.
    ASSERT_EQ(drawing.side, 66);
    ASSERT_EQ(drawing.pixels.size(), 66u * 66u);
    // DrawIcon draws on the game's screen; it must have closed it again by the time it returns the
    // pixels.
    EXPECT_FALSE(headless::screen_open());

    struct Cell {
        int x, y; // the cell's top left corner in the icon
        bool ring;
    };
    // Crosses lie on one diagonal and rings on the other. The second column and row start at 35,
    // past a 31-pixel cell and the gap.
    const Cell cells[] = {{0, 0, false}, {35, 0, true}, {0, 35, true}, {35, 35, false}};
    for (const Cell& c : cells) {
        std::vector<Probe> probes = {
            {0, 0, WHITE},  {29, 0, WHITE},  {0, 29, WHITE}, // raised bevel
            {30, 0, BLACK}, {30, 30, BLACK}, {0, 30, BLACK}, {15, 30, BLACK}, {15, 1, LIGHTGRAY},
        };
        if (c.ring) {
            // The stroke is two pixels thick on the right, 27 and 28, with grey again at 26; the
            // grey centre shows that the ring is not filled.
            probes.insert(probes.end(), {{28, 15, RING_COLOUR},
                                         {27, 15, RING_COLOUR},
                                         {2, 15, RING_COLOUR},
                                         {15, 3, RING_COLOUR},
                                         {15, 27, RING_COLOUR},
                                         {26, 15, LIGHTGRAY},
                                         {15, 15, LIGHTGRAY}});
        } else {
            // The arms run from 2 to 28 and meet at 15. Grey at 1 and 29 shows that their ends
            // stop one pixel short of the bevel.
            probes.insert(probes.end(), {{2, 2, CROSS_COLOUR},
                                         {28, 28, CROSS_COLOUR},
                                         {2, 28, CROSS_COLOUR},
                                         {28, 2, CROSS_COLOUR},
                                         {15, 15, CROSS_COLOUR},
                                         {1, 1, LIGHTGRAY},
                                         {29, 29, LIGHTGRAY},
                                         {15, 5, LIGHTGRAY}});
        }
        for (const Probe& s : probes)
            EXPECT_EQ(drawing.pixel(c.x + s.x, c.y + s.y), s.colour)
                << "cell at (" << c.x << ", " << c.y << ") + (" << s.x << ", " << s.y << ")";
    }
    // The 4-pixel gaps between cells show the black screen.
    for (int k = 0; k < 66; k++) {
        // k % 4 steps through the four gap lines while k runs along them, so one loop samples each
        // line from end to end: k = 5 reads (32, 5) here and (5, 32) below.
        EXPECT_EQ(drawing.pixel(31 + k % 4, k), BLACK) << k;
        EXPECT_EQ(drawing.pixel(k, 31 + k % 4), BLACK) << k;
    }
}

TEST_F(IconTest, NothingToDrawWhenTheScreenDoesNotOpen) {
    headless::set_open_failure("no display");
    // A side of 0 is how DrawIcon reports that it has no picture; callers have to test it before
    // using the pixels.
    EXPECT_EQ(DrawIcon().side, 0);
}

TEST_F(IconTest, EverySizeShowsACrossAndARingOnTheCells) {
    const Icon drawing = DrawIcon();
    ASSERT_EQ(drawing.side, 66);
    for (int side : ICON_SIZES) {
        const Icon image = Scaled(drawing, side);
        ASSERT_EQ(image.side, side);
        ASSERT_EQ(image.pixels.size(), static_cast<std::size_t>(side) * side);
        const std::set<int> colours = Colours(image);
        for (int c : {BLACK, LIGHTGRAY, RING_COLOUR})
            EXPECT_EQ(colours.count(c), 1u) << side << ": " << c;
    }
}

// Below the drawing's own size single-pixel lines such as the bevel may fall between
// samples; above it no pixel of the drawing may be lost.
TEST_F(IconTest, SizesAboveTheDrawingKeepEveryPixel) {
    const Icon drawing = DrawIcon();
    ASSERT_EQ(drawing.side, 66);
    for (int side : ICON_SIZES) {
        if (side <= drawing.side) continue;
        // Enlarging and then shrinking back gives the same pixels only if each one kept at least
        // one copy, and in the right place. A lost row or column would come back as a copy of its
        // neighbour.
        EXPECT_EQ(Scaled(Scaled(drawing, side), drawing.side).pixels, drawing.pixels) << side;
    }
}

TEST_F(IconTest, NearestNeighbourSamplesUnderEachCentre) {
    Icon source;
    source.side = 3;
    // Each pixel holds its own index, y * 3 + x, so a value in a scaled image tells which source
    // pixel it was taken from.
    source.pixels = {0, 1, 2, 3, 4, 5, 6, 7, 8};

    // Doubling turns each source pixel into a 2 x 2 block: output column 3 has its centre at 3.5 *
    // 3 / 6 = 1.75, which falls in source column 1, the same as 3 / 2.
    const Icon double_ = Scaled(source, 6);
    for (int y = 0; y < 6; y++)
        for (int x = 0; x < 6; x++)
            EXPECT_EQ(double_.pixel(x, y), source.pixel(x / 2, y / 2)) << x << "," << y;

    // At the same side the scaling is a plain copy. A single pixel has its centre at 1.5 of the
    // source, inside pixel (1, 1), whose value is 4.
    EXPECT_EQ(Scaled(source, 3).pixels, source.pixels);
    EXPECT_EQ(Scaled(source, 1).pixels, std::vector<unsigned char>{4});
    const Icon two = Scaled(source, 2); // centres at 0.75 and 2.25 of the source
    // 0.75 falls in source column 0 and 2.25 in column 2, so the middle row and column are skipped
    // and the four corners remain.
    EXPECT_EQ(two.pixels, (std::vector<unsigned char>{0, 2, 6, 8}));
}

TEST_F(IconTest, PngWriteReportsAFailure) {
    Icon image;
    image.side = 2;
    image.pixels = {BLACK, WHITE, LIGHTRED, LIGHTGRAY};
    EXPECT_FALSE(WritePng(image, "/nonexistent-directory/alignix.png"));

    const ScratchDir scratch;
    const std::string path = scratch.path("icon.png");
    EXPECT_TRUE(WritePng(image, path));
    std::FILE* f = std::fopen(path.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    unsigned char start[8] = {};
    EXPECT_EQ(std::fread(start, 1, 8, f), 8u);
    std::fclose(f);
    std::remove(path.c_str());
    // The eight bytes that begin a PNG file. They include a carriage return and line feed, hence
    // the binary mode above, which keeps them from being translated.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(start), 8), std::string("\x89PNG\r\n\x1a\n", 8));
}

// Each small size: its cell's side, and whether the cells have their relief.
struct Petite {
    int side, cell;
    bool relief;
};
// In each row the side is twice the cell plus 2, for instance 2 * 7 + 2 = 16: the cells touch the
// icon's edges and only the gap separates them. A new size has to keep to this, since the gap
// check below relies on it.
constexpr Petite PETITES[] = {{16, 7, false}, {22, 10, true}, {24, 11, true}};

TEST_F(IconTest, SmallSizesAreDrawnForTheirSize) {
    const Icon drawing = DrawIcon();
    for (const Petite& p : PETITES) {
        const Icon image = PixelDrawnIcon(p.side);
        ASSERT_EQ(image.side, p.side);
        ASSERT_EQ(image.pixels.size(), static_cast<std::size_t>(p.side) * p.side);
        // For these sides IconAtSize must return the drawing made for the size, not a reduction of
        // the large one it is given.
        EXPECT_EQ(IconAtSize(drawing, p.side).pixels, image.pixels) << p.side;
        // Distance from the first cell's start to the second's. At side 16 it is 16 - 7 = 9: cells
        // at 0 to 6 and 9 to 15, black at 7 and 8.
        const int pitch = p.side - p.cell;
        // Two pixels of black screen between the cells.
        for (int k = 0; k < p.side; k++)
            for (int g = p.cell; g < pitch; g++) {
                EXPECT_EQ(image.pixel(g, k), BLACK) << p.side << ": " << g << "," << k;
                EXPECT_EQ(image.pixel(k, g), BLACK) << p.side << ": " << k << "," << g;
            }
        auto cell_pixel = [&](int cx, int cy, int x, int y) {
            return image.pixel(cx * pitch + x, cy * pitch + y);
        };
        const int last = p.cell - 1;
        // Cells of 7 and 11 pixels have a true centre, 3 and 5. A cell of 10 has none: its middle
        // is 4, one of the two central pixels, and the mirror checks below carry the result over
        // to 5.
        const int middle = last / 2;
        for (int cy = 0; cy < 2; cy++)
            for (int cx = 0; cx < 2; cx++) {
                const bool cross = cx == cy;
                if (p.relief) {
                    // White edges stop before the last row and column, which are black; that is
                    // why the left edge is probed at last - 1 and not at its corner.
                    EXPECT_EQ(cell_pixel(cx, cy, 0, 0), WHITE);
                    EXPECT_EQ(cell_pixel(cx, cy, 0, last - 1), WHITE);
                    EXPECT_EQ(cell_pixel(cx, cy, last, 0), BLACK);
                    EXPECT_EQ(cell_pixel(cx, cy, middle, last), BLACK);
                }
                // Inside the relief: the symbol on grey, the same seen in a mirror either way.
                const int edge = p.relief ? 1 : 0;
                // First and last pixel inside the relief, or of the whole cell without one. Their
                // sum gives the mirror image: in a cell of 10 they are 1 and 8, so column 3 is
                // compared with 1 + 8 - 3 = 6.
                const int end = p.relief ? last - 1 : last;
                std::set<int> colours;
                for (int y = edge; y <= end; y++)
                    for (int x = edge; x <= end; x++) {
                        const int c = cell_pixel(cx, cy, x, y);
                        colours.insert(c);
                        EXPECT_EQ(c, cell_pixel(cx, cy, edge + end - x, y)) << p.side << ": " << x;
                        EXPECT_EQ(c, cell_pixel(cx, cy, x, edge + end - y)) << p.side << ": " << y;
                    }
                // The sets must be equal, so a blended shade or a bevel pixel straying inside
                // fails as surely as a missing symbol.
                EXPECT_EQ(colours, (std::set<int>{LIGHTGRAY, cross ? CROSS_COLOUR : RING_COLOUR}))
                    << p.side << ": cell " << cx << "," << cy;
                // A cross meets in the middle, a ring is open there; both keep off the
                // cell's edge.
                EXPECT_EQ(cell_pixel(cx, cy, middle, middle), cross ? CROSS_COLOUR : LIGHTGRAY);
                // Only the left and top edges are probed; the symmetry checked above makes the
                // right and bottom ones grey too.
                EXPECT_EQ(cell_pixel(cx, cy, edge, middle), LIGHTGRAY) << p.side;
                EXPECT_EQ(cell_pixel(cx, cy, middle, edge), LIGHTGRAY) << p.side;
            }
    }
    for (int side : ICON_SIZES) {
        if (side == 16 || side == 22 || side == 24) continue;
        // A side of 0 says that the size has no drawing of its own, and IconAtSize then falls back
        // on scaling.
        EXPECT_EQ(PixelDrawnIcon(side).side, 0) << side;
        EXPECT_EQ(IconAtSize(drawing, side).pixels, Scaled(drawing, side).pixels) << side;
    }
}

// Whatever shape a system cuts the maskable icon to, it keeps the circle of 40 % of the
// side round the centre: the whole board lies inside it, enlarged a whole number of times.
TEST_F(IconTest, TheMaskableIconKeepsTheBoardInsideTheSafeCircle) {
    const Icon drawing = DrawIcon();
    for (int side : {192, MASKABLE_ICON_SIDE}) {
        const Icon image = MaskableIcon(drawing, side);
        ASSERT_EQ(image.side, side);
        for (int y = 0; y < side; y++)
            for (int x = 0; x < side; x++) {
                // Only the black background may reach outside the circle. Distances run from the
                // pixel's centre, hence the 0.5, and stay squared: a radius of 0.4 * side gives
                // 0.16 * side * side.
                if (image.pixel(x, y) == BLACK) continue;
                const double dx = x + 0.5 - side / 2.0, dy = y + 0.5 - side / 2.0;
                ASSERT_LE(dx * dx + dy * dy, 0.16 * side * side) << side << ": " << x << ", " << y;
            }
        // The largest whole enlargement whose diagonal fits in the circle's diameter.
        int times = 1;
        // A square fits in a circle when its diagonal is no longer than the diameter. At 192 the
        // diameter is 153.6: the 66-pixel drawing has a diagonal of about 93.3, so twice its size
        // is too large and it stays at 1.
        while ((times + 1) * drawing.side * std::sqrt(2.0) <= 0.8 * side)
            times++;
        const Icon large = Scaled(drawing, times * drawing.side);
        const int margin = (side - large.side) / 2;
        for (int y = 0; y < large.side; y++)
            for (int x = 0; x < large.side; x++)
                ASSERT_EQ(image.pixel(x + margin, y + margin), large.pixel(x, y)) << side;
    }
}

// A drawing too large for the circle at its own size is scaled down into it, never
// written past the image; a smaller one is enlarged the largest whole number of times.
TEST_F(IconTest, TheMaskableIconFitsAnyDrawingInsideTheSafeCircle) {
    struct Case {
        int drawing_side, side, large_side;
    } cases[] = {
        {66, 512, 264}, {66, 192, 66}, {66, 64, 36}, {600, 512, 289}, {4, 20, 8}, {5, 1, 0},
    };
    for (const Case& c : cases) {
        Icon drawing;
        drawing.side = c.drawing_side;
        // A drawing of one flat grey on a black background: counting the grey pixels then gives
        // the area that the drawing takes up.
        drawing.pixels.assign(static_cast<std::size_t>(c.drawing_side) * c.drawing_side, LIGHTGRAY);
        const Icon image = MaskableIcon(drawing, c.side);
        ASSERT_EQ(image.pixels.size(), static_cast<std::size_t>(c.side) * c.side) << c.drawing_side;
        const auto grey = std::count(image.pixels.begin(), image.pixels.end(), LIGHTGRAY);
        EXPECT_EQ(grey, c.large_side * c.large_side) << c.drawing_side << " into " << c.side;
        for (int y = 0; y < c.side; y++)
            for (int x = 0; x < c.side; x++) {
                if (image.pixel(x, y) == BLACK) continue;
                const double dx = x + 0.5 - c.side / 2.0, dy = y + 0.5 - c.side / 2.0;
                ASSERT_LE(dx * dx + dy * dy, 0.16 * c.side * c.side) << c.drawing_side << ": " << x;
            }
    }
}

// A write cut short (here by a file size limit, as a full disk would) leaves the file that
// was there whole, and no temporary file beside it.
TEST_F(IconTest, AFailedWriteKeepsTheOldFile) {
    const ScratchDir scratch;
    const Icon drawing = DrawIcon();
    const std::string old = "the icon kept in the tree";
    struct Case {
        const char* name;
        // One signature for the three writers. The lambdas capture nothing, which is what lets
        // them convert to a plain function pointer.
        bool (*write)(const Icon&, const std::string&);
    } cases[] = {
        {"alignix.ico", WriteIco},
        {"alignix.png", [](const Icon& d, const std::string& c) { return WritePng(d, c); }},
        {"window_icon.inc",
         [](const Icon& d, const std::string& c) { return WriteWindowIconSource(d, c); }},
    };
    // Going past the limit raises SIGXFSZ, which by default kills the process. Ignored, it lets
    // the write fail with an error that the writer can report.
    std::signal(SIGXFSZ, SIG_IGN);
    for (const Case& c : cases) {
        const std::string path = scratch.path(c.name);
        ASSERT_TRUE(ReplaceFile(path, old.data(), old.size()));
        rlimit before{};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
        rlimit small = before;
        // Only the soft limit is lowered: a process may raise it again up to its hard limit
        // without privileges.
        small.rlim_cur = 100;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        const bool written = c.write(IconAtSize(drawing, 64), path);
        // Put back before anything else is checked, so that the limit touches the one write under
        // test and not the test's own output or the later writes.
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &before), 0);
        EXPECT_FALSE(written) << c.name;
        std::ifstream read(path, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(read), {}), old) << c.name;
        const auto files = std::distance(std::filesystem::directory_iterator(scratch.dir()),
                                         std::filesystem::directory_iterator());
        // Each case leaves its one file in the directory, so the count expected is the case's
        // index plus one: 2 after the second. The index comes from c's address, so c has to stay a
        // reference into the array.
        EXPECT_EQ(files, &c - cases + 1) << c.name << ": a temporary file was left";

        // The same write passes once the limit is gone, which shows that the limit caused the
        // failure. A file put in place through a temporary one could keep narrower permissions, so
        // reading by other users is checked too.
        EXPECT_TRUE(c.write(IconAtSize(drawing, 64), path)) << c.name;
        EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::others_read,
                  std::filesystem::perms::others_read)
            << c.name;
    }
    std::signal(SIGXFSZ, SIG_DFL);
}

TEST_F(IconTest, TheWindowIconIsTheDrawingAt64) {
    const std::vector<unsigned char> wanted = Rgba(IconAtSize(DrawIcon(), WINDOW_ICON_SIDE));
    // Stops the test on a size mismatch, because std::equal below reads as many bytes from the
    // array as wanted holds.
    ASSERT_EQ(wanted.size(), sizeof WINDOW_ICON_RGBA);
    EXPECT_TRUE(std::equal(wanted.begin(), wanted.end(), WINDOW_ICON_RGBA))
        << "draw it again: alignix-icon --window-icon platform/resources/window_icon_pixels.inc";

    Icon image;
    image.side = 2;
    image.pixels = {BLACK, WHITE, LIGHTRED, LIGHTGRAY};
    // Four bytes a pixel, in the order red, green, blue, alpha, with each palette colour fully
    // opaque: LIGHTRED gives 255, 0x55, 0x55, 255.
    EXPECT_EQ(Rgba(image), (std::vector<unsigned char>{0, 0, 0, 255, 255, 255, 255, 255, 255, 0x55,
                                                       0x55, 255, 0xAA, 0xAA, 0xAA, 255}));
    EXPECT_FALSE(WriteWindowIconSource(image, "/nonexistent-directory/window_icon.cpp"));
}

namespace {

// Starts from the last byte, the most significant, and shifts as it goes down: bytes 0 and 1 read
// as 1 * 256 + 0 = 256. Reading past the end throws from at(), so a truncated file fails the test.
unsigned ReadLittleEndian(const std::vector<unsigned char>& bytes, std::size_t position, int size) {
    unsigned value = 0;
    for (int i = size - 1; i >= 0; i--)
        value = value << 8 | bytes.at(position + static_cast<std::size_t>(i));
    return value;
}

} // namespace

TEST_F(IconTest, TheWindowsIconHoldsEverySizeAsDrawn) {
    const Icon drawing = DrawIcon();
    const std::vector<unsigned char> ico = Ico(drawing);
    ASSERT_GE(ico.size(), 6u);
    // The header takes 6 bytes: a reserved 0, the type, 1 for an icon, and the number of images.
    EXPECT_EQ(ReadLittleEndian(ico, 0, 2), 0u);
    EXPECT_EQ(ReadLittleEndian(ico, 2, 2), 1u);
    ASSERT_EQ(ReadLittleEndian(ico, 4, 2), std::size(ICO_SIZES));
    for (std::size_t i = 0; i < std::size(ICO_SIZES); i++) {
        const int side = ICO_SIZES[i];
        // Directory entries of 16 bytes follow the header, so the third starts at 6 + 32 = 38.
        const std::size_t entry = 6 + 16 * i;
        // The side has a single byte, so 256 is stored as 0, which the remainder gives.
        EXPECT_EQ(ico.at(entry), side % 256) << side;
        EXPECT_EQ(ReadLittleEndian(ico, entry + 6, 2), 32u) << side;
        const unsigned size = ReadLittleEndian(ico, entry + 8, 4);
        const unsigned position = ReadLittleEndian(ico, entry + 12, 4);
        // Must hold before the image is read, since the signature check below goes through an
        // iterator without bounds checks.
        ASSERT_LE(position + size, ico.size()) << side;
        if (side == 256) {
            const unsigned char signature[] = {0x89, 'P', 'N', 'G'};
            EXPECT_TRUE(std::equal(signature, signature + 4, ico.begin() + position));
            continue;
        }
        // A bitmap of twice the height, rows from the bottom up in blue, green, red, alpha.
        EXPECT_EQ(ReadLittleEndian(ico, position + 4, 4), static_cast<unsigned>(side));
        // The height counts the colour rows and those of the transparency mask that follows them.
        EXPECT_EQ(ReadLittleEndian(ico, position + 8, 4), 2u * side);
        const std::vector<unsigned char> rgba = Rgba(IconAtSize(drawing, side));
        for (int y : {0, side / 2, side - 1})
            for (int x : {0, side / 3, side - 1}) {
                const std::size_t wanted = (static_cast<std::size_t>(y) * side + x) * 4;
                // The pixels start after a 40-byte header, with the bottom row first. At side 16
                // the top left pixel is in stored row 15, at 40 + 15 * 16 * 4 = 1000 bytes from
                // the image's start.
                const std::size_t read =
                    position + 40 + (static_cast<std::size_t>(side - 1 - y) * side + x) * 4;
                EXPECT_EQ(ico.at(read), rgba[wanted + 2]) << side << " " << x << "," << y;
                EXPECT_EQ(ico.at(read + 1), rgba[wanted + 1]) << side << " " << x << "," << y;
                EXPECT_EQ(ico.at(read + 2), rgba[wanted]) << side << " " << x << "," << y;
                EXPECT_EQ(ico.at(read + 3), 255) << side << " " << x << "," << y;
            }
    }
}

TEST_F(IconTest, TheWindowsProgramsIconIsTheDrawing) {
    std::FILE* f = std::fopen(ALIGNIX_WINDOWS_ICO, "rb");
    ASSERT_NE(f, nullptr) << ALIGNIX_WINDOWS_ICO;
    std::vector<unsigned char> read;
    // c is an int so that EOF stays distinct from a byte of 0xFF, which would otherwise end the
    // reading early.
    for (int c; (c = std::fgetc(f)) != EOF;)
        read.push_back(static_cast<unsigned char>(c));
    std::fclose(f);
    // Compared byte for byte, so any change to the drawing or to the file's layout calls for the
    // stored icon to be made again. A plain == keeps a mismatch from printing both files.
    EXPECT_TRUE(read == Ico(DrawIcon()))
        << "draw it again: alignix-icon --ico packaging/windows/alignix.ico";
    EXPECT_FALSE(WriteIco(DrawIcon(), "/nonexistent-directory/alignix.ico"));
}
