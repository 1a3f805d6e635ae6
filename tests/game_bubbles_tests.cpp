// Help bubbles and the about box over a game in progress, and every screen save when
// the heap refuses its buffer.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <optional>

#include "apropos.h"
#include "players.h"
#include "support/game_run.h"

namespace {

using namespace game_test;
using script::LEFT;
using script::MouseScript;
using script::RIGHT;

// One expected line of text. For a bubble, distance is counted down from the bubble's top edge;
// the about box test further down fills the same field with an absolute screen y.
struct Line {
    int distance;
    const char* text;
};

// What a right click on one menu button must show. The bubble's top left corner is the point
// clicked, so w and h are measured from there. When pointer_to_origin is set, the pointer must be
// at (0, 0) once the bubble has closed; otherwise its x must be REST_X.
struct BubbleCase {
    Rect button;
    const char* title;
    int w, h;
    std::vector<Line> lines;
    bool pointer_to_origin;
};

// The list is built on the first call and kept in a static, so the reference stays valid for the
// caller's loop. Leading and trailing spaces in the texts matter, because they are compared
// character by character.
const std::vector<BubbleCase>& bubbles() {
    static const std::vector<BubbleCase> cases = {
        {QUITTER,
         "Quitter ",
         180,
         50,
         {{25, "Bouton permettant de"}, {35, " quitter l'application."}},
         false},
        {POINT,
         "? ",
         200,
         50,
         {{25, "Pr\x82sentation de l'auteur"}, {35, " et de l'application."}},
         true},
        {PERSO,
         "Personnaliser ",
         350,
         130,
         {{25, "Bouton permettant de personnaliser le"},
          {35, " alignix."},
          {55, "Largeur : nombre de cases horizontales."},
          {65, "Hauteur : nombre de cases verticales."},
          {75, "Nombre de symboles a aligner (pour gagner)."},
          {85, "Degre : nombre de coups calcules"},
          {105, "Attention, le temps de calcul evolue "},
          {115, "  exponentiellement en fonction du degre."}},
         true},
        {CLASSIQUE,
         "Classique ",
         270,
         90,
         {{25, "Alignix : 3 * 3 * 3 * 8"},
          {45, "Largeur : 3"},
          {55, "Hauteur : 3"},
          {65, "Nombre de symboles a aligner : 3"},
          {75, "Nombre de coups calcules : 8"}},
         true},
        {MOYEN,
         "Moyen ",
         270,
         90,
         {{25, "Alignix : 5 * 5 * 4 * 4"},
          {45, "Largeur : 5"},
          {55, "Hauteur : 5"},
          {65, "Nombre de symboles a aligner : 4"},
          {75, "Nombre de coups calcules : 4"}},
         true},
        {GRAND,
         "Grand ",
         270,
         90,
         {{25, "Alignix : 6 * 6 * 4 * 4"},
          {45, "Largeur : 6"},
          {55, "Hauteur : 6"},
          {65, "Nombre de symboles a aligner : 4"},
          {75, "Nombre de coups calcules : 4"}},
         true},
    };
    return cases;
}

// Reads back as many characters as t has, so the result equals t when t stands at that place in
// black. A longer text that begins with t passes too.
std::string text(int x, int y, const char* t) {
    return screen::text_at(x, y, static_cast<int>(std::strlen(t)), BLACK);
}

// A Classique game in which the player (opening) has played the corner and the computer
// answered.
void game_in_progress(MouseScript& s) {
    // The preset comes first because cell 0 is located by the geometry of a 3 x 3 board. The
    // second click waits until that cell shows -1, the player's symbol.
    s.click_until_warp(centre_x(CLASSIQUE), centre_y(CLASSIQUE));
    s.click(game_screen::cell_centre_x(0, 3, 3), game_screen::cell_centre_y(0, 3, 3), LEFT,
            [] { return game_screen::cell_on_screen(0, 3, 3) == -1; });
}

// The steps are queued first and take effect inside run_program, so what they observe is kept in
// locals and judged after it returns. Each bubble gets a fresh script and a fresh run of the
// program.
TEST(GameBubbles, EachBubbleOverTheGameAndBack) {
    for (const BubbleCase& c : bubbles()) {
        MouseScript s;
        Snapshot before, after;
        std::vector<std::string> wrong;
        int pointer_x = -1, pointer_y = -1;
        // This point inside the button is both where the click lands and where the bubble's top
        // left corner must appear.
        const int x = c.button.x1 + 40, y = c.button.y1 + 4;
        game_in_progress(s);
        s.run([&] { before = Snapshot(); });
        // The condition returns false until the bubble is there. The call that first sees it also
        // reads the texts, while they are still on the screen, and collects the mismatches so that
        // one run reports them together.
        s.click(x, y, RIGHT, [&] {
            if (!game_screen::bubble_at(x, y)) return false;
            if (text(x + 5, y + 5, c.title) != c.title) wrong.push_back(c.title);
            // Black text past the bubble's right edge is black on black: read what is inside.
            for (const Line& l : c.lines) {
                // Characters are 8 pixels wide and start 5 pixels in. For Quitter, (180 - 5) / 8 =
                // 21, so 21 of the 23 characters of its second line are compared.
                const int inside = std::min(static_cast<int>(std::strlen(l.text)), (c.w - 5) / 8);
                const std::string expected(l.text, inside);
                if (screen::text_at(x + 5, y + l.distance, inside, BLACK) != expected)
                    wrong.push_back(l.text);
            }
            // Corners: the bottom and right sides end 10 pixels from them.
            if (screen::pixel(x + c.w - 10, y + c.h) != WHITE ||
                screen::pixel(x + c.w, y + c.h - 10) != WHITE ||
                screen::pixel(x + c.w + 1, y + c.h / 2) == YELLOW)
                wrong.push_back("size");
            return true;
        });
        // The bubble has to be gone before the pointer and the screen are sampled, or the second
        // snapshot would still contain it.
        s.wait([] { return !game_screen::bubble_at(-1, -1); }).run([&] {
            const headless::MouseSample p = headless::driver_pointer();
            pointer_x = p.x;
            pointer_y = p.y;
            after = Snapshot();
        });
        quit(s);
        EXPECT_EQ(run_program(PLAYER_OPENS, s), 0);
        EXPECT_TRUE(wrong.empty()) << c.title << ::testing::PrintToString(wrong);
        // No pixel may differ from the game as it stood before the click, board and menu included.
        EXPECT_EQ(differences(before, after), 0) << c.title;
        if (c.pointer_to_origin) {
            EXPECT_EQ(pointer_x, 0) << c.title;
            EXPECT_EQ(pointer_y, 0) << c.title;
        } else {
            EXPECT_EQ(pointer_x, script::REST_X) << c.title;
        }
        EXPECT_EQ(held_blocks(), 0);
    }
}

// Checks the region that keeps the bubble open. The buttons are set by hand instead of through
// click, so that the script decides where the pointer is after the release.
TEST(GameBubbles, QuitterBubbleStaysWhileThePointerIsOnItOrItsButton) {
    MouseScript s;
    bool stays = true, opened = false, closed = false;
    // Asks for the bubble at the point where it was opened, wherever the pointer is now. Once
    // stays is false it remains false, so one failed look among several is enough to fail the
    // test.
    auto still_open = [&] { stays = stays && game_screen::bubble_at(200, 45); };
    // Pressed and released on the spot, the hand staying in the button.
    s.go(200, 45).then([&s] {
        s.buttons = RIGHT;
        return true;
    });
    // The assignment is intended: it ends the wait and records that the bubble did open. Without
    // that record, a bubble that never appeared would be harder to tell from one that closed
    // early.
    s.wait([&] { return opened = game_screen::bubble_at(200, 45); }).then([&s] {
        s.buttons = 0;
        return true;
    });
    // Within the button, then the bubble's far corner, then clicking in it.
    s.go(150, 42).wait([n = 0]() mutable { return ++n > 20; }).run(still_open);
    // The bubble is 180 x 50 from (200, 45), so (380, 95) is its last corner point. The counter
    // becomes true on its 21st call, which gives the program time to close the bubble if it were
    // going to.
    s.go(380, 95).wait([n = 0]() mutable { return ++n > 20; }).run(still_open);
    // A left press and release inside the bubble must not close it either; the look after the
    // release covers both.
    s.go(300, 80).then([&s] {
        s.buttons = LEFT;
        return true;
    });
    s.wait([n = 0]() mutable { return ++n > 20; }).then([&s] {
        s.buttons = 0;
        return true;
    });
    s.go(300, 80).wait([n = 0]() mutable { return ++n > 20; }).run(still_open);
    // One pixel further right than the corner tested above, 381 instead of 380, is outside both
    // the bubble and the button, so here the bubble must close.
    s.go(381, 95).wait([n = 0]() mutable { return ++n > 5; }).run([&] {
        closed = !game_screen::bubble_at(200, 45);
    });
    quit(s);
    EXPECT_EQ(run_program(PLAYER_OPENS, s), 0);
    EXPECT_TRUE(opened);
    EXPECT_TRUE(stays);
    EXPECT_TRUE(closed);
}

TEST(GameBubbles, QuitterTextPastTheBubbleIsPutBackToo) {
    // Its second line runs 9 pixels past the bubble, over the frame of an 8 x 8 board.
    MouseScript s;
    Snapshot before, after;
    bool opened = false;
    s.click(centre_x(PERSO), centre_y(PERSO), LEFT, [] { return game_screen::dialog_open(); });
    // Item 6 of these lists stands for 8, which gives the largest board and a frame whose top row
    // is at y 76.
    choose(s, LIST_WIDTH_TOP, 6);
    choose(s, LIST_HEIGHT_TOP, 6);
    s.click_until_warp(game_screen::dialog_ok()).run([&] { before = Snapshot(); });
    // The bubble spans x 270 to 450. Its second line starts at (275, 77) and its 23 characters
    // take 184 pixels, up to x 458, so the end of the text lies outside the bubble and on the
    // frame.
    s.click(270, 42, RIGHT, [&] { return opened = game_screen::bubble_at(270, 42); });
    // Nothing here asks whether the bubble has closed, but the comparison would show one still
    // open as well as leftover text.
    s.wait([n = 0]() mutable { return ++n > 10; }).run([&] { after = Snapshot(); });
    quit(s);
    EXPECT_EQ(run_program(PLAYER_OPENS, s), 0);
    EXPECT_TRUE(opened);
    EXPECT_EQ(differences(before, after), 0);
}

// Opens the about box over a started game, checks its text, tries clicks that must not close it,
// then closes it and compares the screen.
TEST(GameBubbles, AboutBoxOverTheGameAndBack) {
    MouseScript s;
    Snapshot before, after;
    std::vector<std::string> wrong;
    bool stayed = false, unmarked = false;
    game_in_progress(s);
    s.run([&] { before = Snapshot(); });
    s.click(centre_x(POINT), centre_y(POINT), LEFT, [&] {
        if (!game_screen::about_open()) return false;
        // Here the first number is the screen y itself, and the lines are read at x 190 in white.
        const Line lines[] = {{200, LIGNE_AUTEUR},
                              {210, LIGNE_OUTIL},
                              {220, "Annee : 1999"},
                              {230, LIGNE_CONTACT},
                              {250, "Version souris "},
                              {280, "Remarques : Un clic droit sur"},
                              {290, "  les boutons du menu provoque"},
                              {300, "  l'affichage d'explications "},
                              {310, "  concernant ces derniers..."}};
        for (const Line& l : lines)
            if (screen::text_at(190, l.distance, static_cast<int>(std::strlen(l.text)), WHITE) !=
                l.text)
                wrong.push_back(l.text);
        return true;
    });
    // Clicks off its button do nothing.
    s.click(300, 300, LEFT, [n = 0]() mutable { return ++n > 30; });
    s.click(270, 347, RIGHT, [n = 0]() mutable { return ++n > 30; }).run([&] {
        stayed = game_screen::about_open();
    });
    // The box is closed by its own button, and the screen is captured after the pointer has been
    // warped.
    s.click_until_warp(game_screen::about_ok()).run([&] {
        after = Snapshot();
        unmarked = raised(CLASSIQUE) && raised(POINT);
    });
    quit(s);
    EXPECT_EQ(run_program(PLAYER_OPENS, s), 0);
    EXPECT_TRUE(wrong.empty()) << ::testing::PrintToString(wrong);
    EXPECT_TRUE(stayed);
    EXPECT_TRUE(unmarked) << "after the about box no preset is marked";
    // All but the menu, whose marks changed, is as it was.
    EXPECT_EQ(differences(before, after, BELOW_MENU), 0);
}

// From x 190, 31 characters of 8 pixels end at x 437. The lengths are limited for the three
// configurable lines, and two of them must also keep their fixed beginning.
TEST(GameBubbles, AboutLinesFitTheWindow) {
    for (const char* line : {LIGNE_AUTEUR, LIGNE_OUTIL, LIGNE_CONTACT})
        EXPECT_LE(std::strlen(line), 31u) << line;
    // The counts 10 and 9 are the lengths of the prefixes with their final space, so whatever
    // follows is free.
    EXPECT_EQ(std::strncmp(LIGNE_AUTEUR, "Ecrit par ", 10), 0);
    EXPECT_EQ(std::strncmp(LIGNE_CONTACT, "e-mail : ", 9), 0);
}

// Every screen save with the heap refusing its buffer: nothing is copied, and what the
// rectangle held is drawn again, so the screen is the one a run with a willing heap shows.
TEST(GameBubbles, RefusedSaveBuffersRedrawTheScreen) {
    using Build = std::function<void(MouseScript&, std::function<void()> fail,
                                     std::optional<Snapshot> & shot)>;
    // Makes a step that stores a snapshot in the caller's optional. It holds a reference, so the
    // optional must outlive the run; if the step is never reached, the optional stays empty.
    auto shoot = [](std::optional<Snapshot>& shot) { return [&shot] { shot.emplace(); }; };
    struct Case {
        const char* what;
        Build build;
    };
    // Each build calls fail after its setup, so that the game starts with a willing heap and the
    // refusal meets the window under test.
    const Case cases[] = {
        {"bubble",
         [&](MouseScript& s, std::function<void()> fail, std::optional<Snapshot>& shot) {
             game_in_progress(s);
             s.run(fail)
                 .click(200, 10, RIGHT, [] { return game_screen::bubble_at(200, 10); })
                 .wait_warp()
                 .run(shoot(shot));
         }},
        {"about box",
         [&](MouseScript& s, std::function<void()> fail, std::optional<Snapshot>& shot) {
             game_in_progress(s);
             s.run(fail)
                 .click(centre_x(POINT), centre_y(POINT), LEFT,
                        [] { return game_screen::about_open(); })
                 .click_until_warp(game_screen::about_ok())
                 .run(shoot(shot));
         }},
        {"dialog",
         [&](MouseScript& s, std::function<void()> fail, std::optional<Snapshot>& shot) {
             game_in_progress(s);
             s.run(fail)
                 .click(centre_x(PERSO), centre_y(PERSO), LEFT,
                        [] { return game_screen::dialog_open(); })
                 .click_until_warp(game_screen::dialog_cancel())
                 .run(shoot(shot));
         }},
        {"dialog with its depth list",
         [&](MouseScript& s, std::function<void()> fail, std::optional<Snapshot>& shot) {
             game_in_progress(s);
             s.run(fail).click(centre_x(PERSO), centre_y(PERSO), LEFT,
                               [] { return game_screen::dialog_open(); });
             // A count of calls ends this click and the next, not list_open, so the script moves
             // on in both runs whatever the list shows without its buffer.
             s.click(game_screen::LIST_ARROW_X, game_screen::list_arrow_y(LIST_DEPTH_TOP), LEFT,
                     [n = 0]() mutable { return ++n > 30; });
             s.click(game_screen::LIST_ITEM_X, game_screen::list_item_y(LIST_DEPTH_TOP, 1), LEFT,
                     [n = 0]() mutable { return ++n > 30; });
             // The click lands 20 pixels to the left, since an open depth list can lie over OK.
             s.click_until_warp(game_screen::dialog_ok().x - 20, game_screen::dialog_ok().y)
                 .wait_warp()
                 .run(shoot(shot));
         }},
        {"new game",
         [&](MouseScript& s, std::function<void()> fail, std::optional<Snapshot>& shot) {
             game_in_progress(s);
             s.run(fail).click_until_warp(centre_x(GRAND), centre_y(GRAND)).run(shoot(shot));
         }},
        {"result window",
         [&](MouseScript& s, std::function<void()> fail, std::optional<Snapshot>& shot) {
             // The refusal starts once the game has begun and lasts through the moves up to the
             // result window.
             s.click_until_warp(centre_x(CLASSIQUE), centre_y(CLASSIQUE)).run(fail);
             s.play(3, 3, script::perfect(3, 3, 3))
                 .click_until_warp(game_screen::result_ok())
                 .run(shoot(shot));
         }},
    };
    for (const Case& c : cases) {
        std::optional<Snapshot> willing, refused;
        // The same script is played twice, first with -1, which refuses nothing, then with 0,
        // which refuses the requests that follow. The first run supplies the picture the second
        // must match.
        for (bool refuse : {false, true}) {
            MouseScript s;
            c.build(
                s, [refuse] { test_hooks::heap_fail_after(refuse ? 0 : -1); },
                refuse ? refused : willing);
            // The heap is willing again before the program is told to quit, so the refusal is
            // confined to the steps of the case.
            s.run([] { test_hooks::heap_fail_after(-1); });
            quit(s);
            EXPECT_EQ(run_program(PLAYER_OPENS, s), 0) << c.what;
            EXPECT_EQ(held_blocks(), 0) << c.what;
        }
        // An empty optional means the script never reached its snapshot. The assertion stops the
        // test there, because the next line dereferences both.
        ASSERT_TRUE(willing && refused) << c.what;
        EXPECT_EQ(differences(*willing, *refused), 0) << c.what;
    }
}

} // namespace
