#include "recherche_rapide.h"

#include "geometrie.h"
#include "recherche.h"
#include "regles.h"
#include "table_positions.h"

namespace {

// A position seen from the side to move. Nobody has a line yet: the search stops at
// every move that makes one.
template <class E>
struct Noeud {
    E moi;     // stones of the side to move
    E lui;     // stones of the other side
    E proches; // cells next to a stone, occupied or not
    E menMoi;  // empty cells that would give the side to move a line at once
    E menLui;  // the same for the other side
};

// Attacker's moves: the side that tries to make a line within `a` of its own moves,
// the other side answering after each but the last. In the tables' terms, with d
// moves left to try, the side to move scores its own value exactly when Gagne(d + 1
// div 2) holds, the other side's value exactly when Perd(d div 2) holds, and 0.5
// otherwise; a board without candidates scores 0.
template <class E>
class Recherche {
public:
    Recherche(const Geometrie<E>& g, TablePositions<E>& table) : g_(g), table_(table) {}

    Noeud<E> Racine(const int* T, int joueur) const
    {
        Noeud<E> n{};
        for (int c = 0; c < g_.n; c++) {
            if (T[c] == joueur)
                n.moi |= Case<E>(c);
            else if (T[c] == -joueur)
                n.lui |= Case<E>(c);
            if (T[c] != 0)
                n.proches |= g_.voisins[c];
        }
        for (const E& f : g_.fenetres) {
            if (Vide(f & n.lui) && Compte(f & n.moi) == g_.nb - 1)
                n.menMoi |= f & ~n.moi;
            if (Vide(f & n.moi) && Compte(f & n.lui) == g_.nb - 1)
                n.menLui |= f & ~n.lui;
        }
        return n;
    }

    static E Candidats(const Noeud<E>& n) { return n.proches & ~(n.moi | n.lui); }

    // The side to move plays x, which makes no line; the other side is then to move.
    Noeud<E> Jouer(const Noeud<E>& n, int x) const
    {
        E cx = Case<E>(x);
        E moi = n.moi | cx;
        return {n.lui, moi, n.proches | g_.voisins[x], n.menLui & ~cx,
                (n.menMoi | Menaces(moi, n.lui, x)) & ~cx};
    }

    // The score of a position without any line, as the literal search gives it.
    float Valeur(const Noeud<E>& n, int joueur, int deg)
    {
        if (Vide(Candidats(n)))
            return 0.0f;
        if (deg < 1)
            deg = 1;
        if (Gagne(n, (deg + 1) / 2))
            return static_cast<float>(joueur);
        if (Perd(n, deg / 2))
            return static_cast<float>(-joueur);
        return 0.5f;
    }

    // Can the side to move make a line within a moves of its own, whatever the
    // other side answers?
    bool Gagne(const Noeud<E>& n, int a)
    {
        if (!Vide(n.menMoi))
            return true;
        if (a <= 1 || Plusieurs(n.menLui))
            return false;
        // One threat of the other side must be blocked at once.
        E choix = Vide(n.menLui) ? Candidats(n) : n.menLui;
        if (a == 2)
            return !Vide(Fourchettes(n.moi, n.lui, choix));
        int connu = table_.lire(n.moi, n.lui, TablePositions<E>::Gagne, a);
        if (connu >= 0)
            return connu == 1;
        bool r = false;
        if (Possible(n.moi, n.lui, a)) {
            int cases[100];
            int k = Ordonner(n, choix, cases);
            for (int i = 0; i < k && !r; i++)
                r = Perd(Jouer(n, cases[i]), a - 1);
        }
        table_.ecrire(n.moi, n.lui, TablePositions<E>::Gagne, a, r);
        return r;
    }

