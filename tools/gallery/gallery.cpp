/*
 * Draws each widget by giving it a position and a state, then calling its own drawing method, so
 * the picture shows what the toolkit really paints. The widgets are locals that go away once
 * drawn; only their pixels stay on the screen. Most states can be set directly, but a field being
 * edited exists only inside its click handler, so that one is driven with scripted keys and mouse
 * and its picture is kept from the middle of the edit.
 */
#include "gallery.h"

#include <cstring>

#include "graphics.h"
#include "gui_v2.h"
#include "headless.h"
#include "host.h"
#include "mouse_v2.h"

namespace gallery {

namespace {

void caption(int x, int y, const char* what) {
    setcolor(LIGHTGRAY);
    outtextxy(x, y, what);
}

void buttons() {
    button up;
    up.init(BUTTON_UP_X, BUTTON_UP_Y, "OK", 0, 1);
    up.tracer();
    button down;
    down.init(BUTTON_DOWN_X, BUTTON_DOWN_Y, "Annuler", 1, 1);
    down.tracer();
}

void radios_and_boxes() {
    radio off, on;
    off.init(RADIO_OFF_X, RADIO_Y, 0, 1);
    on.init(RADIO_ON_X, RADIO_Y, 1, 1);
    off.tracer();
    on.tracer();
    checkbox empty, ticked;
    empty.init(CHECK_OFF_X, CHECK_Y, 0, 1);
    ticked.init(CHECK_ON_X, CHECK_Y, 1, 1);
    empty.tracer();
    ticked.tracer();
    caption(150, 46, "off/on");
}

void bubble() {
    aide bul;
    bul.init("Quitter ", BUBBLE_X, BUBBLE_Y, 200, 50, 1);
    CacheMouse(); // the bubble leaves the pointer to its owner
    bul.tracer();
    outtextxy(BUBBLE_X + 5, BUBBLE_Y + 25, "Bouton permettant de");
    outtextxy(BUBBLE_X + 5, BUBBLE_Y + 35, " quitter l'application.");
    AfficheMouse();
}

void lists() {
    char items[10][20] = {"3", "4", "5", "6", "7", "8"};
    combolist closed, open;
    closed.init(items, 6, LIST_CLOSED_X, LIST_CLOSED_Y, "4", 0, 1);
    open.init(items, 6, LIST_OPEN_X, LIST_OPEN_Y, "3", 0, 1);
    CacheMouse();
    // Both lists are painted closed first; actif then opens the second one, which covers the rows
    // below it.
    closed.tracer();
    open.tracer();
    AfficheMouse();
    open.actif();
    // The open look stays on the screen; only the shared save-under is given back.
    combolist::liberer();
    caption(150, LIST_CLOSED_Y + 4, "closed");
    caption(150, LIST_OPEN_Y + 4, "open");
}

// Clicks the field, types, and keeps a picture of it just before Enter ends the edit.
void edit_and_keep(text& field) {
    const int x1 = field.x1, y1 = field.y1, x2 = field.x2, y2 = field.y2;
    void* picture = heap_alloc(imagesize(x1, y1, x2, y2));
    // An array with a sizeof count, not a string, because two of the eight bytes are zeros and
    // would end a string early.
    const char keys[] = {'D', 'e', 'm', 'o', 0, 75, 0, 75};
    int next = 0;
    headless::set_key_source([&]() -> int {
        // Calls 1 to 8 hand out the keys. The ninth finds `next` at 8, takes the picture and moves
        // `next` to 9, so the picture is taken once; from then on the answer is 13, which ends the
        // edit.
        if (next < static_cast<int>(sizeof keys)) return static_cast<unsigned char>(keys[next++]);
        if (picture != nullptr && next == static_cast<int>(sizeof keys)) {
            getimage(x1, y1, x2, y2, picture);
            ++next;
        }
        return 13;
    });
    headless::set_mouse_source([=](long) { return headless::MouseSample{x1 + 1, y1 + 1, 1}; });
    field.clicgauche();
    // Both sources must be cleared before returning: the key source refers to `next` and
    // `picture`, which are locals of this function.
    headless::set_mouse_source({});
    headless::set_key_source({});
    if (picture != nullptr) {
        // Puts the mid-edit look back over the finished field, with the pointer hidden so that it
        // is not painted over.
        CacheMouse();
        putimage(x1, y1, picture, COPY_PUT);
        AfficheMouse();
        heap_free(picture);
    }
}

void fields() {
    text normal, secret, edited;
    normal.init(FIELD_X, FIELD_NORMAL_Y, "XXXXXXXXXXXX", "Alignix", 0, 1);
    secret.init(FIELD_X, FIELD_PASSWORD_Y, "XXXXXXXXXXXX", "secret", 1, 1);
    edited.init(FIELD_X, FIELD_EDITED_Y, "AAAAAAAAAAAA", "", 0, 1);
    normal.tracer();
    secret.tracer();
    edited.tracer();
    edit_and_keep(edited);
    caption(FIELD_X, FIELD_NORMAL_Y + 21, "normal");
    caption(FIELD_X, FIELD_PASSWORD_Y + 21, "password");
    caption(FIELD_X, FIELD_EDITED_Y + 21, "being edited");
}

void windows() {
    fenetre plain;
    plain.init("fenetre", WINDOW[0], WINDOW[1], WINDOW[2], WINDOW[3]);
    plain.tracer();
    fenetre1 one;
    one.init("fenetre1", "  OK  ", WINDOW1[0], WINDOW1[1], WINDOW1[2], WINDOW1[3]);
    one.tracer();
    fenetre2 two;
    two.init("fenetre2", "   OK  ", "Annuler", WINDOW2[0], WINDOW2[1], WINDOW2[2], WINDOW2[3]);
    two.tracer();
    fenetretxt keyed;
    // The qualified name calls the base window's init on this object, whatever init the derived
    // type declares.
    keyed.fenetre::init("fenetretxt", WINDOWTXT[0], WINDOWTXT[1], WINDOWTXT[2], WINDOWTXT[3]);
    keyed.tracer();
}

} // namespace

void draw() {
    cleardevice();
    buttons();
    radios_and_boxes();
    bubble();
    windows();
    lists();
    fields();
}

} // namespace gallery
