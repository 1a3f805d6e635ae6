#include "objet.h"

#include "graphics.h"
#include "host.h"
#include "mouse_v2.h"

namespace {

void liberer(void*& image) {
    if (image != nullptr) {
        heap_free(image);
        image = nullptr;
    }
}

void poser(const void* image, int x, int y) {
    if (image != nullptr) putimage(x, y, image, COPY_PUT);
}

// An image of the whole screen is the most a widget keeps: a larger rectangle holds more
// of nothing than of the screen, and may ask for gigabytes.
const unsigned IMAGE_MAX = imagesize(0, 0, SCREEN_WIDTH - 1, SCREEN_HEIGHT - 1);

} // namespace

void objet::tracer() {}

void objet::init(int xa, int ya, int xb, int yb, int act, int sensitiv) {
    x1 = xa;
    y1 = ya;
    x2 = xb;
    y2 = yb;
    est_actif = act;
    sensitive = sensitiv;
    visible = 0;
    plan1 = nullptr;
    plan2 = nullptr;
}

void objet::mettre_x(int x) { x1 = x; }
void objet::mettre_y(int y) { y1 = y; }
void objet::mettre_largeur(int l) { x2 = x1 + l; }
void objet::mettre_hauteur(int h) { y2 = y1 + h; }
int objet::obtenir_x() const { return x1; }
int objet::obtenir_y() const { return y1; }
int objet::obtenir_largeur() const { return x2 - x1; }
int objet::obtenir_hauteur() const { return y2 - y1; }

void objet::mettre_actif(int act) { est_actif = act; }
int objet::obtenir_actif() const { return est_actif; }
int objet::est_visible() const { return visible; }
int objet::est_sensitive() const { return sensitive; }
void objet::enabl() { sensitive = 1; }
void objet::disabl() { sensitive = 0; }

int objet::curseur() { return CurseurXY(x1, y1, x2, y2); }

int objet::clicgauche() {
    const int touche = BoutonGaucheXY(x1, y1, x2, y2);
    return touche == 1 && sensitive != 0 ? 1 : 0;
}

int objet::clicdroit() {
    const int touche = BoutonDroiteXY(x1, y1, x2, y2);
    return touche == 1 && sensitive != 0 ? 1 : 0;
}

int objet::clic() {
    int touche = BoutonGaucheXY(x1, y1, x2, y2);
    if (touche == 0) touche = BoutonDroiteXY(x1, y1, x2, y2);
    return touche == 1 && sensitive != 0 ? 1 : 0;
}

void* objet::memoriser(int plan) {
    CacheMouse();
    liberer(plan == 1 ? plan1 : plan2);
    // A rectangle whose image cannot be had (imagesize 0, or past the bound) gets none,
    // as when the heap refuses: its callers then draw without saving.
    const unsigned taille = imagesize(x1, y1, x2, y2);
    void* image = taille == 0 || taille > IMAGE_MAX ? nullptr : heap_alloc(taille);
    if (image != nullptr) getimage(x1, y1, x2, y2, image);
    AfficheMouse();
    return image;
}

void objet::view() {
    plan1 = memoriser(1);
    if (plan2 == nullptr) {
        tracer();
        plan2 = memoriser(2);
    } else {
        CacheMouse();
        poser(plan2, x1, y1);
        AfficheMouse();
    }
    visible = 1;
}

void objet::hide() {
    if (visible != 1) return;
    plan2 = memoriser(2);
    if (plan1 != nullptr)
        restaurer();
    else
        effacer();
    visible = 0;
}

void objet::restaurer() {
    CacheMouse();
    poser(plan1, x1, y1);
    AfficheMouse();
}

void objet::effacer() {
    CacheMouse();
    setfillpattern(Gray50, getbkcolor());
    bar(x1, y1, x2, y2);
    liberer(plan1);
    AfficheMouse();
}

void objet::maj() {
    CacheMouse();
    poser(plan1, x1, y1);
    AfficheMouse();
    liberer(plan2);
}

void objet::deplacer(int x, int y) {
    CacheMouse();
    if (plan2 == nullptr) plan2 = memoriser(2);
    // Nothing saved beneath (never shown, or erased): there is nothing to put back, so
    // the widget simply moves. Shown without that image (the heap refused it), its old
    // place goes to the background colour, as hide leaves it, instead of keeping a copy.
    if (plan1 != nullptr)
        poser(plan1, x1, y1);
    else if (visible == 1)
        effacer();
    x1 += x;
    x2 += x;
    y1 += y;
    y2 += y;
    // Take the screen at the new place, so that a later hide or move puts back what
    // really lies under the widget there.
    plan1 = memoriser(1);
    tracer();
    AfficheMouse();
}
