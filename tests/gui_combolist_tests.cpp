// Drop-down list: closed and open looks, choosing by position, the click zone's edges,
// item operations, and the one shared save-under (two lists, release, heap failure).
#include "gui_v2.h"
#include "support/gui_fixture.h"

#include <cstring>
#include <new>
#include <string>

namespace {

// The box is 130 wide and 15 high. The open frame starts at y1 + 18 = 223 and is 10 pixels high
// per item, so six items end it at 283.
const Rect box{280, 205, 410, 220};
const Rect frame{280, 223, 410, 283};

// Slots after the given items become empty strings, so no uninitialised text is left in the table.
// The caller must pass at most 10 items of at most 19 characters, as neither limit is tested here.
void fill_items(char (&tb)[10][20], std::initializer_list<const char*> items) {
    int i = 0;
    for (const char* item : items)
        std::strcpy(tb[i++], item);
    for (; i < 10; ++i)
        tb[i][0] = '\0';
}

// The list lies on a busy background, so that a closing list which painted a plain colour in place
// of the saved pixels would show up as changed pixels.
class CombolistTest : public GuiTest {
  protected:
    void SetUp() override {
        GuiTest::SetUp();
        paint_busy_background();
        fill_items(items, {"3", "4", "5", "6", "7", "8"});
        comb.init(items, 6, 280, 205, "3", 0, 1);
        comb.tracer();
    }
    void TearDown() override {
        // The open list and its buffer are static state of combolist and outlive the fixture.
        // Releasing them here keeps a test that ends with an open list from affecting the next
        // one.
        combolist::liberer();
        GuiTest::TearDown();
    }
    char items[10][20];
    combolist comb;
};

std::string choice_of(const combolist& c) {
    // Twenty bytes hold the longest choice, 19 characters and the terminator.
    char ch[20];
    c.obtenir_choix(ch);
    return ch;
}

} // namespace

TEST_F(CombolistTest, ClosedLookBoxArrowButtonAndChoice) {
    EXPECT_EQ(comb.x2, 410);
    EXPECT_EQ(comb.y2, 220);
    EXPECT_TRUE(all_colour({280, 205, 410, 205}, BLACK));
    EXPECT_TRUE(all_colour({280, 205, 280, 220}, BLACK));
    EXPECT_TRUE(all_colour({281, 206, 395, 207}, WHITE));
    EXPECT_EQ(screen::text_at(282, 209, 1, BLACK), "3");
    // The arrow button begins 116 pixels right of x1: 280 + 116 = 396. It spans x 396 to 408 and y
    // 207 to 218, the rectangle that later tests use to look for its raised or pushed state.
    EXPECT_EQ(comb.bt1.x1, 396);
    EXPECT_EQ(comb.bt1.y2, 218);
    EXPECT_EQ(screen::pixel(396, 207), WHITE); // raised
    EXPECT_EQ(screen::pixel(408, 218), BLACK);
    EXPECT_TRUE(all_colour({399, 211, 405, 211}, BLACK)); // the triangle, filled
    EXPECT_TRUE(all_colour({401, 212, 403, 212}, BLACK));
    EXPECT_EQ(screen::pixel(402, 214), BLACK);
    EXPECT_EQ(screen::pixel(402, 216), LIGHTGRAY);
    EXPECT_EQ(combolist::arrow, nullptr);
}

TEST_F(CombolistTest, OpenShowsTheItemsInAFrameBelowAndClosingPutsTheScreenBack) {
    const Snapshot closed;
    comb.actif();
    EXPECT_EQ(comb.obtenir_actif(), 1);
    EXPECT_EQ(combolist::ouverte, &comb);
    EXPECT_EQ(blocks_held(), 1);
    EXPECT_TRUE(all_colour({280, 223, 410, 223}, BLACK));
    EXPECT_TRUE(all_colour({280, 283, 410, 283}, BLACK));
    EXPECT_TRUE(all_colour({410, 223, 410, 283}, BLACK));
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(screen::text_at(282, 225 + 10 * i, 1, BLACK), std::string(1, '3' + i)) << i;
    EXPECT_EQ(screen::pixel(396, 207), BLACK); // arrow button pushed in
    // The pixels changed outside the frame are as many as those changed within the arrow button,
    // which proves that opening touched nothing else on the screen.
    EXPECT_EQ(closed.changed_outside(frame), closed.changed_in({396, 207, 408, 218}));
    comb.actif();
    // Closing has to restore both the area under the frame and the raised arrow for this to reach
    // 0.
    EXPECT_EQ(closed.changed(), 0);
    EXPECT_EQ(comb.obtenir_actif(), 0);
    EXPECT_EQ(blocks_held(), 0);
    EXPECT_EQ(combolist::ouverte, nullptr);
}

