/*
 * Draws a masked one-line entry field and runs its editing loop, which holds the program from the
 * click until Enter. Changes are shown by overdrawing: the old text is written in white, the new
 * one in light grey, and the character at the edit position in black. The drawing helpers leave
 * the mouse pointer alone, so the methods calling them hide it first.
 */
#include "text.h"

#include <cstring>

#include "chaine.h"
#include "copie.h"
#include "graphics.h"
#include "keyboard.h"
#include "mouse_v2.h"

using gui_v2_detail::copie_bornee;
using gui_v2_detail::longueur_bornee;

namespace {

constexpr int PLACES_MAX = 64;

bool accepte(char masque, char c) {
    switch (masque) {
    case 'X':
        return EstAlphanumerique(c) == 1 || c == ' ';
    case 'A':
        return EstAlphabetique(c) == 1 || c == ' ';
    case '9':
        return EstNumerique(c) == 1;
    case '.':
        return c == '.';
    case '-':
        return EstNumerique(c) == 1 || c == '+' || c == '-';
    default:
        return false;
    }
}

// What the box shows: the text, or as many stars in password mode.
struct texte_montre {
    char car[65];

    // The stars go into a private copy, so t.txt keeps the real text.
    explicit texte_montre(const text& t) {
        copie_bornee(car, t.txt, sizeof car);
        if (t.password == 1)
            for (char* p = car; *p != '\0'; ++p)
                *p = '*';
    }
};

void ecrire(const text& t, int couleur) {
    setcolor(couleur);
    outtextxy(t.x1 + 5, t.y1 + 5, texte_montre(t).car);
}

void marque(const text& t, int pos) {
    const texte_montre montre(t);
    // At the end of the text there is no character to blacken, so no mark is shown.
    if (pos >= static_cast<int>(std::strlen(montre.car))) return;
    const char sous[2] = {montre.car[pos], '\0'};
    setcolor(BLACK);
    outtextxy(t.x1 + 5 + 8 * pos, t.y1 + 5, sous);
}

void redessiner(const text& t, int pos) {
    ecrire(t, LIGHTGRAY);
    marque(t, pos);
}

int lire_touche() {
    while (kbhit() == 0) {
    }
    return getch();
}

} // namespace

void text::init(int xa, int ya, const char* form, const char* txa, int passw, int sensitif) {
    copie_bornee(format, form, sizeof format);
    const int places = static_cast<int>(std::strlen(format));
    // The size counts the zero byte: a mask of 5 places leaves room for 5 characters, in a box
    // reaching 8 * 5 + 10 = 50 pixels right.
    copie_bornee(txt, txa, places + 1);
    password = passw;
    objet::init(xa, ya, xa + 8 * places + 10, ya + 17, 0, sensitif);
}

void text::tracer() {
    CacheMouse();
    setfillpattern(Gray50, WHITE);
    bar(x1, y1, x2, y2);
    setcolor(BLACK);
    rectangle(x1, y1, x2, y2);
    ecrire(*this, BLACK);
    AfficheMouse();
}

void text::actif() {
    CacheMouse();
    ecrire(*this, LIGHTGRAY);
    AfficheMouse();
}

int text::clicgauche() {
    if (BoutonGaucheXY(x1, y1, x2, y2) != 1 || sensitive == 0) return 0;
    // The fields are public: hold the invariant before editing relies on it.
    format[PLACES_MAX] = '\0';
    const int places = static_cast<int>(std::strlen(format));
    txt[longueur_bornee(txt, places)] = '\0';

    actif();
    CacheMouse();
    int pos = 0;
    marque(*this, pos);
    for (;;) {
        const int touche = lire_touche();
        if (touche == KEY_ENTER) break;
        const int longueur = static_cast<int>(std::strlen(txt));
        if (touche == KEY_EXTENDED) {
            // An extended key arrives as two codes; reading the second here, even for an unused
            // key, keeps it from being taken as a typed character.
            const int code = lire_touche();
            if (code == SCAN_LEFT && pos > 0) {
                ecrire(*this, WHITE);
                --pos;
                redessiner(*this, pos);
            } else if (code == SCAN_RIGHT && pos < longueur) {
                ecrire(*this, WHITE);
                ++pos;
                redessiner(*this, pos);
            } else if (code == SCAN_DELETE && pos < longueur) {
                // The white pass must use the text still on screen, so it comes before txt
                // changes.
                ecrire(*this, WHITE);
                // The place is blanked, not closed up: deleting at position 1 of "abc" gives "a c"
                // and moves to position 0.
                txt[pos] = ' ';
                if (pos > 0) --pos;
                redessiner(*this, pos);
            }
            continue;
        }
        const char c = static_cast<char>(touche);
        // The right arrow can bring pos to places when the text is full; typing is then ignored.
        if (pos >= places || !accepte(format[pos], c)) continue;
        if (longueur > 0) ecrire(*this, WHITE);
        // Appending moves the terminator first; pos is below places, at most 64, so it stays
        // inside txt.
        if (pos == longueur) txt[pos + 1] = '\0';
        txt[pos] = c;
        ecrire(*this, LIGHTGRAY);
        // On the last place the position stays put, so with three places typing a, b, c, d leaves
        // "abd".
        if (pos + 1 != places) ++pos;
        marque(*this, pos);
    }
    // This removes the black mark, leaving the whole text light grey.
    ecrire(*this, WHITE);
    ecrire(*this, LIGHTGRAY);
    AfficheMouse();
    return 1;
}
