// The screenshot tour: every picture is written, and read back (libpng) it shows the
// screens where they belong.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "graphics.h"
#include "plateau.h"
#include "tour.h"

#include "support/scratch_dir.h"

namespace {

// A PNG of the tour as colour indices, row by row; empty when it cannot be read.
struct Shot {
    int width = 0, height = 0;
    std::vector<unsigned char> pixels;
    // Rows follow one another, so in a picture 640 wide (15, 2) is index 2 * 640 + 15 = 1295. The
    // index is not checked: the picture must not be empty and the point must lie inside it.
    int at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// Keeps the palette indices as stored, so that they compare directly with the colour constants. A
// file that cannot be opened, has another format or makes libpng fail gives an empty Shot.
Shot read_png(const std::string& path) {
    Shot shot;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) return shot;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports an error by jumping back to this point with a nonzero value, which leads to
    // the else branch.
    if (setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, f);
        png_read_info(png, info);
        // Only an 8-bit palette picture has one byte per pixel that is the colour index. Any other
        // keeps width 0, which EveryPictureIsWritten then reports.
        if (png_get_color_type(png, info) == PNG_COLOR_TYPE_PALETTE &&
            png_get_bit_depth(png, info) == 8) {
            shot.width = static_cast<int>(png_get_image_width(png, info));
            shot.height = static_cast<int>(png_get_image_height(png, info));
            shot.pixels.resize(static_cast<std::size_t>(shot.width) * shot.height);
            std::vector<png_bytep> rows(shot.height);
            // Each row pointer leads into pixels, so libpng writes straight into the shot. The
            // resize has to come first, since it may move the storage.
            for (int y = 0; y < shot.height; y++)
                rows[y] = &shot.pixels[static_cast<std::size_t>(y) * shot.width];
            png_read_image(png, rows.data());
        }
    } else {
        // Drops what was read before the error, so that half a picture is not taken for a whole
        // one.
        shot = Shot{};
    }
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(f);
    return shot;
}

// The tour is run once for the whole suite and its pictures are kept in memory, where every test
// reads them.
class GameTour : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        scratch = std::make_unique<ScratchDir>();
        dir = scratch->dir();
        result = run_tour(dir.string());
        // A picture that could not be read is still entered, as an empty Shot, and so fails by its
        // size.
        for (const std::string& name : tour_pictures())
            shots[name] = read_png((dir / name).string());
    }
    static void TearDownTestSuite() { scratch.reset(); }

    static std::unique_ptr<ScratchDir> scratch;
    static std::filesystem::path dir;
    static int result;
    static std::map<std::string, Shot> shots;

    // A push button from (x1, y1) to (x2, y2), raised: white top, black right edge.
    static bool button_at(const Shot& s, int x1, int y1, int x2, int y2) {
        // For (7, 6) to (142, 21) this looks at (7, 6) and (74, 6) for white, (142, 13) and (74,
        // 21) for black, and (9, 8) for the grey face.
        return s.at(x1, y1) == WHITE && s.at((x1 + x2) / 2, y1) == WHITE &&
               s.at(x2, (y1 + y2) / 2) == BLACK && s.at((x1 + x2) / 2, y2) == BLACK &&
               s.at(x1 + 2, y1 + 2) == LIGHTGRAY;
    }
};

std::unique_ptr<ScratchDir> GameTour::scratch;
std::filesystem::path GameTour::dir;
// Starts at a value other than success, so that 0 can come only from the tour itself.
int GameTour::result = -1;
std::map<std::string, Shot> GameTour::shots;

TEST_F(GameTour, EveryPictureIsWritten) {
    EXPECT_EQ(result, 0);
    EXPECT_EQ(tour_pictures().size(), 13u);
    for (const std::string& name : tour_pictures()) {
        EXPECT_EQ(shots[name].width, SCREEN_WIDTH) << name;
        EXPECT_EQ(shots[name].height, SCREEN_HEIGHT) << name;
    }
}

// The menu's rectangles in the numbers of the game's design, the one test that holds
// menu.h's constants to them.
TEST_F(GameTour, MenuRectangles) {
    const Shot& s = shots["menu.png"];
    ASSERT_FALSE(s.pixels.empty());
    EXPECT_TRUE(button_at(s, 7, 6, 142, 21));
    EXPECT_TRUE(button_at(s, 7, 23, 142, 38));
    EXPECT_TRUE(button_at(s, 7, 40, 142, 55));
    EXPECT_TRUE(button_at(s, 144, 6, 279, 21));
    EXPECT_TRUE(button_at(s, 144, 23, 279, 38));
    EXPECT_TRUE(button_at(s, 144, 40, 279, 55));
    // Every seventh pixel is sampled from row 56, the first below the lowest buttons. The
    // assertion stops at the first miss instead of reporting thousands.
    for (int y = 56; y < SCREEN_HEIGHT; y += 7)
        for (int x = 0; x < SCREEN_WIDTH; x += 7)
            ASSERT_EQ(s.at(x, y), BLACK) << x << "," << y;
}

