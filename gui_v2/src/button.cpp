/*
 * Keeps a button's width in step with its label and paints it in layers: `tracer` fills the face,
 * calls the virtual `actif` for the four edges, then writes the text over both. `actif` can also
 * run alone to show a new state without redrawing the face.
 */
#include "button.h"

#include <cstring>

#include "copie.h"
#include "graphics.h"
#include "mouse_v2.h"
#include "snap.h"

using gui_v2_detail::copie_bornee;

namespace {

// "OK" gives 8 * 2 + 15 = 31: the text starts 7 pixels in and leaves 8 after it.
int largeur_pour(const char* libelle) { return 8 * static_cast<int>(std::strlen(libelle)) + 15; }

} // namespace

void button::init(int xa, int ya, int xb, int yb, int act, int sensitiv) {
    objet::init(xa, ya, xb, yb, act, sensitiv);
    libelle[0] = '\0';
}

void button::init(int xa, int ya, const char* libel, int act, int sensitiv) {
    // The label is cut before it is measured, so 40 characters give the width of the 29 kept, 247.
    copie_bornee(libelle, libel, sizeof libelle);
    objet::init(xa, ya, xa + largeur_pour(libelle), ya + 15, act, sensitiv);
}

void button::mettre_libelle(const char* libel) {
    copie_bornee(libelle, libel, sizeof libelle);
    x2 = x1 + largeur_pour(libelle);
}

void button::obtenir_libelle(char* libel) const { copie_bornee(libel, libelle, sizeof libelle); }

void button::tracer() {
    CacheMouse();
    setfillpattern(Gray50, LIGHTGRAY);
    bar(x1, y1, x2, y2);
    actif();
    setcolor(BLACK);
    outtextxy(x1 + 7, y1 + 5, libelle);
    snap::control(x1, y1, x2, y2); // a label longer than the button crosses its edge
    AfficheMouse();
}

void button::actif() {
    CacheMouse();
    setcolor(est_actif == 1 ? BLACK : WHITE);
    line(x1, y1, x1, y2);
    line(x1, y1, x2, y1);
    setcolor(BLACK);
    line(x2, y1, x2, y2);
    line(x1, y2, x2, y2);
    snap::control(x1, y1, x2, y2);
    AfficheMouse();
}
