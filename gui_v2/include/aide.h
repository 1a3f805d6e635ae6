#pragma once
// Help bubble: a yellow rounded rectangle with a white outline and a black title over a
// rule. At least 50 wide and 40 high. Its `tracer` leaves the pointer to its owner.
#include "objet.h"

class aide : public objet {
  public:
    char atitre[30]; // at most 29 characters; longer titles are cut

    void init(const char* i_titre, int i_x, int i_y, int i_l, int i_h, int sensitif);
    void tracer() override;
};
