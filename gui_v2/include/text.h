#pragma once
// One-line text entry field: a white box; a left click starts editing, and the keyboard
// alone drives the field until Enter. Each place takes the keys its mask character allows:
// 'X' visible characters and space, 'A' letters and space, '9' digits, '.' a full stop,
// '-' a digit or a sign; any other mask character takes nothing.
#include "objet.h"

class text : public objet {
  public:
    char txt[65];    // never longer than the mask
    char format[65]; // the mask, at most 64 places; its length is the capacity
    int password;    // 1: stars are shown instead of the text

    // A mask longer than 64 and a text longer than the mask are cut.
    void init(int xa, int ya, const char* form, const char* txa, int passw, int sensitif);
    void tracer() override;
    void actif();     // turns the shown text light grey
    int clicgauche(); // 0, or 1 once an edit started by this poll has ended with Enter
};
