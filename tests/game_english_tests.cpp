// The game in English (the lang setting "en"): every screen's words read back from the
// framebuffer where the French ones stand, each inside the box its French one has, and
// no French word left in the English column.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "apropos.h"
#include "bulles.h"
#include "mouse_v2.h"
#include "players.h"
#include "presets.h"
#include "settings.h"
#include "support/game_run.h"
#include "texts.h"

namespace {

using namespace game_test;
using script::LEFT;
using script::MouseScript;
using script::RIGHT;

// A text drawn with its top left at (x, y) in `colour`, whose last pixel must lie at or
// left of `right` (the box its French one has).
struct Shown {
    int x, y;
    std::string text;
    int colour;
    int right;
};

// What is wrong with the screen as it stands: a text not read back, or past its box.
std::vector<std::string> wrong_on_screen(const std::vector<Shown>& shown) {
    std::vector<std::string> wrong;
    for (const Shown& s : shown) {
        const int n = static_cast<int>(s.text.size());
        if (screen::text_at(s.x, s.y, n, s.colour) != s.text)
            wrong.push_back("not read back: \"" + s.text + "\"");
        // Letters are 8 pixels wide and blanks at the end count too. From x = 190 with a right
        // edge of 444, 31 characters end at 437 and fit, while 32 end at 445 and do not.
        if (s.x + 8 * n - 1 > s.right) wrong.push_back("past its box: \"" + s.text + "\"");
    }
    return wrong;
}

// Reads the table's column directly, so the expected words do not depend on the language set when
// a test builds its list.
std::string en(Text id) { return TextRowOf(id).en; }

// Goes into the script's settings, so it has to be called before run_program; the game then starts
// in English.
void in_english(MouseScript& s) { s.settings["lang"] = "en"; }

// A text without the title's dash (UTF-8), the one sign past ASCII both languages use.
std::string undashed(std::string text) {
    const std::string dash = "\u2014";
    // Each search starts from the beginning again and the loop still ends, because the hyphen put
    // in holds no dash.
    for (std::size_t at; (at = text.find(dash)) != std::string::npos;)
        text.replace(at, dash.size(), "-");
    return text;
}

// The words of a text, lower case; bytes past ASCII (the French accents) are letters.
std::set<std::string> words(const std::string& text) {
    std::set<std::string> all;
    std::string word;
    // The blank added at the end closes the last word, which would otherwise never be put in the
    // set.
    for (char c : undashed(text) + " ") {
        // isalpha and tolower are undefined for negative values, which a plain char may hold for
        // bytes from 0x80 on.
        const unsigned char u = static_cast<unsigned char>(c);
        if (std::isalpha(u) || u >= 0x80) {
            word += static_cast<char>(std::tolower(u));
        } else if (!word.empty()) {
            all.insert(word);
            word.clear();
        }
    }
    return all;
}

// Compares word by word: an English word must be a single letter, absent from the French column,
// or on the shared list. A line left in French is caught by any of its words that is not shared.
TEST(GameEnglish, NoFrenchWordInTheEnglishColumn) {
    std::set<std::string> french;
    for (int i = 0; i < static_cast<int>(Text::COUNT); i++)
        for (const std::string& w : words(TextRowOf(static_cast<Text>(i)).fr))
            french.insert(w);
    // Words both languages write alike, and those the build puts in (compiler, contact);
    // single letters (a format's "d", "x" of a size) say nothing.
    std::set<std::string> shared = {"alignix", "ok", "mail", "version", "menu"};
    // The offset skips the French label, which the line must begin with. Only what follows is
    // shared, so the label's own word is still caught in an English text.
    for (const std::string& w : words(LIGNE_OUTIL + std::strlen("Outil : ")))
        shared.insert(w);
    for (const std::string& w : words(LIGNE_CONTACT + std::strlen("e-mail : ")))
        shared.insert(w);
    for (int i = 0; i < static_cast<int>(Text::COUNT); i++) {
        const std::string english = TextRowOf(static_cast<Text>(i)).en;
        for (const std::string& w : words(english))
            EXPECT_TRUE(w.size() == 1 || french.count(w) == 0 || shared.count(w) == 1)
                << "\"" << w << "\" in \"" << english << "\"";
        // A French word that stands nowhere in the French column passes the check above, but one
        // with an accent cannot pass this one.
        for (char c : undashed(english))
            EXPECT_LT(static_cast<unsigned char>(c), 0x80) << english;
    }
}

TEST(GameEnglish, TheMenuSaysItsButtonsInEnglish) {
    MouseScript s;
    in_english(s);
    std::vector<std::string> wrong;
    s.run([&] {
        for (std::size_t i = 0; i < MENU_BUTTON_COUNT; i++) {
            const button& b = MenuButton(i);
            char label[30];
            // The label is taken from the button itself, then looked for where the button draws
            // it: 7 pixels right of and 5 below its corner.
            b.obtenir_libelle(label);
            wrong = wrong_on_screen({{b.x1 + 7, b.y1 + 5, label, BLACK, b.x2 - 1}});
            if (std::strlen(label) != MENU_LABEL_LENGTH) wrong.push_back(label);
        }
    });
    quit(s);
    EXPECT_EQ(run_program(PLAYER_OPENS, s), 0);
    EXPECT_TRUE(wrong.empty()) << ::testing::PrintToString(wrong);
    const char* labels[] = {"    Classic    ", "    Medium     ", "     Large     ",
                            "    Custom     ", "       ?       ", "     Quit      "};
    const Text others[] = {Text::MENU_CUSTOM, Text::MENU_ABOUT, Text::MENU_QUIT};
    // MenuLabel answers in the language set at the moment, so the setting is made here, outside
    // the run.
    settings::set("lang", "en");
    // The first buttons take their word from PRESETS and the rest from others: with three presets,
    // i = 4 gives others[1], the question mark.
    for (std::size_t i = 0; i < MENU_BUTTON_COUNT; i++)
        EXPECT_EQ(MenuLabel(i < PRESET_COUNT ? PRESETS[i].word : others[i - PRESET_COUNT]),
                  labels[i]);
}

// Switched while the game runs (the page's switch): the menu is labelled again at the
// next poll, marks kept, and the next screens come in the new language.
TEST(GameEnglish, ASwitchWhileTheGameRunsRelabelsTheMenu) {
    auto label = [] { return screen::text_at(CLASSIQUE.x1 + 7, CLASSIQUE.y1 + 5, 15, BLACK); };
    // The same run in French alone, for the pointer's count the relabelling must keep.
    int french_count = 0;
    // The French run must come first, as it gives the pointer count the switched run is held to.
    // Both runs make the same clicks, so a difference comes from the relabelling.
    for (bool switched : {false, true}) {
        MouseScript s;
        std::string before, after;
        bool marked_kept = false, dialog_in_english = false;
        s.click_until_warp(centre_x(MOYEN), centre_y(MOYEN)).run([&] {
            before = label();
            if (switched) settings::set("lang", "en");
        });
        // Gives the game time to reach its next poll and draw the new labels; in the French run
        // the wait is over at once.
        s.wait([&] { return !switched || label() == "    Classic    "; }).run([&] {
            after = label();
            marked_kept = marked(MOYEN) && raised(CLASSIQUE);
        });
        s.click(centre_x(PERSO), centre_y(PERSO), LEFT, [&] {
            if (!game_screen::dialog_open()) return false;
            dialog_in_english = game_screen::window_title_is("Custom");
            return true;
        });
        s.click_until_warp(game_screen::dialog_cancel());
        quit(s);
        EXPECT_EQ(run_program(PLAYER_OPENS, s), 0);
        EXPECT_EQ(before, "   Classique   ");
        EXPECT_TRUE(marked_kept);
        if (!switched) {
            french_count = CACHE_MOUSE;
            continue;
        }
        EXPECT_EQ(after, "    Classic    ");
        EXPECT_TRUE(dialog_in_english);
        EXPECT_EQ(CACHE_MOUSE, french_count) << "the pointer hidden and shown in pairs";
    }
}

// What a help bubble must show. The width w is measured from the point clicked, and each line is
// placed by its distance below that point.
struct Bubble {
    Rect button;
    Text title;
    int w;
    std::vector<std::pair<int, std::string>> lines; // distance from the top, text
};

std::vector<Bubble> english_bubbles() {
    std::vector<Bubble> all = {
        {QUITTER, Text::MENU_QUIT, 180, {{25, en(Text::HELP_QUIT_1)}, {35, en(Text::HELP_QUIT_2)}}},
        {POINT,
         Text::MENU_ABOUT,
         200,
         {{25, en(Text::HELP_ABOUT_1)}, {35, en(Text::HELP_ABOUT_2)}}},
        {PERSO,
         Text::MENU_CUSTOM,
         350,
         {{25, en(Text::HELP_CUSTOM_1)},
          {35, en(Text::HELP_CUSTOM_2)},
          {55, en(Text::HELP_CUSTOM_3)},
          {65, en(Text::HELP_CUSTOM_4)},
          {75, en(Text::HELP_CUSTOM_5)},
          {85, en(Text::HELP_CUSTOM_6)},
          {105, en(Text::HELP_CUSTOM_7)},
          {115, en(Text::HELP_CUSTOM_8)}}},
    };
    const Rect presets[] = {CLASSIQUE, MOYEN, GRAND};
    const char* summaries[] = {"Alignix: 3 * 3 * 3 * 8", "Alignix: 5 * 5 * 4 * 4",
                               "Alignix: 6 * 6 * 4 * 4"};
    // PRESETS must be in the order of the two arrays above. The summaries are typed out, while the
    // lines under them take their numbers from the table: la is the width, lo the height, nb the
    // symbols in a row and deg the moves looked ahead.
    for (std::size_t i = 0; i < PRESET_COUNT; i++) {
        const MenuPreset& p = PRESETS[i];
        all.push_back({presets[i],
                       p.word,
                       270,
                       {{25, summaries[i]},
                        {45, "Width: " + std::to_string(p.la)},
                        {55, "Height: " + std::to_string(p.lo)},
                        {65, "In a row: " + std::to_string(p.nb)},
                        {75, "Moves looked ahead: " + std::to_string(p.deg)}}});
    }
    return all;
}

TEST(GameEnglish, EveryHelpBubbleInEnglishInsideItself) {
    for (const Bubble& b : english_bubbles()) {
        MouseScript s;
        in_english(s);
        std::vector<std::string> wrong;
        // The bubble's words are placed from the click point, starting at x + 5. In the bubble 180
        // pixels wide at most 21 characters fit: the 21st ends at x + 172, and a 22nd would end at
        // x + 180, past the limit of x + 178.
        const int x = b.button.x1 + 40, y = b.button.y1 + 4;
        s.click(x, y, RIGHT, [&] {
            if (!game_screen::bubble_at(x, y)) return false;
            // The face ends 2 pixels inside the bubble's right side.
            std::vector<Shown> shown = {{x + 5, y + 5, en(b.title) + " ", BLACK, x + b.w - 2}};
            for (const auto& [distance, line] : b.lines)
                shown.push_back({x + 5, y + distance, line, BLACK, x + b.w - 2});
            wrong = wrong_on_screen(shown);
            return true;
        });
        s.wait([] { return !game_screen::bubble_at(-1, -1); });
        quit(s);
        EXPECT_EQ(run_program(PLAYER_OPENS, s), 0);
        EXPECT_TRUE(wrong.empty()) << en(b.title) << ::testing::PrintToString(wrong);
    }
}

TEST(GameEnglish, TheCustomDialogInEnglishBesideItsControls) {
    MouseScript s;
    in_english(s);
    std::vector<std::string> wrong;
    s.click(centre_x(PERSO), centre_y(PERSO), LEFT, [&] {
        if (!game_screen::dialog_open()) return false;
        // The corners of the two buttons come from the window itself, so their labels move with
        // them; the other labels are expected at fixed points.
        const fenetre2 w = game_screen::dialog_window();
        // Each label ends before the list or the radio buttons beside it.
        wrong = wrong_on_screen({
            {DIALOG_X1 + 15, DIALOG_Y1 + 10, en(Text::MENU_CUSTOM), WHITE, DIALOG_X2 - 5},
            {w.bt1.x1 + 7, w.bt1.y1 + 5, en(Text::CUSTOM_OK), BLACK, w.bt1.x2 - 1},
            {w.bt2.x1 + 7, w.bt2.y1 + 5, en(Text::CUSTOM_CANCEL), BLACK, w.bt2.x2 - 1},
            {190, 210, en(Text::CUSTOM_WIDTH), WHITE, LISTS_X - 1},
            {190, 240, en(Text::CUSTOM_HEIGHT), WHITE, LISTS_X - 1},
            {190, 270, en(Text::CUSTOM_SYMBOLS), WHITE, 319},
            {190, 300, en(Text::CUSTOM_DEPTH), WHITE, LISTS_X - 1},
        });
        return true;
    });
    s.click_until_warp(game_screen::dialog_cancel());
    quit(s);
    EXPECT_EQ(run_program(PLAYER_OPENS, s), 0);
    EXPECT_TRUE(wrong.empty()) << ::testing::PrintToString(wrong);
    EXPECT_EQ(std::strlen(TextRowOf(Text::CUSTOM_CANCEL).en),
              std::strlen(TextRowOf(Text::CUSTOM_CANCEL).fr))
        << "the button keeps its size";
}

TEST(GameEnglish, TheAboutBoxInEnglishInsideItsWindow) {
    MouseScript s;
    in_english(s);
    std::vector<std::string> wrong;
    s.click(centre_x(POINT), centre_y(POINT), LEFT, [&] {
        if (!game_screen::about_open()) return false;
        // The window's border begins at x = 445.
        const int right = 444;
        // The mouse version line is compared only up to its blank; what follows is not looked at.
        wrong = wrong_on_screen({
            {190, 200, en(Text::ABOUT_AUTHOR), WHITE, right},
            {190, 210, en(Text::ABOUT_TOOL), WHITE, right},
            {190, 220, "Year: 1999", WHITE, right},
            {190, 230, en(Text::ABOUT_CONTACT), WHITE, right},
            {190, 250, "Mouse version ", WHITE, right},
            {190, 280, en(Text::ABOUT_NOTE_1), WHITE, right},
            {190, 290, en(Text::ABOUT_NOTE_2), WHITE, right},
            {190, 300, en(Text::ABOUT_NOTE_3), WHITE, right},
            {190, 310, en(Text::ABOUT_NOTE_4), WHITE, right},
        });
        return true;
    });
    s.click_until_warp(game_screen::about_ok());
    quit(s);
    EXPECT_EQ(run_program(PLAYER_OPENS, s), 0);
    EXPECT_TRUE(wrong.empty()) << ::testing::PrintToString(wrong);
    // Only the beginnings are compared, 11 and 10 characters with their blanks; the rest of each
    // line is left open.
    EXPECT_EQ(std::strncmp(TextRowOf(Text::ABOUT_AUTHOR).en, "Written by ", 11), 0);
    EXPECT_EQ(std::strncmp(TextRowOf(Text::ABOUT_TOOL).en, "Compiler: ", 10), 0);
}

// Item 1 of the depth list is 2, and the untouched rest gives 3 x 3 with 3 in a row. Looking two
// moves ahead the computer can be beaten, which the won case needs; at depth 8 the perfect player
// gets a draw.
void depth_two(MouseScript& s) {
    s.click(centre_x(PERSO), centre_y(PERSO), LEFT, [] { return game_screen::dialog_open(); });
    choose(s, LIST_DEPTH_TOP, 1);
    s.click_until_warp(game_screen::dialog_ok());
}

void classique(MouseScript& s) { s.click_until_warp(centre_x(CLASSIQUE), centre_y(CLASSIQUE)); }

// Each case sets up a game, plays it to its end and reads the result window before OK closes it.
// The scores in the titles add up to a single game, so the count must start from zero in each run.
TEST(GameEnglish, EveryResultInEnglishInsideItsWindow) {
    struct Case {
        const char* what;
        unsigned seed;
        void (*choose_game)(MouseScript&);
        script::Player player;
        std::vector<std::string> lines;
        std::string title; // the window's, with the setting's score
        bool two_players = false;
    } cases[] = {
        {"won",
         PLAYER_OPENS,
         depth_two,
         script::against_computer(3, 3, 3, 2, script::Goal::win),
         {"Well done.", "You won! "},
         "Alignix \u2014 3 x 3, 3 in a row, depth 2: 1 won, 0 drawn, 0 lost"},
        {"lost",
         COMPUTER_OPENS,
         classique,
         script::perfect(3, 3, 3, true),
         {"You lost... "},
         "Alignix \u2014 3 x 3, 3 in a row, depth 8: 0 won, 0 drawn, 1 lost"},
        {"drawn",
         PLAYER_OPENS,
         classique,
         script::perfect(3, 3, 3),
         {"A draw! "},
         "Alignix \u2014 3 x 3, 3 in a row, depth 8: 0 won, 1 drawn, 0 lost"},
        // Two players, each clicking the lowest empty cell: the opener's diagonal, no score.
        {"the crosses won",
         PLAYER_OPENS,
         classique,
         script::first_empty(3, 3),
         {"The crosses won!"},
         "Alignix",
         true},
        {"the rings won",
         COMPUTER_OPENS,
         classique,
         script::first_empty(3, 3),
         {"The rings won!"},
         "Alignix",
         true},
    };
    for (Case& c : cases) {
        MouseScript s;
        in_english(s);
        // Both sides are then played by the script. With first_empty the opener gets cells 0, 2, 4
        // and 6 and the other side 1, 3 and 5, so 2, 4, 6 completes the diagonal at the seventh
        // move. The seed decides whether the opener has the crosses or the rings.
        if (c.two_players) s.settings["two_players"] = "on";
        std::vector<std::string> wrong;
        bool blank_below = false;
        std::string title;
        c.choose_game(s);
        s.play(3, 3, c.player).run([&] {
            std::vector<Shown> shown = {
                {RESULT_X1 + 15, RESULT_Y1 + 10, en(Text::RESULT_TITLE), WHITE, RESULT_X2 - 5}};
            // Lines stand 10 pixels apart from y = 200, so a second one is at 210, the row
            // searched for leftovers below.
            for (std::size_t i = 0; i < c.lines.size(); i++)
                shown.push_back(
                    {190, 200 + 10 * static_cast<int>(i), c.lines[i], BLACK, RESULT_X2 - 5});
            // The label starts at x = 261 and may end at 316, which leaves room for exactly 7
            // characters.
            const Rect ok = {254, 240, 317, 255};
            shown.push_back({ok.x1 + 7, ok.y1 + 5, en(Text::RESULT_OK), BLACK, ok.x2 - 1});
            wrong = wrong_on_screen(shown);
            // Nothing of a French second line beside a shorter English one.
            blank_below =
                c.lines.size() == 2 || screen::text_at(190, 210, 18, BLACK) == std::string(18, ' ');
            // Read while the result is still on the screen: the title must already count the game
            // just finished.
            title = headless::window_title();
        });
        s.click_until_warp(game_screen::result_ok());
        quit(s);
        EXPECT_EQ(run_program(c.seed, s), 0) << c.what;
        EXPECT_TRUE(wrong.empty()) << c.what << ::testing::PrintToString(wrong);
        EXPECT_TRUE(blank_below) << c.what;
        EXPECT_EQ(title, c.title) << c.what;
    }
}

} // namespace
