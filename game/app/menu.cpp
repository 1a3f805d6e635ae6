/*
 * Draws the six menu buttons and turns one poll of the mouse into an action. A right click opens a
 * help bubble; a left click quits, sets a preset size or opens a dialog. The caller polls
 * AttenteBouton in a loop and watches statut: 1 asks for a new game with the values written or,
 * with fin at 1, for the end of the program.
 */
#include "menu.h"

#include "apropos.h"
#include "bulles.h"
#include "mouse_v2.h"
#include "perso.h"

button btnclas;
button btnmoyen;
button btnexpert;
button btnperso;
button btnpoint;
button btnquitter;

namespace {

// The mark shows the choice in force: a branch that marks one game button clears the other three.
void Marquer(button& b) {
    b.mettre_actif(1);
    b.actif();
}

void Demarquer(button& b) {
    b.mettre_actif(0);
    b.actif();
}

// statut at 1 is what makes main drop a game in play and start one of l rows and c columns.
void Preset(int* statut, int* lo, int* la, int* nb, int* deg, int l, int c, int n, int d) {
    *statut = 1;
    *lo = l;
    *la = c;
    *nb = n;
    *deg = d;
}

} // namespace

void TracerMenu() {
    btnclas.init(MENU_LEFT_X, MENU_TOP_Y, "   Classique   ", 0, 1);
    btnmoyen.init(MENU_LEFT_X, MENU_MIDDLE_Y, "     Moyen     ", 0, 1);
    btnexpert.init(MENU_LEFT_X, MENU_BOTTOM_Y, "     Grand     ", 0, 1);
    btnperso.init(MENU_RIGHT_X, MENU_TOP_Y, " Personnaliser ", 0, 1);
    btnpoint.init(MENU_RIGHT_X, MENU_MIDDLE_Y, "       ?       ", 0, 1);
    btnquitter.init(MENU_RIGHT_X, MENU_BOTTOM_Y, "    Quitter    ", 0, 1);
    RetracerMenu();
}

void RetracerMenu() {
    btnclas.tracer();
    btnmoyen.tracer();
    btnexpert.tracer();
    btnperso.tracer();
    btnpoint.tracer();
    btnquitter.tracer();
}

void AttenteBouton(int* statut, int* fin, int* lo, int* la, int* nb, int* deg) {
    // With no button down the poll ends before the pointer is hidden; in a tight loop it would
    // otherwise be hidden and shown without pause.
    if (BoutonDroite() != 1 && BoutonGauche() != 1) return;
    CacheMouse();
    if (BoutonDroite() == 1) {
        if (btnquitter.clicdroit())
            AideQuitter();
        else if (btnclas.clicdroit())
            AideClas();
        else if (btnmoyen.clicdroit())
            AideMoyen();
        else if (btnexpert.clicdroit())
            AideExpert();
        else if (btnpoint.clicdroit())
            AidePoint();
        if (btnperso.clicdroit()) AidePerso();
    } else if (btnquitter.clic()) {
        *statut = 1;
        *fin = 1;
        btnquitter.actif();
    } else if (btnclas.clic()) {
        Marquer(btnclas);
        Preset(statut, lo, la, nb, deg, 3, 3, 3, 8); // 3 x 3, three to align, depth 8
        Demarquer(btnmoyen);
        Demarquer(btnexpert);
        Demarquer(btnperso);
    } else if (btnmoyen.clic()) {
        Marquer(btnmoyen);
        Preset(statut, lo, la, nb, deg, 5, 5, 4, 4); // 5 x 5, four, depth 4
        Demarquer(btnclas);
        Demarquer(btnexpert);
        Demarquer(btnperso);
    } else if (btnexpert.clic()) {
        Demarquer(btnmoyen);
        Demarquer(btnclas);
        Demarquer(btnperso);
        Marquer(btnexpert);
        Preset(statut, lo, la, nb, deg, 6, 6, 4, 4); // 6 x 6, four, depth 4
    } else if (btnpoint.clic()) {
        // statut is left alone here, so a game in play goes on once the box closes.
        Demarquer(btnmoyen);
        Demarquer(btnclas);
        Demarquer(btnexpert);
        Demarquer(btnperso);
        Marquer(btnpoint);
        TraceAPropos();
        Demarquer(btnpoint);
    } else if (btnperso.clic()) {
        Demarquer(btnmoyen);
        Demarquer(btnclas);
        Demarquer(btnexpert);
        Marquer(btnperso);
        // After "Annuler" statut keeps its value too, and only the mark is taken back.
        if (TracePerso(lo, la, nb, deg) == 1)
            *statut = 1;
        else
            Demarquer(btnperso);
    }
    AfficheMouse();
}
