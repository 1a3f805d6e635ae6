// Text entry field: masks, cursor keys, Delete, password stars, and the invariant that
// the text keeps its end byte and never outgrows the mask.
#include "gui_v2.h"
#include "keyboard.h"
#include "support/gui_fixture.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

// Bit 0x100 marks a key that arrives as two codes: edit() tests it and queues the low byte as the
// scan code. Plain characters stay below it.
constexpr int LEFT = 0x100 | SCAN_LEFT;
constexpr int RIGHT = 0x100 | SCAN_RIGHT;
constexpr int DEL = 0x100 | SCAN_DELETE;

// What the field shows while being edited: its text and the cell of the black cursor mark.
struct Seen {
    std::string shown;
    int mark;
    bool pointer_shown;
};

// Walks the places, one per mask character, each 8 pixels wide from x1 + 5: with x1 at 100, place
// 0 covers 105 to 112 and place 1 covers 113 to 120. A black pixel means the cursor mark is in
// that cell, so it is read in black and the others in light grey. A mark on a space has no ink and
// leaves mark at -1.
Seen look(const text& t) {
    const int places = static_cast<int>(std::strlen(t.format));
    Seen s{"", -1, headless::pointer_shown()};
    for (int i = 0; i < places; ++i) {
        const int x = t.x1 + 5 + 8 * i;
        if (count_colour({x, t.y1 + 5, x + 7, t.y1 + 12}, BLACK) > 0) {
            s.mark = i;
            s.shown += screen::text_at(x, t.y1 + 5, 1, BLACK);
        } else {
            s.shown += screen::text_at(x, t.y1 + 5, 1, LIGHTGRAY);
        }
    }
    // Empty places read back as spaces, so typed trailing spaces cannot be told from them; an
    // expected text must be trimmed the same way.
    while (!s.shown.empty() && s.shown.back() == ' ')
        s.shown.pop_back();
    return s;
}

// Clicks the field and types `keys`, then Enter; returns what the field showed before
// each key was read (and before Enter).
std::vector<Seen> edit(text& t, const std::vector<int>& keys) {
    // Shared pointers, so that every copy of the key source advances the same index and fills the
    // same record.
    auto seen = std::make_shared<std::vector<Seen>>();
    auto next = std::make_shared<std::size_t>(0);
    headless::set_key_source([&t, keys, seen, next]() {
        seen->push_back(look(t));
        // When the script runs out, Enter ends the edit, so the record holds one look more than
        // there are keys.
        if (*next == keys.size()) return KEY_ENTER;
        const int k = keys[(*next)++];
        if (k & 0x100) {
            // The scan code is queued before KEY_EXTENDED is returned, so the field's next read
            // finds it without asking this source again: one extended key adds one look, not two.
            headless::push_keys(std::string(1, static_cast<char>(k & 0xFF)));
            return KEY_EXTENDED;
        }
        return k;
    });
    // Presses on the bottom left corner pixel of the box, which still counts as inside the field.
    script_mouse({{t.x1, t.y2, 1, 1}, {0, 0, 0, 1}});
    EXPECT_EQ(t.clicgauche(), 1);
    // The source refers to the caller's t, so it must not outlive this call.
    headless::set_key_source({});
    return *seen;
}

// For plain ASCII only: where char is signed, a byte above 127 becomes a negative int with bit
// 0x100 set, and edit() would take it for an extended key.
std::vector<int> typed(const std::string& s) { return std::vector<int>(s.begin(), s.end()); }

struct EditCase {
    const char* name;
    const char* mask;
    const char* initial;
    std::vector<int> keys;
    const char* result;
    std::vector<int> marks; // mark cell before each key and before Enter; -1: none
};

class TextEdit : public GuiTest, public ::testing::WithParamInterface<EditCase> {};

} // namespace

