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

constexpr int VOLANTES = 3;

struct Ecran {
    fenetre2 win;
    button b;
    radioset rs;
    checkbox cb;
    combolist c1;
    combolist c2;
    aide bulle;
    // Lists with a life of their own, each in its own heap block so that a use after it
    // is thrown away shows; null when the place is free.
    combolist* volantes[VOLANTES];
    combolist* jetee_ouverte; // the last list thrown away while open, never followed
};

std::string texte(FuzzedDataProvider& d, std::size_t max) {
    std::string s = d.ConsumeRandomLengthString(max);
    return s.substr(0, s.find('\0'));
}

// Edges stay within half the int range, so that a width, a centre and a widget's own
// decorations still fit in int.
constexpr int LOIN = INT_MAX / 2;
// Sides at which an image stops fitting its header (65535) or asks for gigabytes.
constexpr int COTES[] = {65534, 65535, 65536, 70000, 46341, 1 << 20, LOIN};

// Mostly on the screen; sometimes anywhere, or just past a side that images cannot hold.
int coord(FuzzedDataProvider& d) {
    switch (d.ConsumeIntegralInRange<int>(0, 7)) {
    case 0:
        return d.ConsumeIntegralInRange<int>(-LOIN, LOIN);
    case 1:
        return (d.ConsumeBool() ? -1 : 1) *
               COTES[d.ConsumeIntegralInRange<std::size_t>(0, sizeof COTES / sizeof COTES[0] - 1)];
    default:
        return d.ConsumeIntegralInRange<int>(-60, 700);
    }
}

// A size from `debut`, mostly up to `courant`, sometimes one of the sides above or as far
// as the range allows; never past LOIN.
int etendue(FuzzedDataProvider& d, int debut, int courant) {
    const int reste = LOIN - std::min(std::max(debut, -LOIN), LOIN);
    switch (d.ConsumeIntegralInRange<int>(0, 5)) {
    case 0:
        return d.ConsumeIntegralInRange<int>(0, reste);
    case 1:
        return std::min(
            reste,
            COTES[d.ConsumeIntegralInRange<std::size_t>(0, sizeof COTES / sizeof COTES[0] - 1)]);
    default:
        return d.ConsumeIntegralInRange<int>(0, std::min(courant, reste));
    }
}

// An offset that keeps the span a..b (either order) within -LOIN..LOIN.
int decalage(FuzzedDataProvider& d, int a, int b) {
    const std::int64_t bas = -static_cast<std::int64_t>(LOIN) - std::min(a, b);
    const std::int64_t haut = static_cast<std::int64_t>(LOIN) - std::max(a, b);
    if (bas > haut) return 0;
    if (d.ConsumeIntegralInRange<int>(0, 3) != 0)
        return static_cast<int>(std::min<std::int64_t>(
            std::max<std::int64_t>(d.ConsumeIntegralInRange<int>(-300, 300), bas), haut));
    return static_cast<int>(d.ConsumeIntegralInRange<std::int64_t>(bas, haut));
}

template <std::size_t N> void termine(const char (&champ)[N], const char* quoi) {
    require(std::memchr(champ, '\0', N) != nullptr, quoi);
}

std::vector<combolist*> listes(Ecran& e) {
    std::vector<combolist*> v{&e.c1, &e.c2};
    for (combolist* c : e.volantes)
        if (c != nullptr) v.push_back(c);
    return v;
}

