// The game's own keys: a move taken back leaves the board's pixels as they were before
// it, a hint is the computer's own choice in the player's place and leaves the board as it
// was, and keys typed while the board is not the player's do nothing.
#include <gtest/gtest.h>

#include "announce.h"
#include "hint.h"
#include "host.h"
#include "keyboard.h"
#include "liste.h"
#include "players.h"
#include "recherche.h"
#include "regles.h"
#include "support/board_text.h"
#include "support/game_run.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace game_test;
using script::LEFT;
using script::MouseScript;

constexpr long HINT_MS = 2L * HINT_BLINKS * HINT_PHASE_MS;

int symbols_on_screen(int lo, int la) {
    int board[100];
    game_screen::board_on_screen(lo, la, board);
    int n = 0;
    for (int i = 0; i < lo * la; i++)
        n += board[i] != 0;
    return n;
}

// A key pressed while the program watches the keys: it has polled once and found none,
// then the key is there. The step is done once the program has read it, and so has acted
// on it.
MouseScript& press(MouseScript& s, int byte) {
    auto state = std::make_shared<int>(0); // polls answered: none, the empty one, the key
    s.run([state, byte] {
        *state = 0;
        headless::set_key_source([state, byte] {
            if (*state == 2) return -1;
            return ++*state == 2 ? byte : -1;
        });
    });
    return s.wait([state] { return *state == 2; });
}

// The player's move chosen by `player` on the board as shown, held until the computer's
// answer is on the screen too; `keys` are typed as the button goes down.
MouseScript& play_pair(MouseScript& s, int lo, int la, script::Player player,
                       const char* keys = "") {
    auto before = std::make_shared<int>(0);
    s.then([&s, lo, la, player, before, keys] {
        int board[100];
        game_screen::board_on_screen(lo, la, board);
        *before = symbols_on_screen(lo, la);
        const int cell = player(board);
        s.x = game_screen::cell_centre_x(cell, lo, la);
        s.y = game_screen::cell_centre_y(cell, lo, la);
        s.buttons = LEFT;
        headless::push_keys(keys);
        return true;
    });
    s.wait([lo, la, before] { return symbols_on_screen(lo, la) == *before + 2; });
    return s.then([&s] {
        s.buttons = 0;
        s.x = script::REST_X;
        s.y = script::REST_Y;
        return true;
    });
}

struct Game {
    const char* name;
    Rect preset;
    int lo, la;
    unsigned seed;
    script::Player player;
    int pairs; // moves of the player, each with the computer's answer
    bool marks = false;
};

Game classique_long() {
    return {"Classique to its last turn", CLASSIQUE, 3, 3, PLAYER_OPENS,
            script::perfect(3, 3, 3),     4};
}
Game moyen(unsigned seed, int pairs) {
    return {seed == PLAYER_OPENS ? "Moyen, the player opening" : "Moyen, the computer opening",
            MOYEN,
            5,
            5,
            seed,
            script::first_empty(5, 5),
            pairs};
}

Game with_marks(Game g) {
    g.name = "Moyen with the marks, the player opening";
    g.marks = true;
    return g;
}

TEST(GameKeys, TakingBackRestoresTheBoardAsItWasBeforeTheMoveToThePixel) {
    const struct {
        Game game;
        int key;
    } cases[] = {
        {classique_long(), KEY_CTRL_Z},
        {moyen(PLAYER_OPENS, 3), KEY_BACKSPACE},
        {moyen(COMPUTER_OPENS, 2), KEY_CTRL_Z},
        {with_marks(moyen(PLAYER_OPENS, 3)), KEY_CTRL_Z}, // the last ring's dot comes back
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.game.name);
        const Game& g = c.game;
        MouseScript s;
        if (g.marks) s.settings["marks"] = "on";
        std::vector<std::shared_ptr<Snapshot>> before(g.pairs);
        std::vector<long> diffs(g.pairs, -1);
        long warps = 0, last_diff = -1;
        int opening = -1, after_replay = -1;
        bool result_seen = false;
        s.click_until_warp(centre_x(g.preset), centre_y(g.preset));
        s.run([&] { opening = symbols_on_screen(g.lo, g.la); });
        for (int k = 0; k < g.pairs; k++) {
            s.run([&before, k] { before[k] = std::make_shared<Snapshot>(); });
            play_pair(s, g.lo, g.la, g.player);
        }
        s.run([&] { warps = s.warps; });
        for (int k = g.pairs - 1; k >= 0; k--) {
            press(s, c.key);
            s.run([&before, &diffs, k] { diffs[k] = differences(*before[k], Snapshot()); });
        }
        // Nothing left to take back: the computer's opening move stays.
        press(s, c.key);
        std::vector<std::string> told;
        s.run([&] {
            last_diff = differences(*before[0], Snapshot());
            told = headless::announced();
        });
        // The game goes on from there, the player to move.
        play_pair(s, g.lo, g.la, g.player).run([&] {
            after_replay = symbols_on_screen(g.lo, g.la);
            result_seen = game_screen::result_window_open();
        });
        s.run([&] { warps = s.warps - warps; });
        quit(s);
        EXPECT_EQ(run_program(g.seed, s), 0);
        for (int k = 0; k < g.pairs; k++)
            EXPECT_EQ(diffs[k], 0) << "pixels changed, taking back to move " << k;
        EXPECT_EQ(last_diff, 0);
        EXPECT_EQ(told, std::vector<std::string>(g.pairs, ANNOUNCE_TAKEN_BACK))
            << "each take-back told to the screen reader, nothing when none is left";
        EXPECT_EQ(after_replay, opening + 2);
        EXPECT_FALSE(result_seen);
        EXPECT_EQ(warps, 0) << "the pointer stays where it is";
        EXPECT_EQ(held_blocks(), 0);
    }
}

