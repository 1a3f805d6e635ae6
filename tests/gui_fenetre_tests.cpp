// Windows: button placement, frame and title pixels, the key prompt's place.
#include "gui_v2.h"
#include "support/gui_fixture.h"

#include <cstring>
#include <string>

namespace {

// Takes the common base, so the same check serves windows and the buttons inside them.
void expect_rect(const objet& o, Rect r) {
    EXPECT_EQ(o.x1, r.x1);
    EXPECT_EQ(o.y1, r.y1);
    EXPECT_EQ(o.x2, r.x2);
    EXPECT_EQ(o.y2, r.y2);
}

// Every pixel of the five bands is `colour` or black, in a checkerboard.
void expect_checkered_frame(Rect w, int colour) {
    // Each band is 6 pixels thick. Four follow the edges, and the fifth, from y1 + 20, separates
    // the title from the body. They overlap at corners, which does no harm because each is counted
    // by itself.
    const Rect bands[] = {{w.x1, w.y1, w.x2, w.y1 + 5},
                          {w.x1, w.y1, w.x1 + 5, w.y2},
                          {w.x2 - 5, w.y1, w.x2, w.y2},
                          {w.x1, w.y2 - 5, w.x2, w.y2},
                          {w.x1, w.y1 + 20, w.x2, w.y1 + 25}};
    for (const Rect& b : bands) {
        // The two counts must add up to the band's area, so no third colour can be present. With
        // just two colours, unequal neighbours below then mean strict alternation along a row.
        EXPECT_EQ(count_colour(b, colour) + count_colour(b, BLACK),
                  (b.x2 - b.x1 + 1) * (b.y2 - b.y1 + 1));
        for (int y = b.y1; y <= b.y2; ++y)
            for (int x = b.x1; x < b.x2; ++x)
                ASSERT_NE(screen::pixel(x, y), screen::pixel(x + 1, y)) << x << "," << y;
    }
}

} // namespace

struct OneButtonCase {
    Rect window;
    const char* label;
    Rect bt1;
};

// No screen fixture is used here, since placing the buttons takes place in init, before anything
// is drawn.
class Fenetre1Place : public ::testing::TestWithParam<OneButtonCase> {};