TEST_F(CombolistTest, LeftPressOnAnItemChoosesItAndCloses) {
    const Snapshot closed;
    comb.actif();
    // Rows are 10 high from y 223, so y 245 gives (245 - 223) / 10 + 1 = 3, the third item, "5".
    script_mouse({{300, 245, 1, 3}});
    EXPECT_EQ(comb.clicgauche(), 3);
    EXPECT_EQ(choice_of(comb), "5");
    EXPECT_EQ(comb.obtenir_actif(), 0);
    EXPECT_EQ(screen::text_at(282, 209, 1, BLACK), "5");
    // The closed box is left out of the comparison because its text has rightly changed from "3"
    // to "5".
    EXPECT_EQ(closed.changed_outside(box), 0); // the list's area is back
    EXPECT_EQ(blocks_held(), 0);
    // Still held: the list is closed now and ignores the later polls.
    EXPECT_EQ(comb.clicgauche(), 0);
    EXPECT_EQ(comb.clicgauche(), 0);
    EXPECT_EQ(choice_of(comb), "5");
}

// Position counts items from 1; 0 stands for a y outside the click zone.
struct ZoneCase {
    int y;
    int position;
};

class CombolistZone : public CombolistTest, public ::testing::WithParamInterface<ZoneCase> {};

// The reading operations are tried at the right edge, x = 410, and the choosing one at the left
// edge, x = 280, so both ends are shown to belong to the zone.
TEST_P(CombolistZone, RowsOfTheClickZone) {
    const ZoneCase c = GetParam();
    comb.actif();
    using poll = int (combolist::*)();
    const struct {
        poll op;
        int buttons;
    } readers[] = {{&combolist::curseur, 0}, {&combolist::clic, 2}, {&combolist::clicdroit, 2}};
    for (const auto& r : readers) {
        // The sample lasts for two reads, enough for an operation that asks for the mouse twice,
        // such as a test of the left and then the right button.
        script_mouse({{410, c.y, r.buttons, 2}});
        EXPECT_EQ((comb.*r.op)(), c.position) << c.y;
        EXPECT_EQ(comb.obtenir_actif(), 1); // they change nothing
    }
    // The choosing press comes last because a hit closes the list, and the readers above need it
    // open.
    script_mouse({{280, c.y, 1, 2}});
    EXPECT_EQ(comb.clicgauche(), c.position);
    EXPECT_EQ(comb.obtenir_actif(), c.position == 0 ? 1 : 0);
    if (c.position != 0) {
        // Items start at "3", so position p holds the digit '2' + p: position 1 is "3" and
        // position 6 is "8".
        EXPECT_EQ(choice_of(comb), std::string(1, '2' + c.position));
    }
}

// The values sit on both sides of the row borders. Row 1 is y 223 to 232, row 2 starts at 233, and
// row 6 ends at 282; y 283 is the frame's bottom line and already answers 0.
INSTANTIATE_TEST_SUITE_P(Rows, CombolistZone,
                         ::testing::Values(ZoneCase{222, 0}, ZoneCase{223, 1}, ZoneCase{232, 1},
                                           ZoneCase{233, 2}, ZoneCase{245, 3}, ZoneCase{282, 6},
                                           ZoneCase{283, 0}));

TEST_F(CombolistTest, ClosedListIgnoresPressesOverItsItems) {
    const Snapshot before;
    script_mouse({{300, 245, 1, 1}, {300, 245, 3, 1}, {300, 245, 0, 1}});
    EXPECT_EQ(comb.clicgauche(), 0);
    EXPECT_EQ(comb.clic(), 0);
    EXPECT_EQ(comb.curseur(), 0);
    EXPECT_EQ(before.changed(), 0);
}

// Insensitivity blocks the choice but not the position: curseur still answers (246 - 223) / 10 + 1
// = 3, and the list stays open.
TEST_F(CombolistTest, InsensitiveOpenListStillReadsTheMouseButNeverChooses) {
    comb.actif();
    comb.disabl();
    script_mouse({{300, 245, 1, 1}, {301, 246, 0, 1}});
    EXPECT_EQ(comb.clicgauche(), 0);
    EXPECT_EQ(position_y, 245);
    EXPECT_EQ(comb.curseur(), 3);
    EXPECT_EQ(comb.obtenir_actif(), 1);
}

