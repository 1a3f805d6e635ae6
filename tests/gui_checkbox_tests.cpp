// Check box: frame and cross pixels, a toggle on every poll while the left button is held.
#include "gui_v2.h"
#include "snap_targets.h"
#include "support/gui_fixture.h"

namespace {

// The coordinates are fixed, so this serves only a box whose top left corner is at (200, 100); its
// far edges then lie at 210 and 110.
void expect_box(bool ticked) {
    EXPECT_TRUE(all_colour({200, 100, 210, 100}, BLACK)); // frame
    EXPECT_TRUE(all_colour({200, 110, 210, 110}, BLACK));
    EXPECT_TRUE(all_colour({200, 100, 200, 110}, BLACK));
    EXPECT_TRUE(all_colour({210, 100, 210, 110}, BLACK));
    const int cross = ticked ? BLACK : WHITE;
    // The two diagonals run through the 9 x 9 interior and meet at i = 5, where both lines read
    // pixel (205, 105).
    for (int i = 1; i <= 9; ++i) {
        EXPECT_EQ(screen::pixel(200 + i, 100 + i), cross) << i;
        EXPECT_EQ(screen::pixel(210 - i, 100 + i), cross) << i;
    }
    EXPECT_EQ(screen::pixel(205, 102), WHITE);
    EXPECT_EQ(screen::pixel(202, 105), WHITE);
    // Two strokes of 9 pixels share their centre, so a full cross is 9 + 9 - 1 = 17 black pixels.
    // The count also shows up stray black that the single-pixel checks miss.
    EXPECT_EQ(count_colour({201, 101, 209, 109}, BLACK), ticked ? 17 : 0);
}

class CheckboxTest : public GuiTest {
  protected:
    void SetUp() override {
        GuiTest::SetUp();
        box.init(200, 100, 0, 1);
        box.tracer();
    }
    checkbox box;
};

} // namespace

TEST(Checkbox, InitTakesTheTopLeftCorner) {
    checkbox c;
    c.init(200, 100, 1, 0);
    EXPECT_EQ(c.x2, 210);
    EXPECT_EQ(c.y2, 110);
    EXPECT_EQ(c.obtenir_actif(), 1);
    EXPECT_EQ(c.est_sensitive(), 0);
}

TEST_F(CheckboxTest, TracerDrawsTheBoxInItsState) {
    expect_box(false);
    box.mettre_actif(1);
    box.tracer();
    expect_box(true);
}

// Drawn, the box is a target of the keys' and the d-pad's snapping, ticked or not.
TEST_F(CheckboxTest, TheDrawnBoxIsASnappingTarget) {
    box.mettre_actif(1);
    box.actif();
    std::vector<snap::Rect> live = snap::program_targets().live(screen::pixels());
    // ASSERT stops the test here, because live[0] below would read past the end of an empty
    // vector.
    ASSERT_EQ(live.size(), 1u);
    EXPECT_EQ(live[0].x1, 200);
    EXPECT_EQ(live[0].y1, 100);
    EXPECT_EQ(live[0].x2, 210);
    EXPECT_EQ(live[0].y2, 110);
}

TEST_F(CheckboxTest, EveryPollWithTheLeftButtonHeldTogglesAgain) {
    // The corner (210, 110) still belongs to the box. Three held samples serve the three polls of
    // the loop, and the fourth poll gets the release.
    script_mouse({{210, 110, 1, 3}, {210, 110, 0, 1}});
    const int states[] = {1, 0, 1};
    for (int state : states) {
        EXPECT_EQ(box.clicgauche(), 1);
        EXPECT_EQ(box.obtenir_actif(), state);
        expect_box(state == 1);
    }
    EXPECT_EQ(box.clicgauche(), 0); // released
    EXPECT_EQ(box.obtenir_actif(), 1);
}

struct NoToggleCase {
    int x, y, buttons, sensitive;
};

class CheckboxNoToggle : public CheckboxTest, public ::testing::WithParamInterface<NoToggleCase> {};

// A refused click must still refresh the mouse globals, since a caller may read them after a 0
// answer.
TEST_P(CheckboxNoToggle, AnswersZeroAndDrawsNothingButReadsTheMouse) {
    const NoToggleCase c = GetParam();
    box.sensitive = c.sensitive;
    const Snapshot before;
    script_mouse({{c.x, c.y, c.buttons, 1}});
    EXPECT_EQ(box.clicgauche(), 0);
    EXPECT_EQ(box.obtenir_actif(), 0);
    EXPECT_EQ(before.changed(), 0);
    EXPECT_EQ(position_x, c.x);
    EXPECT_EQ(position_y, c.y);
    EXPECT_EQ(bouton, c.buttons);
}

// In order: right button, both buttons, an insensitive box, one pixel right of x2 = 210, and one
// pixel above y1 = 100.
INSTANTIATE_TEST_SUITE_P(Cases, CheckboxNoToggle,
                         ::testing::Values(NoToggleCase{205, 105, 2, 1},
                                           NoToggleCase{205, 105, 3, 1},
                                           NoToggleCase{205, 105, 1, 0},
                                           NoToggleCase{211, 105, 1, 1},
                                           NoToggleCase{205, 99, 1, 1}));

TEST_F(CheckboxTest, ActifTwiceDrawsTheSameCrossAndKeepsTheState) {
    box.mettre_actif(1);
    box.actif();
    const Snapshot once;
    box.actif();
    EXPECT_EQ(once.changed(), 0);
    EXPECT_EQ(box.obtenir_actif(), 1);
    expect_box(true);
    box.mettre_actif(0);
    box.actif(); // white lines erase the cross
    expect_box(false);
}
