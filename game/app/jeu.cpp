/*
 * Prepares a run: the random seed comes before the draw of the first side, graphics before the
 * menu.
 */
#include "jeu.h"

#include "host.h"
#include "menu.h"
#include "mouse_v2.h"
#include "objet.h"
#include "sauvegarde.h"

void InitialisationJeu(int* joueur, liste** L) {
    randomize();
    *joueur = random_below(100) % 2 == 0 ? -1 : 1;
    InitListe(L);
    PlateauCourant(nullptr, 0, 0);
    InitGraph();
    InitMouse();
    TracerMenu();
}
