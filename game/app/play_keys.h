#pragma once
// The game's own keys during a person's turn: Ctrl+Z or Backspace takes back a move, H
// shows a hint. A game controller's Back and Y, and the
// page's buttons, come as the same keys.

// One poll, after the menu's and the board's in the turn's loop: takes back the player's
// last move and the computer's answer (one move alone when `one_move`), or shows the hint
// for the side to move, joueur. 1 when moves were taken back (joueur is then the side
// whose move it was), else 0.
int PlayKeys(int* T, int lo, int la, int nb, int deg, int* cpt, int* joueur, int one_move);

// Drops the keys typed so far: typed while a window covered the board, or before a move
// was on it, they are not for the board as it is now.
void ForgetKeys();