TEST_P(TextEdit, KeysAsTheMaskAllows) {
    const EditCase c = GetParam();
    text t;
    t.init(100, 100, c.mask, c.initial, 0, 1);
    t.tracer();
    const long reads = headless::status_reads();
    const std::vector<Seen> seen = edit(t, c.keys);
    EXPECT_STREQ(t.txt, c.result);
    EXPECT_LE(std::strlen(t.txt), std::strlen(t.format));
    // Stops on a wrong count, because the loop indexes c.marks by position; a case's marks are
    // either empty, which skips the check, or one longer than its keys.
    ASSERT_EQ(seen.size(), c.keys.size() + 1);
    for (std::size_t i = 0; i < seen.size(); ++i) {
        EXPECT_FALSE(seen[i].pointer_shown) << i; // hidden for the whole edit
        if (!c.marks.empty()) {
            EXPECT_EQ(seen[i].mark, c.marks[i]) << "before key " << i;
        }
    }
    std::string shown = c.result;
    // For a blank result find_last_not_of gives npos, and adding 1 wraps to 0, so the whole string
    // is erased.
    shown.erase(shown.find_last_not_of(' ') + 1);
    EXPECT_EQ(seen.back().shown, shown);
    EXPECT_EQ(headless::status_reads() - reads, 1); // the mouse is not read while editing
    // After Enter: the text in light grey, no mark left.
    EXPECT_EQ(screen::text_at(105, 105, static_cast<int>(std::strlen(t.txt)), LIGHTGRAY), t.txt);
    EXPECT_EQ(count_colour({101, 101, t.x2 - 1, 116}, BLACK), 0);
}

// With "-999" and "+-1234", '+' takes place 0, '-' is refused at place 1, 1, 2 and 3 fill the
// rest, and 4 replaces the 3: "+124". In a full field typing stays on the last place, but RIGHT
// can step past it, and there the '7' of FullTextReplacesItsLastPlace is ignored. OtherScanCodes
// sends Enter's code as a scan code, which must not end the edit.
INSTANTIATE_TEST_SUITE_P(
    Masks, TextEdit,
    ::testing::Values(
        EditCase{"Digits", "99", "", typed("123a"), "13", {-1, -1, 1, 1, 1}},
        EditCase{"SignFirst", "-999", "", typed("a-+5"), "-5", {-1, -1, -1, -1, -1}},
        EditCase{"SignOrDigitsOnly", "-999", "", typed("+-1234"), "+124", {}},
        EditCase{"Letters", "AAAA", "", typed("a1! Zb"), "a Zb", {}},
        EditCase{"Visible", "XXXX", "", typed("1!~z{ "), "1!z ", {}},
        EditCase{"DeleteInside", "XXXX", "abc", {RIGHT, DEL}, "a c", {0, 1, 0}},
        EditCase{"DeleteAtZero", "XXXX", "abc", {DEL}, " bc", {0, -1}}, // the mark is a space
        EditCase{
            "DeleteAtEnd", "XXXX", "abc", {RIGHT, RIGHT, RIGHT, DEL}, "abc", {0, 1, 2, -1, -1}},
        EditCase{"DeleteInEmpty", "XXXX", "", {DEL, DEL}, "", {-1, -1, -1}},
        EditCase{"DirectionKeysStopAtTheEnds",
                 "XXXX",
                 "abc",
                 {LEFT, RIGHT, RIGHT, RIGHT, RIGHT, LEFT},
                 "abc",
                 {0, 0, 1, 2, -1, -1, 2}},
        EditCase{
            "OtherScanCodes", "XXXX", "abc", {0x100 | 72, 0x100 | KEY_ENTER}, "abc", {0, 0, 0}},
        EditCase{"NoMaskPlaceStopsTyping", "X#X", "", typed("ab"), "a", {-1, -1, -1}},
        EditCase{
            "RightKeyPassesFilledPlaces", "X#X", "abc", {RIGHT, RIGHT, 'z'}, "abz", {0, 1, 2, 2}},
        EditCase{"FullTextReplacesItsLastPlace",
                 "99",
                 "12",
                 {RIGHT, '5', RIGHT, '7'},
                 "15",
                 {0, 1, 1, -1, -1}},
        EditCase{"ControlKeysNeverEnter", "XXXX", "", {27, 8, 9, 'q'}, "q", {}}),
    [](const ::testing::TestParamInfo<EditCase>& p) { return std::string(p.param.name); });

TEST_F(GuiTest, PasswordFieldShowsStars) {
    text t;
    t.init(100, 100, "XXXXX", "abc", 1, 1);
    t.tracer();
    EXPECT_EQ(screen::text_at(105, 105, 3, BLACK), "***");
    const std::vector<Seen> seen = edit(t, {RIGHT, RIGHT, RIGHT, 'd'});
    // The stars exist only on the screen; txt keeps the real characters.
    EXPECT_STREQ(t.txt, "abcd");
    EXPECT_EQ(seen[0].shown, "***");
    EXPECT_EQ(seen[0].mark, 0);
    EXPECT_EQ(seen.back().shown, "****");
    EXPECT_EQ(screen::text_at(105, 105, 5, LIGHTGRAY), "**** ");
}

