// The widget gallery: its pieces where the toolkit's rules put them.
#include "gallery.h"
#include "gui_v2.h"
#include "support/gui_fixture.h"

// Draws the whole gallery before each test and then only reads it back, so the tests depend
// neither on each other nor on their order. Positions are the gallery's own anchor constants plus
// offsets worked out from the widgets' sizing rules. Moving a piece in the gallery therefore needs
// no change here, while a change to a widget's geometry does. Text is checked by reading
// characters back, and edges and fills by single pixels or uniform strips.
class GalleryTest : public GuiTest {
  protected:
    void SetUp() override {
        GuiTest::SetUp();
        gallery::draw();
    }
};

TEST_F(GalleryTest, LeavesNoBufferTakenAndThePointerAsFound) {
    // The gallery shows a list in its open look, and yet no save-under may remain: the picture
    // stays on the screen while the list's shared state has been released.
    EXPECT_EQ(blocks_held(), 0);
    EXPECT_EQ(combolist::ouverte, nullptr);
    expect_pointer_balanced();
}

TEST_F(GalleryTest, ButtonsRaisedAndPushed) {
    using namespace gallery;
    // "OK": 8 x 2 + 15 wide, 15 high; white top and left, black bottom and right.
    EXPECT_EQ(screen::pixel(BUTTON_UP_X, BUTTON_UP_Y + 1), WHITE);
    // The right edge is at 8 x 2 + 15 = 31, so this is the corner pixel itself; the next check,
    // one pixel further in on both axes, already finds the grey face.
    EXPECT_EQ(screen::pixel(BUTTON_UP_X + 31, BUTTON_UP_Y + 15), BLACK);
    EXPECT_EQ(screen::pixel(BUTTON_UP_X + 30, BUTTON_UP_Y + 14), LIGHTGRAY);
    EXPECT_EQ(screen::pixel(BUTTON_UP_X + 32, BUTTON_UP_Y + 8), BLACK);
    EXPECT_EQ(screen::text_at(BUTTON_UP_X + 7, BUTTON_UP_Y + 5, 2, BLACK), "OK");
    // "Annuler" pushed in: all four edges black, right edge at 8 x 7 + 15.
    EXPECT_EQ(screen::pixel(BUTTON_DOWN_X, BUTTON_DOWN_Y + 1), BLACK);
    // On a raised button this top edge would be white, which makes it a sign of the pushed look.
    EXPECT_EQ(screen::pixel(BUTTON_DOWN_X + 5, BUTTON_DOWN_Y), BLACK);
    EXPECT_EQ(screen::pixel(BUTTON_DOWN_X + 70, BUTTON_DOWN_Y + 14), LIGHTGRAY);
    EXPECT_TRUE(all_colour(
        {BUTTON_DOWN_X + 71, BUTTON_DOWN_Y, BUTTON_DOWN_X + 71, BUTTON_DOWN_Y + 15}, BLACK));
}

TEST_F(GalleryTest, RadiosCheckBoxesAndBubble) {
    using namespace gallery;
    EXPECT_EQ(screen::pixel(RADIO_ON_X, RADIO_Y), BLACK);
    // Three pixels from the anchor the chosen radio is white again, so its black mark is a small
    // dot and not a filled disc.
    EXPECT_EQ(screen::pixel(RADIO_ON_X + 3, RADIO_Y), WHITE);
    EXPECT_EQ(screen::pixel(RADIO_OFF_X, RADIO_Y), WHITE);
    // The boxes are 10 pixels wide, so +5, +5 is the centre, where the two strokes of the cross
    // meet. Black or white there tells ticked from unticked.
    EXPECT_EQ(screen::pixel(CHECK_ON_X + 5, CHECK_Y + 5), BLACK);
    EXPECT_EQ(screen::pixel(CHECK_OFF_X + 5, CHECK_Y + 5), WHITE);
    EXPECT_EQ(screen::text_at(BUBBLE_X + 5, BUBBLE_Y + 5, 7, BLACK), "Quitter");
    EXPECT_TRUE(all_colour({BUBBLE_X + 1, BUBBLE_Y + 15, BUBBLE_X + 199, BUBBLE_Y + 15}, BLACK));
    EXPECT_EQ(screen::pixel(BUBBLE_X + 100, BUBBLE_Y), WHITE);
    EXPECT_EQ(screen::pixel(BUBBLE_X + 195, BUBBLE_Y + 45), YELLOW);
}

