#pragma once
// The "Personnaliser" dialog: width, height, symbols to align and depth.

// 1 after OK, with the four values written; 0 after "Annuler", nothing written.
int TracePerso(int* lo, int* la, int* nb, int* deg);
