#pragma once
// Radio buttons: `radio`, a white disc 11 pixels across centred on its point, with a
// black dot while selected; `radioset`, up to 10 radios of which exactly one is selected.
// Both only poll the mouse; a click never deselects.
#include "objet.h"

class radio : public objet {
  public:
    void init(int i_x, int i_y, int i_actif, int sensitif);
    void tracer() override;
    void actif();     // toggles the selection, redrawing only the dot
    int clicgauche(); // 1 when this poll selected the radio
};

class radioset {
  public:
    int nbelem;
    int eltcourant;
    radio rad[10];

    // `nb` is held to 0..10; an `eltc` outside the radios in use selects radio 0.
    void init(const int* i_x, const int* i_y, int nb, int eltc, int sensitiv);
    void tracer();
    int clicgauche(); // 0, or the index of the radio chosen in this poll plus 1
    int obtenir_nbelem() const;
    int obtenir_eltcourant() const;
    void mettre_eltcourant(int eltc); // an index outside the radios in use is ignored
};