TEST_F(GalleryTest, WindowsPlaceTheirButtonsAndPrompt) {
    using namespace gallery;
    // fenetre1, W = 210: bt1 at x1 + (210 - 82) / 2 + 5, y2 - 30.
    EXPECT_EQ(screen::text_at(WINDOW1[0] + 69 + 7, WINDOW1[3] - 25, 6, BLACK), "  OK  ");
    // The window arrays hold x1, y1, x2 and y2 in that order. This is the button's top left
    // corner, white because it is raised.
    EXPECT_EQ(screen::pixel(WINDOW1[0] + 69, WINDOW1[3] - 30), WHITE);
    // fenetre2, W = 240: offsets of 48 around (240 - 90) / 2.
    EXPECT_EQ(screen::text_at(WINDOW2[0] + 27 + 7, WINDOW2[3] - 25, 7, BLACK), "   OK  ");
    // The second button starts at 75 + 48 = 123 and the first at 75 - 48 = 27; the further 7 is
    // the label's inset.
    EXPECT_EQ(screen::text_at(WINDOW2[0] + 123 + 7, WINDOW2[3] - 25, 7, BLACK), "Annuler");
    EXPECT_EQ(screen::text_at(WINDOW[0] + 15, WINDOW[1] + 10, 7, WHITE), "fenetre");
    EXPECT_EQ(screen::pixel(WINDOW[0] + 100, WINDOW[1] + 60), CYAN);
    // fenetretxt, W = 240: the prompt 10 pixels further right than x1 + 15.
    EXPECT_EQ(screen::text_at(WINDOWTXT[0] + 25, WINDOWTXT[3] - 20, 24, WHITE),
              "<Appuyez sur une touche>");
    EXPECT_EQ(screen::pixel(WINDOWTXT[0] + 100, WINDOWTXT[1] + 40), LIGHTGRAY);
}

TEST_F(GalleryTest, ListsClosedAndOpen) {
    using namespace gallery;
    EXPECT_EQ(screen::text_at(LIST_CLOSED_X + 2, LIST_CLOSED_Y + 4, 1, BLACK), "4");
    // The arrow button's top left corner is 116 pixels right of and 2 below the list's corner, and
    // its colour tells raised from pushed.
    EXPECT_EQ(screen::pixel(LIST_CLOSED_X + 116, LIST_CLOSED_Y + 2), WHITE); // arrow raised
    EXPECT_EQ(screen::pixel(LIST_OPEN_X + 116, LIST_OPEN_Y + 2), BLACK);     // pushed
    // Open frame from y1 + 18 to y1 + 18 + 10 x 6.
    EXPECT_TRUE(
        all_colour({LIST_OPEN_X, LIST_OPEN_Y + 78, LIST_OPEN_X + 130, LIST_OPEN_Y + 78}, BLACK));
    // The bottom line is at +78, so this is the last row inside the frame.
    EXPECT_EQ(screen::pixel(LIST_OPEN_X + 60, LIST_OPEN_Y + 77), WHITE);
    EXPECT_EQ(screen::pixel(LIST_OPEN_X + 60, LIST_OPEN_Y + 79), BLACK);
    // The first item's text is 2 pixels below the frame's top at +18, and the others follow every
    // 10 pixels.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(screen::text_at(LIST_OPEN_X + 2, LIST_OPEN_Y + 20 + 10 * i, 1, BLACK),
                  std::string(1, '3' + i));
}

TEST_F(GalleryTest, FieldsNormalPasswordAndMidEdit) {
    using namespace gallery;
    EXPECT_EQ(screen::text_at(FIELD_X + 5, FIELD_NORMAL_Y + 5, 7, BLACK), "Alignix");
    // With n = 12 the right edge is at 8 x 12 + 10 = 106; the pixel tested is on it, near the
    // bottom of the field.
    EXPECT_EQ(screen::pixel(FIELD_X + 8 * 12 + 10, FIELD_NORMAL_Y + 17), BLACK); // 8n + 10
    EXPECT_EQ(screen::text_at(FIELD_X + 5, FIELD_PASSWORD_Y + 5, 6, BLACK), "******");
    // Typed "Demo", then the cursor went left twice: the mark stands on the "m".
    EXPECT_EQ(screen::text_at(FIELD_X + 5, FIELD_EDITED_Y + 5, 2, LIGHTGRAY), "De");
    // Characters are 8 pixels wide from +5, so the third one starts at 5 + 2 x 8 = 21. The one at
    // the cursor is black while the rest of the text is light grey.
    EXPECT_EQ(screen::text_at(FIELD_X + 21, FIELD_EDITED_Y + 5, 1, BLACK), "m");
    EXPECT_EQ(screen::text_at(FIELD_X + 29, FIELD_EDITED_Y + 5, 1, LIGHTGRAY), "o");
}
