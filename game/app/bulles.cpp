#include "bulles.h"

#include <algorithm>
#include <cstring>

#include "aide.h"
#include "graphics.h"
#include "menu.h"
#include "mouse_v2.h"
#include "sauvegarde.h"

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

} // namespace

void AideQuitter() {
    static const ligne_aide lignes[] = {
        {25, "Bouton permettant de"},
        {35, " quitter l'application."},
    };
    Bulle(btnquitter, "Quitter ", 180, 50, lignes, false);
}

void AidePoint() {
    static const ligne_aide lignes[] = {
        {25, "Pr\x82sentation de l'auteur"},
        {35, " et de l'application."},
    };
    Bulle(btnpoint, "? ", 200, 50, lignes);
}

void AidePerso() {
    static const ligne_aide lignes[] = {
        {25, "Bouton permettant de personnaliser le"},
        {35, " alignix."},
        {55, "Largeur : nombre de cases horizontales."},
        {65, "Hauteur : nombre de cases verticales."},
        {75, "Nombre de symboles a aligner (pour gagner)."},
        {85, "Degre : nombre de coups calcules"},
        {105, "Attention, le temps de calcul evolue "},
        {115, "  exponentiellement en fonction du degre."},
    };
    Bulle(btnperso, "Personnaliser ", 350, 130, lignes);
}

void AideClas() {
    static const ligne_aide lignes[] = {
        {25, "Alignix : 3 * 3 * 3 * 8"},
        {45, "Largeur : 3"},
        {55, "Hauteur : 3"},
        {65, "Nombre de symboles a aligner : 3"},
        {75, "Nombre de coups calcules : 8"},
    };
    Bulle(btnclas, "Classique ", 270, 90, lignes);
}

void AideMoyen() {
    static const ligne_aide lignes[] = {
        {25, "Alignix : 5 * 5 * 4 * 4"},
        {45, "Largeur : 5"},
        {55, "Hauteur : 5"},
        {65, "Nombre de symboles a aligner : 4"},
        {75, "Nombre de coups calcules : 4"},
    };
    Bulle(btnmoyen, "Moyen ", 270, 90, lignes);
}

void AideExpert() {
    static const ligne_aide lignes[] = {
        {25, "Alignix : 6 * 6 * 4 * 4"},
        {45, "Largeur : 6"},
        {55, "Hauteur : 6"},
        {65, "Nombre de symboles a aligner : 4"},
        {75, "Nombre de coups calcules : 4"},
    };
    Bulle(btnexpert, "Grand ", 270, 90, lignes);
}
