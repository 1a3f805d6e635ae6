#include "liste.h"

#include "regles.h"

#include <cstdio>
#include <cstdlib>

void* (*AllocationNoeud)(std::size_t taille) = std::malloc;
void (*LiberationNoeud)(void* noeud) = std::free;

void InitListe(liste** L) { *L = nullptr; }

void AjoutListe(const int* T, liste** A, int i, int lo, int la, int nb, int joueur) {
    AjoutNoeud(A, i, Victoire(T, lo, la, nb, joueur) ? static_cast<float>(joueur) : 0.0f);
}

void AjoutNoeud(liste** A, int i, float valeur) {
    liste* noeud = static_cast<liste*>(AllocationNoeud(sizeof(liste)));
    if (noeud == nullptr) std::exit(1);
    noeud->position = i;
    noeud->valeur = valeur;
    noeud->frere = *A;
    *A = noeud;
}

void NbFilsListe(const liste* A, int* nbfils, float* val) {
    if (A == nullptr) {
        *nbfils = 0;
        *val = 0.0f;
        return;
    }
    float meilleur = A->valeur;
    int compte = 0;
    for (const liste* p = A; p != nullptr; p = p->frere) {
        if (p->valeur == meilleur) {
            compte++;
        } else if (p->valeur > meilleur) {
            compte = 1;
            meilleur = p->valeur;
        }
    }
    *nbfils = compte;
    *val = meilleur;
}

int IemeFilsListe(const liste* A, float valeur, int i) {
    int compteur = 1;
    for (const liste* p = A; p != nullptr && compteur <= i; p = p->frere) {
        if (p->valeur == valeur) {
            if (compteur == i) return p->position;
            compteur++;
        }
    }
    return -1;
}

void TuerListe(liste** A) {
    if (*A == nullptr) return;
    TuerListe(&(*A)->frere);
    LiberationNoeud(*A);
}

void AffichListe(const liste* A) {
    for (const liste* p = A; p != nullptr; p = p->frere)
        std::printf("\nListe : %f %d ", static_cast<double>(p->valeur), p->position);
    std::printf("\n");
}