    // Does the other side make a line within a moves of its own whatever the side to
    // move does (the side to move having no line at hand)?
    bool Perd(const Noeud<E>& n, int a)
    {
        E candidats = Candidats(n);
        if (a < 1 || !Vide(n.menMoi) || Vide(candidats))
            return false;
        if (Plusieurs(n.menLui))
            return true;
        if (!Vide(n.menLui))
            return Gagne(Jouer(n, Premiere(n.menLui)), a);
        if (a == 1)
            return false;
        if (a == 2)
            return PerdEnDeux(n, candidats);
        int connu = table_.lire(n.moi, n.lui, TablePositions<E>::Perd, a);
        if (connu >= 0)
            return connu == 1;
        bool r = Possible(n.lui, n.moi, a);
        if (r) {
            int cases[100];
            int k = Ordonner(n, candidats, cases);
            for (int i = 0; i < k && r; i++)
                r = Gagne(Jouer(n, cases[i]), a);
        }
        table_.ecrire(n.moi, n.lui, TablePositions<E>::Perd, a, r);
        return r;
    }

private:
    // The empty cells that the stones `moi` (x among them) turn into a line at once
    // through the windows crossing x.
    E Menaces(E moi, E lui, int x) const
    {
        E m{};
        for (int w = g_.debut[x]; w < g_.debut[x + 1]; w++) {
            const E& f = g_.parCase[w];
            if (Vide(f & lui) && Compte(f & moi) == g_.nb - 1)
                m |= f & ~moi;
        }
        return m;
    }

    // The cells of `parmi` where a stone of `moi` opens two threats at once. Only a
    // cell of a window holding nb - 2 stones of moi and none of lui can do that.
    E Fourchettes(E moi, E lui, E parmi) const
    {
        E source{};
        for (const E& f : g_.fenetres)
            if (Vide(f & lui) && Compte(f & moi) == g_.nb - 2)
                source |= f & ~moi;
        E r{};
        for (E reste = source & parmi; !Vide(reste); reste = SansPremiere(reste)) {
            int x = Premiere(reste);
            if (Plusieurs(Menaces(moi | Case<E>(x), lui, x)))
                r |= Case<E>(x);
        }
        return r;
    }

    // The other side, without a threat, has two moves; the side to move has no line
    // at hand and no threat to block. The other side wins only by a fork on its
    // next move, so an answer that changes nothing near a fork is settled without a
    // search: it leaves the forks as they are and only adds candidates around it.
    bool PerdEnDeux(const Noeud<E>& n, E candidats) const
    {
        E vides = g_.plateau & ~(n.moi | n.lui);
        E fourches = Fourchettes(n.lui, n.moi, vides);
        if (Vide(fourches))
            return false;
        E utiles{};
        for (const E& f : g_.fenetres) {
            if (Vide(f & n.moi) && Compte(f & n.lui) == g_.nb - 2)
                utiles |= f & ~n.lui;
            if (Vide(f & n.lui) && Compte(f & n.moi) == g_.nb - 2)
                utiles |= f & ~n.moi;
        }
        for (E reste = candidats & ~utiles; !Vide(reste); reste = SansPremiere(reste)) {
            int y = Premiere(reste);
            if (Vide(fourches & (candidats | g_.voisins[y])))
                return false;
        }
        for (E reste = candidats & utiles; !Vide(reste); reste = SansPremiere(reste)) {
            Noeud<E> suite = Jouer(n, Premiere(reste));
            if (Plusieurs(suite.menLui))
                return false;
            E choix = Vide(suite.menLui) ? Candidats(suite) : suite.menLui;
            if (Vide(Fourchettes(suite.moi, suite.lui, choix)))
                return false;
        }
        return true;
    }

    // Is there a window without a stone of lui that moi can fill with a moves?
    bool Possible(E moi, E lui, int a) const
    {
        for (const E& f : g_.fenetres)
            if (Vide(f & lui) && Compte(f & ~moi) <= a)
                return true;
        return false;
    }

    // The cells of `ensemble`, the most promising first: cells of windows that either
    // side is close to filling. The order changes only the time, never a result.
    int Ordonner(const Noeud<E>& n, E ensemble, int* cases) const
    {
        int poids[100];
        int k = 0;
        for (E reste = ensemble; !Vide(reste); reste = SansPremiere(reste)) {
            int c = Premiere(reste);
            int p = 0;
            for (int w = g_.debut[c]; w < g_.debut[c + 1]; w++) {
                const E& f = g_.parCase[w];
                E m = f & n.moi;
                E l = f & n.lui;
                if (Vide(l))
                    p += 1 << (3 * Borne(Compte(m)));
                if (Vide(m))
                    p += 1 << (3 * Borne(Compte(l)));
            }
            int i = k++;
            for (; i > 0 && poids[i - 1] < p; i--) {
                poids[i] = poids[i - 1];
                cases[i] = cases[i - 1];
            }
            poids[i] = p;
            cases[i] = c;
        }
        return k;
    }

