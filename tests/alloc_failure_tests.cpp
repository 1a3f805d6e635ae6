// Every allocation refused on purpose, one at a time: the computer's move list (the
// program ends with status 1 and says nothing), each screen-save buffer of the game and
// the drop-down list's save-under (the screen is redrawn to what it was, never copied
// from a buffer that is not there), and each widget image (the widget keeps working
// and draws nothing outside its place).
#include "support/board_text.h"
#include "support/game_run.h"
#include "support/gui_fixture.h"
#include "support/scratch_dir.h"

#include "gui_v2.h"
#include "headless.h"
#include "host.h"
#include "liste.h"
#include "mouse_v2.h"
#include "players.h"
#include "recherche.h"
#include "regles.h"
#include "screen.h"
#include "script.h"
#include "test_hooks.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <new>
#include <sstream>
#include <string>
#include <vector>

namespace {

using script::LEFT;
using script::MouseScript;
using script::RIGHT;

// A run through every screen that saves the screen: help bubbles, the about box, the
// dialog with its lists (one opened over another), each at rest and over a game in
// progress, a result window, and games started from the menu and from the dialog. The
// screen is taken each time one of them has closed.
void walk(MouseScript& s, std::vector<Snapshot>& views) {
    using namespace game_test;
    auto view = [&views] { views.push_back(Snapshot()); };
    const int bx = CLASSIQUE.x1 + 40, by = CLASSIQUE.y1 + 4;
    s.click(bx, by, RIGHT, [=] { return game_screen::bubble_at(bx, by); }).wait_warp().run(view);
    s.click(centre_x(POINT), centre_y(POINT), LEFT, [] { return game_screen::about_open(); })
        .click_until_warp(game_screen::about_ok())
        .run(view);
    s.click(centre_x(PERSO), centre_y(PERSO), LEFT, [] { return game_screen::dialog_open(); });
    // The height list open, then the width list above it opened over it.
    s.click(game_screen::LIST_ARROW_X, game_screen::list_arrow_y(LIST_HEIGHT_TOP), LEFT,
            [] { return game_screen::list_open(LIST_HEIGHT_TOP); });
    s.click(game_screen::LIST_ARROW_X, game_screen::list_arrow_y(LIST_WIDTH_TOP), LEFT,
            [] { return game_screen::list_open(LIST_WIDTH_TOP); });
    s.click_until_warp(game_screen::dialog_cancel()).run(view);

    s.click_until_warp(centre_x(CLASSIQUE), centre_y(CLASSIQUE)).run(view);
    s.click(game_screen::cell_centre_x(0, 3, 3), game_screen::cell_centre_y(0, 3, 3), LEFT, [] {
         return game_screen::cell_on_screen(0, 3, 3) == -1;
     }).run(view);
    const int qx = QUITTER.x1 + 40, qy = QUITTER.y1 + 4;
    s.click(qx, qy, RIGHT, [=] {
         return game_screen::bubble_at(qx, qy);
     }).go(script::REST_X, script::REST_Y);
    s.wait([=] { return !game_screen::bubble_at(qx, qy); }).run(view);
    s.click(centre_x(POINT), centre_y(POINT), LEFT, [] { return game_screen::about_open(); })
        .click_until_warp(game_screen::about_ok())
        .run(view);
    s.click(centre_x(PERSO), centre_y(PERSO), LEFT, [] { return game_screen::dialog_open(); });
    choose(s, LIST_DEPTH_TOP, 1);
    s.click(game_screen::LIST_ARROW_X, game_screen::list_arrow_y(LIST_WIDTH_TOP), LEFT,
            [] { return game_screen::list_open(LIST_WIDTH_TOP); });
    s.click_until_warp(game_screen::dialog_cancel()).run(view);
    s.play(3, 3, script::first_empty(3, 3)).click_until_warp(game_screen::result_ok()).run(view);

    s.click(centre_x(PERSO), centre_y(PERSO), LEFT, [] { return game_screen::dialog_open(); });
    choose(s, LIST_WIDTH_TOP, 2);
    choose(s, LIST_DEPTH_TOP, 1);
    s.click_until_warp(game_screen::dialog_ok()).run(view);
    quit(s);
}

struct Walk {
    std::vector<Snapshot> views;
    long allocations = 0; // heap_alloc calls that succeeded from the first read on
    long refused = 0;     // and those refused
    int statut = -1;
};

// `refused_index` is the index of the allocation to refuse, from the first status read on;
// -1 refuses none.
Walk walk_through(long refused_index) {
    Walk p;
    MouseScript s;
    long total = 0, refused = 0;
    s.run([&] {
        total = test_hooks::heap_total_allocs();
        refused = test_hooks::heap_refusals();
        if (refused_index >= 0) test_hooks::heap_fail_once_after(refused_index);
    });
    walk(s, p.views);
    p.statut = game_test::run_program(game_test::PLAYER_OPENS, s);
    p.allocations = test_hooks::heap_total_allocs() - total;
    p.refused = test_hooks::heap_refusals() - refused;
    EXPECT_EQ(game_test::held_blocks(), 0) << "refused allocation " << refused_index;
    return p;
}

TEST(AllocFailure, EachScreenSaveBufferRefusedLeavesTheSameScreens) {
    const Walk ref = walk_through(-1);
    ASSERT_EQ(ref.statut, 0);
    ASSERT_EQ(ref.views.size(), 10u);
    ASSERT_EQ(ref.refused, 0);
    ASSERT_GE(ref.allocations, 12) << "the run saves fewer screens than it should";
    for (long k = 0; k < ref.allocations; ++k) {
        const Walk p = walk_through(k);
        EXPECT_EQ(p.statut, 0) << "refused allocation " << k;
        EXPECT_EQ(p.refused, 1) << "refused allocation " << k;
        ASSERT_EQ(p.views.size(), ref.views.size()) << "refused allocation " << k;
        for (std::size_t v = 0; v < ref.views.size(); ++v)
            EXPECT_EQ(differences(p.views[v], ref.views[v]), 0)
                << "refused allocation " << k << ", screen " << v;
    }
}

std::string read_file(const std::string& path) {
    std::ifstream f(path);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

long nodes_before_refusal = 0;
void* counted_node(std::size_t taille) {
    if (nodes_before_refusal-- == 0) return nullptr;
    return std::malloc(taille);
}

// The whole program, the player opening: the first move sends the computer into its
// search, whose k-th node the heap refuses.
TEST(AllocFailureDeathTest, MoveListExhaustedEndsTheProgramWithStatusOneSaysNothing) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const ScratchDir scratch;
    for (long k : {0L, 1L, 2L}) {
        const std::string output = scratch.path("stdout_" + std::to_string(k));
        std::remove(output.c_str());
        EXPECT_EXIT(
            {
                if (std::freopen(output.c_str(), "w", stdout) == nullptr) std::_Exit(3);
                nodes_before_refusal = k;
                AllocateNode = counted_node;
                MouseScript s;
                s.click_until_warp(centre_x(game_test::CLASSIQUE), centre_y(game_test::CLASSIQUE));
                s.click(game_screen::cell_centre_x(0, 3, 3), game_screen::cell_centre_y(0, 3, 3),
                        LEFT, [] { return false; });
                game_test::run_program(game_test::PLAYER_OPENS, s);
                std::_Exit(4);
            },
            ::testing::ExitedWithCode(1), "^$")
            << "node " << k;
        EXPECT_EQ(read_file(output), "") << "node " << k;
        std::remove(output.c_str());
    }
}

// The search's own memory (its position table, the windows of a board shape) is taken
// on the first computer turn and again when the shape grows: two turns on two shapes,
// each allocation refused in turn, end with status 1 and say nothing, as a node of
// the move list does. Every child starts with the search's memory not yet taken.
struct SearchTurn {
    int lo, la, nb, deg;
    const char* board;
};
const SearchTurn SEARCH_TURNS[] = {
    {6, 6, 4, 4, "...... ...... ..xo.. ...... ...... ......"},
    {8, 8, 5, 3, "........ ........ ........ ...xo... ........ ........ ........ ........"},
};

long nodes_of_turns() {
    long n = 0;
    for (const SearchTurn& t : SEARCH_TURNS) {
        BoardText p(t.board);
        for (int c = 0; c < t.lo * t.la; c++)
            if (p.T()[c] == 0 && Voisin(p.T(), c, t.lo, t.la)) n++;
    }
    return n;
}

// Runs the turns; the number of nodes of their lists.
long play_turns() {
    long n = 0;
    for (const SearchTurn& t : SEARCH_TURNS) {
        BoardText p(t.board);
        liste* L;
        InitListe(&L);
        ConstructionListe(p.T(), t.lo, t.la, t.nb, 1, t.deg, &L);
        for (const liste* q = L; q != nullptr; q = q->frere)
            n++;
        TuerListe(&L);
    }
    return n;
}

bool finished_turns = false;
// Status 1 (an allocation refused), or 0 once k is past every allocation of the turns.
bool refused_or_end(int statut) {
    if (!WIFEXITED(statut)) return false;
    if (WEXITSTATUS(statut) == 0) finished_turns = true;
    return WEXITSTATUS(statut) <= 1;
}

TEST(AllocFailureDeathTest, SearchMemoryExhaustedEndsTheProgramWithStatusOneSaysNothing) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Counted without a search, which would take the memory before the children do.
    const long nodes = nodes_of_turns();
    const ScratchDir scratch;
    const std::string output = scratch.path("stdout");
    long k = 0;
    for (finished_turns = false; !finished_turns && k < 1000; k++) {
        std::remove(output.c_str());
        EXPECT_EXIT(
            {
                if (std::freopen(output.c_str(), "w", stdout) == nullptr) std::_Exit(3);
                nodes_before_refusal = k;
                AllocateNode = counted_node;
                play_turns();
                std::_Exit(nodes_before_refusal >= 0 ? 0 : 4);
            },
            refused_or_end, "^$")
            << "allocation " << k;
        EXPECT_EQ(read_file(output), "") << "allocation " << k;
    }
    std::remove(output.c_str());
    EXPECT_TRUE(finished_turns);
    // Past the nodes: the search's own memory came from the same heap.
    EXPECT_GT(k - 1, nodes);
}

} // namespace

