/*
 * Opens, closes and polls drop-down lists, with the one open list tracked in static state. `actif`
 * chooses between `ouvrir`, which saves the screen under the frame and records its place, and
 * `fermer`, which puts that image back. The mouse polls first call `a_jour`, since another list
 * may have closed this one, then test the rows under the box and turn the pointer's height into a
 * position. The item operations work on the fixed array and check the public `nbelem` before they
 * index with it.
 */
#include "combolist.h"

#include <cstring>

#include "copie.h"
#include "graphics.h"
#include "host.h"
#include "mouse_v2.h"
#include "snap.h"

using gui_v2_detail::copie_bornee;

void* combolist::arrow = nullptr;
unsigned combolist::size = 0;
combolist* combolist::ouverte = nullptr;

namespace {

// `nbelem` is public and may hold anything: 12 is taken as 10 and -3 as 0.
int en_usage(int n) { return n < 0 ? 0 : (n > combolist::ITEMS_MAX ? combolist::ITEMS_MAX : n); }

// The arrow button of the list whose box has its top left corner at (x, y).
void place_arrow(button& b, int x, int y) {
    b.init(x + combolist::ARROW_LEFT, y + combolist::ARROW_TOP, x + combolist::ARROW_RIGHT,
           y + combolist::ARROW_BOTTOM, 0, 1);
}

// Where the open list was drawn: enough to close it without the list itself, which may
// have gone out of scope since.
struct Place {
    int x = 0, y = 0, bas = 0;
};
Place place_ouverte;

// Raises the open list's arrow button and puts back the screen under its frame, or the
// background colour when the heap had no room for it.
void fermer_ouverte() {
    const Place& p = place_ouverte;
    // A temporary button stands in for the real one, whose list may be gone. `place_arrow` leaves
    // it raised, and `actif` paints only the edges, so the arrow on the face stays.
    button fleche;
    place_arrow(fleche, p.x, p.y);
    fleche.actif();
    if (combolist::arrow != nullptr) {
        putimage(p.x, p.y + combolist::FRAME_TOP, combolist::arrow, COPY_PUT);
    } else {
        setfillpattern(Gray50, getbkcolor());
        bar(p.x, p.y + combolist::FRAME_TOP, p.x + combolist::WIDTH, p.bas);
    }
    combolist::liberer();
}

} // namespace

void combolist::liberer() {
    ouverte = nullptr;
    if (arrow != nullptr) {
        heap_free(arrow);
        arrow = nullptr;
    }
}

void combolist::init(const char tb[][20], int nb, int i_x, int i_y, const char* i_choix,
                     int /*act*/, int sensitiv) {
    // Without this, `ouverte` would still name this address after the fields are reset. It also
    // covers a new list built where one that went out of scope open used to be.
    if (ouverte == this) liberer();
    objet::init(i_x, i_y, i_x + WIDTH, i_y + HEIGHT, 0, sensitiv);
    nbelem = en_usage(nb);
    for (int i = 0; i < nbelem; ++i)
        copie_bornee(liste[i], tb[i], sizeof liste[i]);
    copie_bornee(choix, i_choix, sizeof choix);
    // tracer places the arrow button again; set up here too, so that it never holds
    // undefined fields if the list is opened before it is drawn.
    place_arrow(bt1, x1, y1);
}

void combolist::tracer() {
    setfillpattern(Gray50, WHITE);
    bar(x1, y1, x1 + WIDTH, y1 + HEIGHT);
    setcolor(BLACK);
    rectangle(x1, y1, x1 + WIDTH, y1 + HEIGHT);
    place_arrow(bt1, x1, y1);
    bt1.tracer();
    setcolor(BLACK);
    line(x1 + 119, y1 + 6, x1 + 125, y1 + 6);
    line(x1 + 119, y1 + 6, x1 + 122, y1 + 9);
    line(x1 + 125, y1 + 6, x1 + 122, y1 + 9);
    setfillstyle(SOLID_FILL, BLACK);
    // The seed is one row below the triangle's top line and between its two slanted sides, so the
    // black outline stops the fill.
    floodfill(x1 + 122, y1 + 7, BLACK);
    setcolor(BLACK);
    outtextxy(x1 + TEXT_LEFT, y1 + CHOICE_TOP, choix);
}

// The row of the frame's bottom edge: with y1 = 100 and 3 items, 100 + 18 + 30 = 148.
int combolist::ouvrir_zone_y2() const { return y1 + FRAME_TOP + ITEM_PITCH * en_usage(nbelem); }

void combolist::a_jour() {
    est_actif = ouverte == this ? 1 : 0;
    if (est_actif == 0) bt1.est_actif = 0;
}

int combolist::obtenir_actif() const { return ouverte == this ? 1 : 0; }

void combolist::actif() {
    a_jour();
    if (est_actif == 0)
        ouvrir();
    else
        fermer();
}

