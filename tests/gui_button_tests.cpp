// Push button: size rule, label cut to its field, bevel and face pixels, label placement.
#include "gui_v2.h"
#include "support/gui_fixture.h"

#include <cstring>
#include <string>

namespace {

// Forty characters exceed the 29 that a button keeps, so cases built on this string exercise the
// cut.
const std::string long_label(40, 'M');

struct SizeCase {
    std::string label;
    int x2;
    std::string kept;
};

class ButtonSize : public ::testing::TestWithParam<SizeCase> {};

} // namespace

// The expected width follows x2 = x1 + 8n + 15, with n the number of characters kept: "OK" gives
// 100 + 16 + 15 = 131, and an empty label still leaves 115. The height does not depend on the
// label.
TEST_P(ButtonSize, LabelFormOfInitSizesTheButton) {
    const SizeCase c = GetParam();
    button b;
    b.init(100, 200, c.label.c_str(), 0, 1);
    EXPECT_EQ(b.x1, 100);
    EXPECT_EQ(b.y1, 200);
    EXPECT_EQ(b.x2, c.x2);
    EXPECT_EQ(b.y2, 215);
    // Room for the 29 characters a label can keep plus the terminating null.
    char back[30];
    b.obtenir_libelle(back);
    EXPECT_EQ(back, c.kept);
    EXPECT_EQ(b.obtenir_actif(), 0);
    EXPECT_EQ(b.est_visible(), 0);
}

INSTANTIATE_TEST_SUITE_P(Labels, ButtonSize,
                         ::testing::Values(SizeCase{"OK", 131, "OK"}, SizeCase{"", 115, ""},
                                           SizeCase{std::string(29, 'a'), 347,
                                                    std::string(29, 'a')},
                                           // longer than the field: cut to 29 characters
                                           SizeCase{long_label, 347, long_label.substr(0, 29)}));

TEST(Button, MettreLibelleMovesTheRightEdgeOnly) {
    button b;
    b.init(100, 200, "OK", 0, 1);
    b.mettre_libelle("Annuler");
    EXPECT_EQ(b.x2, 171);
    EXPECT_EQ(b.y2, 215);
    // The width comes from the cut label, not the 40 characters passed: 100 + 8 * 29 + 15 = 347.
    b.mettre_libelle(long_label.c_str());
    EXPECT_EQ(b.x2, 347);
    EXPECT_EQ(std::strlen(b.libelle), 29u);
}

TEST(Button, RectangleFormOfInitHasAnEmptyLabel) {
    button b;
    // The last two arguments differ on purpose, so swapping the active and sensitive flags would
    // fail the checks below.
    b.init(5, 6, 70, 40, 1, 0);
    EXPECT_EQ(b.x2, 70);
    EXPECT_EQ(b.y2, 40);
    EXPECT_STREQ(b.libelle, "");
    EXPECT_EQ(b.obtenir_actif(), 1);
    EXPECT_EQ(b.est_sensitive(), 0);
}

struct BevelCase {
    int est_actif;
    int top_left; // colour of the top and left edges
};

class ButtonBevel : public GuiTest, public ::testing::WithParamInterface<BevelCase> {};

TEST_P(ButtonBevel, TracerDrawsFaceBevelAndLabel) {
    const BevelCase c = GetParam();
    button b;
    b.init(100, 200, "OK", c.est_actif, 1);
    const Snapshot before;
    b.tracer();
    // The white edges stop one pixel short because the corners at (100, 215) and (131, 200) belong
    // to the black bottom and right edges.
    EXPECT_TRUE(all_colour({100, 200, 100, 214}, c.top_left)); // left edge
    EXPECT_TRUE(all_colour({100, 200, 130, 200}, c.top_left)); // top edge
    EXPECT_TRUE(all_colour({131, 200, 131, 215}, BLACK));      // right edge
    EXPECT_TRUE(all_colour({100, 215, 131, 215}, BLACK));      // bottom edge
    // Inside the bevel: light grey face and the black label, nothing else.
    const Rect face{101, 201, 130, 214};
    // The face spans columns 101 to 130 and rows 201 to 214, hence 30 * 14 pixels.
    EXPECT_EQ(count_colour(face, LIGHTGRAY) + count_colour(face, BLACK), 30 * 14);
    EXPECT_EQ(screen::text_at(107, 205, 2, BLACK), "OK");
    // The label's last column is x1 + 8n + 6, nine pixels left of the right edge.
    EXPECT_EQ(count_colour({123, 201, 130, 214}, BLACK), 0);
    EXPECT_EQ(count_colour({101, 201, 106, 214}, BLACK), 0);
    EXPECT_EQ(before.changed_outside({100, 200, 131, 215}), 0);
}

// Only the value 1 selects the black top and left edges; 2 and -1 draw like 0.
INSTANTIATE_TEST_SUITE_P(States, ButtonBevel,
                         ::testing::Values(BevelCase{0, WHITE}, BevelCase{1, BLACK},
                                           BevelCase{2, WHITE}, BevelCase{-1, WHITE}));

TEST_F(GuiTest, ActifRepaintsTheBevelOnly) {
    button b;
    b.init(100, 200, "OK", 0, 1);
    b.tracer();
    setfillstyle(SOLID_FILL, LIGHTRED);
    // Covers face and label in a colour the button does not use, so any repaint inside the bevel
    // shows up.
    bar(101, 201, 130, 214);
    const Snapshot face_marked;
    b.mettre_actif(1);
    b.actif();
    EXPECT_TRUE(all_colour({101, 201, 130, 214}, LIGHTRED));
    EXPECT_TRUE(all_colour({100, 200, 100, 215}, BLACK));
    EXPECT_TRUE(all_colour({100, 200, 131, 200}, BLACK));
    EXPECT_EQ(face_marked.changed_outside({100, 200, 131, 215}), 0);
    b.mettre_actif(0);
    b.actif();
    EXPECT_TRUE(all_colour({100, 200, 100, 214}, WHITE));
}

TEST_F(GuiTest, HeldButtonAnswersOnEveryPoll) {
    button b;
    b.init(100, 200, "OK", 0, 1);
    // Each query uses up one poll: three with the button held, then one with it released, so the
    // order and number of calls below must match.
    script_mouse({{110, 205, 1, 3}, {110, 205, 0, 1}});
    EXPECT_EQ(b.clicgauche(), 1);
    EXPECT_EQ(b.clicgauche(), 1);
    EXPECT_EQ(b.clic(), 1);
    EXPECT_EQ(b.clicgauche(), 0);
}

TEST_F(GuiTest, ButtonDrawnWithThePointerShownLeavesItShown) {
    show_pointer();
    // Without a pointer shown at the start, the final check would say nothing about drawing, so
    // the test stops here.
    ASSERT_TRUE(headless::pointer_shown());
    button b;
    b.init(100, 200, "OK", 0, 1);
    b.tracer();
    b.actif();
    EXPECT_EQ(CACHE_MOUSE, 0);
    EXPECT_TRUE(headless::pointer_shown());
}
