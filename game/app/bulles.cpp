#include "bulles.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "aide.h"
#include "graphics.h"
#include "menu.h"
#include "mouse_v2.h"
#include "sauvegarde.h"
#include "texts.h"

namespace {

struct ligne_aide {
    int distance;
    const char* texte;
};

// One bubble anchored at the pointer position of the right click that opened it; it
// stays while the pointer is over `bouton` or over the bubble.
void Bulle(button& bouton, const char* titre, int w, int h, const ligne_aide* lignes, int n,
           bool pointeur_en_haut) {
    const int X = position_x;
    const int Y = position_y;
    // A line longer than the bubble (the second of "Quitter") runs past its right edge;
    // the saved rectangle reaches as far, so that closing leaves nothing of it behind.
    // Lines start 5 pixels in from the bubble's left edge, 8 pixels a character.
    int droite = X + w;
    for (int i = 0; i < n; i++)
        droite = std::max(droite, X + 5 + 8 * static_cast<int>(std::strlen(lignes[i].texte)) - 1);
    unsigned size;
    void* arrow = SauveZone(X, Y, droite, Y + h, &size);
    aide bul;
    bul.init(titre, X, Y, w, h, 1);
    bul.tracer();
    for (int i = 0; i < n; i++)
        outtextxy(X + 5, Y + lignes[i].distance, lignes[i].texte);
    AfficheMouse();
    while (bouton.curseur() == 1 || bul.curseur() == 1) {
    }
    CacheMouse();
    RestaureZone(arrow, X, Y, droite, Y + h);
    if (pointeur_en_haut) PositionMouse(0, 0);
    AfficheMouse();
}

template <int N>
void Bulle(button& bouton, const char* titre, int w, int h, const ligne_aide (&lignes)[N],
           bool pointeur_en_haut = true) {
    Bulle(bouton, titre, w, h, lignes, N, pointeur_en_haut);
}

// A bubble's title: the button's word and a space.
std::string BubbleTitle(Text word) { return std::string(TextOf(word)) + " "; }

} // namespace

void AideQuitter() {
    const ligne_aide lignes[] = {
        {25, TextOf(Text::HELP_QUIT_1)},
        {35, TextOf(Text::HELP_QUIT_2)},
    };
    Bulle(btnquitter, BubbleTitle(Text::MENU_QUIT).c_str(), 180, 50, lignes, false);
}

void AidePoint() {
    const ligne_aide lignes[] = {
        {25, TextOf(Text::HELP_ABOUT_1)},
        {35, TextOf(Text::HELP_ABOUT_2)},
    };
    Bulle(btnpoint, BubbleTitle(Text::MENU_ABOUT).c_str(), 200, 50, lignes);
}

void AidePerso() {
    const ligne_aide lignes[] = {
        {25, TextOf(Text::HELP_CUSTOM_1)},  {35, TextOf(Text::HELP_CUSTOM_2)},
        {55, TextOf(Text::HELP_CUSTOM_3)},  {65, TextOf(Text::HELP_CUSTOM_4)},
        {75, TextOf(Text::HELP_CUSTOM_5)},  {85, TextOf(Text::HELP_CUSTOM_6)},
        {105, TextOf(Text::HELP_CUSTOM_7)}, {115, TextOf(Text::HELP_CUSTOM_8)},
    };
    Bulle(btnperso, BubbleTitle(Text::MENU_CUSTOM).c_str(), 350, 130, lignes);
}

void PresetHelp(std::size_t i) {
    const MenuPreset& p = PRESETS[i];
    char resume[64], largeur[64], hauteur[64], symboles[64], degre[64];
    std::snprintf(resume, sizeof resume, TextOf(Text::HELP_PRESET_SUMMARY), p.la, p.lo, p.nb,
                  p.deg);
    std::snprintf(largeur, sizeof largeur, TextOf(Text::HELP_PRESET_WIDTH), p.la);
    std::snprintf(hauteur, sizeof hauteur, TextOf(Text::HELP_PRESET_HEIGHT), p.lo);
    std::snprintf(symboles, sizeof symboles, TextOf(Text::HELP_PRESET_SYMBOLS), p.nb);
    std::snprintf(degre, sizeof degre, TextOf(Text::HELP_PRESET_DEPTH), p.deg);
    const ligne_aide lignes[] = {
        {25, resume}, {45, largeur}, {55, hauteur}, {65, symboles}, {75, degre},
    };
    Bulle(preset_buttons[i], BubbleTitle(p.word).c_str(), 270, 90, lignes);
}

void AideClas() { PresetHelp(0); }
void AideMoyen() { PresetHelp(1); }
void AideExpert() { PresetHelp(2); }
