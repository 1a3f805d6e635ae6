// The picture a window or a page shows: the screen through the palette, the arrow laid
// over it and clipped at the edges.
#include "graphics.h"
#include "palette.h"
#include "picture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// Compares picture::compose with the test's own reckoning of each pixel. The fixture fills a
// screen of palette indices, compose writes colours to out, and at() and under() read the result
// and the colour expected without an arrow. The tests go from a hidden pointer to a whole arrow,
// then to one cut by the edges.
std::uint32_t argb(int colour) {
    const PaletteColour& c = PALETTE[colour];
    return 0xFF000000u | std::uint32_t(c.r) << 16 | std::uint32_t(c.g) << 8 | c.b;
}

class Compose : public ::testing::Test {
  protected:
    void SetUp() override {
        // Runs of seven pixels go through all 16 colours: 0 to 6 have index 0, 7 to 13 index 1,
        // and 112 starts again at 0.
        for (int i = 0; i < SCREEN_WIDTH * SCREEN_HEIGHT; ++i)
            indices[i] = static_cast<unsigned char>((i / 7) % 16);
    }
    std::uint32_t at(int x, int y) const { return out[y * SCREEN_WIDTH + x]; }
    std::uint32_t under(int x, int y) const { return argb(indices[y * SCREEN_WIDTH + x]); }

    std::vector<unsigned char> indices = std::vector<unsigned char>(SCREEN_WIDTH * SCREEN_HEIGHT);
    std::vector<std::uint32_t> out = std::vector<std::uint32_t>(SCREEN_WIDTH * SCREEN_HEIGHT);
};

TEST_F(Compose, EveryPixelGoesThroughThePaletteWhileThePointerIsHidden) {
    std::vector<unsigned char> before = indices;
    picture::compose(indices.data(), out.data(), false, 100, 100);
    for (int y = 0; y < SCREEN_HEIGHT; ++y)
        for (int x = 0; x < SCREEN_WIDTH; ++x)
            ASSERT_EQ(at(x, y), under(x, y)) << x << "," << y;
    EXPECT_EQ(indices, before);
    // Fixed values check argb itself, since the expected pixels are built with it.
    EXPECT_EQ(argb(YELLOW), 0xFFFFFF55u);
    EXPECT_EQ(argb(LIGHTRED), 0xFFFF5555u);
}

TEST_F(Compose, TheArrowIsLaidOverThePictureWithItsTipOnThePointer) {
    std::vector<unsigned char> before = indices;
    const int px = 200, py = 100;
    picture::compose(indices.data(), out.data(), true, px, py);
    for (int row = 0; row < picture::ARROW_HEIGHT; ++row)
        for (int col = 0; col < picture::ARROW_WIDTH; ++col) {
            char c = picture::ARROW[row][col];
            // Any other character in the arrow is transparent.
            std::uint32_t want = c == 'B'   ? argb(BLACK)
                                 : c == 'W' ? argb(WHITE)
                                            : under(px + col, py + row);
            ASSERT_EQ(at(px + col, py + row), want) << col << "," << row;
        }
    EXPECT_EQ(at(px, py), argb(BLACK));
    EXPECT_EQ(at(px + 2, py + 8), argb(WHITE));
    EXPECT_EQ(at(px - 1, py), under(px - 1, py));
    EXPECT_EQ(at(px, py - 1), under(px, py - 1));
    EXPECT_EQ(indices, before);
}

TEST_F(Compose, TheArrowIsClippedAtTheScreenEdges) {
    struct Case {
        int x, y;
    } cases[] = {{639, 479}, {-5, -5}, {635, 470}, {-20, 10}, {700, 500}};
    for (const Case& c : cases) {
        // out is reused, so compose must rewrite the whole picture or the previous case's arrow
        // would be counted.
        picture::compose(indices.data(), out.data(), true, c.x, c.y);
        int arrow = 0;
        // Arrow pixels that match the colour beneath go uncounted, so only a count of zero is
        // relied on.
        for (int y = 0; y < SCREEN_HEIGHT; ++y)
            for (int x = 0; x < SCREEN_WIDTH; ++x)
                if (at(x, y) != under(x, y)) ++arrow;
        bool tip_on_screen = c.x >= 0 && c.x < SCREEN_WIDTH && c.y >= 0 && c.y < SCREEN_HEIGHT;
        if (tip_on_screen) {
            EXPECT_EQ(at(c.x, c.y), argb(BLACK));
        }
        // At x = -ARROW_WIDTH the last column would fall on -1, just off the screen.
        if (c.x >= SCREEN_WIDTH || c.x <= -picture::ARROW_WIDTH) {
            EXPECT_EQ(arrow, 0);
        }
    }
}

} // namespace