// Armed only in a death test's child: every operator new refused.
static bool refuse_new = false;
// None of them inlined: seen through, a malloc met by a delete, or a new by a free, looks
// to GCC like a mismatch at the call site.
[[gnu::noinline]] void* operator new(std::size_t taille) {
    void* p = refuse_new ? nullptr : std::malloc(taille > 0 ? taille : 1);
    if (p == nullptr) throw std::bad_alloc();
    return p;
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

// The search takes nothing from operator new: the same two turns end normally.
TEST(AllocFailureDeathTest, SearchNeedsNothingFromOperatorNew) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            refuse_new = true;
            std::_Exit(play_turns() == nodes_of_turns() ? 0 : 4);
        },
        ::testing::ExitedWithCode(0), "^$");
}

// Widget images: each widget shown, hidden, shown again, moved, hidden and updated,
// first with every image granted, then with each image refused in turn. Over a
// background screen, refusals change nothing that is seen; over a pattern they may
// only paint the widget's own places in the background colour.
struct Widget {
    const char* name;
    std::function<objet*()> make;
};

class AllocFailureWidget : public GuiTest {
  protected:
    // Each widget is moved by less than its size, so its old and new places overlap.
    static constexpr int MOVE_DX = 17, MOVE_DY = 9;

    std::vector<Widget> widgets() {
        return {
            {"button",
             [this] {
                 b.init(100, 100, "  Bouton  ", 0, 1);
                 return static_cast<objet*>(&b);
             }},
            {"fenetre2",
             [this] {
                 w.init("Titre", " OK ", "Annuler", 90, 80, 300, 200);
                 return static_cast<objet*>(&w);
             }},
            {"aide",
             [this] {
                 a.init("Aide ", 100, 90, 150, 60, 1);
                 return static_cast<objet*>(&a);
             }},
            {"radio",
             [this] {
                 r.init(120, 120, 1, 1);
                 return static_cast<objet*>(&r);
             }},
            {"checkbox",
             [this] {
                 c.init(120, 120, 1, 1);
                 return static_cast<objet*>(&c);
             }},
            {"text",
             [this] {
                 t.init(100, 100, "XXXXXX", "abc", 0, 1);
                 return static_cast<objet*>(&t);
             }},
            {"combolist",
             [this] {
                 const char items[10][20] = {"un", "deux"};
                 l.init(items, 2, 100, 100, "un", 0, 1);
                 return static_cast<objet*>(&l);
             }},
        };
    }

