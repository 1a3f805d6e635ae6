// Mouse services over driver interrupt 33h. Each routine loads `reg`, calls the driver
// once, and keeps what it read in the globals that the rest of the system reads.
#include "mouse_v2.h"

REGPACK reg;
int position_x;
int position_y;
int bouton;
int CACHE_MOUSE;

namespace {

// Register words are read back as the 16-bit signed integers the callers work with.
int as_signed(unsigned short word) { return static_cast<short>(word); }
unsigned short as_word(int value) { return static_cast<unsigned short>(value); }

// `function` is the driver's number for it (listed in mousedrv.h).
void call(int function) {
    reg.r_ax = as_word(function);
    intr(MOUSE_INTERRUPT, &reg);
}

void call(int function, int cx, int dx) {
    reg.r_cx = as_word(cx);
    reg.r_dx = as_word(dx);
    call(function);
}

void status() { call(3); }

void sample_all() {
    status();
    bouton = as_signed(reg.r_bx);
    position_x = as_signed(reg.r_cx);
    position_y = as_signed(reg.r_dx);
}

void sample_buttons() {
    status();
    bouton = as_signed(reg.r_bx);
}

int inside(int x1, int y1, int x2, int y2) {
    return x1 <= position_x && position_x <= x2 && y1 <= position_y && position_y <= y2;
}

} // namespace

void InitMouse() {
    call(0);
    CACHE_MOUSE = -1;
}

void FenetreMouseX(int xmin, int xmax) { call(7, xmin, xmax); }

void FenetreMouseY(int ymin, int ymax) { call(8, ymin, ymax); }

void FenetreMouseXY(int xmin, int ymin, int xmax, int ymax) {
    FenetreMouseX(xmin, xmax);
    FenetreMouseY(ymin, ymax);
}

void BlackFenetreMouseXY(int xmin, int ymin, int xmax, int ymax) {
    reg.r_si = as_word(xmax);
    reg.r_di = as_word(ymax);
    call(16, xmin, ymin);
}

void VitesseMouse(int vx, int vy) { call(15, vx, vy); }

// 8 and 16 mickeys per 8 pixels: the ratio a freshly reset driver has.
void InitVitesseMouse() { call(15, 8, 16); }

void AfficheMouse() {
    call(1);
    ++CACHE_MOUSE;
}

void CacheMouse() {
    call(2);
    --CACHE_MOUSE;
}

void AfficheMouseAll() {
    while (CACHE_MOUSE <= -1)
        AfficheMouse();
}

void CacheMouseAll() {
    while (CACHE_MOUSE >= 0)
        CacheMouse();
}

int MouseX() {
    status();
    position_x = as_signed(reg.r_cx);
    return position_x;
}

int MouseY() {
    status();
    position_y = as_signed(reg.r_dx);
    return position_y;
}

int MouseBouton() {
    sample_buttons();
    return bouton;
}

void EtatMouse() { sample_all(); }

void PositionMouse(int x, int y) {
    position_x = x;
    position_y = y;
    call(4, x, y);
}

int BoutonGauche() {
    sample_buttons();
    return bouton == 1;
}

int BoutonDroite() {
    sample_buttons();
    return bouton == 2;
}

int DoubleBouton() {
    sample_buttons();
    return bouton == 3;
}

int BoutonGaucheXY(int x1, int y1, int x2, int y2) {
    sample_all();
    return bouton == 1 && inside(x1, y1, x2, y2);
}

int BoutonDroiteXY(int x1, int y1, int x2, int y2) {
    sample_all();
    return bouton == 2 && inside(x1, y1, x2, y2);
}

int BoutonXY(int x1, int y1, int x2, int y2) {
    sample_all();
    return bouton >= 1 && inside(x1, y1, x2, y2);
}

int CurseurXY(int x1, int y1, int x2, int y2) {
    sample_all();
    return inside(x1, y1, x2, y2);
}