TEST(GameKeys, AHintBlinksForAboutASecondAndLeavesTheBoardAsItWas) {
    const struct {
        Game game;
        int key;
    } cases[] = {
        {moyen(PLAYER_OPENS, 0), 'h'}, // the empty board
        {moyen(COMPUTER_OPENS, 0), 'H'},
        {moyen(PLAYER_OPENS, 2), 'h'},
        {classique_long(), 'h'}, // the full-but-one board
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.game.name);
        const Game& g = c.game;
        MouseScript s;
        std::shared_ptr<Snapshot> before;
        long diff = -1, delayed = 0, warps = 0;
        int symbols = -1, after = -1;
        int board[100] = {};
        // At each pause of the blink: the cell that shows a cross it did not hold, -1 for
        // none, -2 when more than one cell changed.
        std::vector<int> phases;
        auto changed_cell = [&] {
            int now[100], cell = -1;
            game_screen::board_on_screen(g.lo, g.la, now);
            for (int i = 0; i < g.lo * g.la; i++)
                if (now[i] != board[i]) cell = cell == -1 && board[i] == 0 && now[i] == -1 ? i : -2;
            return cell;
        };
        s.click_until_warp(centre_x(g.preset), centre_y(g.preset));
        for (int k = 0; k < g.pairs; k++)
            play_pair(s, g.lo, g.la, g.player);
        s.run([&] {
            before = std::make_shared<Snapshot>();
            game_screen::board_on_screen(g.lo, g.la, board);
            symbols = symbols_on_screen(g.lo, g.la);
            delayed = headless::delays_ms();
            warps = s.warps;
            headless::set_delay_observer(
                [&](unsigned ms) { phases.push_back(ms == HINT_PHASE_MS ? changed_cell() : -3); });
        });
        std::vector<std::string> told;
        press(s, c.key).run([&] {
            headless::set_delay_observer({});
            told = headless::announced();
            diff = differences(*before, Snapshot());
            delayed = headless::delays_ms() - delayed;
            warps = s.warps - warps;
        });
        // Nothing was played: the player's move comes next.
        if (g.pairs < 4)
            play_pair(s, g.lo, g.la, g.player).run([&] { after = symbols_on_screen(g.lo, g.la); });
        quit(s);
        EXPECT_EQ(run_program(g.seed, s), 0);
        EXPECT_EQ(diff, 0);
        EXPECT_EQ(delayed, HINT_MS);
        ASSERT_EQ(phases.size(), 2u * HINT_BLINKS);
        const int cell = phases[0];
        EXPECT_GE(cell, 0) << "a cross in an empty cell";
        EXPECT_EQ(told, std::vector<std::string>{std::string(ANNOUNCE_HINT) + " " +
                                                 std::to_string(cell / g.la + 1) + " " +
                                                 std::to_string(cell % g.la + 1)})
            << "the hint's cell told to the screen reader, by its row and column";
        if (symbols == 0) {
            EXPECT_EQ(cell, milieu(g.lo, g.la)) << "on the empty board, where the computer opens";
        }
        for (int p = 0; p < 2 * HINT_BLINKS; p++)
            EXPECT_EQ(phases[p], p % 2 == 0 ? cell : -1) << "pause " << p;
        EXPECT_EQ(warps, 0);
        EXPECT_EQ(after, g.pairs < 4 ? symbols + 2 : -1);
        EXPECT_EQ(held_blocks(), 0);
    }
}

