// The toolkit's widgets on one screen, polled as a dialog polls them, under arbitrary
// mouse states mixed with arbitrary calls (show, hide, move, resize, redraw, relabel,
// items added and taken away, re-initialised, the drop-down lists' save-under released,
// more lists made and thrown away in any order, open or not) and with the heap failing
// from any allocation on. Rectangles reach far off the screen, to sides past 65535 and
// images of gigabytes. After every step: the pointer's show count is back, texts end
// inside their fields, at most one list is open and it alone holds the save-under,
// exactly one radio is selected, and the heap holds exactly the images the widgets point
// to. At the end everything is released and nothing is left.
// Longer run (from the project's root, after ./dev/test or a build of preset asan):
//   build-asan/tests/fuzz/widgets_fuzz -max_total_time=3600 -jobs=2 \
//       build-asan/tests/fuzz/corpus_widgets tests/fuzz/corpus/widgets
#include "dialog_screen.h"
#include "fault.h"
#include "gui_v2.h"

#include "graphics.h"
#include "headless.h"
#include "host.h"
#include "mouse_v2.h"
#include "test_hooks.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

namespace {

using fuzz::fault;
using fuzz::require;

constexpr int LOOSE_LISTS = 3;

struct Scene {
    fenetre2 win;
    button b;
    radioset rs;
    checkbox cb;
    combolist c1;
    combolist c2;
    aide bubble;
    // Lists with a life of their own, each in its own heap block so that a use after it
    // is thrown away shows; null when the place is free.
    combolist* loose_lists[LOOSE_LISTS];
    combolist* thrown_open; // the last list thrown away while open, never followed
};

std::string text(FuzzedDataProvider& d, std::size_t max) {
    std::string s = d.ConsumeRandomLengthString(max);
    return s.substr(0, s.find('\0'));
}

// Edges stay within half the int range, so that a width, a centre and a widget's own
// decorations still fit in int.
constexpr int FAR = INT_MAX / 2;
// Sides at which an image stops fitting its header (65535) or asks for gigabytes.
constexpr int SIDES[] = {65534, 65535, 65536, 70000, 46341, 1 << 20, FAR};

// Mostly on the screen; sometimes anywhere, or just past a side that images cannot hold.
int coord(FuzzedDataProvider& d) {
    switch (d.ConsumeIntegralInRange<int>(0, 7)) {
    case 0:
        return d.ConsumeIntegralInRange<int>(-FAR, FAR);
    case 1:
        return (d.ConsumeBool() ? -1 : 1) *
               SIDES[d.ConsumeIntegralInRange<std::size_t>(0, sizeof SIDES / sizeof SIDES[0] - 1)];
    default:
        return d.ConsumeIntegralInRange<int>(-60, 700);
    }
}

// A size from `start`, mostly up to `current`, sometimes one of the sides above or as far
// as the range allows; never past FAR.
int extent(FuzzedDataProvider& d, int start, int current) {
    const int left_over = FAR - std::min(std::max(start, -FAR), FAR);
    switch (d.ConsumeIntegralInRange<int>(0, 5)) {
    case 0:
        return d.ConsumeIntegralInRange<int>(0, left_over);
    case 1:
        return std::min(
            left_over,
            SIDES[d.ConsumeIntegralInRange<std::size_t>(0, sizeof SIDES / sizeof SIDES[0] - 1)]);
    default:
        return d.ConsumeIntegralInRange<int>(0, std::min(current, left_over));
    }
}

// An offset that keeps the span a..b (either order) within -FAR..FAR.
int offset(FuzzedDataProvider& d, int a, int b) {
    const std::int64_t low = -static_cast<std::int64_t>(FAR) - std::min(a, b);
    const std::int64_t top = static_cast<std::int64_t>(FAR) - std::max(a, b);
    if (low > top) return 0;
    if (d.ConsumeIntegralInRange<int>(0, 3) != 0)
        return static_cast<int>(std::min<std::int64_t>(
            std::max<std::int64_t>(d.ConsumeIntegralInRange<int>(-300, 300), low), top));
    return static_cast<int>(d.ConsumeIntegralInRange<std::int64_t>(low, top));
}

template <std::size_t N> void check_terminated(const char (&field)[N], const char* what) {
    require(std::memchr(field, '\0', N) != nullptr, what);
}

std::vector<combolist*> lists(Scene& e) {
    std::vector<combolist*> v{&e.c1, &e.c2};
    for (combolist* c : e.loose_lists)
        if (c != nullptr) v.push_back(c);
    return v;
}

// Every widget, buttons inside others included, for the image count.
std::vector<objet*> all_widgets(Scene& e) {
    std::vector<objet*> v{&e.win, &e.win.bt1, &e.win.bt2, &e.b, &e.cb, &e.bubble};
    for (radio& r : e.rs.rad)
        v.push_back(&r);
    for (combolist* c : lists(e)) {
        v.push_back(c);
        v.push_back(&c->bt1);
    }
    return v;
}

// The ones an owner shows, hides and moves.
objet* one(Scene& e, FuzzedDataProvider& d) {
    objet* v[] = {&e.win, &e.win.bt1, &e.b,         &e.cb,       &e.c1,
                  &e.c2,  &e.bubble,  &e.rs.rad[0], &e.rs.rad[1]};
    return v[d.ConsumeIntegralInRange<std::size_t>(0, sizeof v / sizeof v[0] - 1)];
}

void free_images(objet& o) {
    heap_free(o.plan1);
    heap_free(o.plan2);
    o.plan1 = o.plan2 = nullptr;
}

void init_listes(FuzzedDataProvider& d, combolist& c) {
    char items[10][20] = {};
    for (auto& it : items)
        std::strncpy(it, text(d, 30).c_str(), sizeof it - 1);
    free_images(c);
    free_images(c.bt1);
    c.init(items, d.ConsumeIntegralInRange<int>(-2, 12), coord(d), coord(d), text(d, 30).c_str(),
           d.ConsumeIntegralInRange<int>(0, 1), d.ConsumeIntegralInRange<int>(0, 3) != 0);
}

// Throws the list away as it stands, open or not: nothing closes it first.
void throw_away(Scene& e, int i) {
    combolist* c = e.loose_lists[i];
    if (c == nullptr) return;
    if (combolist::ouverte == c) e.thrown_open = c;
    free_images(*c);
    free_images(c->bt1);
    std::free(c);
    e.loose_lists[i] = nullptr;
}

void create(Scene& e, FuzzedDataProvider& d, int i) {
    throw_away(e, i);
    void* block = std::malloc(sizeof(combolist));
    combolist* c = new (block) combolist(); // zeroed, so no images before init
    init_listes(d, *c);
    CacheMouse();
    c->tracer();
    AfficheMouse();
    e.loose_lists[i] = c;
}

void init_screen(Scene& e, FuzzedDataProvider& d) {
    const int x = coord(d), y = coord(d);
    e.win.init(text(d, 40).c_str(), text(d, 40).c_str(), text(d, 40).c_str(), x, y,
               x + extent(d, x, 400), y + extent(d, y, 300));
    e.b.init(coord(d), coord(d), text(d, 40).c_str(), 0, 1);
    int xs[12], ys[12];
    for (int i = 0; i < 12; ++i) {
        xs[i] = coord(d);
        ys[i] = coord(d);
    }
    e.rs.init(xs, ys, d.ConsumeIntegralInRange<int>(1, 10), d.ConsumeIntegralInRange<int>(-1, 11),
              1);
    e.cb.init(coord(d), coord(d), d.ConsumeIntegralInRange<int>(0, 1), 1);
    init_listes(d, e.c1);
    init_listes(d, e.c2);
    const int bx = coord(d), by = coord(d);
    e.bubble.init(text(d, 40).c_str(), bx, by, extent(d, bx, 300), extent(d, by, 200), 1);
}

combolist* loose_list(Scene& e, FuzzedDataProvider& d) {
    return e.loose_lists[d.ConsumeIntegralInRange<int>(0, LOOSE_LISTS - 1)];
}

// A pointer near one widget or anywhere, with any buttons.
headless::MouseSample mouse_state(Scene& e, FuzzedDataProvider& d) {
    headless::MouseSample s;
    objet* o = nullptr;
    switch (d.ConsumeIntegralInRange<int>(0, 5)) {
    case 0:
        break;
    case 1:
        o = loose_list(e, d);
        break;
    default:
        o = one(e, d);
        break;
    }
    if (o == nullptr) {
        s.x = d.ConsumeIntegralInRange<int>(-5, SCREEN_WIDTH + 5);
        s.y = d.ConsumeIntegralInRange<int>(-5, SCREEN_HEIGHT + 5);
    } else {
        // The open area of a list lies below its box.
        const bool liste = dynamic_cast<combolist*>(o) != nullptr;
        const int left = std::min(o->x1, o->x2), right = std::max(o->x1, o->x2);
        const int top = std::min(o->y1, o->y2);
        const int low = std::max(o->y1, o->y2) + (liste ? 120 : 0);
        s.x = d.ConsumeIntegralInRange<int>(left - 3, right + 3);
        s.y = d.ConsumeIntegralInRange<int>(top - 3, low + 3);
    }
    s.buttons = d.ConsumeIntegralInRange<int>(0, 7);
    return s;
}

// One pass of a dialog's polling loop.
void probe(Scene& e) {
    e.rs.clicgauche();
    e.cb.clicgauche();
    for (combolist* c : lists(e)) {
        if (c->bt1.clicgauche() == 1) c->actif();
        c->clicgauche();
        c->clicdroit();
        c->clic();
        c->curseur();
    }
    if (e.b.clicgauche() == 1) {
        e.b.mettre_actif(e.b.obtenir_actif() == 1 ? 0 : 1);
        e.b.actif();
    }
    e.b.clicdroit();
    e.win.bt1.clic();
    e.win.bt2.clic();
    e.bubble.curseur();
}

// What a list answers or does by itself; `c` may be any of the lists.
void on_list(FuzzedDataProvider& d, combolist& c) {
    switch (d.ConsumeIntegralInRange<int>(0, 5)) {
    case 0:
        c.actif();
        break;
    case 1:
        c.clicgauche();
        break;
    case 2:
        c.view();
        break;
    case 3:
        c.hide();
        break;
    case 4:
        c.deplacer(offset(d, c.x1, c.x2), offset(d, c.y1, c.y2 + 120));
        break;
    default:
        c.ajout(text(d, 30).c_str());
        break;
    }
}

// The lists of their own: made in a free place, else thrown away, made anew, opened or
// closed, or used.
void list_lifetimes(Scene& e, FuzzedDataProvider& d) {
    const int i = d.ConsumeIntegralInRange<int>(0, LOOSE_LISTS - 1);
    combolist* c = e.loose_lists[i];
    if (c == nullptr) {
        create(e, d, i);
        return;
    }
    switch (d.ConsumeIntegralInRange<int>(0, 3)) {
    case 0:
        throw_away(e, i);
        break;
    case 1:
        create(e, d, i);
        break;
    case 2:
        c->actif();
        break;
    default:
        on_list(d, *c);
        break;
    }
}

void call(Scene& e, FuzzedDataProvider& d) {
    switch (d.ConsumeIntegralInRange<int>(0, 18)) {
    case 0:
        one(e, d)->view();
        break;
    case 1:
        one(e, d)->hide();
        break;
    case 2:
        one(e, d)->maj();
        break;
    case 3:
        one(e, d)->effacer();
        break;
    case 4:
        one(e, d)->restaurer();
        break;
    case 5: {
        objet* o = one(e, d);
        // A list's open frame reaches 118 below its box.
        o->deplacer(offset(d, o->x1, o->x2), offset(d, o->y1, o->y2 + 120));
        break;
    }
    case 6: {
        objet* o = one(e, d);
        if (d.ConsumeBool())
            o->plan1 = o->memoriser(1);
        else
            o->plan2 = o->memoriser(2);
        break;
    }
    case 7: {
        // The two tracers that leave the pointer to their owner.
        CacheMouse();
        if (d.ConsumeBool())
            e.bubble.tracer();
        else
            (d.ConsumeBool() ? e.c1 : e.c2).tracer();
        AfficheMouse();
        break;
    }
    case 8:
        e.win.tracer();
        e.b.tracer();
        e.rs.tracer();
        e.cb.tracer();
        break;
    case 9:
        e.b.mettre_libelle(text(d, 60).c_str());
        break;
    case 10:
        e.win.mettre_libelle(text(d, 60).c_str());
        break;
    case 11: {
        combolist& c = d.ConsumeBool() ? e.c1 : e.c2;
        const std::string t = text(d, 40);
        switch (d.ConsumeIntegralInRange<int>(0, 4)) {
        case 0:
            c.mettre_choix(t.c_str());
            break;
        case 1:
            c.mettre_elem_pos(t.c_str(), d.ConsumeIntegralInRange<int>(-2, 12));
            break;
        case 2:
            c.ajout(t.c_str());
            break;
        case 3: {
            char taken[20];
            c.retrait(taken);
            break;
        }
        default: {
            char read_back[20];
            c.obtenir_elem_pos(read_back, d.ConsumeIntegralInRange<int>(-2, 12));
            c.obtenir_choix(read_back);
            c.obtenir_indice_elem(t.c_str());
            break;
        }
        }
        break;
    }
    case 12:
        e.rs.mettre_eltcourant(d.ConsumeIntegralInRange<int>(-2, 11));
        break;
    case 13:
        combolist::liberer();
        break;
    case 14:
        init_listes(d, d.ConsumeBool() ? e.c1 : e.c2);
        break;
    case 15: {
        char read_back[30];
        e.b.obtenir_libelle(read_back);
        e.win.obtenir_libelle(read_back);
        check_terminated(read_back, "obtenir_libelle: no end byte");
        break;
    }
    case 16:
        if (d.ConsumeBool())
            e.cb.disabl();
        else
            e.cb.enabl();
        break;
    case 17: {
        // One edge or a size set anywhere in range; the images held keep their old size.
        objet* o = one(e, d);
        switch (d.ConsumeIntegralInRange<int>(0, 3)) {
        case 0:
            o->mettre_x(coord(d));
            break;
        case 1:
            o->mettre_y(coord(d));
            break;
        case 2:
            o->mettre_largeur(extent(d, o->x1, 400));
            break;
        default:
            o->mettre_hauteur(extent(d, o->y1, 300));
            break;
        }
        break;
    }
    default:
        test_hooks::heap_fail_after(d.ConsumeIntegralInRange<int>(-1, 3));
        break;
    }
}

void check(Scene& e, int shown, long base_blocks) {
    require(headless::driver_show_count() == shown, "the pointer's show count changed");
    check_terminated(e.win.libelle, "window title: no end byte");
    check_terminated(e.b.libelle, "button label: no end byte");
    check_terminated(e.bubble.atitre, "bubble title: no end byte");
    bool known = combolist::ouverte == nullptr || combolist::ouverte == e.thrown_open;
    for (combolist* c : lists(e)) {
        check_terminated(c->choix, "list choice: no end byte");
        for (auto& it : c->liste)
            check_terminated(it, "list item: no end byte");
        known = known || combolist::ouverte == c;
        if (combolist::ouverte == c) require(c->est_actif == 1, "the open list looks closed");
        // A list another one closed learns it at its next call, as a dialog's poll makes.
        c->curseur();
        require(c->est_actif == (combolist::ouverte == c ? 1 : 0) &&
                    (combolist::ouverte == c || c->bt1.est_actif == 0),
                "a list is open without being the open one");
    }
    require(known, "the open list is none of the lists");
    require(combolist::arrow == nullptr || combolist::ouverte != nullptr,
            "a save-under is held with no list open");
    int chosen = 0;
    for (int i = 0; i < e.rs.nbelem; ++i)
        chosen += e.rs.rad[i].est_actif != 0;
    require(chosen == 1 && e.rs.rad[e.rs.eltcourant].est_actif != 0,
            "not exactly the current radio selected");
    long images = combolist::arrow != nullptr ? 1 : 0;
    for (objet* o : all_widgets(e))
        images += (o->plan1 != nullptr) + (o->plan2 != nullptr);
    require(test_hooks::heap_live_blocks() == base_blocks + images,
            "the heap holds other than the widgets' images");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider d(data, size);
    fuzz::open_dialog_screen();
    headless::set_status_read_limit(1000000, [] { fault("a widget kept polling"); });
    headless::MouseSample current;
    headless::set_mouse_source([&current](long) { return current; });
    const long base_blocks = test_hooks::heap_live_blocks();

    // Widgets have no destructor; one exactly-sized block holds them all.
    void* block = std::malloc(sizeof(Scene));
    Scene& e = *new (block) Scene();
    init_screen(e, d);
    const int shown = headless::driver_show_count();
    e.win.tracer();
    e.b.tracer();
    e.rs.tracer();
    e.cb.tracer();
    CacheMouse();
    e.c1.tracer();
    e.c2.tracer();
    AfficheMouse();
    check(e, shown, base_blocks);

    for (int n = 0; n < 400 && d.remaining_bytes() > 0; ++n) {
        const int what = d.ConsumeIntegralInRange<int>(0, 5);
        if (what == 0) {
            call(e, d);
        } else if (what == 1) {
            list_lifetimes(e, d);
        } else {
            current = mouse_state(e, d);
            probe(e);
        }
        check(e, shown, base_blocks);
    }

    test_hooks::heap_fail_after(-1);
    combolist::liberer();
    for (int i = 0; i < LOOSE_LISTS; ++i)
        throw_away(e, i);
    for (objet* o : all_widgets(e))
        free_images(*o);
    require(test_hooks::heap_live_blocks() == base_blocks,
            "blocks left once every image is released");
    std::free(block);
    headless::reset();
    return 0;
}
