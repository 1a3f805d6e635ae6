/*
 * Draws the box and flips it on a click: `clicgauche` changes the state first, then `actif`
 * repaints just the cross in the colour that the new state calls for.
 */
#include "checkbox.h"

#include "graphics.h"
#include "mouse_v2.h"
#include "snap.h"

void checkbox::init(int i_x, int i_y, int i_actif, int sensitiv) {
    objet::init(i_x, i_y, i_x + 10, i_y + 10, i_actif, sensitiv);
}

void checkbox::tracer() {
    CacheMouse();
    setfillpattern(Gray50, WHITE);
    bar(x1, y1, x2, y2);
    setcolor(BLACK);
    rectangle(x1, y1, x2, y2);
    actif();
    snap::control(x1, y1, x2, y2);
    AfficheMouse();
}

void checkbox::actif() {
    CacheMouse();
    // In white the two lines erase a cross drawn before.
    setcolor(est_actif != 0 ? BLACK : WHITE);
    // Both diagonals stop one pixel inside the frame, so erasing them in white leaves the black
    // border whole.
    line(x1 + 1, y1 + 1, x2 - 1, y2 - 1);
    line(x2 - 1, y1 + 1, x1 + 1, y2 - 1);
    AfficheMouse();
}

int checkbox::clicgauche() {
    if (BoutonGaucheXY(x1, y1, x2, y2) != 1 || sensitive == 0) return 0;
    est_actif = est_actif == 1 ? 0 : 1;
    actif();
    return 1;
}
