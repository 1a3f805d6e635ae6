#pragma once
// The moves of the game in progress, in the order they were made, so that the player can
// take them back: the board, its count and the side to move, and the screen with them.

// A new game: nothing to take back. Each also drops the keys typed so far (ForgetKeys).
void StartMoves();
// A move just made, drawn and counted; the computer's opening move, which always stays.
void NoteMove(int cell);
void NoteOpening(int cell);
// The cell of the last move still on the board, the opening included; -1 for none.
int LastMove();

// Takes back side `camp`'s last move and every move after it: with the player's side the
// player's last move and the computer's answer, with the side that moved last that move
// alone. The cells are emptied on the board and on the screen, *cpt counts them off and
// *joueur is `camp` again. Returns 0, changing nothing, when `camp` has no move left to
// take back (the opening is none), else 1.
int TakeBack(int* T, int lo, int la, int* cpt, int* joueur, int camp);

// Draws cell i as an empty cell, the button that TraceGrille drew there.
void DrawEmptyCell(int i, int lo, int la);