// A choosing clicgauche reads the mouse twice: the first read detects the press, the second gives
// the position. As the pointer may have left the list in between, the position is held within 1 to
// 6: y 400 would be row 18 and becomes 6, and y 0 becomes 1.
TEST_F(CombolistTest, ThePositionIsReadWithThePointerHiddenAndStaysAnItem) {
    show_pointer();
    struct Read {
        int y;
        int answer;
        const char* choice;
    } const cases[] = {{400, 6, "8"}, {0, 1, "3"}, {255, 4, "6"}};
    for (const Read& r : cases) {
        comb.actif();
        // The read counter keeps running across cases, so its value is taken after actif; the
        // source can then recognise the first and second reads of clicgauche by their index.
        const long first = headless::status_reads();
        bool hidden_at_second_read = false;
        headless::set_mouse_source([&](long index) {
            if (index == first + 1) hidden_at_second_read = !headless::pointer_shown();
            // The press is seen at y 245; the pointer has moved by the second read.
            return headless::MouseSample{300, index == first ? 245 : r.y, 1};
        });
        EXPECT_EQ(comb.clicgauche(), r.answer) << r.y;
        EXPECT_EQ(choice_of(comb), r.choice);
        EXPECT_TRUE(hidden_at_second_read);
    }
    // The hiding done around the second read must be undone on each choice, or the pointer would
    // stay hidden after the last case.
    EXPECT_TRUE(headless::pointer_shown());
    EXPECT_EQ(CACHE_MOUSE, 0);
}

TEST_F(CombolistTest, OpeningASecondListFirstClosesTheOpenOne) {
    combolist other;
    other.init(items, 6, 100, 300, "4", 0, 1);
    other.tracer();
    const Snapshot both_closed;
    comb.actif();
    other.actif();
    EXPECT_EQ(comb.obtenir_actif(), 0);
    EXPECT_EQ(comb.curseur(), 0); // the closed list's next call raises its arrow's state too
    EXPECT_EQ(comb.bt1.obtenir_actif(), 0);
    EXPECT_EQ(other.obtenir_actif(), 1);
    EXPECT_EQ(combolist::ouverte, &other);
    // The two lists share one save-under, so opening the second must give back the first one's
    // block before it takes its own.
    EXPECT_EQ(blocks_held(), 1);
    // The area under the first list has to be restored before the second opens, while its saved
    // pixels still exist.
    EXPECT_EQ(both_closed.changed_in(frame), 0);
    EXPECT_EQ(both_closed.changed_in({396, 207, 408, 218}), 0);
    other.actif();
    EXPECT_EQ(both_closed.changed(), 0);
    EXPECT_EQ(blocks_held(), 0);
}

// actif acts as a toggle, so a list closed by another must not keep its old open state. Otherwise
// the second comb.actif() would close it again instead of opening it.
TEST_F(CombolistTest, AListClosedByAnotherOpensAgainAtItsNextActif) {
    combolist other;
    other.init(items, 6, 100, 300, "4", 0, 1);
    other.tracer();
    comb.actif();
    other.actif();
    comb.actif();
    EXPECT_EQ(comb.obtenir_actif(), 1);
    EXPECT_EQ(comb.bt1.obtenir_actif(), 1);
    EXPECT_EQ(other.obtenir_actif(), 0);
    EXPECT_EQ(combolist::ouverte, &comb);
    EXPECT_EQ(blocks_held(), 1);
}