void combolist::ouvrir() {
    CacheMouse();
    // The other list must close first: its frame may overlap this one, and the image taken below
    // must show the screen without it. `arrow` is also the single slot for that image, so
    // overwriting it would lose the block.
    if (ouverte != nullptr) fermer_ouverte();
    const int bas = ouvrir_zone_y2();
    size = imagesize(x1, y1 + FRAME_TOP, x1 + WIDTH, bas);
    arrow = heap_alloc(size);
    if (arrow != nullptr) getimage(x1, y1 + FRAME_TOP, x1 + WIDTH, bas, arrow);
    // Closing uses this copy, so it restores the area that was really drawn even if the list's
    // corners or item count change while it is open.
    place_ouverte = {x1, y1, bas};
    bt1.est_actif = 1;
    bt1.actif();
    setfillpattern(Gray50, WHITE);
    bar(x1, y1 + FRAME_TOP, x1 + WIDTH, bas);
    setcolor(BLACK);
    rectangle(x1, y1 + FRAME_TOP, x1 + WIDTH, bas);
    // Each item is a target over the rows that choose it.
    for (int i = 0; i < en_usage(nbelem); ++i) {
        outtextxy(x1 + TEXT_LEFT, y1 + ITEM_TOP + ITEM_PITCH * i, liste[i]);
        const int top = y1 + FRAME_TOP + ITEM_PITCH * i;
        snap::control(x1, top, x1 + WIDTH, top + ITEM_PITCH - 1);
    }
    est_actif = 1;
    ouverte = this;
    AfficheMouse();
}

void combolist::fermer() {
    CacheMouse();
    fermer_ouverte();
    // `fermer_ouverte` raised the edges through its own temporary button, so the state of `bt1` is
    // still to be brought in line.
    bt1.est_actif = 0;
    est_actif = 0;
    AfficheMouse();
}

// The pointer may move between the test and this read: the answer stays an item.
int combolist::position_sous_pointeur() {
    // With y1 = 100 and the pointer at row 131, (131 - 100 - 18) / 10 + 1 = 2; rows 118 to 127
    // give 1.
    int p = (MouseY() - y1 - FRAME_TOP) / ITEM_PITCH + 1;
    const int n = en_usage(nbelem);
    if (p < 1) p = 1;
    if (p > n) p = n;
    return p;
}

int combolist::clicgauche() {
    a_jour();
    // The frame's bottom edge is left out: with y1 = 100 and 3 items the last row is 147, which
    // still belongs to item 3, while 148 would work out as 4.
    const int y_bas = ouvrir_zone_y2() - 1;
    if (BoutonGaucheXY(x1, y1 + FRAME_TOP, x1 + WIDTH, y_bas) != 1 || sensitive == 0 ||
        est_actif == 0)
        return 0;
    CacheMouse();
    // The old choice is erased by writing it again in white, which has to happen while `choix`
    // still holds it.
    setcolor(WHITE);
    outtextxy(x1 + TEXT_LEFT, y1 + CHOICE_TOP, choix);
    const int p = position_sous_pointeur();
    copie_bornee(choix, liste[p - 1], sizeof choix);
    setcolor(BLACK);
    outtextxy(x1 + TEXT_LEFT, y1 + CHOICE_TOP, choix);
    // The test above found the list open, so this call closes it.
    actif();
    AfficheMouse();
    return p;
}

int combolist::clicdroit() {
    a_jour();
    const int touche = BoutonDroiteXY(x1, y1 + FRAME_TOP, x1 + WIDTH, ouvrir_zone_y2() - 1);
    if (touche != 1 || sensitive == 0 || est_actif == 0) return 0;
    return position_sous_pointeur();
}

int combolist::clic() {
    a_jour();
    const int touche = BoutonXY(x1, y1 + FRAME_TOP, x1 + WIDTH, ouvrir_zone_y2() - 1);
    if (touche != 1 || sensitive == 0 || est_actif == 0) return 0;
    return position_sous_pointeur();
}

// Unlike the click polls, this one does not look at `sensitive`: an open list that is disabled
// still reports the item under the pointer.
int combolist::curseur() {
    a_jour();
    const int touche = CurseurXY(x1, y1 + FRAME_TOP, x1 + WIDTH, ouvrir_zone_y2() - 1);
    if (touche != 1 || est_actif == 0) return 0;
    return position_sous_pointeur();
}

int combolist::obtenir_nbelem() const { return nbelem; }

void combolist::obtenir_choix(char* ch) const { copie_bornee(ch, choix, sizeof choix); }

void combolist::mettre_choix(const char* ch) { copie_bornee(choix, ch, sizeof choix); }

// The scan goes on after a match, so among duplicates the last one counts: in a, b, a the answer
// for a is 3. 0 means not found.
int combolist::obtenir_indice_elem(const char* ch) const {
    int trouve = 0;
    for (int i = 0; i < en_usage(nbelem); ++i)
        if (std::strcmp(liste[i], ch) == 0) trouve = i + 1;
    return trouve;
}

int combolist::obtenir_elem_pos(char* ch, int pos) const {
    if (pos < 1 || pos > en_usage(nbelem)) return 0;
    copie_bornee(ch, liste[pos - 1], sizeof liste[pos - 1]);
    return 1;
}

int combolist::mettre_elem_pos(const char* ch, int pos) {
    if (pos < 1 || pos > en_usage(nbelem)) return 0;
    copie_bornee(liste[pos - 1], ch, sizeof liste[pos - 1]);
    return 1;
}

int combolist::ajout(const char* ch) {
    if (nbelem >= ITEMS_MAX) return 0;
    // A negative count becomes 0 here, so the new item lands in the first slot instead of before
    // the array.
    nbelem = en_usage(nbelem);
    copie_bornee(liste[nbelem], ch, sizeof liste[nbelem]);
    ++nbelem;
    return 1;
}

int combolist::retrait(char* ch) {
    // The last remaining item cannot be removed; the call then returns 0 and leaves `ch`
    // untouched.
    if (nbelem <= 1) return 0;
    nbelem = en_usage(nbelem) - 1;
    copie_bornee(ch, liste[nbelem], sizeof liste[nbelem]);
    return 1;
}
