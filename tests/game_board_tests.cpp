// The board view: geometry of TraceGrille, the symbols of TraceCase, Joueur2's click area.
#include <gtest/gtest.h>

#include "graphics.h"
#include "headless.h"
#include "mouse_v2.h"
#include "objet.h"
#include "plateau.h"
#include "screen.h"
#include "support/game_run.h"
#include "support/step_mouse.h"

namespace {

class GameBoard : public ::testing::Test {
  protected:
    void SetUp() override {
        headless::reset();
        InitGraph();
        InitMouse();
    }
    void TearDown() override { headless::reset(); }

    // Joueur2 with the mouse at (x, y) and `buttons` held.
    int click(int* T, int lo, int la, int x, int y, int buttons = script::LEFT) {
        hold_mouse(x, y, buttons);
        return Joueur2(T, lo, la);
    }
};

// A cell's button: light grey face, white top and left edges, black bottom and right.
void expect_cell(int x, int y) {
    EXPECT_EQ(screen::pixel(x + 15, y + 15), LIGHTGRAY) << x << "," << y;
    EXPECT_EQ(screen::pixel(x + 15, y), WHITE) << x << "," << y;
    EXPECT_EQ(screen::pixel(x, y + 15), WHITE) << x << "," << y;
    EXPECT_EQ(screen::pixel(x + 30, y + 15), BLACK) << x << "," << y;
    EXPECT_EQ(screen::pixel(x + 15, y + 30), BLACK) << x << "," << y;
}

TEST_F(GameBoard, ThreeByThreeCellsFrameAndTitle) {
    TraceGrille(3, 3);
    for (int y : {210, 245, 280})
        for (int x : {270, 305, 340})
            expect_cell(x, y);
    // The 4-pixel gaps between cells are black.
    EXPECT_TRUE(all_colour({301, 210, 304, 240}, BLACK));
    EXPECT_TRUE(all_colour({270, 241, 300, 244}, BLACK));
    // The frame is checkered light grey: of two neighbours one is grey, one black.
    auto checkered = [](int x, int y) {
        return screen::pixel(x, y) + screen::pixel(x + 1, y) == LIGHTGRAY;
    };
    EXPECT_TRUE(checkered(257, 163) || checkered(258, 163));
    EXPECT_TRUE(checkered(380, 322) || checkered(381, 322));
    EXPECT_TRUE(all_colour({257, 162, 382, 162}, BLACK)) << "nothing above the frame";
    EXPECT_TRUE(all_colour({256, 163, 256, 322}, BLACK)) << "nothing left of it";
    EXPECT_TRUE(all_colour({383, 163, 383, 322}, BLACK)) << "nothing right of it";
    EXPECT_TRUE(all_colour({257, 323, 382, 323}, BLACK)) << "nothing below it";
    EXPECT_EQ(screen::text_at(273, 184, 7, WHITE), "Alignix");
}

TEST_F(GameBoard, EightByEightFrameClearOfTheMenu) {
    TraceGrille(8, 8);
    expect_cell(183, 123);
    expect_cell(183 + 7 * 35, 123 + 7 * 35);
    int grey_top = 0, grey_bottom = 0;
    for (int x = 170; x <= 469; x++) {
        grey_top += screen::pixel(x, 76) == LIGHTGRAY;
        grey_bottom += screen::pixel(x, 409) == LIGHTGRAY;
    }
    EXPECT_GT(grey_top, 100);
    EXPECT_GT(grey_bottom, 100);
    EXPECT_TRUE(all_colour({0, 0, 639, 75}, BLACK));
    EXPECT_TRUE(all_colour({0, 410, 639, 479}, BLACK));
    EXPECT_TRUE(all_colour({169, 76, 169, 409}, BLACK));
    EXPECT_TRUE(all_colour({470, 76, 470, 409}, BLACK));
    EXPECT_EQ(screen::text_at(186, 97, 7, WHITE), "Alignix");
}

TEST_F(GameBoard, SymbolsRingAndCross) {
    TraceGrille(3, 3);
    int T[100] = {0};
    T[0] = 1;
    T[8] = -1;
    TraceCase(T, 0, 3, 3);
    TraceCase(T, 8, 3, 3);
    EXPECT_EQ(screen::pixel(270 + 28, 210 + 15), RING_COLOUR);
    EXPECT_EQ(screen::pixel(270 + 27, 210 + 15), RING_COLOUR);
    EXPECT_EQ(screen::pixel(270 + 15, 210 + 15), LIGHTGRAY);
    for (int d : {2, 15, 28}) {
        EXPECT_EQ(screen::pixel(340 + d, 280 + d), CROSS_COLOUR);
        EXPECT_EQ(screen::pixel(340 + d, 280 + 30 - d), CROSS_COLOUR);
    }
    EXPECT_EQ(screen::pixel(340 + 15, 280 + 5), LIGHTGRAY);
    EXPECT_EQ(CACHE_MOUSE, -1) << "TraceCase hides and shows the pointer in pairs";
}

TEST_F(GameBoard, ClickAreaGapsAndFrame) {
    struct Case {
        int x, y, cell;
    };
    // 3 x 3: the area runs x 272..368, y 212..308; a gap right of or below a cell is that
    // cell's; the frame and the outer 2 pixels of the board count for nothing.
    const Case cases[] = {
        {272, 212, 0}, {271, 212, -1}, {272, 211, -1}, {303, 220, 0},  {304, 220, 0},
        {305, 220, 1}, {368, 308, 8},  {369, 308, -1}, {368, 309, -1}, {320, 243, 4 - 3},
        {320, 245, 4}, {260, 260, -1}, {320, 180, -1},
    };
    for (const Case& c : cases) {
        int T[100] = {0};
        EXPECT_EQ(click(T, 3, 3, c.x, c.y), c.cell) << c.x << "," << c.y;
        if (c.cell >= 0) {
            EXPECT_EQ(T[c.cell], -1);
        }
        EXPECT_EQ(position_x, c.x);
    }
}

TEST_F(GameBoard, OnlyTheLeftButtonOnAnEmptyCell) {
    int T[100] = {0};
    T[4] = 1;
    EXPECT_EQ(click(T, 3, 3, 320, 260), -1) << "occupied";
    EXPECT_EQ(T[4], 1);
    EXPECT_EQ(click(T, 3, 3, 285, 225, script::RIGHT), -1);
    EXPECT_EQ(click(T, 3, 3, 285, 225, script::LEFT | script::RIGHT), -1);
    EXPECT_EQ(T[0], 0);
    // 3 rows of 8: the last cell of the last row.
    EXPECT_EQ(click(T, 3, 8, BordsGrille(3, 8).d3 - 2, BordsGrille(3, 8).d4 - 2), 23);
}

TEST(GameBoardGeometry, EdgesForEverySize) {
    const int d1[] = {270, 253, 235, 218, 200, 183};
    const int d3[] = {370, 387, 405, 422, 440, 457};
    const int d2[] = {210, 193, 175, 158, 140, 123};
    const int d4[] = {310, 327, 345, 362, 380, 397};
    for (int n = 3; n <= 8; n++) {
        const bords_grille b = BordsGrille(n, n);
        EXPECT_EQ(b.d1, d1[n - 3]);
        EXPECT_EQ(b.d3, d3[n - 3]);
        EXPECT_EQ(b.d2, d2[n - 3]);
        EXPECT_EQ(b.d4, d4[n - 3]);
    }
}

} // namespace
