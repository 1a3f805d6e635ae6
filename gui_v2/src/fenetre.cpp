/*
 * Paints every window through one frame routine and computes the button positions once, in `init`,
 * from the corners given there. Each `tracer` with buttons draws the window first, because the
 * body fill would cover them.
 */
#include "fenetre.h"

#include "copie.h"
#include "graphics.h"
#include "mouse_v2.h"
#include "snap.h"

using gui_v2_detail::copie_bornee;
using gui_v2_detail::longueur_bornee;

namespace {

// Width used to place a button: 50 for a two-character label, 8 more per further one.
int largeur_de_place(const char* titre) { return 50 + 8 * (longueur_bornee(titre, 29) - 2); }

// `init` empties the label, so the text is set after it. `mettre_libelle` then fits the width to
// the label: "OK" is placed as 50 wide but ends up 31 wide.
void place_bouton(button& bt, const char* titre, int bx, int by, int blargeur) {
    bt.init(bx, by, bx + blargeur, by + 15, 0, 1);
    bt.mettre_libelle(titre);
}

void tracer_cadre(const fenetre& f, int fond, int bord) {
    setfillpattern(Gray50, fond);
    bar(f.x1, f.y1, f.x2, f.y2);
    // The checkerboard strips go over the finished body: four along the edges, and a fifth that
    // closes off the title bar.
    setfillpattern(Gray20, bord);
    bar(f.x1, f.y1, f.x2, f.y1 + 5);
    bar(f.x1, f.y1, f.x1 + 5, f.y2);
    bar(f.x2 - 5, f.y1, f.x2, f.y2);
    bar(f.x1, f.y2 - 5, f.x2, f.y2);
    bar(f.x1, f.y1 + 20, f.x2, f.y1 + 25);
    setcolor(WHITE);
    outtextxy(f.x1 + 15, f.y1 + 10, f.libelle);
    snap::window(f.x1, f.y1, f.x2, f.y2);
}

} // namespace

void fenetre::init(const char* xlibel, int xa, int ya, int xb, int yb) {
    objet::init(xa, ya, xb, yb, 0, 1);
    copie_bornee(libelle, xlibel, sizeof libelle);
}

void fenetre::mettre_libelle(const char* libel) { copie_bornee(libelle, libel, sizeof libelle); }

void fenetre::obtenir_libelle(char* libel) const { copie_bornee(libel, libelle, sizeof libelle); }

void fenetre::tracer() {
    CacheMouse();
    tracer_cadre(*this, CYAN, BLUE);
    AfficheMouse();
}

void fenetre1::init(const char* xlibel, const char* bt1_titre, int xa, int ya, int xb, int yb) {
    fenetre::init(xlibel, xa, ya, xb, yb);
    const int blargeur = largeur_de_place(bt1_titre);
    // With x1 = 100, a width of 200 and "OK", this gives 100 + (200 - 50) / 2 + 5 = 180.
    const int bx = x1 + (obtenir_largeur() - blargeur) / 2 + 5;
    place_bouton(bt1, bt1_titre, bx, y2 - 30, blargeur);
}

void fenetre1::tracer() {
    fenetre::tracer();
    bt1.tracer();
}

void fenetre2::init(const char* xlibel, const char* bt1_titre, const char* bt2_titre, int xa,
                    int ya, int xb, int yb) {
    fenetre::init(xlibel, xa, ya, xb, yb);
    const int by = y2 - 30;
    const int w = obtenir_largeur();

    const int blargeur1 = largeur_de_place(bt1_titre);
    // Half the width plus 3 keeps the button's placing width left of the window's middle; 30 is
    // the least shift. "OK" gives 28, so 30 is used, and a seven-character label gives 90 / 2 + 3
    // = 48.
    const int decalage1 = blargeur1 / 2 + 3 > 30 ? blargeur1 / 2 + 3 : 30;
    place_bouton(bt1, bt1_titre, x1 - decalage1 + (w - blargeur1) / 2, by, blargeur1);

    // The second button shifts right by its own amount. In a window 200 wide at x1 = 0, two "OK"
    // buttons start at 45 and 105.
    const int blargeur2 = largeur_de_place(bt2_titre);
    const int decalage2 = blargeur2 / 2 + 3 > 30 ? blargeur2 / 2 + 3 : 30;
    place_bouton(bt2, bt2_titre, x1 + decalage2 + (w - blargeur2) / 2, by, blargeur2);
}

void fenetre2::tracer() {
    fenetre::tracer();
    bt1.tracer();
    bt2.tracer();
}

void fenetretxt::tracer() {
    CacheMouse();
    tracer_cadre(*this, LIGHTGRAY, GREEN);
    const int w = obtenir_largeur();
    // The indent is 15 up to a width of 220, then grows by half the excess: 300 gives 15 + 40 =
    // 55. The text takes the white left set by `tracer_cadre`.
    const int x = x1 + 15 + (w > 220 ? (w - 220) / 2 : 0);
    outtextxy(x, y2 - 20, "<Appuyez sur une touche>");
    AfficheMouse();
}
