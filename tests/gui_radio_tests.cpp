// Radio buttons and radio sets: drawing, polls that select once, the set's single
// selection, and indices kept inside the ten radios.
#include "gui_v2.h"
#include "support/gui_fixture.h"

namespace {

// Centre, dot, white ring and black rim of a radio centred on (x, y).
void expect_radio(int x, int y, bool selected) {
    // The samples run outward: the dot reaches 2 pixels from the centre, the ring is white at 3
    // and 4 in both states, and the rim is black at 5. Testing 2 and 3 on the same row pins the
    // size of the dot.
    const int dot = selected ? BLACK : WHITE;
    EXPECT_EQ(screen::pixel(x, y), dot);
    EXPECT_EQ(screen::pixel(x + 2, y), dot);
    EXPECT_EQ(screen::pixel(x, y - 2), dot);
    EXPECT_EQ(screen::pixel(x + 3, y), WHITE);
    EXPECT_EQ(screen::pixel(x - 3, y), WHITE);
    EXPECT_EQ(screen::pixel(x, y + 4), WHITE);
    EXPECT_EQ(screen::pixel(x, y - 5), BLACK);
    EXPECT_EQ(screen::pixel(x + 5, y), BLACK);
}

// Two more centres than a set can hold, so a count of 12 can be passed without reading past these
// arrays. Centres are 30 apart: radio 0 covers x 95 to 105 and radio 1 covers 125 to 135, so x =
// 115 hits neither.
const int xs[12] = {100, 130, 160, 190, 220, 250, 280, 310, 340, 370, 400, 430};
const int ys[12] = {100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100};

} // namespace

TEST(Radio, InitCentresAnElevenPixelSquare) {
    radio r;
    r.init(320, 272, 1, 1);
    EXPECT_EQ(r.x1, 315);
    EXPECT_EQ(r.y1, 267);
    EXPECT_EQ(r.x2, 325);
    EXPECT_EQ(r.y2, 277);
    EXPECT_EQ(r.obtenir_actif(), 1);
}

TEST_F(GuiTest, TracerShowsTheDotOnlyWhenSelected) {
    radio on, off;
    on.init(100, 100, 1, 1);
    off.init(130, 100, 0, 0); // insensitive radios are drawn like any other
    on.tracer();
    off.tracer();
    expect_radio(100, 100, true);
    expect_radio(130, 100, false);
}

TEST_F(GuiTest, ActifTogglesTheDotOnlyAndTwiceLeavesTheRadioAsItWas) {
    radio r;
    r.init(100, 100, 0, 1);
    // Painted before the radio and the snapshot, so that a stray write around the dot would show
    // up as a changed pixel.
    paint_busy_background();
    r.tracer();
    const Snapshot off;
    r.actif();
    EXPECT_EQ(r.est_actif, 1);
    expect_radio(100, 100, true);
    EXPECT_EQ(off.changed_outside({98, 98, 102, 102}), 0);
    r.actif();
    EXPECT_EQ(r.est_actif, 0);
    EXPECT_EQ(off.changed(), 0);
}

struct PollCase {
    // buttons holds mouse driver bits: 1 is left, 2 is right, 3 is both.
    int buttons, sensitive, est_actif;
    int answer;
};

class RadioPoll : public GuiTest, public ::testing::WithParamInterface<PollCase> {};

TEST_P(RadioPoll, OnlyTheLeftButtonAloneSelectsASensitiveUnselectedRadio) {
    const PollCase c = GetParam();
    radio r;
    r.init(100, 100, c.est_actif, c.sensitive);
    r.tracer();
    const Snapshot before;
    // (104, 95) lies on the top edge of the square 95 to 105, outside the round rim, so the whole
    // square must answer and not just the disc.
    script_mouse({{104, 95, c.buttons, 1}});
    EXPECT_EQ(r.clicgauche(), c.answer);
    EXPECT_EQ(position_x, 104); // the mouse is read whatever the answer
    EXPECT_EQ(bouton, c.buttons);
    EXPECT_EQ(r.est_actif, c.answer == 1 ? 1 : c.est_actif);
    EXPECT_EQ(before.changed() > 0, c.answer == 1);
}

INSTANTIATE_TEST_SUITE_P(Buttons, RadioPoll,
                         ::testing::Values(PollCase{1, 1, 0, 1}, PollCase{2, 1, 0, 0},
                                           PollCase{3, 1, 0, 0}, PollCase{0, 1, 0, 0},
                                           PollCase{1, 0, 0, 0}, PollCase{1, 1, 1, 0}));

// The first poll sets est_actif, and a selected radio answers 0, so a button held over several
// polls counts as one selection.
TEST_F(GuiTest, HeldLeftButtonSelectsOnTheFirstPollOnly) {
    radio r;
    r.init(100, 100, 0, 1);
    script_mouse({{100, 100, 1, 3}});
    EXPECT_EQ(r.clicgauche(), 1);
    EXPECT_EQ(r.clicgauche(), 0);
    EXPECT_EQ(r.clicgauche(), 0);
    EXPECT_EQ(r.est_actif, 1);
}