    static int Borne(int k) { return k < 8 ? k : 8; }

    const Geometrie<E>& g_;
    TablePositions<E>& table_;
};

// Boards the fast search takes: the cells, sides and line lengths of the game. Any
// other input goes to the literal search, which defines what it gives.
bool Admis(const int* T, int lo, int la, int nb, int joueur)
{
    if (lo < 1 || la < 1 || lo > 100 || la > 100 || lo * la > 100)
        return false;
    if ((joueur != 1 && joueur != -1) || nb < 2)
        return false;
    for (int c = 0; c < lo * la; c++)
        if (T[c] < -1 || T[c] > 1)
            return false;
    return true;
}

template <class E>
struct Contexte {
    Geometrie<E> geometrie;
    TablePositions<E> table;
};

template <class E>
Contexte<E>& Preparer(int lo, int la, int nb, int bits)
{
    static Contexte<E> contexte;
    if (!contexte.geometrie.est(lo, la, nb))
        contexte.geometrie.init(lo, la, nb);
    contexte.table.init(bits);
    return contexte;
}

template <class E>
void Construire(const int* T, int lo, int la, int nb, int joueur, int deg, liste** A, int bits)
{
    Contexte<E>& c = Preparer<E>(lo, la, nb, bits);
    Recherche<E> r(c.geometrie, c.table);
    // A line already on the board decides every score without a search.
    bool ligneMoi = Victoire(T, lo, la, nb, joueur) != 0;
    bool ligneLui = Victoire(T, lo, la, nb, -joueur) != 0;
    Noeud<E> racine{};
    if (!ligneMoi && !ligneLui)
        racine = r.Racine(T, joueur);
    for (int i = 0; i < lo * la; i++) {
        if (T[i] != 0 || !Voisin(T, i, lo, la))
            continue;
        int travail[100];
        copie(T, travail, lo, la);
        travail[i] = joueur;
        AjoutListe(travail, A, i, lo, la, nb, joueur);
        if ((*A)->valeur != 0.0f || deg <= 1)
            continue;
        if (ligneLui)
            (*A)->valeur = static_cast<float>(-joueur);
        else
            (*A)->valeur = r.Valeur(r.Jouer(racine, i), -joueur, deg - 1);
    }
}

template <class E>
float Evaluer(const int* T, int lo, int la, int nb, int joueur, int deg, int bits)
{
    if (Victoire(T, lo, la, nb, joueur))
        return static_cast<float>(joueur);
    if (Victoire(T, lo, la, nb, -joueur)) {
        // Every move that makes no line leaves the other side its line.
        bool candidat = false;
        for (int i = 0; i < lo * la; i++) {
            if (T[i] != 0 || !Voisin(T, i, lo, la))
                continue;
            candidat = true;
            int travail[100];
            copie(T, travail, lo, la);
            travail[i] = joueur;
            if (Victoire(travail, lo, la, nb, joueur))
                return static_cast<float>(joueur);
        }
        if (!candidat)
            return 0.0f;
        return deg > 1 ? static_cast<float>(-joueur) : 0.5f;
    }
    Contexte<E>& c = Preparer<E>(lo, la, nb, bits);
    Recherche<E> r(c.geometrie, c.table);
    return r.Valeur(r.Racine(T, joueur), joueur, deg);
}

const int kBits64 = 18;
const int kBits128 = 16;

} // namespace

namespace rapide {

void ConstructionListe(const int* T, int lo, int la, int nb, int joueur, int deg, liste** A)
{
    if (!Admis(T, lo, la, nb, joueur))
        litteral::ConstructionListe(T, lo, la, nb, joueur, deg, A);
    else if (lo * la <= 64)
        Construire<Cases64>(T, lo, la, nb, joueur, deg, A, kBits64);
    else
        Construire<Cases128>(T, lo, la, nb, joueur, deg, A, kBits128);
}

float RecursifListe(const int* T, int lo, int la, int nb, int joueur, int deg)
{
    if (!Admis(T, lo, la, nb, joueur))
        return litteral::RecursifListe(T, lo, la, nb, joueur, deg);
    if (lo * la <= 64)
        return Evaluer<Cases64>(T, lo, la, nb, joueur, deg, kBits64);
    return Evaluer<Cases128>(T, lo, la, nb, joueur, deg, kBits128);
}

} // namespace rapide