    // The screens after each step; `background` paints a pattern beneath first.
    std::vector<Snapshot> steps(const Widget& wd, bool background) {
        cleardevice();
        if (background) paint_busy_background();
        objet* o = wd.make();
        std::vector<Snapshot> views;
        const std::function<void()> etapes[] = {
            [o] { o->view(); }, [o] { o->hide(); },
            [o] { o->view(); }, [o] { o->deplacer(MOVE_DX, MOVE_DY); },
            [o] { o->hide(); }, [o] { o->maj(); },
        };
        for (const auto& e : etapes) {
            e();
            views.push_back(Snapshot());
        }
        heap_free(o->plan1);
        heap_free(o->plan2);
        o->plan1 = o->plan2 = nullptr;
        return views;
    }

    button b;
    fenetre2 w;
    aide a;
    radio r;
    checkbox c;
    text t;
    combolist l;
};

// Pixels that differ and lie outside both places of the widget, before and after its move.
long outside_widget(const Snapshot& x, const Snapshot& y, const objet& o, int dx, int dy) {
    long n = 0;
    for (int py = 0; py < SCREEN_HEIGHT; ++py)
        for (int px = 0; px < SCREEN_WIDTH; ++px) {
            const bool inside = px >= o.x1 && px <= o.x2 + dx && py >= o.y1 && py <= o.y2 + dy;
            if (!inside && x.at(px, py) != y.at(px, py)) ++n;
        }
    return n;
}