TEST_F(GuiTest, TracerAndActifDrawTheBoxAndItsText) {
    text t;
    t.init(100, 100, "XXXXXX", "Bonjour", 0, 1); // longer than the mask: cut
    EXPECT_STREQ(t.txt, "Bonjou");
    // Eight pixels a place plus 10 around the text: 100 + 48 + 10 = 158.
    EXPECT_EQ(t.x2, 100 + 8 * 6 + 10);
    EXPECT_EQ(t.y2, 117);
    EXPECT_EQ(t.obtenir_actif(), 0);
    t.tracer();
    EXPECT_TRUE(all_colour({100, 100, 158, 100}, BLACK));
    EXPECT_TRUE(all_colour({158, 100, 158, 117}, BLACK));
    EXPECT_TRUE(all_colour({101, 101, 157, 104}, WHITE));
    EXPECT_EQ(screen::text_at(105, 105, 6, BLACK), "Bonjou");
    t.actif();
    EXPECT_EQ(screen::text_at(105, 105, 6, LIGHTGRAY), "Bonjou");
    EXPECT_EQ(count_colour({101, 101, 157, 116}, BLACK), 0);
}

TEST(Text, MaskAndTextAreCutToTheirFields) {
    const std::string mask(70, 'X');
    const std::string long_text(80, 'y');
    text t;
    t.init(0, 0, mask.c_str(), long_text.c_str(), 0, 1);
    EXPECT_EQ(std::strlen(t.format), 64u);
    EXPECT_EQ(std::strlen(t.txt), 64u);
    // The mask is cut at 64 places, so 70 give the same width as exactly 64: 8 * 64 + 10 = 522.
    EXPECT_EQ(t.obtenir_largeur(), 522);
    t.init(0, 0, mask.substr(0, 64).c_str(), "", 0, 1);
    EXPECT_EQ(t.obtenir_largeur(), 522);
    t.init(0, 0, "99", "12345", 0, 1);
    EXPECT_STREQ(t.txt, "12");
    EXPECT_EQ(t.obtenir_largeur(), 26);
}

TEST_F(GuiTest, FullSixtyFourPlaceFieldNeverGrowsPastItsMask) {
    text t;
    t.init(10, 100, std::string(64, '9').c_str(), std::string(64, '1').c_str(), 0, 1);
    // More RIGHT keys than places leave the cursor past the last one, where neither '5' nor DEL
    // may change a digit or the end byte.
    std::vector<int> keys(70, RIGHT);
    keys.push_back('5');
    keys.push_back(DEL);
    edit(t, keys);
    EXPECT_EQ(std::string(t.txt), std::string(64, '1'));
}

struct NoEditCase {
    int buttons, sensitive;
};

class TextNoEdit : public GuiTest, public ::testing::WithParamInterface<NoEditCase> {};

TEST_P(TextNoEdit, AnswersZeroWithoutReadingKeys) {
    const NoEditCase c = GetParam();
    text t;
    t.init(100, 100, "XXXX", "ab", 0, c.sensitive);
    // Queued beforehand so that an edit started by mistake would take the 'z' and finish on the
    // Enter.
    headless::push_keys("z\r");
    script_mouse({{110, 110, c.buttons, 1}});
    EXPECT_EQ(t.clicgauche(), 0);
    // The mouse is still read once and its state left in the globals, even though the field
    // refuses the click.
    EXPECT_EQ(bouton, c.buttons);
    EXPECT_EQ(position_x, 110);
    EXPECT_EQ(kbhit(), 1);
    EXPECT_EQ(getch(), 'z');
    EXPECT_STREQ(t.txt, "ab");
}

// The first case is a proper left click on an insensitive field; the others use a sensitive field
// with the wrong buttons, 3 being both at once.
INSTANTIATE_TEST_SUITE_P(Cases, TextNoEdit,
                         ::testing::Values(NoEditCase{1, 0}, NoEditCase{2, 1}, NoEditCase{3, 1},
                                           NoEditCase{0, 1}));
