/*
 * Shows the about box as a modal screen: it saves the pixels it will cover, draws the window and
 * its text, polls the OK button, then puts the pixels back. The lines set by the build are joined
 * to their prefixes at compile time, and compilation stops if one is not defined.
 */
#include "apropos.h"

#include "fenetre.h"
#include "graphics.h"
#include "mouse_v2.h"
#include "sauvegarde.h"

#if !defined(ALIGNIX_ABOUT_AUTHOR) || !defined(ALIGNIX_ABOUT_TOOL) ||                              \
    !defined(ALIGNIX_ABOUT_CONTACT)
#error "the about box's author, tool and contact come from the build"
#endif

const char* const LIGNE_AUTEUR = "Ecrit par " ALIGNIX_ABOUT_AUTHOR;
const char* const LIGNE_OUTIL = ALIGNIX_ABOUT_TOOL;
const char* const LIGNE_CONTACT = "e-mail : " ALIGNIX_ABOUT_CONTACT;

void TraceAPropos() {
    unsigned size;
    // Taken before the window is drawn; the restore below must name the same rectangle.
    void* arrow = SauveZone(ABOUT_X1, ABOUT_Y1, ABOUT_X2, ABOUT_SAVE_Y2, &size);
    fenetre1 win;
    win.init("Alignix 2.0", "  OK  ", ABOUT_X1, ABOUT_Y1, ABOUT_X2, ABOUT_Y2);
    win.tracer();
    setcolor(WHITE);
    outtextxy(190, 200, LIGNE_AUTEUR);
    outtextxy(190, 210, LIGNE_OUTIL);
    outtextxy(190, 220, "Annee : 1999");
    outtextxy(190, 230, LIGNE_CONTACT);
    outtextxy(190, 250, "Version souris ");
    outtextxy(190, 280, "Remarques : Un clic droit sur");
    outtextxy(190, 290, "  les boutons du menu provoque");
    outtextxy(190, 300, "  l'affichage d'explications ");
    outtextxy(190, 310, "  concernant ces derniers...");
    AfficheMouse();
    while (win.bt1.clic() != 1) {
    }
    CacheMouse();
    RestaureZone(arrow, ABOUT_X1, ABOUT_Y1, ABOUT_X2, ABOUT_SAVE_Y2);
    PositionMouse(0, 0);
    AfficheMouse();
}
