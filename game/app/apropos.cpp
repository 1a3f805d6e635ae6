/*
 * Saves the screen under the box, draws the window and its lines, then polls OK and puts the saved
 * picture back. The pointer must already be hidden on entry, as AttenteBouton leaves it, since
 * saving and drawing start at once.
 */
#include "apropos.h"

#include "fenetre.h"
#include "graphics.h"
#include "mouse_v2.h"
#include "sauvegarde.h"
#include "texts.h"

// Read from the French column directly, so switching the language changes what TraceAPropos draws
// but not these.
const char* const LIGNE_AUTEUR = TextRowOf(Text::ABOUT_AUTHOR).fr;
const char* const LIGNE_OUTIL = TextRowOf(Text::ABOUT_TOOL).fr;
const char* const LIGNE_CONTACT = TextRowOf(Text::ABOUT_CONTACT).fr;

void TraceAPropos() {
    unsigned size;
    void* arrow = SauveZone(ABOUT_X1, ABOUT_Y1, ABOUT_X2, ABOUT_SAVE_Y2, &size);
    fenetre1 win;
    win.init("Alignix 2.0", TextOf(Text::ABOUT_OK), ABOUT_X1, ABOUT_Y1, ABOUT_X2, ABOUT_Y2);
    win.tracer();
    setcolor(WHITE);
    outtextxy(190, 200, TextOf(Text::ABOUT_AUTHOR));
    outtextxy(190, 210, TextOf(Text::ABOUT_TOOL));
    outtextxy(190, 220, TextOf(Text::ABOUT_YEAR));
    outtextxy(190, 230, TextOf(Text::ABOUT_CONTACT));
    outtextxy(190, 250, TextOf(Text::ABOUT_VERSION));
    outtextxy(190, 280, TextOf(Text::ABOUT_NOTE_1));
    outtextxy(190, 290, TextOf(Text::ABOUT_NOTE_2));
    outtextxy(190, 300, TextOf(Text::ABOUT_NOTE_3));
    outtextxy(190, 310, TextOf(Text::ABOUT_NOTE_4));
    AfficheMouse();
    // Nothing else is polled until OK answers 1.
    while (win.bt1.clic() != 1) {
    }
    CacheMouse();
    RestaureZone(arrow, ABOUT_X1, ABOUT_Y1, ABOUT_X2, ABOUT_SAVE_Y2);
    PositionMouse(0, 0);
    AfficheMouse();
}
