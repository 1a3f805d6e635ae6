/*
 * Saves the pixels under a window and puts them back when it closes, or repaints from the board
 * that PlateauCourant registered when there is no buffer. Each SauveZone is paired with one
 * RestaureZone on the same rectangle, which frees the buffer.
 */
#include "sauvegarde.h"

#include "graphics.h"
#include "host.h"
#include "marks.h"
#include "menu.h"
#include "mouse_v2.h"
#include "objet.h"
#include "plateau.h"
#include "play_keys.h"

namespace {

struct plateau_affiche {
    int* T = nullptr;
    int lo = 0;
    int la = 0;
};
plateau_affiche plateau;

// Paints from back to front: background, menu, empty grid, then symbols and marks, which the grid
// would otherwise cover.
void RedessineZone(int x1, int y1, int x2, int y2) {
    CacheMouse();
    setfillpattern(Gray50, getbkcolor());
    bar(x1, y1, x2, y2);
    RetracerMenu();
    if (plateau.T != nullptr) {
        TraceGrille(plateau.lo, plateau.la);
        for (int i = 0; i < plateau.lo * plateau.la; i++)
            if (plateau.T[i] != 0) TraceCase(plateau.T, i, plateau.lo, plateau.la);
        RedrawMarks(plateau.T, plateau.lo, plateau.la);
    }
    AfficheMouse();
}

} // namespace

void* SauveZone(int x1, int y1, int x2, int y2, unsigned* size) {
    *size = imagesize(x1, y1, x2, y2);
    void* arrow = heap_alloc(*size);
    if (arrow != nullptr) getimage(x1, y1, x2, y2, arrow);
    return arrow;
}

void RestaureZone(void* arrow, int x1, int y1, int x2, int y2) {
    // The keys typed while the rectangle was covered were not for the board.
    ForgetKeys();
    if (arrow == nullptr) {
        RedessineZone(x1, y1, x2, y2);
        return;
    }
    putimage(x1, y1, arrow, COPY_PUT);
    heap_free(arrow);
}

void PlateauCourant(int* T, int lo, int la) {
    // Only the pointer is kept, so a redraw shows later moves, and T must stay alive until another
    // board or null replaces it.
    plateau.T = T;
    plateau.lo = lo;
    plateau.la = la;
}
