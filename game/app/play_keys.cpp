#include "play_keys.h"

#include "hint.h"
#include "keyboard.h"
#include "regles.h"
#include "take_back.h"

void ForgetKeys() { forget_keys(); }

int PlayKeys(int* T, int lo, int la, int nb, int deg, int* cpt, int* joueur, int one_move) {
    const int key = poll_key();
    if (key == KEY_EXTENDED) {
        poll_key(); // its scan code: no key of ours
    } else if (key == KEY_CTRL_Z || key == KEY_BACKSPACE) {
        return TakeBack(T, lo, la, cpt, joueur, one_move ? InverseJoueur(*joueur) : *joueur);
    } else if (key == 'h' || key == 'H') {
        const int cell = HintCell(T, lo, la, nb, deg, *joueur);
        if (cell >= 0) ShowHint(cell, lo, la, *joueur);
        ForgetKeys();
    }
    return 0;
}