// Two players: one move taken back at a time, whoever made it, and that side plays again;
// the hint helps the side to move, the rings too.
TEST(GameKeys, WithTwoPlayersOneMoveIsTakenBackAndTheHintIsForTheSideToMove) {
    MouseScript s;
    s.settings["two_players"] = "on";
    std::vector<std::shared_ptr<Snapshot>> before(3);
    std::vector<long> diffs(3, -1);
    std::vector<int> phases;
    int replayed = 0;
    auto put = [&s](int cell, int symbol) {
        s.click(game_screen::cell_centre_x(cell, 3, 3), game_screen::cell_centre_y(cell, 3, 3),
                LEFT, [cell, symbol] { return game_screen::cell_on_screen(cell, 3, 3) == symbol; });
    };
    s.click_until_warp(centre_x(CLASSIQUE), centre_y(CLASSIQUE));
    s.run([&] { before[0] = std::make_shared<Snapshot>(); });
    put(0, -1); // the crosses open this game (PLAYER_OPENS)
    s.run([&] { before[1] = std::make_shared<Snapshot>(); });
    put(4, 1);
    s.run([&] { before[2] = std::make_shared<Snapshot>(); });
    put(8, -1);
    for (int k = 2; k >= 1; k--) {
        press(s, KEY_CTRL_Z);
        s.run([&before, &diffs, k] { diffs[k] = differences(*before[k], Snapshot()); });
    }
    // The rings' move was taken back last: the rings play again.
    put(2, 1);
    s.run([&] {
        replayed = game_screen::cell_on_screen(2, 3, 3);
        headless::set_delay_observer([&](unsigned ms) {
            if (ms != HINT_PHASE_MS) return;
            int rings = 0;
            for (int i = 0; i < 9; i++)
                rings += game_screen::cell_on_screen(i, 3, 3) == 1;
            phases.push_back(rings);
        });
    });
    // The crosses to move: a cross blinks. Then, their move taken back, the rings again:
    // a ring blinks beside the one on the board.
    press(s, 'h');
    press(s, KEY_BACKSPACE);
    press(s, 'h').run([] { headless::set_delay_observer({}); });
    quit(s);
    EXPECT_EQ(run_program(PLAYER_OPENS, s), 0);
    EXPECT_EQ(diffs[2], 0);
    EXPECT_EQ(diffs[1], 0);
    EXPECT_EQ(replayed, 1);
    const std::vector<int> expected = {1, 1, 1, 1, 1, 1, 1, 0, 1, 0, 1, 0};
    EXPECT_EQ(phases, expected) << "each pause: the rings on the board";
}

// The game's three keys, typed where they must do nothing.
constexpr const char* TYPED = "\x1ah\b";

// A click with `with` on the menu's `button`, held until `open` holds; the keys are typed
// then.
MouseScript& type_over(MouseScript& s, const Rect& button, int with, std::function<bool()> open) {
    return s.click(centre_x(button), centre_y(button), with, [open] {
        if (!open()) return false;
        headless::push_keys(TYPED);
        return true;
    });
}

