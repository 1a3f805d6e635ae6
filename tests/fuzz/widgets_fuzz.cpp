// The toolkit's widgets on one screen, polled as a dialog polls them, under arbitrary
// mouse states mixed with arbitrary calls (show, hide, move, redraw, relabel, items
// added and taken away, re-initialised, the drop-down lists' save-under released) and
// with the heap failing from any allocation on. After every step: the pointer's show
// count is back, texts end inside their fields, at most one list is open and it alone
// holds the save-under, exactly one radio is selected, and the heap holds exactly the
// images the widgets point to. At the end everything is released and nothing is left.
// Longer run (from the project's root, after ./dev/test or a build of preset asan):
//   build-asan/tests/fuzz/widgets_fuzz -max_total_time=3600 -jobs=2 \
//       build-asan/tests/fuzz/corpus_widgets tests/fuzz/corpus/widgets
#include "ecran.h"
#include "faute.h"
#include "gui_v2.h"

#include "graphics.h"
#include "headless.h"
#include "host.h"
#include "mouse_v2.h"
#include "test_hooks.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

namespace {

using fuzz::exiger;
using fuzz::faute;

struct Ecran {
    fenetre2 win;
    button b;
    radioset rs;
    checkbox cb;
    combolist c1;
    combolist c2;
    aide bulle;
};

std::string texte(FuzzedDataProvider& d, std::size_t max) {
    std::string s = d.ConsumeRandomLengthString(max);
    return s.substr(0, s.find('\0'));
}

// Coordinates mostly on the screen, never so far that x + width overflows.
int coord(FuzzedDataProvider& d) { return d.ConsumeIntegralInRange<int>(-60, 700); }

template <std::size_t N> void termine(const char (&champ)[N], const char* quoi) {
    exiger(std::memchr(champ, '\0', N) != nullptr, quoi);
}

// Every widget, buttons inside others included, for the image count.
std::vector<objet*> tous(Ecran& e) {
    std::vector<objet*> v{&e.win, &e.win.bt1, &e.win.bt2, &e.b,      &e.cb,
                          &e.c1,  &e.c1.bt1,  &e.c2,      &e.c2.bt1, &e.bulle};
    for (radio& r : e.rs.rad)
        v.push_back(&r);
    return v;
}

// The ones an owner shows, hides and moves.
objet* un(Ecran& e, FuzzedDataProvider& d) {
    objet* v[] = {&e.win, &e.win.bt1, &e.b,         &e.cb,       &e.c1,
                  &e.c2,  &e.bulle,   &e.rs.rad[0], &e.rs.rad[1]};
    return v[d.ConsumeIntegralInRange<std::size_t>(0, sizeof v / sizeof v[0] - 1)];
}

void liberer_images(objet& o) {
    heap_free(o.plan1);
    heap_free(o.plan2);
    o.plan1 = o.plan2 = nullptr;
}

void init_listes(Ecran& e, FuzzedDataProvider& d, combolist& c) {
    char items[10][20] = {};
    for (auto& it : items)
        std::strncpy(it, texte(d, 30).c_str(), sizeof it - 1);
    liberer_images(c);
    liberer_images(c.bt1);
    c.init(items, d.ConsumeIntegralInRange<int>(-2, 12), coord(d), coord(d), texte(d, 30).c_str(),
           d.ConsumeIntegralInRange<int>(0, 1), d.ConsumeIntegralInRange<int>(0, 3) != 0);
    (void)e;
}

void init_ecran(Ecran& e, FuzzedDataProvider& d) {
    const int x = coord(d), y = coord(d);
    e.win.init(texte(d, 40).c_str(), texte(d, 40).c_str(), texte(d, 40).c_str(), x, y,
               x + d.ConsumeIntegralInRange<int>(0, 400),
               y + d.ConsumeIntegralInRange<int>(0, 300));
    e.b.init(coord(d), coord(d), texte(d, 40).c_str(), 0, 1);
    int xs[12], ys[12];
    for (int i = 0; i < 12; ++i) {
        xs[i] = coord(d);
        ys[i] = coord(d);
    }
    e.rs.init(xs, ys, d.ConsumeIntegralInRange<int>(1, 10), d.ConsumeIntegralInRange<int>(-1, 11),
              1);
    e.cb.init(coord(d), coord(d), d.ConsumeIntegralInRange<int>(0, 1), 1);
    init_listes(e, d, e.c1);
    init_listes(e, d, e.c2);
    e.bulle.init(texte(d, 40).c_str(), coord(d), coord(d), d.ConsumeIntegralInRange<int>(0, 300),
                 d.ConsumeIntegralInRange<int>(0, 200), 1);
}

// A pointer near one widget or anywhere, with any buttons.
headless::MouseSample etat(Ecran& e, FuzzedDataProvider& d) {
    headless::MouseSample s;
    if (d.ConsumeIntegralInRange<int>(0, 4) == 0) {
        s.x = d.ConsumeIntegralInRange<int>(-5, SCREEN_WIDTH + 5);
        s.y = d.ConsumeIntegralInRange<int>(-5, SCREEN_HEIGHT + 5);
    } else {
        objet* o = un(e, d);
        // The open area of a list lies below its box.
        const int bas = (o == &e.c1 || o == &e.c2) ? o->y2 + 120 : o->y2;
        s.x = d.ConsumeIntegralInRange<int>(o->x1 - 3, o->x2 + 3);
        s.y = d.ConsumeIntegralInRange<int>(o->y1 - 3, bas + 3);
    }
    s.buttons = d.ConsumeIntegralInRange<int>(0, 7);
    return s;
}

// One pass of a dialog's polling loop.
void sonder(Ecran& e) {
    e.rs.clicgauche();
    e.cb.clicgauche();
    for (combolist* c : {&e.c1, &e.c2}) {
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
    e.bulle.curseur();
}

void appel(Ecran& e, FuzzedDataProvider& d) {
    switch (d.ConsumeIntegralInRange<int>(0, 17)) {
    case 0:
        un(e, d)->view();
        break;
    case 1:
        un(e, d)->hide();
        break;
    case 2:
        un(e, d)->maj();
        break;
    case 3:
        un(e, d)->effacer();
        break;
    case 4:
        un(e, d)->restaurer();
        break;
    case 5:
        un(e, d)->deplacer(d.ConsumeIntegralInRange<int>(-300, 300),
                           d.ConsumeIntegralInRange<int>(-300, 300));
        break;
    case 6: {
        objet* o = un(e, d);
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
            e.bulle.tracer();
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
        e.b.mettre_libelle(texte(d, 60).c_str());
        break;
    case 10:
        e.win.mettre_libelle(texte(d, 60).c_str());
        break;
    case 11: {
        combolist& c = d.ConsumeBool() ? e.c1 : e.c2;
        const std::string t = texte(d, 40);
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
            char pris[20];
            c.retrait(pris);
            break;
        }
        default: {
            char lu[20];
            c.obtenir_elem_pos(lu, d.ConsumeIntegralInRange<int>(-2, 12));
            c.obtenir_choix(lu);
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
        init_listes(e, d, d.ConsumeBool() ? e.c1 : e.c2);
        break;
    case 15: {
        char lu[30];
        e.b.obtenir_libelle(lu);
        e.win.obtenir_libelle(lu);
        termine(lu, "obtenir_libelle: no end byte");
        break;
    }
    case 16:
        if (d.ConsumeBool())
            e.cb.disabl();
        else
            e.cb.enabl();
        break;
    default:
        test_hooks::heap_fail_after(d.ConsumeIntegralInRange<int>(-1, 3));
        break;
    }
}

void verifier(Ecran& e, int montre, long blocs_base) {
    exiger(headless::driver_show_count() == montre, "the pointer's show count changed");
    termine(e.win.libelle, "window title: no end byte");
    termine(e.b.libelle, "button label: no end byte");
    termine(e.bulle.atitre, "bubble title: no end byte");
    for (combolist* c : {&e.c1, &e.c2}) {
        termine(c->choix, "list choice: no end byte");
        for (auto& it : c->liste)
            termine(it, "list item: no end byte");
        exiger((c->est_actif == 1) == (combolist::ouverte == c),
               "a list is open without being the open one");
    }
    exiger(combolist::ouverte == nullptr || combolist::ouverte == &e.c1 ||
               combolist::ouverte == &e.c2,
           "the open list is none of the lists");
    exiger(combolist::arrow == nullptr || combolist::ouverte != nullptr,
           "a save-under is held with no list open");
    int choisis = 0;
    for (int i = 0; i < e.rs.nbelem; ++i)
        choisis += e.rs.rad[i].est_actif != 0;
    exiger(choisis == 1 && e.rs.rad[e.rs.eltcourant].est_actif != 0,
           "not exactly the current radio selected");
    long images = combolist::arrow != nullptr ? 1 : 0;
    for (objet* o : tous(e))
        images += (o->plan1 != nullptr) + (o->plan2 != nullptr);
    exiger(test_hooks::heap_live_blocks() == blocs_base + images,
           "the heap holds other than the widgets' images");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider d(data, size);
    fuzz::ecran_et_souris();
    headless::set_status_read_limit(1000000, [] { faute("a widget kept polling"); });
    headless::MouseSample courant;
    headless::set_mouse_source([&courant](long) { return courant; });
    const long blocs_base = test_hooks::heap_live_blocks();

    // Widgets have no destructor; one exactly-sized block holds them all.
    void* bloc = std::malloc(sizeof(Ecran));
    Ecran& e = *new (bloc) Ecran();
    init_ecran(e, d);
    const int montre = headless::driver_show_count();
    e.win.tracer();
    e.b.tracer();
    e.rs.tracer();
    e.cb.tracer();
    CacheMouse();
    e.c1.tracer();
    e.c2.tracer();
    AfficheMouse();
    verifier(e, montre, blocs_base);

    for (int n = 0; n < 400 && d.remaining_bytes() > 0; ++n) {
        if (d.ConsumeIntegralInRange<int>(0, 3) == 0) {
            appel(e, d);
        } else {
            courant = etat(e, d);
            sonder(e);
        }
        verifier(e, montre, blocs_base);
    }

    test_hooks::heap_fail_after(-1);
    combolist::liberer();
    for (objet* o : tous(e))
        liberer_images(*o);
    exiger(test_hooks::heap_live_blocks() == blocs_base,
           "blocks left once every image is released");
    std::free(bloc);
    headless::reset();
    return 0;
}