// The list's storage is scribbled over once it is opened, as a list gone out of scope
// would be reused: the toolkit must close it from its own state and never read or write it.
TEST_F(CombolistTest, AListGoneWhileOpenIsClosedWithoutTouchingIt) {
    // Both rectangles follow from the corner (100, 300): the frame starts at y 300 + 18 and is 60
    // high, and the arrow starts at x 100 + 116 and y 300 + 2.
    const Rect gone_frame{100, 318, 230, 378};
    const Rect gone_arrow{216, 302, 228, 313};
    // Raw bytes let the test overwrite the list while the memory stays valid, so that a later
    // write can be detected. alignas is needed for the placement new to be well defined.
    alignas(combolist) unsigned char storage[sizeof(combolist)];
    const auto gone_while_open = [&] {
        auto* gone = new (storage) combolist;
        gone->init(items, 6, 100, 300, "4", 0, 1);
        CacheMouse();
        gone->tracer();
        AfficheMouse();
        // Taken before the list opens, this is the screen that closing it must bring back.
        const Snapshot closed;
        gone->actif();
        std::memset(storage, 0xA5, sizeof storage);
        return closed;
    };
    // This finds writes only. A read would show in another way, because coordinates made of 0xA5
    // bytes would send the drawing to a wrong place and break the pixel checks.
    const auto untouched = [&] {
        for (unsigned char byte : storage)
            if (byte != 0xA5) return false;
        return true;
    };

    const Snapshot closed = gone_while_open();
    // Opening comb forces the vanished list to close, which needs its frame, its saved pixels and
    // its arrow without any help from the object.
    comb.actif();
    EXPECT_TRUE(untouched());
    EXPECT_EQ(closed.changed_in(gone_frame), 0);
    EXPECT_EQ(closed.changed_in(gone_arrow), 0); // raised again
    EXPECT_EQ(comb.obtenir_actif(), 1);
    EXPECT_EQ(combolist::ouverte, &comb);
    EXPECT_EQ(blocks_held(), 1);
    comb.actif();
    EXPECT_EQ(closed.changed(), 0);
    EXPECT_EQ(blocks_held(), 0);

    // The second round ends through liberer instead. That releases the block but restores no
    // pixels, so the reference is the screen with the list still shown.
    gone_while_open();
    const Snapshot shown;
    combolist::liberer();
    EXPECT_TRUE(untouched());
    EXPECT_EQ(shown.changed(), 0);
    EXPECT_EQ(combolist::ouverte, nullptr);
    EXPECT_EQ(blocks_held(), 0);
}

TEST_F(CombolistTest, LibererReleasesTheOpenListsBufferWithoutDrawing) {
    comb.actif();
    const Snapshot open;
    combolist::liberer();
    // The open list's picture stays on the screen. A caller who wants the screen beneath back has
    // to close the list with actif instead.
    EXPECT_EQ(open.changed(), 0);
    EXPECT_EQ(blocks_held(), 0);
    EXPECT_EQ(combolist::arrow, nullptr);
    EXPECT_EQ(combolist::ouverte, nullptr);
    EXPECT_EQ(comb.obtenir_actif(), 0);
    combolist::liberer(); // nothing open: nothing to do
    comb.actif();         // opens again, as any closed list
    EXPECT_EQ(comb.obtenir_actif(), 1);
    EXPECT_EQ(blocks_held(), 1);
}

TEST_F(CombolistTest, WithoutASaveUnderTheClosingListLeavesTheBackgroundColour) {
    // With 0, no further allocation succeeds, so the list opens without a copy of the pixels
    // beneath it.
    test_hooks::heap_fail_after(0);
    comb.actif();
    EXPECT_EQ(comb.obtenir_actif(), 1);
    EXPECT_EQ(screen::text_at(282, 225, 1, BLACK), "3");
    script_mouse({{300, 235, 1, 2}});
    EXPECT_EQ(comb.clicgauche(), 2);
    // The busy background is lost here, and closing fills the frame's whole rectangle, bottom line
    // included. Choosing still works: y 235 is row 2, "4".
    EXPECT_TRUE(all_colour(frame, getbkcolor()));
    EXPECT_EQ(choice_of(comb), "4");
    EXPECT_EQ(blocks_held(), 0);
}

TEST_F(CombolistTest, ReinitialisingTheOpenListReleasesItsBuffer) {
    comb.actif();
    // The fifth argument after the corner's y asks for an active list, yet it comes out closed.
    // The buffer of the earlier opening must be freed first, or nothing would own it any more.
    comb.init(items, 3, 280, 205, "3", 1, 1);
    EXPECT_EQ(blocks_held(), 0);
    EXPECT_EQ(combolist::ouverte, nullptr);
    EXPECT_EQ(comb.obtenir_actif(), 0); // a list always starts closed
}