// Every widget, buttons inside others included, for the image count.
std::vector<objet*> tous(Ecran& e) {
    std::vector<objet*> v{&e.win, &e.win.bt1, &e.win.bt2, &e.b, &e.cb, &e.bulle};
    for (radio& r : e.rs.rad)
        v.push_back(&r);
    for (combolist* c : listes(e)) {
        v.push_back(c);
        v.push_back(&c->bt1);
    }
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

void init_listes(FuzzedDataProvider& d, combolist& c) {
    char items[10][20] = {};
    for (auto& it : items)
        std::strncpy(it, texte(d, 30).c_str(), sizeof it - 1);
    liberer_images(c);
    liberer_images(c.bt1);
    c.init(items, d.ConsumeIntegralInRange<int>(-2, 12), coord(d), coord(d), texte(d, 30).c_str(),
           d.ConsumeIntegralInRange<int>(0, 1), d.ConsumeIntegralInRange<int>(0, 3) != 0);
}

// Throws the list away as it stands, open or not: nothing closes it first.
void jeter(Ecran& e, int i) {
    combolist* c = e.volantes[i];
    if (c == nullptr) return;
    if (combolist::ouverte == c) e.jetee_ouverte = c;
    liberer_images(*c);
    liberer_images(c->bt1);
    std::free(c);
    e.volantes[i] = nullptr;
}

void creer(Ecran& e, FuzzedDataProvider& d, int i) {
    jeter(e, i);
    void* bloc = std::malloc(sizeof(combolist));
    combolist* c = new (bloc) combolist(); // zeroed, so no images before init
    init_listes(d, *c);
    CacheMouse();
    c->tracer();
    AfficheMouse();
    e.volantes[i] = c;
}

void init_ecran(Ecran& e, FuzzedDataProvider& d) {
    const int x = coord(d), y = coord(d);
    e.win.init(texte(d, 40).c_str(), texte(d, 40).c_str(), texte(d, 40).c_str(), x, y,
               x + etendue(d, x, 400), y + etendue(d, y, 300));
    e.b.init(coord(d), coord(d), texte(d, 40).c_str(), 0, 1);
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
    e.bulle.init(texte(d, 40).c_str(), bx, by, etendue(d, bx, 300), etendue(d, by, 200), 1);
}

combolist* volante(Ecran& e, FuzzedDataProvider& d) {
    return e.volantes[d.ConsumeIntegralInRange<int>(0, VOLANTES - 1)];
}

// A pointer near one widget or anywhere, with any buttons.
headless::MouseSample etat(Ecran& e, FuzzedDataProvider& d) {
    headless::MouseSample s;
    objet* o = nullptr;
    switch (d.ConsumeIntegralInRange<int>(0, 5)) {
    case 0:
        break;
    case 1:
        o = volante(e, d);
        break;
    default:
        o = un(e, d);
        break;
    }
    if (o == nullptr) {
        s.x = d.ConsumeIntegralInRange<int>(-5, SCREEN_WIDTH + 5);
        s.y = d.ConsumeIntegralInRange<int>(-5, SCREEN_HEIGHT + 5);
    } else {
        // The open area of a list lies below its box.
        const bool liste = dynamic_cast<combolist*>(o) != nullptr;
        const int gauche = std::min(o->x1, o->x2), droite = std::max(o->x1, o->x2);
        const int haut = std::min(o->y1, o->y2);
        const int bas = std::max(o->y1, o->y2) + (liste ? 120 : 0);
        s.x = d.ConsumeIntegralInRange<int>(gauche - 3, droite + 3);
        s.y = d.ConsumeIntegralInRange<int>(haut - 3, bas + 3);
    }
    s.buttons = d.ConsumeIntegralInRange<int>(0, 7);
    return s;
}

// One pass of a dialog's polling loop.
void sonder(Ecran& e) {
    e.rs.clicgauche();
    e.cb.clicgauche();
    for (combolist* c : listes(e)) {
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

// What a list answers or does by itself; `c` may be any of the lists.
void sur_liste(FuzzedDataProvider& d, combolist& c) {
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
        c.deplacer(decalage(d, c.x1, c.x2), decalage(d, c.y1, c.y2 + 120));
        break;
    default:
        c.ajout(texte(d, 30).c_str());
        break;
    }
}

// The lists of their own: made in a free place, else thrown away, made anew, opened or
// closed, or used.
void vie_des_listes(Ecran& e, FuzzedDataProvider& d) {
    const int i = d.ConsumeIntegralInRange<int>(0, VOLANTES - 1);
    combolist* c = e.volantes[i];
    if (c == nullptr) {
        creer(e, d, i);
        return;
    }
    switch (d.ConsumeIntegralInRange<int>(0, 3)) {
    case 0:
        jeter(e, i);
        break;
    case 1:
        creer(e, d, i);
        break;
    case 2:
        c->actif();
        break;
    default:
        sur_liste(d, *c);
        break;
    }
}

void appel(Ecran& e, FuzzedDataProvider& d) {
    switch (d.ConsumeIntegralInRange<int>(0, 18)) {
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
    case 5: {
        objet* o = un(e, d);
        // A list's open frame reaches 118 below its box.
        o->deplacer(decalage(d, o->x1, o->x2), decalage(d, o->y1, o->y2 + 120));
        break;
    }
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
        init_listes(d, d.ConsumeBool() ? e.c1 : e.c2);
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
    case 17: {
        // One edge or a size set anywhere in range; the images held keep their old size.
        objet* o = un(e, d);
        switch (d.ConsumeIntegralInRange<int>(0, 3)) {
        case 0:
            o->mettre_x(coord(d));
            break;
        case 1:
            o->mettre_y(coord(d));
            break;
        case 2:
            o->mettre_largeur(etendue(d, o->x1, 400));
            break;
        default:
            o->mettre_hauteur(etendue(d, o->y1, 300));
            break;
        }
        break;
    }
    default:
        test_hooks::heap_fail_after(d.ConsumeIntegralInRange<int>(-1, 3));
        break;
    }
}

void verifier(Ecran& e, int montre, long blocs_base) {
    require(headless::driver_show_count() == montre, "the pointer's show count changed");
    termine(e.win.libelle, "window title: no end byte");
    termine(e.b.libelle, "button label: no end byte");
    termine(e.bulle.atitre, "bubble title: no end byte");
    bool connue = combolist::ouverte == nullptr || combolist::ouverte == e.jetee_ouverte;
    for (combolist* c : listes(e)) {
        termine(c->choix, "list choice: no end byte");
        for (auto& it : c->liste)
            termine(it, "list item: no end byte");
        connue = connue || combolist::ouverte == c;
        if (combolist::ouverte == c) require(c->est_actif == 1, "the open list looks closed");
        // A list another one closed learns it at its next call, as a dialog's poll makes.
        c->curseur();
        require(c->est_actif == (combolist::ouverte == c ? 1 : 0) &&
                    (combolist::ouverte == c || c->bt1.est_actif == 0),
                "a list is open without being the open one");
    }
    require(connue, "the open list is none of the lists");
    require(combolist::arrow == nullptr || combolist::ouverte != nullptr,
            "a save-under is held with no list open");
    int choisis = 0;
    for (int i = 0; i < e.rs.nbelem; ++i)
        choisis += e.rs.rad[i].est_actif != 0;
    require(choisis == 1 && e.rs.rad[e.rs.eltcourant].est_actif != 0,
            "not exactly the current radio selected");
    long images = combolist::arrow != nullptr ? 1 : 0;
    for (objet* o : tous(e))
        images += (o->plan1 != nullptr) + (o->plan2 != nullptr);
    require(test_hooks::heap_live_blocks() == blocs_base + images,
            "the heap holds other than the widgets' images");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider d(data, size);
    fuzz::open_dialog_screen();
    headless::set_status_read_limit(1000000, [] { fault("a widget kept polling"); });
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
        const int quoi = d.ConsumeIntegralInRange<int>(0, 5);
        if (quoi == 0) {
            appel(e, d);
        } else if (quoi == 1) {
            vie_des_listes(e, d);
        } else {
            courant = etat(e, d);
            sonder(e);
        }
        verifier(e, montre, blocs_base);
    }

    test_hooks::heap_fail_after(-1);
    combolist::liberer();
    for (int i = 0; i < VOLANTES; ++i)
        jeter(e, i);
    for (objet* o : tous(e))
        liberer_images(*o);
    require(test_hooks::heap_live_blocks() == blocs_base,
            "blocks left once every image is released");
    std::free(bloc);
    headless::reset();
    return 0;
}
