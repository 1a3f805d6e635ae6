// Help bubble: minimum size, outline, fill, title and rule, and a fill stopped by yellow
// pixels already on the screen.
#include "gui_v2.h"
#include "support/gui_fixture.h"

#include <cstring>
#include <string>

struct BubbleSize {
    int l, h;
    int width, height;
};

class AideSize : public ::testing::TestWithParam<BubbleSize> {};

TEST_P(AideSize, RaisesSmallSizesToTheMinimum) {
    const BubbleSize c = GetParam();
    aide a;
    a.init("Quitter ", 100, 100, c.l, c.h, 1);
    EXPECT_EQ(a.x1, 100);
    EXPECT_EQ(a.y1, 100);
    EXPECT_EQ(a.obtenir_largeur(), c.width);
    EXPECT_EQ(a.obtenir_hauteur(), c.height);
    EXPECT_EQ(a.obtenir_actif(), 0);
    EXPECT_EQ(a.est_sensitive(), 1);
}

INSTANTIATE_TEST_SUITE_P(Sizes, AideSize,
                         ::testing::Values(BubbleSize{30, 20, 50, 40}, BubbleSize{180, 50, 180, 50},
                                           BubbleSize{50, 40, 50, 40}, BubbleSize{49, 39, 50, 40},
                                           BubbleSize{-5, 350, 50, 350}));

TEST(Aide, TitleIsCutToItsField) {
    aide a;
    a.init(std::string(50, 'x').c_str(), 0, 0, 100, 100, 1);
    EXPECT_EQ(std::strlen(a.atitre), 29u);
}

class AideTest : public GuiTest {
  protected:
    void SetUp() override {
        GuiTest::SetUp();
        bul.init("Quitter ", 100, 100, 180, 50, 1);
    }
    aide bul;
};

TEST_F(AideTest, TracerDrawsOutlineFillTitleAndRule) {
    const Snapshot before;
    bul.tracer();
    const Rect r{100, 100, 280, 150};
    EXPECT_EQ(before.changed_outside(r), 0);
    EXPECT_TRUE(all_colour({110, 100, 270, 100}, WHITE));    // top side
    EXPECT_TRUE(all_colour({110, 150, 270, 150}, WHITE));    // bottom side
    EXPECT_TRUE(all_colour({100, 110, 100, 140}, WHITE));    // left side
    EXPECT_TRUE(all_colour({280, 110, 280, 140}, WHITE));    // right side
    EXPECT_EQ(count_colour({100, 100, 102, 102}, BLACK), 9); // rounded corners stay outside
    EXPECT_EQ(count_colour({278, 148, 280, 150}, BLACK), 9);
    EXPECT_EQ(screen::text_at(105, 105, 7, BLACK), "Quitter");
    EXPECT_TRUE(all_colour({101, 115, 279, 115}, BLACK)); // the rule
    EXPECT_EQ(screen::pixel(100, 115), WHITE);
    EXPECT_EQ(screen::pixel(280, 115), WHITE);
    EXPECT_TRUE(all_colour({101, 116, 279, 140}, YELLOW)); // below the rule
    EXPECT_TRUE(all_colour({110, 101, 270, 104}, YELLOW)); // above the title
    // Nothing but the outline's colours, yellow and the black title and rule inside.
    const int n = count_colour(r, YELLOW) + count_colour(r, WHITE) + count_colour(r, BLACK);
    EXPECT_EQ(n, 181 * 51);
}

TEST_F(AideTest, YellowAlreadyOnTheScreenStopsTheFill) {
    setcolor(YELLOW);
    rectangle(150, 125, 170, 140);
    setfillstyle(SOLID_FILL, LIGHTRED);
    bar(151, 126, 169, 139);
    bul.tracer();
    EXPECT_TRUE(all_colour({151, 126, 169, 139}, LIGHTRED));
    EXPECT_EQ(screen::pixel(149, 130), YELLOW);
}

TEST_F(AideTest, TracerLeavesThePointerToItsOwner) {
    show_pointer();
    reg.r_ax = 0x7777; // any call to the driver would load its function here
    bul.tracer();
    EXPECT_EQ(reg.r_ax, 0x7777);
    EXPECT_EQ(CACHE_MOUSE, 0);
}

TEST_F(AideTest, CurseurFollowsThePointerWhateverTheButtons) {
    script_mouse({{280, 150, 0, 1}, {281, 150, 3, 1}, {100, 100, 2, 1}});
    EXPECT_EQ(bul.curseur(), 1);
    EXPECT_EQ(bul.curseur(), 0);
    EXPECT_EQ(bul.curseur(), 1);
}