TEST_F(AllocFailureWidget, EachWidgetImageRefusedKeepsTheWidgetWorking) {
    for (const Widget& wd : widgets()) {
        for (bool background : {false, true}) {
            const long before = test_hooks::heap_total_allocs();
            const std::vector<Snapshot> ref = steps(wd, background);
            const long images = test_hooks::heap_total_allocs() - before;
            ASSERT_GE(images, 3) << wd.name;
            for (long k = 0; k < images; ++k) {
                const long refused = test_hooks::heap_refusals();
                test_hooks::heap_fail_once_after(k);
                const std::vector<Snapshot> views = steps(wd, background);
                test_hooks::heap_fail_after(-1);
                EXPECT_EQ(test_hooks::heap_refusals() - refused, 1) << wd.name << ", image " << k;
                EXPECT_EQ(blocks_held(), 0) << wd.name << ", image " << k;
                expect_pointer_balanced();
                for (std::size_t v = 0; v < ref.size(); ++v) {
                    if (!background)
                        EXPECT_EQ(differences(views[v], ref[v]), 0)
                            << wd.name << ", image " << k << ", step " << v;
                    else
                        EXPECT_EQ(outside_widget(views[v], ref[v], *wd.make(), MOVE_DX, MOVE_DY), 0)
                            << wd.name << ", image " << k << ", step " << v;
                }
            }
        }
    }
}

} // namespace