TEST_F(GuiTest, ListWithoutItemsOpensToASingleLineAndNeverAnswers) {
    // The table is left uninitialised on purpose: with a count of 0, none of its texts may be
    // read.
    char none[10][20];
    combolist c;
    c.init(none, 0, 100, 100, "", 0, 1);
    paint_busy_background();
    c.tracer();
    const Snapshot closed;
    c.actif();
    // The frame is 10 x 0 high, so its top and bottom lines fall together at y 100 + 18 = 118.
    EXPECT_TRUE(all_colour({100, 118, 230, 118}, BLACK));
    EXPECT_EQ(closed.changed_in({100, 119, 230, 140}), 0);
    // One press lies on that line and one just above it; there is no row at either place, so both
    // answer 0.
    script_mouse({{150, 118, 1, 1}, {150, 117, 1, 1}});
    EXPECT_EQ(c.clicgauche(), 0);
    EXPECT_EQ(c.clicgauche(), 0);
    c.actif();
    EXPECT_EQ(blocks_held(), 0);
}

TEST(Combolist, TextsAndCountAreCutToTheirFields) {
    // Two rows more than a list can hold, each with valid text, so that the count of 12 has to be
    // cut to 10.
    char tb[12][20];
    for (auto& t : tb)
        std::strcpy(t, "0123456789012345678"); // 19: the most an item holds
    combolist c;
    c.init(tb, 12, 0, 0, "a choice far longer than twenty", 0, 1);
    EXPECT_EQ(c.obtenir_nbelem(), 10);
    // The first 19 characters are kept and the twentieth byte holds the terminator.
    EXPECT_EQ(choice_of(c), "a choice far longer");
    c.mettre_choix("another choice too long for it");
    EXPECT_EQ(std::strlen(c.choix), 19u);
    EXPECT_EQ(c.mettre_elem_pos("an item longer than nineteen", 1), 1);
    char ch[20];
    EXPECT_EQ(c.obtenir_elem_pos(ch, 1), 1);
    EXPECT_STREQ(ch, "an item longer than");
}

// The blocks build on each other: each starts from the items and the count that the one before it
// left, so their order matters.
TEST(Combolist, ItemOperations) {
    char tb[10][20];
    fill_items(tb, {"3", "4", "5", "6", "7", "8"});
    combolist c;
    c.init(tb, 6, 280, 205, "3", 0, 1);
    char ch[20] = "untouched";

    EXPECT_EQ(c.retrait(ch), 1);
    EXPECT_STREQ(ch, "8");
    EXPECT_EQ(c.obtenir_nbelem(), 5);

    // The items are now 3, x, 5, 6, 7. Adding another "x" makes it the sixth, and the search below
    // answers 6 rather than 2.
    EXPECT_EQ(c.mettre_elem_pos("x", 2), 1);
    EXPECT_EQ(c.ajout("x"), 1);
    EXPECT_EQ(c.obtenir_indice_elem("x"), 6); // the last of two equal items
    // The search tells capitals from small letters, and 0 means not found.
    EXPECT_EQ(c.obtenir_indice_elem("X"), 0);
    EXPECT_EQ(c.obtenir_indice_elem("3"), 1);

    // With six items, 1 to 6 are valid. The values 0, 7 and -1 lie outside and must be refused by
    // both the reading and the writing operation.
    struct {
        int pos;
        int answer;
    } const positions[] = {{0, 0}, {1, 1}, {6, 1}, {7, 0}, {-1, 0}};
    for (const auto& p : positions) {
        // The buffer is reset each time so that a refused read can be seen to leave the caller's
        // text alone.
        std::strcpy(ch, "untouched");
        EXPECT_EQ(c.obtenir_elem_pos(ch, p.pos), p.answer) << p.pos;
        if (p.answer == 0) {
            EXPECT_STREQ(ch, "untouched");
        }
        EXPECT_EQ(c.mettre_elem_pos("y", p.pos), p.answer) << p.pos;
    }

    // ASSERT is needed inside these loops: if an addition or removal failed, the count would stand
    // still and the loop would not end.
    while (c.obtenir_nbelem() < 10)
        ASSERT_EQ(c.ajout("z"), 1);
    EXPECT_EQ(c.ajout("full"), 0);
    EXPECT_EQ(c.obtenir_nbelem(), 10);

    while (c.obtenir_nbelem() > 1)
        ASSERT_EQ(c.retrait(ch), 1);
    std::strcpy(ch, "untouched");
    EXPECT_EQ(c.retrait(ch), 0); // never the last item
    EXPECT_STREQ(ch, "untouched");
    // Position 1 was overwritten with "y" above, yet the choice still reads "3".
    EXPECT_EQ(choice_of(c), "3"); // the choice is a copy, not an index
}
