#include "perso.h"

#include <cstring>

#include "combolist.h"
#include "fenetre.h"
#include "graphics.h"
#include "mouse_v2.h"
#include "radio.h"
#include "sauvegarde.h"
#include "texts.h"

namespace {

const char* const TAILLES[] = {"3", "4", "5", "6", "7", "8"};
const char* const DEGRES[] = {"2", "3", "4", "5", "6", "7", "8"};

void Remplir(char (&liste)[10][20], const char* const* items, int n) {
    for (int i = 0; i < 10; i++)
        liste[i][0] = '\0';
    for (int i = 0; i < n; i++)
        std::strcpy(liste[i], items[i]);
}

int EstOuverte(combolist& c) { return c.obtenir_actif() != 0; }

// Whether the pointer, as last sampled, lies over the open list (frame included).
int SurListeOuverte() {
    const combolist* c = combolist::ouverte;
    return c != nullptr && position_x >= c->x1 && position_x <= c->x1 + combolist::WIDTH &&
           position_y >= c->y1 + combolist::FRAME_TOP &&
           position_y <= c->y1 + combolist::FRAME_TOP + combolist::ITEM_PITCH * c->nbelem;
}

// Switching one radio on switches the other two off.
void Exclure(radio& choisi, radio& a, radio& b) {
    if (choisi.clicgauche() != 1) return;
    if (a.obtenir_actif()) a.actif();
    if (b.obtenir_actif()) b.actif();
}

} // namespace

int TracePerso(int* lo, int* la, int* nb, int* deg) {
    combolist comb1, comb2, comb3;
    radio rad1, rad2, rad3;
    fenetre2 win;
    char list1[10][20];
    char list3[10][20];
    char ch1[20], ch2[20], ch3[20];
    unsigned size;

    Remplir(list1, TAILLES, 6);
    Remplir(list3, DEGRES, 7);
    void* arrow = SauveZone(DIALOG_X1, DIALOG_Y1, DIALOG_X2, DIALOG_SAVE_Y2, &size);
    comb1.init(list1, 6, LISTS_X, LIST_WIDTH_TOP, "3", 0, 1);
    comb2.init(list1, 6, LISTS_X, LIST_HEIGHT_TOP, "3", 0, 1);
    comb3.init(list3, 7, LISTS_X, LIST_DEPTH_TOP, "4", 0, 1);
    win.init(TextOf(Text::MENU_CUSTOM), TextOf(Text::CUSTOM_OK), TextOf(Text::CUSTOM_CANCEL),
             DIALOG_X1, DIALOG_Y1, DIALOG_X2, DIALOG_Y2);
    win.tracer();
    comb1.tracer();
    comb2.tracer();
    comb3.tracer();
    outtextxy(330, 270, "3");
    outtextxy(355, 270, "4");
    outtextxy(380, 270, "5");
    rad1.init(320, 272, 1, 1);
    rad2.init(345, 272, 0, 1);
    rad3.init(370, 272, 0, 1);
    rad1.tracer();
    rad2.tracer();
    rad3.tracer();
    setcolor(WHITE);
    outtextxy(190, 210, TextOf(Text::CUSTOM_WIDTH));
    outtextxy(190, 240, TextOf(Text::CUSTOM_HEIGHT));
    outtextxy(190, 270, TextOf(Text::CUSTOM_SYMBOLS));
    outtextxy(190, 300, TextOf(Text::CUSTOM_DEPTH));
    AfficheMouse();

    combolist* listes[3] = {&comb1, &comb2, &comb3};
    // A press on an open list is the list's alone: what lies under it (a radio, OK,
    // "Annuler") does not take it, neither while the list is open nor after the press
    // chose an item and closed it (the dialog then waits for the release). Opening a
    // list closes any other (the lists share one save-under).
    int relache = 0;
    int sortie = 0;
    while (sortie == 0) {
        if (relache) {
            if (MouseBouton() == 0) relache = 0;
            continue;
        }
        for (combolist* c : listes) {
            if (!EstOuverte(*c)) {
                if (c->bt1.clic()) c->actif();
            } else if (c->clicgauche() != 0) {
                relache = 1;
                break;
            }
        }
        if (relache) continue;
        if (combolist::ouverte == nullptr || combolist::ouverte->curseur() == 0) {
            Exclure(rad1, rad2, rad3);
            Exclure(rad2, rad1, rad3);
            Exclure(rad3, rad2, rad1);
        }
        if (win.bt1.clic() && !SurListeOuverte()) sortie = 1;
        if (win.bt2.clic() && !SurListeOuverte()) sortie = 2;
    }

    CacheMouse();
    // The dialog's restore covers an open list; its save-under is only given back.
    combolist::liberer();
    RestaureZone(arrow, DIALOG_X1, DIALOG_Y1, DIALOG_X2, DIALOG_SAVE_Y2);
    PositionMouse(0, 0);
    AfficheMouse();
    if (sortie == 2) return 0;
    comb1.obtenir_choix(ch1);
    comb2.obtenir_choix(ch2);
    comb3.obtenir_choix(ch3);
    *la = ch1[0] - '0';
    *lo = ch2[0] - '0';
    *deg = ch3[0] - '0';
    if (rad3.obtenir_actif())
        *nb = 5;
    else if (rad2.obtenir_actif())
        *nb = 4;
    else if (rad1.obtenir_actif())
        *nb = 3;
    return 1;
}
