#pragma once
// Drop-down list: a white box 130 wide showing the choice, with an arrow button at its
// right end; opened, up to 10 items in a frame just below. Positions count from 1.
// All lists share one save-under, so at most one is open at a time: opening a list
// first closes any other that is open.
// A list may go out of scope while open: the toolkit keeps the open list's save-under
// and its place itself and never reaches the list through `ouverte`. The next list to
// open puts back the screen under the old frame and raises the old arrow button without
// touching the old list; `liberer` only forgets it. A list closed that way that still
// lives sees it in `obtenir_actif` at once, and in its fields at its next operation.
#include "button.h"
#include "objet.h"

class combolist : public objet {
  public:
    // The geometry, in pixels from the box's top left corner (x1, y1), edges included: the
    // box reaches WIDTH right and HEIGHT down; the choice is written at (TEXT_LEFT,
    // CHOICE_TOP); the arrow button spans ARROW_LEFT..ARROW_RIGHT, ARROW_TOP..ARROW_BOTTOM.
    // Open, the frame starts FRAME_TOP rows down and holds an item every ITEM_PITCH rows,
    // item i (from 0) written ITEM_TOP + ITEM_PITCH * i rows down.
    static constexpr int ITEMS_MAX = 10;
    static constexpr int WIDTH = 130, HEIGHT = 15;
    static constexpr int TEXT_LEFT = 2, CHOICE_TOP = 4;
    static constexpr int ARROW_LEFT = 116, ARROW_RIGHT = 128, ARROW_TOP = 2, ARROW_BOTTOM = 13;
    static constexpr int FRAME_TOP = 18, ITEM_TOP = 20, ITEM_PITCH = 10;

    char liste[10][20]; // items of at most 19 characters; longer texts are cut
    int nbelem;
    char choix[20];
    button bt1; // the arrow button

    // The screen under the open list, and its byte size; `arrow` is held only while
    // `ouverte` is not null.
    static void* arrow;
    static unsigned size;
    // The open list, or null. It may point at a list gone out of scope: only a caller that
    // knows the list lives may follow it; the toolkit only compares it.
    static combolist* ouverte;

    // Releases the open list's save-under without drawing, for an owner that puts back
    // the screen under the whole dialog itself; that list is then closed.
    static void liberer();

    // `nb` is held to 0..10; the list always starts closed, whatever `act` says.
    void init(const char tb[][20], int nb, int i_x, int i_y, const char* i_choix, int act,
              int sensitiv);
    void tracer() override;    // the closed list; leaves the pointer to its owner
    virtual void actif();      // opens a closed list, closes an open one
    int obtenir_actif() const; // 1 while this is the open list

    // While open: the position under the pointer (clicgauche also takes it as the choice
    // and closes the list), else 0.
    int clicgauche();
    int clicdroit();
    int clic();
    int curseur();

    int obtenir_nbelem() const;
    void obtenir_choix(char* ch) const;
    void mettre_choix(const char* ch);
    int obtenir_indice_elem(const char* ch) const;
    int obtenir_elem_pos(char* ch, int pos) const;
    int mettre_elem_pos(const char* ch, int pos);
    int ajout(const char* ch);
    int retrait(char* ch);

  private:
    void a_jour(); // est_actif and the arrow's state, after another list closed this one
    int ouvrir_zone_y2() const;
    int position_sous_pointeur();
    void ouvrir();
    void fermer();
};