TEST_F(GameTour, BoardsWhereTheyBelong) {
    const Shot& c = shots["classique.png"];
    ASSERT_FALSE(c.pixels.empty());
    // Cells are 31 pixels wide and 35 apart, so three of them start at 270, 305 and 340.
    for (int y : {210, 245, 280})
        for (int x : {270, 305, 340}) {
            EXPECT_TRUE(button_at(c, x, y, x + 30, y + 30)) << x << "," << y;
            EXPECT_EQ(c.at(x + 15, y + 15), LIGHTGRAY) << "empty: the player opens";
        }
    // Together these place the sides exactly: columns 256 and 383 are black on every row checked,
    // while 257 and 382 each show grey on at least one, so the board's frame spans 257 to 382.
    bool grey_left = false, grey_right = false;
    for (int y = 163; y <= 322; y++) {
        EXPECT_EQ(c.at(256, y), BLACK);
        EXPECT_EQ(c.at(383, y), BLACK);
        grey_left = grey_left || c.at(257, y) == LIGHTGRAY;
        grey_right = grey_right || c.at(382, y) == LIGHTGRAY;
    }
    EXPECT_TRUE(grey_left && grey_right);
    const Shot& g = shots["grand.png"];
    EXPECT_TRUE(button_at(g, 218, 158, 248, 188));
    // The sixth cell each way starts at 218 + 175 = 393 and 158 + 175 = 333.
    EXPECT_TRUE(button_at(g, 218 + 5 * 35, 158 + 5 * 35, 218 + 5 * 35 + 30, 158 + 5 * 35 + 30));
    const Shot& e = shots["board-8x8.png"];
    EXPECT_TRUE(button_at(e, 183, 123, 213, 153));
    // The eighth cell starts at 183 + 7 * 35 = 428 and 123 + 7 * 35 = 368.
    EXPECT_TRUE(button_at(e, 428, 368, 458, 398));
    EXPECT_EQ(e.at(169, 200), BLACK);
    EXPECT_EQ(e.at(470, 200), BLACK);
}

TEST_F(GameTour, WindowButtonsPlaces) {
    // OK has the same place in all three, whatever the result's text.
    for (const char* name : {"win.png", "loss.png", "draw.png"})
        EXPECT_TRUE(button_at(shots[name], 254, 240, 317, 255)) << name;
    EXPECT_TRUE(button_at(shots["about.png"], 279, 340, 342, 355));
    EXPECT_TRUE(button_at(shots["dialog.png"], 222, 340, 293, 355));
    EXPECT_TRUE(button_at(shots["dialog.png"], 318, 340, 389, 355));
    const Shot& open = shots["dialog-list-open.png"];
    // The open list has black edges at rows 313 and 383 and white between them. Row 384 is
    // compared with the closed dialog, so a list one row too long would show.
    EXPECT_EQ(open.at(300, 313), BLACK);
    EXPECT_EQ(open.at(300, 383), BLACK);
    EXPECT_EQ(open.at(300, 350), WHITE);
    EXPECT_EQ(open.at(300, 384), shots["dialog.png"].at(300, 384)) << "below the list, as before";
}

TEST_F(GameTour, GameInProgressTwoMovesEach) {
    const Shot& s = shots["game.png"];
    ASSERT_FALSE(s.pixels.empty());
    int crosses = 0, rings = 0;
    for (int y : {210, 245, 280})
        for (int x : {270, 305, 340}) {
            // A cross has its colour in the middle of the cell. A ring is looked for near its
            // right side, 28 pixels in at half height: (285, 225) and (298, 225) in the first
            // cell.
            crosses += s.at(x + 15, y + 15) == CROSS_COLOUR;
            rings += s.at(x + 28, y + 15) == RING_COLOUR;
        }
    EXPECT_EQ(crosses, 2);
    EXPECT_EQ(rings, 2);
    // A raised button is white at this corner, so black tells the pressed look from it.
    EXPECT_EQ(s.at(7, 6), BLACK) << "Classique marked: its edges in the pressed look";
}

TEST_F(GameTour, BubblesAtTheirAnchors) {
    const Shot& q = shots["bubble-quitter.png"];
    // White at rows 45 and 95 and at column 380 is the outline, which makes the bubble 50 pixels
    // high; the yellow between them shows that it was filled.
    EXPECT_EQ(q.at(220, 45), WHITE);
    EXPECT_EQ(q.at(220, 95), WHITE);
    EXPECT_EQ(q.at(380, 70), WHITE);
    EXPECT_EQ(q.at(220, 65), YELLOW);
    const Shot& p = shots["bubble-perso.png"];
    EXPECT_EQ(p.at(300, 10), WHITE);
    EXPECT_EQ(p.at(500, 70), WHITE);
    EXPECT_EQ(p.at(300, 140), WHITE);
}

} // namespace
