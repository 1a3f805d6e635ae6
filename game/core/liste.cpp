/*
 * Keeps scored moves in a singly linked list that grows at the head, so walks meet the newest node
 * first. NbFilsListe finds the best score and its count, and IemeFilsListe turns that score and a
 * rank into a cell.
 */
#include "liste.h"

#include "regles.h"

#include <cstdio>
#include <cstdlib>

void* (*AllocateNode)(std::size_t size) = std::malloc;
void (*ReleaseNode)(void* node) = std::free;

void InitListe(liste** L) { *L = nullptr; }

void AjoutListe(const int* T, liste** A, int i, int lo, int la, int nb, int joueur) {
    AddNode(A, i, Victoire(T, lo, la, nb, joueur) ? static_cast<float>(joueur) : 0.0f);
}

void AddNode(liste** A, int i, float valeur) {
    liste* node = static_cast<liste*>(AllocateNode(sizeof(liste)));
    if (node == nullptr) std::exit(1);
    node->position = i;
    node->valeur = valeur;
    node->frere = *A;
    *A = node;
}

void NbFilsListe(const liste* A, int* nbfils, float* val) {
    if (A == nullptr) {
        *nbfils = 0;
        *val = 0.0f;
        return;
    }
    float best = A->valeur;
    int count = 0;
    for (const liste* p = A; p != nullptr; p = p->frere) {
        // Scores 0.5, 1, 1 from the head: 0.5 counts once, the first 1 restarts the count, the
        // second makes it 2.
        if (p->valeur == best) {
            count++;
        } else if (p->valeur > best) {
            count = 1;
            best = p->valeur;
        }
    }
    *nbfils = count;
    *val = best;
}

int IemeFilsListe(const liste* A, float valeur, int i) {
    int counter = 1;
    for (const liste* p = A; p != nullptr && counter <= i; p = p->frere) {
        if (p->valeur == valeur) {
            if (counter == i) return p->position;
            counter++;
        }
    }
    return -1;
}

void TuerListe(liste** A) {
    if (*A == nullptr) return;
    // Frees the tail first, because frere can't be read once its node is released; the recursion
    // goes as deep as the list is long.
    TuerListe(&(*A)->frere);
    ReleaseNode(*A);
}

void AffichListe(const liste* A) {
    for (const liste* p = A; p != nullptr; p = p->frere)
        std::printf("\nListe : %f %d ", static_cast<double>(p->valeur), p->position);
    std::printf("\n");
}
