/*
 * Draws the help bubble in two passes over one outline: `contour` traces a yellow boundary that
 * stops the flood fill, then the same path is repainted in white before the black rule and title
 * go on top.
 */
#include "aide.h"

#include "copie.h"
#include "graphics.h"

namespace {

void contour(const aide& a) {
    line(a.x1 + 10, a.y1, a.x2 - 10, a.y1);
    line(a.x1 + 10, a.y2, a.x2 - 10, a.y2);
    line(a.x1, a.y1 + 10, a.x1, a.y2 - 10);
    line(a.x2, a.y1 + 10, a.x2, a.y2 - 10);
    arc(a.x2 - 10, a.y2 - 10, -90, 0, 10);
    arc(a.x2 - 10, a.y1 + 10, 0, 90, 10);
    arc(a.x1 + 10, a.y1 + 10, 90, 180, 10);
    arc(a.x1 + 10, a.y2 - 10, -180, -90, 10);
}

} // namespace

void aide::init(const char* i_titre, int i_x, int i_y, int i_l, int i_h, int sensitif) {
    if (i_h < 40) i_h = 40;
    if (i_l < 50) i_l = 50;
    gui_v2_detail::copie_bornee(atitre, i_titre, sizeof atitre);
    objet::init(i_x, i_y, i_x + i_l, i_y + i_h, 0, sensitif);
}

void aide::tracer() {
    // The yellow outline bounds the fill; the white one is then drawn over it.
    setcolor(YELLOW);
    contour(*this);
    setfillpattern(Gray50, YELLOW);
    // The fill starts at the centre of the top left corner arc, a point the 50 by 40 minimum keeps
    // inside the outline.
    floodfill(x1 + 10, y1 + 10, YELLOW);
    setcolor(WHITE);
    contour(*this);
    setcolor(BLACK);
    line(x1 + 1, y1 + 15, x2 - 1, y1 + 15);
    outtextxy(x1 + 5, y1 + 5, atitre);
}