// What the player saw before the keys were typed is what the board shows after, and no
// hint has blinked: only the pauses of the game itself went by.
TEST(GameKeys, KeysTypedWhileTheBoardIsNotThePlayersDoNothing) {
    const auto bubble = [] { return game_screen::bubble_at(centre_x(MOYEN), centre_y(MOYEN)); };
    struct Case {
        const char* what;
        std::function<void(MouseScript&)> meanwhile;
        long pauses; // the game's own, in ms, from the snapshot to the key after
        int moves;   // symbols added from the snapshot
    } cases[] = {
        {"the about box",
         [](MouseScript& s) {
             type_over(s, POINT, LEFT, game_screen::about_open)
                 .click_until_warp(game_screen::about_ok());
         },
         0, 0},
        {"a help bubble",
         [bubble](MouseScript& s) {
             type_over(s, MOYEN, script::RIGHT, bubble).wait([bubble] { return !bubble(); });
         },
         0, 0},
        {"the custom dialog",
         [](MouseScript& s) {
             type_over(s, PERSO, LEFT, game_screen::dialog_open)
                 .click_until_warp(game_screen::dialog_cancel());
         },
         0, 0},
        {"the computer's turn",
         [](MouseScript& s) { play_pair(s, 5, 5, script::first_empty(5, 5), TYPED); }, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MouseScript s;
        std::shared_ptr<Snapshot> before;
        int symbols = -1;
        long delayed = 0, diff = -1;
        s.click_until_warp(centre_x(MOYEN), centre_y(MOYEN));
        play_pair(s, 5, 5, script::first_empty(5, 5));
        s.run([&] {
            before = std::make_shared<Snapshot>();
            symbols = symbols_on_screen(5, 5);
            delayed = headless::delays_ms();
        });
        c.meanwhile(s);
        press(s, 'x').run([&] {
            symbols = symbols_on_screen(5, 5) - symbols;
            delayed = headless::delays_ms() - delayed;
            // Below the menu: the about box leaves no preset marked.
            if (c.moves == 0) diff = differences(*before, Snapshot(), BELOW_MENU);
        });
        quit(s);
        EXPECT_EQ(run_program(PLAYER_OPENS, s), 0);
        EXPECT_EQ(symbols, c.moves);
        EXPECT_EQ(delayed, c.pauses);
        EXPECT_EQ(diff, c.moves == 0 ? 0 : -1);
    }
}

TEST(GameKeys, KeysTypedOverTheResultWindowAreNotForTheNextGame) {
    MouseScript s;
    long delayed = 0;
    int symbols = -1;
    s.click_until_warp(centre_x(CLASSIQUE), centre_y(CLASSIQUE));
    s.play(3, 3, script::perfect(3, 3, 3)).run([&] {
        headless::push_keys("h\x1a");
        delayed = headless::delays_ms();
    });
    s.click_until_warp(game_screen::result_ok());
    press(s, 'x').run([&] {
        delayed = headless::delays_ms() - delayed;
        symbols = symbols_on_screen(3, 3);
    });
    quit(s);
    EXPECT_EQ(run_program(PLAYER_OPENS, s), 0);
    EXPECT_EQ(delayed, static_cast<long>(GAME_START_PAUSE_MS)) << "no hint blinked";
    EXPECT_EQ(symbols, 1) << "the computer's opening, in the next game";
}

// The hint is the computer's choice in the player's place: its search on the board with
// the symbols swapped, and among the best-scored cells the one the computer's own draw
// picks, so every best cell is shown for some draw and no other ever is.
TEST(GameKeys, AHintIsTheComputersChoiceInThePlayersPlace) {
    const struct {
        const char* what;
        const char* board;
        int lo, la, nb, deg, camp;
        std::set<int> best;
    } cases[] = {
        {"the one empty cell", "xox xoo ox.", 3, 3, 3, 8, -1, {8}},
        {"a line at once", "xx. oo. ...", 3, 3, 3, 2, -1, {2}},
        {"the ring's line blocked", "oo. .x. ...", 3, 3, 3, 2, -1, {2}},
        {"already lost: every move alike", "oo. oo. x..", 3, 3, 3, 2, -1, {2, 5, 7, 8}},
        {"nothing near yet: every neighbour alike",
         "........ ........ ........ ...o.... ........ ........ ........ ........",
         8,
         8,
         4,
         2,
         -1,
         {18, 19, 20, 26, 28, 34, 35, 36}},
        {"the empty board: the centre", ".........................", 5, 5, 4, 4, -1, {12}},
        {"the rings' side, as the computer", "xx. .o. ...", 3, 3, 3, 2, 1, {2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const BoardText board(c.board);
        int seen[100];
        for (int i = 0; i < c.lo * c.la; i++)
            seen[i] = board.T()[i] * c.camp;
        liste* L;
        InitListe(&L);
        literal::ConstructionListe(seen, c.lo, c.la, c.nb, 1, c.deg, &L);
        int nbfils = 0;
        float valeur = 0;
        NbFilsListe(L, &nbfils, &valeur);
        // One draw for each hint, as for each of the computer's moves: the same run of
        // draws picks the same cells.
        std::vector<int> drawn, hints;
        seed_random(7);
        for (int k = 0; k < 200; k++)
            drawn.push_back(nbfils > 0 ? IemeFilsListe(L, valeur, random_below(nbfils) + 1)
                                       : milieu(c.lo, c.la));
        seed_random(7);
        for (int k = 0; k < 200; k++)
            hints.push_back(HintCell(board.T(), c.lo, c.la, c.nb, c.deg, c.camp));
        EXPECT_EQ(hints, drawn);
        const std::set<int> shown(hints.begin(), hints.end());
        TuerListe(&L);
        EXPECT_EQ(shown, c.best);
        EXPECT_EQ(BoardText(c.board), board) << "the board is left as it was";
    }
}

} // namespace
