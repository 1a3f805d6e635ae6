#pragma once

// The move list: the computer's candidate moves of one turn, each with its score.

#include <cstddef>

// One candidate move of the computer: the next node, the move's score, the cell index.
struct liste {
    liste* frere;
    float valeur;
    int position;
};

// Where nodes come from and go back to, and the fast search's memory (search_buffer.h) too;
// tests swap them to watch or to starve the heap. A replacement pair must match:
// blocks from AllocateNode are released by ReleaseNode.
extern void* (*AllocateNode)(std::size_t size);
extern void (*ReleaseNode)(void* node);

// Makes *L the empty list.
void InitListe(liste** L);
// Puts cell i at the head of the list, scored joueur when that move makes a line and 0
// otherwise. T is the board with joueur's move in cell i already made. Ends the program
// with status 1, silently, when no node can be allocated.
void AjoutListe(const int* T, liste** A, int i, int lo, int la, int nb, int joueur);
// AjoutListe with the score given: for a caller that knows whether the move makes a line.
void AddNode(liste** A, int i, float valeur);
// The best score in the list and how many nodes hold it. An empty list gives a count of
// 0 and a value of 0.
void NbFilsListe(const liste* A, int* nbfils, float* val);
// The cell of the i-th node (from the head, i counted from 1) that holds exactly
// valeur; -1 when fewer than i nodes do.
int IemeFilsListe(const liste* A, float valeur, int i);
// Gives every node back to ReleaseNode. Leaves *A dangling; the caller resets it
// with InitListe.
void TuerListe(liste** A);
// Prints every node's score and cell on standard output, for debugging.
void AffichListe(const liste* A);
