#pragma once
// Check box: a white square 11 pixels across with a black frame, crossed by a black X
// while ticked. Every poll made with the left button held on it toggles it again.
#include "objet.h"

class checkbox : public objet {
  public:
    void init(int i_x, int i_y, int i_actif, int sensitiv); // (i_x, i_y): top left corner
    void tracer() override;
    void actif();     // draws the cross for the present state, which it leaves alone
    int clicgauche(); // 1 when this poll toggled the box
};
