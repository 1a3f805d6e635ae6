#include "apropos.h"

#include "fenetre.h"
#include "graphics.h"
#include "mouse_v2.h"
#include "sauvegarde.h"
#include "texts.h"

const char* const LIGNE_AUTEUR = text_row(Text::ABOUT_AUTHOR).fr;
const char* const LIGNE_OUTIL = text_row(Text::ABOUT_TOOL).fr;
const char* const LIGNE_CONTACT = text_row(Text::ABOUT_CONTACT).fr;

void TraceAPropos() {
    unsigned size;
    void* arrow = SauveZone(ABOUT_X1, ABOUT_Y1, ABOUT_X2, ABOUT_SAVE_Y2, &size);
    fenetre1 win;
    win.init("Alignix 2.0", text_of(Text::ABOUT_OK), ABOUT_X1, ABOUT_Y1, ABOUT_X2, ABOUT_Y2);
    win.tracer();
    setcolor(WHITE);
    outtextxy(190, 200, text_of(Text::ABOUT_AUTHOR));
    outtextxy(190, 210, text_of(Text::ABOUT_TOOL));
    outtextxy(190, 220, text_of(Text::ABOUT_YEAR));
    outtextxy(190, 230, text_of(Text::ABOUT_CONTACT));
    outtextxy(190, 250, text_of(Text::ABOUT_VERSION));
    outtextxy(190, 280, text_of(Text::ABOUT_NOTE_1));
    outtextxy(190, 290, text_of(Text::ABOUT_NOTE_2));
    outtextxy(190, 300, text_of(Text::ABOUT_NOTE_3));
    outtextxy(190, 310, text_of(Text::ABOUT_NOTE_4));
    AfficheMouse();
    while (win.bt1.clic() != 1) {
    }
    CacheMouse();
    RestaureZone(arrow, ABOUT_X1, ABOUT_Y1, ABOUT_X2, ABOUT_SAVE_Y2);
    PositionMouse(0, 0);
    AfficheMouse();
}