class RadiosetTest : public GuiTest {
  protected:
    void SetUp() override {
        // This override replaces the base SetUp, which must be called first because tracer() draws
        // on the screen it prepares.
        GuiTest::SetUp();
        set.init(xs, ys, 3, 0, 1);
        set.tracer();
    }
    radioset set;
};

TEST_F(RadiosetTest, ClickOnAnotherRadioMovesTheSelection) {
    script_mouse({{160, 100, 1, 1}});
    // The answer is the index plus one, since 0 means that nothing was selected: radio 2 answers
    // 3.
    EXPECT_EQ(set.clicgauche(), 3);
    EXPECT_EQ(set.obtenir_eltcourant(), 2);
    expect_radio(160, 100, true);
    expect_radio(100, 100, false);
    expect_radio(130, 100, false);
    EXPECT_EQ(set.rad[0].est_actif, 0);
}

TEST_F(RadiosetTest, ClickOnTheSelectedRadioOrNowhereChangesNothing) {
    const Snapshot before;
    // One step for each poll: the radio already selected, the gap between radios 0 and 1, then the
    // right button on an unselected radio.
    script_mouse({{100, 100, 1, 1}, {115, 100, 1, 1}, {130, 100, 2, 1}});
    for (int poll = 0; poll < 3; ++poll)
        EXPECT_EQ(set.clicgauche(), 0) << poll;
    EXPECT_EQ(before.changed(), 0);
    EXPECT_EQ(set.obtenir_eltcourant(), 0);
}

TEST_F(RadiosetTest, MettreEltcourantRedrawsAndIgnoresIndicesOutOfUse) {
    set.mettre_eltcourant(1);
    EXPECT_EQ(set.obtenir_eltcourant(), 1);
    expect_radio(130, 100, true);
    expect_radio(100, 100, false);
    const Snapshot before;
    // 3 is inside the array but is the first index not in use in a set of three; 10 is the first
    // one past the array.
    for (int bad : {-1, 3, 10, 1000}) {
        set.mettre_eltcourant(bad);
        EXPECT_EQ(set.obtenir_eltcourant(), 1) << bad;
    }
    EXPECT_EQ(before.changed(), 0);
    // actif() toggles, so selecting the current radio again must not end with its dot cleared.
    set.mettre_eltcourant(1); // the same index is drawn again
    expect_radio(130, 100, true);
}

struct SetInitCase {
    int nb, eltc;
    int nbelem, eltcourant;
};

class RadiosetInit : public ::testing::TestWithParam<SetInitCase> {};

TEST_P(RadiosetInit, CountAndSelectionStayInsideTheArray) {
    const SetInitCase c = GetParam();
    // The char array needs no alignment, so it starts right behind the set, and a write past the
    // set's end would change its 'g' bytes.
    struct {
        radioset set;
        char after[64];
    } guarded;
    for (char& b : guarded.after)
        b = 'g';
    guarded.set.init(xs, ys, c.nb, c.eltc, 1);
    EXPECT_EQ(guarded.set.obtenir_nbelem(), c.nbelem);
    EXPECT_EQ(guarded.set.obtenir_eltcourant(), c.eltcourant);
    for (int i = 0; i < c.nbelem; ++i)
        EXPECT_EQ(guarded.set.rad[i].est_actif, i == c.eltcourant ? 1 : 0) << i;
    for (char b : guarded.after)
        ASSERT_EQ(b, 'g');
}

// The count is limited to 0 to 10 first, then a selection outside that count becomes 0: {12, 11}
// gives 10 radios and index 0, while {12, 4} keeps index 4.
INSTANTIATE_TEST_SUITE_P(Bounds, RadiosetInit,
                         ::testing::Values(SetInitCase{3, 2, 3, 2}, SetInitCase{12, 11, 10, 0},
                                           SetInitCase{12, 4, 10, 4}, SetInitCase{-2, 0, 0, 0},
                                           SetInitCase{3, 3, 3, 0}, SetInitCase{3, -1, 3, 0}));

TEST_F(GuiTest, OverlappingRadiosKeepASingleSelection) {
    const int ox[3] = {100, 102, 200};
    const int oy[3] = {100, 100, 100};
    radioset set;
    set.init(ox, oy, 3, 2, 1);
    // The squares cover x 95 to 105 and 97 to 107, so both contain 101. The later radio wins: the
    // answer 2 means index 1, and both radio 0 and the initially selected radio 2 end up cleared.
    script_mouse({{101, 100, 1, 1}}); // on radios 0 and 1 at once
    EXPECT_EQ(set.clicgauche(), 2);
    EXPECT_EQ(set.obtenir_eltcourant(), 1);
    EXPECT_EQ(set.rad[0].est_actif + set.rad[1].est_actif + set.rad[2].est_actif, 1);
    EXPECT_EQ(set.rad[1].est_actif, 1);
}
