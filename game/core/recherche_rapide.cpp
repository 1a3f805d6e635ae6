#include "recherche_rapide.h"

#include "analyse_lignes.h"
#include "geometrie.h"
#include "recherche.h"
#include "regles.h"
#include "table_positions.h"

namespace {

long questions = 0;

// A position seen from the side to move. Nobody has a line yet: the search stops at
// every move that makes one.
template <class E> struct Noeud {
    E moi;     // stones of the side to move
    E lui;     // stones of the other side
    E proches; // cells next to a stone, occupied or not
    E menMoi;  // empty cells that would give the side to move a line at once
    E menLui;  // the same for the other side
};

// The windows through one cell, by what they lack: the cells completing one (the
// threats), the cells of those lacking two (vus), the cells two of these lack (doubles).
template <class E> struct Paires {
    E menaces{};
    E vus{};
    E doubles{};
};

// The folding tables make a position's score the mover's value as soon as one move
// scores it, the other side's value when every move scores that (a 0 beside them
// needs a full board, where there is a single candidate), and 0.5 otherwise. So two
// yes/no questions decide it, each settled at the first move that answers it. `a`
// counts the moves of the side trying to make a line, the other side answering
// after each but the last: with d moves left to try, the side to move scores its
// own value exactly when Gagne(a = (d + 1) / 2) holds, the other side's exactly
// when Perd(a = d / 2) holds.
template <class E, class A> class Recherche {
  public:
    Recherche(const Geometrie<E>& g, const A& analyse, TablePositions<E>& table)
        : g_(g), analyse_(analyse), table_(table) {
        for (auto& q : tueurs_)
            for (signed char& t : q)
                t = -1;
    }

    Noeud<E> Racine(const int* T, int joueur) const {
        Noeud<E> n{};
        for (int c = 0; c < g_.n; c++) {
            if (T[c] == joueur)
                n.moi |= Case<E>(c);
            else if (T[c] == -joueur)
                n.lui |= Case<E>(c);
            if (T[c] != 0) n.proches |= g_.voisins[c];
        }
        n.menMoi = analyse_.analyser(n.moi, n.lui, 1, false).un;
        n.menLui = analyse_.analyser(n.lui, n.moi, 1, false).un;
        return n;
    }

    static E Candidats(const Noeud<E>& n) { return n.proches & ~(n.moi | n.lui); }

    // The side to move plays x, which makes no line; the other side is then to move.
    Noeud<E> Jouer(const Noeud<E>& n, int x) const {
        E cx = Case<E>(x);
        E moi = n.moi | cx;
        return {n.lui, moi, n.proches | g_.voisins[x], n.menLui & ~cx,
                (n.menMoi | MenacesPar(g_, moi, n.lui, x)) & ~cx};
    }

    // The score of a position without any line, as the literal search gives it.
    float Valeur(const Noeud<E>& n, int joueur, int deg) {
        if (Vide(Candidats(n))) return 0.0f;
        // Every line of play ends once the board is full: a horizon beyond the empty
        // cells changes nothing (and keeps move counts small for the table).
        int vides = Compte(g_.plateau & ~(n.moi | n.lui));
        if (deg > vides) deg = vides;
        if (deg < 1) deg = 1;
        if (Gagne(n, (deg + 1) / 2)) return static_cast<float>(joueur);
        if (Perd(n, deg / 2)) return static_cast<float>(-joueur);
        return 0.5f;
    }

    // Can the side to move make a line within a moves of its own, whatever the
    // other side answers?
    bool Gagne(const Noeud<E>& n, int a) {
        questions++;
        if (!Vide(n.menMoi)) return true;
        // Two threats of the other side: it makes a line next move whatever happens.
        if (a <= 1 || Plusieurs(n.menLui)) return false;
        // One threat of the other side must be blocked at once.
        E choix = Vide(n.menLui) ? Candidats(n) : n.menLui;
        if (a == 2) return !Vide(analyse_.analyser(n.moi, n.lui, 2, true).fourches & choix);
        int connu = table_.lire(n.moi, n.lui, TablePositions<E>::Gagne, a);
        if (connu >= 0) return connu == 1;
        Manques<E> m = analyse_.analyser(n.moi, n.lui, a, a <= 3);
        if (!m.possible) return false;
        bool r = false;
        if (a == 3 && !Vide(m.fourches & choix))
            r = true;
        else if (a == 3 && Vide(n.menLui))
            choix &= Pertinents(n, m, choix);
        // With no fork anywhere, a quiet first move (no threat) of three wins only
        // if it makes a fork appear.
        const bool sansFourche = a == 3 && Vide(m.fourches);
        E ordre[3] = {choix & m.deux, choix & m.trois & ~m.deux, choix & ~(m.deux | m.trois)};
        E deuxLui{};
        bool deuxLuiConnus = false;
        // Without a window lacking three, a fourth-last move leaves the defender safe
        // unless a window through it then lacks three at most.
        const bool loin = a == 4 && Vide(m.un | m.deux | m.trois);
        auto essayer = [&](int x, int t) {
            if (loin && !AuPlusTroisPar(n.moi | Case<E>(x), n.lui, x)) return false;
            if (a > 3) return Perd(Jouer(n, x), a - 1);
            Paires<E> p;
            Balayer(n.moi | Case<E>(x), n.lui, x, p);
            // On a board without a fork, a fork after x needs a new window lacking two
            // through x and a second window with another partner: an old one (cells
            // in m.deux) or another new one.
            if (t > 0 && sansFourche && Vide((p.vus & m.deux) | p.doubles)) return false;
            if (!deuxLuiConnus) {
                deuxLui = analyse_.analyser(n.lui, n.moi, 2, false).deux;
                deuxLuiConnus = true;
            }
            return PerdEnDeuxApres(n, x, m, deuxLui, p);
        };
        int gagnant = -1;
        E deja{};
        int premier = r ? -1 : Premier(ordre, TablePositions<E>::Gagne, a);
        if (premier >= 0) {
            deja = Case<E>(premier);
            r = essayer(premier, Rang(ordre, premier));
            if (r) gagnant = premier;
        }
        for (int t = 0; t < 3 && !r; t++)
            for (E reste = ordre[t] & ~deja; !Vide(reste) && !r; reste = SansPremiere(reste)) {
                int x = Premiere(reste);
                r = essayer(x, t);
                if (r) gagnant = x;
            }
        Retenir(n, TablePositions<E>::Gagne, a, r, gagnant);
        return r;
    }

    // Does the other side make a line within a moves of its own whatever the side to
    // move does (the side to move having no line at hand)?
    bool Perd(const Noeud<E>& n, int a) {
        questions++;
        E candidats = Candidats(n);
        if (a < 1 || !Vide(n.menMoi) || Vide(candidats)) return false;
        if (Plusieurs(n.menLui)) return true;
        // Any move but the block leaves the other side its line.
        if (!Vide(n.menLui)) return Gagne(Jouer(n, Premiere(n.menLui)), a);
        if (a == 1) return false;
        if (a == 2) return PerdEnDeux(n, candidats);
        int connu = table_.lire(n.moi, n.lui, TablePositions<E>::Perd, a);
        if (connu >= 0) return connu == 1;
        Manques<E> m = analyse_.analyser(n.lui, n.moi, a, false);
        if (!m.possible) return false;
        // The answers most likely to hold come first: the one that held last at this
        // depth, then into the other side's windows that lack the fewest cells.
        bool r = true;
        E ordre[3] = {candidats & m.deux, candidats & m.trois & ~m.deux,
                      candidats & ~(m.deux | m.trois)};
        int tient = -1;
        E deja{};
        int premier = Premier(ordre, TablePositions<E>::Perd, a);
        if (premier >= 0) {
            deja = Case<E>(premier);
            r = Gagne(Jouer(n, premier), a);
            if (!r) tient = premier;
        }
        for (int t = 0; t < 3 && r; t++)
            for (E reste = ordre[t] & ~deja; !Vide(reste) && r; reste = SansPremiere(reste)) {
                int y = Premiere(reste);
                r = Gagne(Jouer(n, y), a);
                if (!r) tient = y;
            }
        Retenir(n, TablePositions<E>::Perd, a, r, tient);
        return r;
    }

  private:
    using Question = typename TablePositions<E>::Question;
    static const int PROFONDEURS = 64;

    // The move that settled the same question at the same depth last this turn (it
    // refutes or wins elsewhere as often as not), when it is among the moves the loop
    // tries; else -1. Answers do not depend on the order the moves are tried in.
    int Premier(const E (&ordre)[3], Question q, int a) const {
        int tueur = a < PROFONDEURS ? tueurs_[q][a] : -1;
        if (tueur >= 0 && !Vide((ordre[0] | ordre[1] | ordre[2]) & Case<E>(tueur))) return tueur;
        return -1;
    }

    static int Rang(const E (&ordre)[3], int x) {
        return !Vide(ordre[0] & Case<E>(x)) ? 0 : !Vide(ordre[1] & Case<E>(x)) ? 1 : 2;
    }

    // The answer into the table, and the move that settled it (-1: none) for later.
    void Retenir(const Noeud<E>& n, Question q, int a, bool r, int coup) {
        table_.ecrire(n.moi, n.lui, q, a, r);
        if (coup >= 0 && a < PROFONDEURS) tueurs_[q][a] = static_cast<signed char>(coup);
    }

    // Is a cell of `parmi`, each a fork of moi before lui played y, still one? A fork
    // out of y's reach is left as it was.
    bool UneFourcheReste(E moi, E lui, int y, E parmi) const {
        if (!Vide(parmi & ~g_.portee[y])) return true;
        for (E reste = parmi; !Vide(reste); reste = SansPremiere(reste)) {
            int x = Premiere(reste);
            if (Plusieurs(MenacesPar(g_, moi | Case<E>(x), lui, x))) return true;
        }
        return false;
    }

    // With three moves, and no threat to block, the side to move needs a fork on
    // its second move. A first move outside every window lacking two or three cells
    // and away from the forks already on the board leaves the forks as they are; the
    // other side then refutes it with any answer that is itself away from them and
    // from its own windows lacking two cells (PerdEnDeux), and two such answers
    // cover every such first move.
    E Pertinents(const Noeud<E>& n, const Manques<E>& m, E choix) const {
        E pertinents = m.deux | m.trois;
        if (Vide(m.fourches)) return pertinents;
        for (E reste = m.fourches; !Vide(reste); reste = SansPremiere(reste))
            pertinents |= g_.voisins[Premiere(reste)];
        E calmes = choix & ~(pertinents | analyse_.analyser(n.lui, n.moi, 2, false).deux);
        return Plusieurs(calmes) ? pertinents : pertinents | calmes;
    }

    // Perd(Jouer(n, x), 2) without analysing the board again: the side to move on n
    // has no threat and three moves, m holds its windows on n and deuxLui the cells
    // of the other side's windows lacking two on n. Only the windows through x change
    // for the mover: its windows lacking three there now lack two, and a fork after x
    // is an old one, or a cell of such a new window that pairs with another partner,
    // which a count of the threats it would open settles. The other side's windows
    // lacking two after x are among those of n, and a larger set only sends more
    // answers to the exact test of FourcheTient.
    bool PerdEnDeuxApres(const Noeud<E>& n, int x, const Manques<E>& m, E deuxLui,
                         const Paires<E>& p) {
        questions++;
        const E cx = Case<E>(x);
        const Noeud<E> c{n.lui, n.moi | cx, n.proches | g_.voisins[x], n.menLui & ~cx,
                         (n.menMoi | p.menaces) & ~cx};
        E candidats = Candidats(c);
        if (!Vide(c.menMoi) || Vide(candidats)) return false;
        if (Plusieurs(c.menLui)) return true;
        const E vus = p.vus;
        const E douteuses = (vus & m.deux) | p.doubles;
        if (!Vide(c.menLui)) {
            // The block, then Gagne(.., 2): a fork of the mover that survives it.
            // The block threatens only from the defender's windows lacking two.
            int t = Premiere(c.menLui);
            const E ct = Case<E>(t);
            questions++;
            const E lui = c.moi | ct;
            const E menaces = Vide(deuxLui & ct) ? E{} : MenacesPar(g_, lui, c.lui, t);
            if (Plusieurs(menaces)) return false;
            E choix = Vide(menaces) ? (c.proches | g_.voisins[t]) & ~(lui | c.lui) : menaces;
            for (E reste = (m.fourches | douteuses) & choix; !Vide(reste);
                 reste = SansPremiere(reste)) {
                int f = Premiere(reste);
                if (Plusieurs(MenacesPar(g_, c.lui | Case<E>(f), lui, f))) return true;
            }
            return false;
        }
        E fourches = m.fourches;
        for (E reste = douteuses; !Vide(reste); reste = SansPremiere(reste)) {
            int f = Premiere(reste);
            if (Plusieurs(MenacesPar(g_, c.lui | Case<E>(f), c.moi, f))) fourches |= Case<E>(f);
        }
        if (Vide(fourches)) return false;
        return FourcheTient(c, candidats, fourches, m.deux | vus, deuxLui);
    }

    // Does a window through x, free of lui, lack at most three cells of moi?
    bool AuPlusTroisPar(E moi, E lui, int x) const {
        for (int w = g_.debut[x]; w < g_.debut[x + 1]; w++) {
            const E& f = g_.parCase[w];
            if (Vide(f & lui) && AuPlus(f & ~moi, 3)) return true;
        }
        return false;
    }

    // What the windows through x lack for moi (x among its stones), against lui.
    void Balayer(E moi, E lui, int x, Paires<E>& p) const {
        for (int w = g_.debut[x]; w < g_.debut[x + 1]; w++) {
            const E& f = g_.parCase[w];
            if (!Vide(f & lui)) continue;
            E e = f & ~moi;
            if (Seule(e)) {
                p.menaces |= e;
            } else if (Paire(e)) {
                p.doubles |= p.vus & e;
                p.vus |= e;
            }
        }
    }

    // The other side, without a threat, has two moves; the side to move has no line
    // at hand and no threat to block. The other side wins only by a fork on its
    // next move, so an answer that changes nothing near a fork is settled without a
    // search: it leaves the forks as they are and only adds candidates around it.
    bool PerdEnDeux(const Noeud<E>& n, E candidats) const {
        Manques<E> lui = analyse_.analyser(n.lui, n.moi, 2, true);
        if (Vide(lui.fourches)) return false;
        Manques<E> moi = analyse_.analyser(n.moi, n.lui, 2, false);
        return FourcheTient(n, candidats, lui.fourches, lui.deux, moi.deux);
    }

    // Whatever the side to move (which has no threat) answers, the other side keeps a
    // fork among `fourches` (its forks, exactly). `deuxLui` and `deuxMoi` hold at
    // least the cells of the other side's and of the side to move's windows lacking two.
    bool FourcheTient(const Noeud<E>& n, E candidats, E fourches, E deuxLui, E deuxMoi) const {
        const E utiles = deuxLui | deuxMoi;
        // A quiet answer leaves the forks and adds candidates only around itself.
        if (Vide(fourches & candidats))
            for (E reste = candidats & ~utiles; !Vide(reste); reste = SansPremiere(reste))
                if (Vide(fourches & g_.voisins[Premiere(reste)])) return false;
        // An answer in a window lacking two cells can spoil forks or threaten;
        // forks only ever disappear. Answers on a fork first: they refute most often.
        const E reponses[2] = {candidats & utiles & fourches, candidats & utiles & ~fourches};
        for (E r : reponses)
            for (E reste = r; !Vide(reste); reste = SansPremiere(reste)) {
                int y = Premiere(reste);
                E cy = Case<E>(y);
                E choix;
                if (!Vide(deuxMoi & cy)) {
                    Noeud<E> suite = Jouer(n, y);
                    if (Plusieurs(suite.menLui)) return false;
                    choix = Vide(suite.menLui) ? Candidats(suite) : suite.menLui;
                } else {
                    // Outside its windows lacking two, the answer threatens nothing.
                    choix = (candidats | g_.voisins[y]) & ~(n.moi | n.lui | cy);
                }
                if (!UneFourcheReste(n.lui, n.moi | cy, y, choix & fourches)) return false;
            }
        return true;
    }

    const Geometrie<E>& g_;
    const A& analyse_;
    TablePositions<E>& table_;
    signed char tueurs_[2][PROFONDEURS];
};

// Boards the fast search takes: the cells, sides and line lengths of the game. Any
// other input goes to the literal search, which defines what it gives.
bool Admis(const int* T, int lo, int la, int nb, int joueur) {
    if (lo < 1 || la < 1 || lo > 100 || la > 100 || lo * la > 100) return false;
    if ((joueur != 1 && joueur != -1) || nb < 2) return false;
    for (int c = 0; c < lo * la; c++)
        if (T[c] < -1 || T[c] > 1) return false;
    return true;
}

template <class E, class A> struct Contexte {
    Geometrie<E> geometrie;
    A analyse;
    TablePositions<E> table;
};

template <class E, class A> Contexte<E, A>& Preparer(int lo, int la, int nb, int bits) {
    static Contexte<E, A> contexte;
    if (!contexte.geometrie.est(lo, la, nb)) {
        contexte.geometrie.init(lo, la, nb);
        contexte.analyse.init(contexte.geometrie);
    }
    contexte.table.init(bits);
    return contexte;
}

template <class E, class A>
void Construire(const int* T, int lo, int la, int nb, int joueur, int deg, liste** L, int bits) {
    Contexte<E, A>& c = Preparer<E, A>(lo, la, nb, bits);
    Recherche<E, A> r(c.geometrie, c.analyse, c.table);
    // A line already on the board decides every score without a search.
    bool ligneMoi = Victoire(T, lo, la, nb, joueur) != 0;
    bool ligneLui = Victoire(T, lo, la, nb, -joueur) != 0;
    if (!ligneMoi && !ligneLui) {
        // The candidates are the cells next to a stone, and a move makes a line exactly
        // where it completes a window: no board copy, no scan of the board.
        Noeud<E> racine = r.Racine(T, joueur);
        for (E reste = r.Candidats(racine); !Vide(reste); reste = SansPremiere(reste)) {
            int i = Premiere(reste);
            if (!Vide(racine.menMoi & Case<E>(i)))
                AjoutNoeud(L, i, static_cast<float>(joueur));
            else
                AjoutNoeud(L, i, deg <= 1 ? 0.0f : r.Valeur(r.Jouer(racine, i), -joueur, deg - 1));
        }
        return;
    }
    for (int i = 0; i < lo * la; i++) {
        if (T[i] != 0 || !Voisin(T, i, lo, la)) continue;
        int travail[100];
        copie(T, travail, lo, la);
        travail[i] = joueur;
        AjoutListe(travail, L, i, lo, la, nb, joueur);
        if ((*L)->valeur != 0.0f || deg <= 1) continue;
        if (ligneLui) (*L)->valeur = static_cast<float>(-joueur);
    }
}

template <class E, class A>
float Evaluer(const int* T, int lo, int la, int nb, int joueur, int deg, int bits) {
    if (Victoire(T, lo, la, nb, joueur)) return static_cast<float>(joueur);
    if (Victoire(T, lo, la, nb, -joueur)) {
        // Every move that makes no line leaves the other side its line.
        bool candidat = false;
        for (int i = 0; i < lo * la; i++) {
            if (T[i] != 0 || !Voisin(T, i, lo, la)) continue;
            candidat = true;
            int travail[100];
            copie(T, travail, lo, la);
            travail[i] = joueur;
            if (Victoire(travail, lo, la, nb, joueur)) return static_cast<float>(joueur);
        }
        if (!candidat) return 0.0f;
        return deg > 1 ? static_cast<float>(-joueur) : 0.5f;
    }
    Contexte<E, A>& c = Preparer<E, A>(lo, la, nb, bits);
    Recherche<E, A> r(c.geometrie, c.analyse, c.table);
    return r.Valeur(r.Racine(T, joueur), joueur, deg);
}

using Rapide = AnalyseDecalages;
using Generale = AnalyseFenetres<Cases128>;

// The position table holds 2^bits positions: 32,768 boards of up to 64 cells, or 16,384
// of the larger ones, whose entries are twice as large: about 768 KiB either way, taken
// once and cleared per turn at no cost.
const int TABLE_BITS_64 = 15;
const int TABLE_BITS_128 = 14;

} // namespace

namespace rapide {

void ConstructionListe(const int* T, int lo, int la, int nb, int joueur, int deg, liste** A) {
    if (!Admis(T, lo, la, nb, joueur))
        litteral::ConstructionListe(T, lo, la, nb, joueur, deg, A);
    else if (Rapide::convient(lo, la, nb))
        Construire<Cases64, Rapide>(T, lo, la, nb, joueur, deg, A, TABLE_BITS_64);
    else
        Construire<Cases128, Generale>(T, lo, la, nb, joueur, deg, A, TABLE_BITS_128);
}

long Questions() { return questions; }

float RecursifListe(const int* T, int lo, int la, int nb, int joueur, int deg) {
    if (!Admis(T, lo, la, nb, joueur)) return litteral::RecursifListe(T, lo, la, nb, joueur, deg);
    if (Rapide::convient(lo, la, nb))
        return Evaluer<Cases64, Rapide>(T, lo, la, nb, joueur, deg, TABLE_BITS_64);
    return Evaluer<Cases128, Generale>(T, lo, la, nb, joueur, deg, TABLE_BITS_128);
}

} // namespace rapide
