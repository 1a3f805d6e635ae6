/*
 * Draws and polls single radios, and keeps a set of them in agreement. A radio selects itself when
 * clicked; the set then records the index and clears the former choice through
 * `mettre_eltcourant`. `eltcourant` and the radios' `est_actif` flags state the same fact, so they
 * have to change together.
 */
#include "radio.h"

#include "graphics.h"
#include "mouse_v2.h"
#include "snap.h"

namespace {

constexpr int RADIOS_MAX = 10;

// `nbelem` is public: never walk past the array whatever it holds.
int en_usage(int nbelem) { return nbelem < 0 ? 0 : (nbelem > RADIOS_MAX ? RADIOS_MAX : nbelem); }

} // namespace

void radio::init(int i_x, int i_y, int i_actif, int sensitif) {
    objet::init(i_x - 5, i_y - 5, i_x + 5, i_y + 5, i_actif, sensitif);
}

void radio::tracer() {
    CacheMouse();
    setcolor(BLACK);
    setfillpattern(Gray50, WHITE);
    fillellipse(x1 + 5, y1 + 5, 5, 5);
    if (est_actif != 0) {
        setfillpattern(Gray50, BLACK);
        fillellipse(x1 + 5, y1 + 5, 2, 2);
    }
    snap::control(x1, y1, x2, y2); // the dot, which toggles, lies inside the outline
    AfficheMouse();
}

void radio::actif() {
    CacheMouse();
    // The colour follows the state before the toggle: a selected radio gets its dot painted out in
    // white, an unselected one gets it in black.
    const int couleur = est_actif == 1 ? WHITE : BLACK;
    setcolor(couleur);
    setfillpattern(Gray50, couleur);
    fillellipse(x1 + 5, y1 + 5, 2, 2);
    est_actif = est_actif == 1 ? 0 : 1;
    AfficheMouse();
}

int radio::clicgauche() {
    if (BoutonGaucheXY(x1, y1, x2, y2) == 1 && est_actif == 0 && sensitive != 0) {
        actif();
        return 1;
    }
    return 0;
}

void radioset::init(const int* i_x, const int* i_y, int nb, int eltc, int sensitiv) {
    nbelem = en_usage(nb);
    eltcourant = eltc >= 0 && eltc < nbelem ? eltc : 0;
    for (int i = 0; i < nbelem; ++i)
        rad[i].init(i_x[i], i_y[i], i == eltcourant ? 1 : 0, sensitiv);
}

void radioset::tracer() {
    for (int i = 0; i < en_usage(nbelem); ++i)
        rad[i].tracer();
}

int radioset::clicgauche() {
    const int n = en_usage(nbelem);
    // -1 stands for no click because 0 is a valid index; the value returned is shifted by 1 for
    // the same reason.
    int renvoie = -1;
    // The loop does not stop at the first hit, so when several radios answer, the last one is
    // kept.
    for (int i = 0; i < n; ++i)
        if (rad[i].clicgauche() == 1) renvoie = i;
    if (renvoie == -1) return 0;
    // The clicked radio is already selected at this point; this call is what deselects the former
    // one.
    mettre_eltcourant(renvoie);
    // Overlapping radios may have answered together: only the last one stays selected.
    for (int i = 0; i < n; ++i)
        if (i != eltcourant && rad[i].est_actif != 0) {
            rad[i].est_actif = 0;
            rad[i].tracer();
        }
    return renvoie + 1;
}

int radioset::obtenir_nbelem() const { return nbelem; }

int radioset::obtenir_eltcourant() const { return eltcourant; }

void radioset::mettre_eltcourant(int eltc) {
    const int n = en_usage(nbelem);
    if (eltc < 0 || eltc >= n) return;
    // `eltcourant` is public too, so the old index is checked before it is used on the array.
    if (eltcourant >= 0 && eltcourant < n) {
        // Clearing comes before setting, so choosing the current radio again leaves it selected.
        rad[eltcourant].est_actif = 0;
        rad[eltcourant].tracer();
    }
    eltcourant = eltc;
    rad[eltcourant].est_actif = 1;
    rad[eltcourant].tracer();
}