// For a label of n characters the width used for centring is 8n + 34, and the button starts at x1
// + (W - that width) / 2 + 5. With W = 220 and six characters this is 180 + (220 - 82) / 2 + 5 =
// 254. The row is y2 - 30.
TEST_P(Fenetre1Place, CentresItsButtonOnTheBottomRow) {
    const OneButtonCase c = GetParam();
    fenetre1 f;
    f.init("Titre", c.label, c.window.x1, c.window.y1, c.window.x2, c.window.y2);
    // The window keeps the corners it was given, even in the narrow case where the button sticks
    // out on the left.
    expect_rect(f, c.window);
    expect_rect(f.bt1, c.bt1);
    EXPECT_STREQ(f.bt1.libelle, c.label);
    EXPECT_EQ(f.bt1.obtenir_actif(), 0);
    EXPECT_EQ(f.bt1.est_sensitive(), 1);
    EXPECT_EQ(f.obtenir_actif(), 0);
    EXPECT_EQ(f.est_sensitive(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Examples, Fenetre1Place,
    ::testing::Values(OneButtonCase{{180, 150, 400, 270}, "  OK  ", {254, 240, 317, 255}},
                      // W - blargeur = -19: the division truncates toward zero, bx = x1 - 4
                      OneButtonCase{{100, 100, 131, 200}, "OK", {96, 170, 127, 185}},
                      OneButtonCase{{180, 150, 450, 370}, "  OK  ", {279, 340, 342, 355}}));

struct TwoButtonCase {
    Rect window;
    const char* label1;
    const char* label2;
    Rect bt1, bt2;
};

class Fenetre2Place : public ::testing::TestWithParam<TwoButtonCase> {};

// Both buttons are set off from x1 + (W - width) / 2 by half the width plus 3, but by at least 30.
// For W = 270 and seven characters the width is 90: the middle is 180 + 90 = 270 and the offset
// 48, giving 222 and 318.
TEST_P(Fenetre2Place, SpreadsItsButtonsAroundTheMiddle) {
    const TwoButtonCase c = GetParam();
    fenetre2 f;
    f.init("Personnaliser", c.label1, c.label2, c.window.x1, c.window.y1, c.window.x2, c.window.y2);
    expect_rect(f.bt1, c.bt1);
    expect_rect(f.bt2, c.bt2);
    EXPECT_STREQ(f.bt2.libelle, c.label2);
}

INSTANTIATE_TEST_SUITE_P(
    Examples, Fenetre2Place,
    ::testing::Values(
        TwoButtonCase{
            {180, 150, 450, 370}, "   OK  ", "Annuler", {222, 340, 293, 355}, {318, 340, 389, 355}},
        // blargeur 50: the offset 28 is raised to 30
        TwoButtonCase{{0, 0, 200, 100}, "OK", "No", {45, 70, 76, 85}, {105, 70, 136, 85}}));

// The field holds 29 characters and a terminator. init and mettre_libelle both copy into it, so
// each has to cut the title.
TEST(Fenetre, TitleIsCutToItsField) {
    const std::string long_title(45, 'T');
    fenetre f;
    f.init(long_title.c_str(), 10, 10, 300, 200);
    EXPECT_EQ(std::strlen(f.libelle), 29u);
    f.mettre_libelle(long_title.c_str());
    char back[30];
    f.obtenir_libelle(back);
    EXPECT_EQ(std::string(back), long_title.substr(0, 29));
}

TEST_F(GuiTest, FenetreTracerDrawsBodyFrameAndTitle) {
    fenetre f;
    f.init("Alignix 2.0", 180, 150, 400, 270);
    const Snapshot before;
    f.tracer();
    expect_checkered_frame({180, 150, 400, 270}, BLUE);
    EXPECT_TRUE(all_colour({186, 176, 394, 264}, CYAN));
    EXPECT_EQ(screen::text_at(195, 160, 11, WHITE), "Alignix 2.0");
    // Eleven characters of 8 pixels fill x 195 to 282. Equal counts show that no white lies
    // elsewhere in the title strip, which runs from below the top band to above the separating
    // one.
    EXPECT_EQ(count_colour({186, 156, 394, 169}, WHITE), count_colour({195, 160, 282, 167}, WHITE));
    EXPECT_EQ(before.changed_outside({180, 150, 400, 270}), 0);
}

TEST_F(GuiTest, WindowsWithButtonsDrawThemOverTheBody) {
    fenetre2 f;
    f.init("Personnaliser", "   OK  ", "Annuler", 180, 150, 450, 370);
    f.tracer();
    // A label starts 7 pixels right of and 5 below its button's corner: 222 + 7 = 229 and 340 + 5
    // = 345.
    EXPECT_EQ(screen::text_at(229, 345, 7, BLACK), "   OK  ");
    EXPECT_EQ(screen::text_at(325, 345, 7, BLACK), "Annuler");
    EXPECT_EQ(screen::pixel(222, 340), WHITE);
    EXPECT_EQ(screen::pixel(389, 355), BLACK);
    EXPECT_EQ(screen::pixel(300, 348), CYAN); // between the buttons
    fenetre1 g;
    g.init("Fin", "  OK  ", 180, 150, 400, 270);
    g.tracer();
    EXPECT_EQ(screen::text_at(261, 245, 6, BLACK), "  OK  ");
}

// mettre_libelle changes the stored text alone; the screen keeps the old title until the window is
// drawn again.
TEST_F(GuiTest, NewTitleShowsOnlyAfterTracer) {
    fenetre f;
    f.init("Ancien", 100, 100, 300, 200);
    f.tracer();
    f.mettre_libelle("Nouveau");
    EXPECT_EQ(screen::text_at(115, 110, 6, WHITE), "Ancien");
    f.tracer();
    EXPECT_EQ(screen::text_at(115, 110, 7, WHITE), "Nouveau");
}

struct PromptCase {
    int width;
    int offset; // prompt's x less x1
};

class FenetretxtPrompt : public GuiTest, public ::testing::WithParamInterface<PromptCase> {};

// The prompt starts at x1 + 15, moved right by half of what the width exceeds 220: 260 gives 15 +
// 40 / 2 = 35. It stands 20 pixels above y2.
TEST_P(FenetretxtPrompt, CentresThePromptInWideWindows) {
    const PromptCase c = GetParam();
    fenetretxt f;
    // The qualified call selects the base window's init, which takes the title and four corners,
    // whatever init fenetretxt has itself.
    f.fenetre::init("Info", 100, 100, 100 + c.width, 220);
    f.tracer();
    EXPECT_EQ(screen::text_at(100 + c.offset, 200, 24, WHITE), "<Appuyez sur une touche>");
    EXPECT_EQ(screen::text_at(115, 110, 4, WHITE), "Info");
}

// Width 220 is the last without a shift, and 261 shows the odd pixel dropped: 41 / 2 = 20.
INSTANTIATE_TEST_SUITE_P(Widths, FenetretxtPrompt,
                         ::testing::Values(PromptCase{200, 15}, PromptCase{220, 15},
                                           PromptCase{260, 35}, PromptCase{261, 35}));

TEST_F(GuiTest, FenetretxtIsGreyInAGreenFrame) {
    fenetretxt f;
    f.fenetre::init("Info", 100, 100, 360, 220);
    f.tracer();
    expect_checkered_frame({100, 100, 360, 220}, GREEN);
    // The checked area stops at y 190 because the white prompt begins at y2 - 20 = 200.
    EXPECT_TRUE(all_colour({106, 126, 354, 190}, LIGHTGRAY));
}
