#pragma once
// What the game's screens show, read from the framebuffer, and where their parts are, all
// placed from the constants of the game's and the toolkit's own headers: the menu's
// buttons, the board's cells and size, the windows by their titles and buttons, the
// dialog's lists, the help bubbles.
#include "apropos.h"
#include "combolist.h"
#include "fenetre.h"
#include "graphics.h"
#include "jeu.h"
#include "menu.h"
#include "objet.h"
#include "perso.h"
#include "plateau.h"
#include "screen.h"
#include "screen_check.h"
#include "texts.h"

#include <string>

namespace game_screen {

struct Point {
    int x, y;
};

// The menu's buttons, in the order of their globals.
constexpr Rect MenuButton(int x, int y) { return {x, y, x + MENU_BUTTON_W, y + MENU_BUTTON_H}; }
constexpr Rect CLASSIQUE = MenuButton(MENU_LEFT_X, MENU_TOP_Y);
constexpr Rect MOYEN = MenuButton(MENU_LEFT_X, MENU_MIDDLE_Y);
constexpr Rect GRAND = MenuButton(MENU_LEFT_X, MENU_BOTTOM_Y);
constexpr Rect PERSO = MenuButton(MENU_RIGHT_X, MENU_TOP_Y);
constexpr Rect POINT = MenuButton(MENU_RIGHT_X, MENU_MIDDLE_Y);
constexpr Rect QUITTER = MenuButton(MENU_RIGHT_X, MENU_BOTTOM_Y);

// The dialog's lists, each known by the top of its box (LIST_WIDTH_TOP, ... in perso.h):
// the middle of the arrow button that opens it, and the y of the item at `position` (from
// 1) in the open list, two rows into its text; LIST_ITEM_X is over every item's text.
constexpr int LIST_ARROW_X = LISTS_X + (combolist::ARROW_LEFT + combolist::ARROW_RIGHT) / 2;
constexpr int LIST_ITEM_X = LISTS_X + 10;
inline int list_arrow_y(int top) {
    return top + (combolist::ARROW_TOP + combolist::ARROW_BOTTOM) / 2;
}
inline int list_item_y(int top, int position) {
    return top + combolist::ITEM_TOP + combolist::ITEM_PITCH * (position - 1) + 2;
}

// The top left corner of cell i.
inline int cell_left(int i, int lo, int la) {
    return BordsGrille(lo, la).d1 + CELL_PITCH * (i % la);
}
inline int cell_top(int i, int lo, int la) {
    return BordsGrille(lo, la).d2 + CELL_PITCH * (i / la);
}

inline Point centre(const objet& o) { return {(o.x1 + o.x2) / 2, (o.y1 + o.y2) / 2}; }

// 0, 1 (ring) or -1 (cross): a cross passes through the cell's centre, a ring through the
// point 13 pixels right of it, where neither the face nor the other symbol is.
inline int cell_on_screen(int i, int lo, int la) {
    const int left = cell_left(i, lo, la);
    const int top = cell_top(i, lo, la);
    if (screen::pixel(left + 15, top + 15) == CROSS_COLOUR) return -1;
    if (screen::pixel(left + 28, top + 15) == RING_COLOUR) return 1;
    return 0;
}

inline void board_on_screen(int lo, int la, int* board) {
    for (int i = 0; i < lo * la; i++)
        board[i] = cell_on_screen(i, lo, la);
}

// The size of the board on the screen, found by where its "Alignix " label stands;
// false when no board is drawn.
inline bool board_size_on_screen(int& lo, int& la) {
    for (lo = 3; lo <= 8; ++lo)
        for (la = 3; la <= 8; ++la) {
            const bords_grille b = BordsGrille(lo, la);
            if (screen::text_at(b.d1 + LABEL_LEFT, b.d2 - LABEL_ABOVE, 8, WHITE) == "Alignix ")
                return true;
        }
    return false;
}

inline int cell_centre_x(int i, int lo, int la) { return cell_left(i, lo, la) + 15; }
inline int cell_centre_y(int i, int lo, int la) { return cell_top(i, lo, la) + 15; }

// Every window of the game opens at the same corner, and a window writes its title 15
// pixels right of its left edge and 10 below its top.
inline bool window_title_is(const char* title) {
    static_assert(RESULT_X1 == DIALOG_X1 && RESULT_Y1 == DIALOG_Y1 && ABOUT_X1 == DIALOG_X1 &&
                      ABOUT_Y1 == DIALOG_Y1,
                  "the game's windows share their top left corner");
    const std::string t(title);
    return screen::text_at(DIALOG_X1 + 15, DIALOG_Y1 + 10, static_cast<int>(t.size()), WHITE) == t;
}

// The windows by their titles, in the language the game is in.
inline bool result_window_open() { return window_title_is(TextOf(Text::RESULT_TITLE)); }
inline bool dialog_open() { return window_title_is(TextOf(Text::MENU_CUSTOM)); }
inline bool about_open() { return window_title_is("Alignix 2.0"); }

// Whether the list is open: its frame drawn below the box (a black line under the box,
// the white top of the items), looked at inside the lists' width.
inline bool list_open(int top) {
    const int x = LISTS_X + 20, frame = top + combolist::FRAME_TOP;
    return screen::pixel(x, frame) == BLACK && screen::pixel(x, frame + 2) == WHITE;
}

// The windows' buttons, from the rectangles the game gives the windows.
inline Point result_ok() {
    fenetre1 w;
    w.init(TextOf(Text::RESULT_TITLE), TextOf(Text::RESULT_OK), RESULT_X1, RESULT_Y1, RESULT_X2,
           RESULT_Y2);
    return centre(w.bt1);
}
inline Point about_ok() {
    fenetre1 w;
    w.init("Alignix 2.0", TextOf(Text::ABOUT_OK), ABOUT_X1, ABOUT_Y1, ABOUT_X2, ABOUT_Y2);
    return centre(w.bt1);
}
inline fenetre2 dialog_window() {
    fenetre2 w;
    w.init(TextOf(Text::MENU_CUSTOM), TextOf(Text::CUSTOM_OK), TextOf(Text::CUSTOM_CANCEL),
           DIALOG_X1, DIALOG_Y1, DIALOG_X2, DIALOG_Y2);
    return w;
}
inline Point dialog_ok() { return centre(dialog_window().bt1); }
inline Point dialog_cancel() { return centre(dialog_window().bt2); }

// A help bubble with its top left corner at (bx, by): its white outline along the top,
// its yellow face below the title line.
inline bool bubble_at(int bx, int by) {
    return screen::pixel(bx + 20, by) == WHITE && screen::pixel(bx + 20, by + 20) == YELLOW;
}

} // namespace game_screen
