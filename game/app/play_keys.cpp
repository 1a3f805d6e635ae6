/*
 * Polls one key per call and acts on it: a take-back key goes to TakeBack, H to HintCell and then
 * ShowHint, and other keys do nothing.
 */
#include "play_keys.h"

#include "announce.h"
#include "hint.h"
#include "keyboard.h"
#include "regles.h"
#include "take_back.h"

#include <string>

void ForgetKeys() { forget_keys(); }

int PlayKeys(int* T, int lo, int la, int nb, int deg, int* cpt, int* joueur, int one_move) {
    const int key = poll_key();
    if (key == KEY_EXTENDED) {
        poll_key(); // its scan code: no key of ours
    } else if (key == KEY_CTRL_Z || key == KEY_BACKSPACE) {
        // With one_move the side undone is the opponent of the side to move, the one that has just
        // played.
        const int taken =
            TakeBack(T, lo, la, cpt, joueur, one_move ? InverseJoueur(*joueur) : *joueur);
        if (taken == 1) announce(ANNOUNCE_TAKEN_BACK);
        return taken;
    } else if (key == 'h' || key == 'H') {
        const int cell = HintCell(T, lo, la, nb, deg, *joueur);
        if (cell >= 0) {
            announce(std::string(ANNOUNCE_HINT) + " " + std::to_string(cell / la + 1) + " " +
                     std::to_string(cell % la + 1));
            ShowHint(cell, lo, la, *joueur);
        }
        // Keys queued up while the hint was worked out and shown are dropped.
        ForgetKeys();
    }
    return 0;
}
