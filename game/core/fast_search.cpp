#include "fast_search.h"

#include "geometry.h"
#include "line_analysis.h"
#include "position_table.h"
#include "recherche.h"
#include "regles.h"

#include <cassert>

namespace {

long questionsAsked = 0; // since the start, for Questions()

// A position seen from the side to move. Nobody has a line yet: the search stops at
// every move that makes one. The two sides' stones are kept apart: side by side, the
// compiler read them in one 16-byte load from the two 8-byte stores Play had just made,
// which waits for the stores (some 10 % of a turn on the small boards).
template <class E> struct Node {
    E mine;         // stones of the side to move
    E near;         // cells next to a stone, occupied or not
    E theirs;       // stones of the other side
    E myThreats;    // empty cells that would give the side to move a line at once
    E theirThreats; // the same for the other side
    int last;       // the cell the other side has just played, -1 at the root
};

// The windows through one cell, by what they lack: the cells completing one (the
// threats), the cells of those lacking two (seen), the cells two of these lack (twice),
// and the cells that every window lacking two lacks (common). pairs lists the cells
// each window lacking two lacks.
template <class E> struct WindowsThrough {
    // Four directions, at most nb windows each: lines of at most 7 on the boards of
    // Cells64 (those ShiftScan takes), of any length on the others. Kept small, as it
    // lives on the stack of every attempt.
    static const int MAX = 4 * (sizeof(E) == sizeof(Cells64) ? 7 : 100);
    E threats{};
    E seen{};
    E twice{};
    E common = ~E{};
    E pairs[MAX];
    int pairCount = 0;

    // A window that lacks two cells, e.
    void AddPair(E e) {
        assert(pairCount < MAX);
        twice |= seen & e;
        seen |= e;
        common &= e;
        pairs[pairCount++] = e;
    }
};

// Does no cell lie on more windows than WindowsThrough holds?
template <class E> bool FewWindowsThrough(const Geometry<E>& g) {
    for (int c = 0; c < g.n; c++)
        if (g.start[c + 1] - g.start[c] > WindowsThrough<E>::MAX) return false;
    return true;
}

// The partners of cells in windows lacking two (the other cell each window lacks),
// found once per cell and position.
template <class E> struct Partners {
    E known{};
    E of[8 * sizeof(E)]; // by cell
};

// The folding tables make a position's score the mover's value as soon as one move
// scores it, the other side's value when every move scores that (a 0 beside them
// needs a full board, where there is a single candidate), and 0.5 otherwise. So two
// yes/no questions decide it, each settled at the first move that answers it. `a`
// counts the moves of the side trying to make a line, the other side answering
// after each but the last: with d moves left to try, the side to move scores its
// own value exactly when Wins(a = (d + 1) / 2) holds, the other side's exactly
// when Loses(a = d / 2) holds.
template <class E, class A> class Search {
  public:
    Search(const Geometry<E>& g, const A& analysis, PositionTable<E>& table)
        : g_(g), analysis_(analysis), table_(table), wide_(g.n >= WIDE),
          threatFirst_(wide_ || g.start[g.n] >= THREAT_FIRST_WINDOWS * g.n) {
        assert(g.n <= 8 * static_cast<int>(sizeof(E)) && FewWindowsThrough(g));
        for (auto& q : killers_)
            for (signed char& t : q)
                t = -1;
        for (auto& q : held_)
            for (signed char& t : q)
                t = -1;
        for (auto& q : replies_)
            for (auto& byDepth : q)
                for (signed char& t : byDepth)
                    t = -1;
    }

    Node<E> Root(const int* T, int joueur) const {
        Node<E> n{};
        n.last = -1;
        for (int c = 0; c < g_.n; c++) {
            if (T[c] == joueur)
                n.mine |= Cell<E>(c);
            else if (T[c] == -joueur)
                n.theirs |= Cell<E>(c);
            if (T[c] != 0) n.near |= g_.neighbours[c];
        }
        n.myThreats = analysis_.analyse(n.mine, n.theirs, 1, false).one;
        n.theirThreats = analysis_.analyse(n.theirs, n.mine, 1, false).one;
        assert(!HoldsLine(n.mine) && !HoldsLine(n.theirs));
        return n;
    }

    static E Candidates(const Node<E>& n) { return n.near & ~(n.mine | n.theirs); }

    // The side to move plays x, which makes no line; the other side is then to move.
    // Written out rather than through the overload below, which the compiler schedules
    // worse here (some 6 % on the small boards).
    Node<E> Play(const Node<E>& n, int x) const {
        assert(x >= 0 && x < g_.n);
        const E cx = Cell<E>(x);
        assert(Empty((n.mine | n.theirs) & cx) && Empty(n.myThreats & cx));
        const E mine = n.mine | cx;
        return {n.theirs,
                n.near | g_.neighbours[x],
                mine,
                n.theirThreats & ~cx,
                (n.myThreats | ThreatsThrough(g_, mine, n.theirs, x)) & ~cx,
                x};
    }

    // The same, given the threats of the windows through x once x is played.
    Node<E> Play(const Node<E>& n, int x, E threatsThrough) const {
        assert(x >= 0 && x < g_.n);
        const E cx = Cell<E>(x);
        assert(Empty((n.mine | n.theirs) & cx) && Empty(n.myThreats & cx));
        return {n.theirs,
                n.near | g_.neighbours[x],
                n.mine | cx,
                n.theirThreats & ~cx,
                (n.myThreats | threatsThrough) & ~cx,
                x};
    }

    // The score of a position without any line, as the literal search gives it.
    float Score(const Node<E>& n, int joueur, int deg) {
        if (Empty(Candidates(n))) return 0.0f;
        // No window on the board: nobody can ever make a line.
        if (g_.windows.size() == 0) return 0.5f;
        // Every line of play ends once the board is full: a horizon beyond the empty
        // cells changes nothing (and keeps move counts small for the table).
        int empties = Count(g_.board & ~(n.mine | n.theirs));
        if (deg > empties) deg = empties;
        if (deg < 1) deg = 1;
        if (Wins(n, (deg + 1) / 2)) return static_cast<float>(joueur);
        if (Loses(n, deg / 2)) return static_cast<float>(-joueur);
        return 0.5f;
    }

    // Can the side to move make a line within a moves of its own, whatever the
    // other side answers?
    bool Wins(const Node<E>& n, int a) {
        questionsAsked++;
        if (!Empty(n.myThreats)) return true;
        // Two threats of the other side: it makes a line next move whatever happens.
        if (a <= 1 || Several(n.theirThreats)) return false;
        // One threat of the other side must be blocked at once.
        E choices = Empty(n.theirThreats) ? Candidates(n) : n.theirThreats;
        if (a == 2) return !Empty(analysis_.twosAndForks(n.mine, n.theirs).forks & choices);
        int known = table_.read(n.mine, n.theirs, PositionTable<E>::Wins, a);
        if (known >= 0) return known == 1;
        // At three moves the attempts read the windows through each move from the starts,
        // on the shapes where the analysis keeps them.
        TwoStarts<E> twoStarts;
        const Missing<E> m = a == 3 && analysis_.keepsWindowsThrough()
                                 ? analysis_.analyse(n.mine, n.theirs, a, twoStarts)
                                 : analysis_.analyse(n.mine, n.theirs, a, a <= 3);
        Attack attack(n, a, m, twoStarts);
        if (!attack.m.possible) return false;
        // A fork at hand wins within three moves.
        if (a == 3 && !Empty(attack.m.forks & choices)) {
            Remember(n, PositionTable<E>::Wins, a, true, -1);
            return true;
        }
        if (Empty(n.theirThreats)) choices = Unforced(attack, choices);
        SortMoves(attack, choices);
        const int winner = WinningMove(attack);
        Remember(n, PositionTable<E>::Wins, a, winner >= 0, winner);
        return winner >= 0;
    }

    // Does the other side make a line within a moves of its own whatever the side to
    // move does (the side to move having no line at hand)?
    bool Loses(const Node<E>& n, int a) {
        questionsAsked++;
        E candidates = Candidates(n);
        if (a < 1 || !Empty(n.myThreats) || Empty(candidates)) return false;
        if (Several(n.theirThreats)) return true;
        // Any move but the block leaves the other side its line.
        if (!Empty(n.theirThreats)) return Wins(Play(n, Lowest(n.theirThreats)), a);
        if (a == 1) return false;
        if (a == 2) return LosesInTwo(n, candidates);
        int known = table_.read(n.mine, n.theirs, PositionTable<E>::Loses, a);
        if (known >= 0) return known == 1;
        // The answers most likely to hold come first, and the first usually holds, so that
        // the board needs no analysis: on the wide boards of four in a row an answer that
        // threatens (the attacker must block it, so its proof tries one move where a quiet
        // answer's tries them all), then the one that held last at this depth, then those
        // into the other side's windows that lack the fewest cells.
        E tried{};
        if (wide_ && a == 3 && g_.nb == 4)
            for (E rest = analysis_.twos(n.mine, n.theirs) & candidates; !Empty(rest);
                 rest = WithoutLowest(rest)) {
                const int t = Lowest(rest);
                tried |= Cell<E>(t);
                if (!Wins(Play(n, t), a)) {
                    Remember(n, PositionTable<E>::Loses, a, false, t);
                    Held(a, t);
                    return false;
                }
            }
        int first = AnswerAmong(n, candidates & ~tried, a);
        if (first >= 0 && !Wins(Play(n, first), a)) {
            Remember(n, PositionTable<E>::Loses, a, false, first);
            Held(a, first);
            return false;
        }
        Missing<E> m = analysis_.analyse(n.theirs, n.mine, a, true);
        if (!m.possible) return false;
        // Against a fork at hand only an answer in one of the other side's windows
        // lacking two (on the fork or spoiling it) or a threat of its own can hold: any
        // other leaves the fork, which wins.
        if (!Empty(m.forks & candidates)) candidates &= m.two | analysis_.twos(n.mine, n.theirs);
        const E tiers[3] = {candidates & m.two, candidates & m.three & ~m.two,
                            candidates & ~(m.two | m.three)};
        const int holder = HoldingAnswer(n, a, tiers, first, tried);
        Remember(n, PositionTable<E>::Loses, a, holder < 0, holder);
        Held(a, holder);
        return holder < 0;
    }

  private:
    using Question = typename PositionTable<E>::Question;
    static const int DEPTHS = 64;
    // Replies are kept for the depths of the game's horizons (at most 8 moves: 4 of
    // each side), so that a turn clears little; deeper ones use the killers alone.
    static const int REPLY_DEPTHS = 5;

    // A question of Wins with three moves or more, once the board is analysed: the
    // mover's windows, its moves by tier and what the attempts share.
    struct Attack {
        Attack(const Node<E>& i_n, int i_a, const Missing<E>& i_m, const TwoStarts<E>& i_twoStarts)
            : n(i_n), a(i_a), m(i_m), twoStarts(i_twoStarts) {}
        const Node<E>& n;
        const int a;
        const Missing<E>& m;           // the mover's windows on n
        const TwoStarts<E>& twoStarts; // written at three moves
        // The moves to try: into windows lacking two, then three, then the rest.
        E tiers[3]{};
        bool noFork = false; // three moves and no fork on the board
        bool far = false;    // four moves and no window lacking three cells or fewer
        // The cells of the other side's windows lacking two, once theirTwosKnown.
        E theirTwos{};
        bool theirTwosKnown = false;
        Partners<E> partners;
    };

    // The moves worth trying when the other side has no threat to block.
    E Unforced(Attack& attack, E choices) const {
        const Node<E>& n = attack.n;
        const Missing<E> defence = analysis_.twosAndForks(n.theirs, n.mine);
        attack.theirTwos = defence.two;
        attack.theirTwosKnown = true;
        if (attack.a == 3) choices &= Relevant(attack.m, choices, defence.two);
        // A move that neither threatens nor spoils a fork the other side has at
        // hand lets it play the fork, which wins first.
        if (!Empty(defence.forks & Candidates(n))) choices &= attack.m.two | defence.two;
        return choices;
    }

    // The choices into the tiers, and what the attempts may then take for granted.
    void SortMoves(Attack& attack, E choices) const {
        const Missing<E>& m = attack.m;
        E* tiers = attack.tiers;
        tiers[0] = choices & m.two;
        tiers[1] = choices & m.three & ~m.two;
        tiers[2] = choices & ~(m.two | m.three);
        // With no fork anywhere, a quiet first move (no threat) of three wins only
        // if it makes a fork appear.
        attack.noFork = attack.a == 3 && Empty(m.forks);
        if (attack.noFork && Several(WithoutLowest(tiers[1] | tiers[2]))) {
            // The quiet moves that cannot make a fork, all at once when there are a few.
            const E makers = analysis_.forkMakers(m, attack.n.mine, attack.n.theirs);
            tiers[1] &= makers;
            tiers[2] &= makers;
        }
        // Without a window lacking three, a fourth-last move leaves the defender safe
        // unless a window through it then lacks three at most.
        attack.far = attack.a == 4 && Empty(m.one | m.two | m.three);
    }

    // The first move that wins, the killer first, then tier by tier; -1 when none does.
    int WinningMove(Attack& attack) {
        const E* tiers = attack.tiers;
        const int first = KillerAmong(tiers[0] | tiers[1] | tiers[2], PositionTable<E>::Wins,
                                      attack.a, attack.n.last);
        E tried{};
        if (first >= 0) {
            if (Attempt(attack, first, Tier(attack.tiers, first))) return first;
            tried = Cell<E>(first);
        }
        for (int tier = 0; tier < 3; tier++)
            for (E rest = tiers[tier] & ~tried; !Empty(rest); rest = WithoutLowest(rest)) {
                const int x = Lowest(rest);
                if (Attempt(attack, x, tier)) return x;
            }
        return -1;
    }

    // Does the move x, of the given tier, win?
    bool Attempt(Attack& attack, int x, int tier) {
        const Node<E>& n = attack.n;
        const E mine = n.mine | Cell<E>(x);
        if (attack.far && !AtMostThreeThrough(mine, n.theirs, x)) return false;
        if (attack.a > 3) return Loses(Play(n, x), attack.a - 1);
        const Missing<E>& m = attack.m;
        WindowsThrough<E> through;
        // The windows through x that lacked two now lack one, those that lacked three
        // lack two (none lacked one: the mover has no threat), which the analysis keeps
        // (ShiftScan): no window needs looking at.
        if (!analysis_.windowsThrough(
                m, attack.twoStarts, x, [&](E f) { through.threats |= f & ~mine; },
                [&](E f) { through.AddPair(f & ~mine); }))
            Sweep(mine, n.theirs, x, through);
        const bool quiet = tier > 0 && attack.noFork;
        // On a board without a fork, a fork after x needs a new window lacking two
        // through x and a second window with another partner: an old one (cells
        // in m.two) or another new one.
        if (quiet && Empty((through.seen & m.two) | through.twice)) return false;
        // Every fork after x then lies on a new window, and an answer that all the
        // new windows lack spoils them all: no fork is left.
        if (quiet && !Empty(through.common & (n.near | g_.neighbours[x]) & ~(mine | n.theirs)))
            return false;
        if (!attack.theirTwosKnown) {
            attack.theirTwos = analysis_.twos(n.theirs, n.mine);
            attack.theirTwosKnown = true;
        }
        return LosesInTwoAfter(n, x, attack, through);
    }

    // The move that settled the same question at the same depth last this turn after
    // the same move of the other side, else the one that settled it last after any
    // (it refutes or wins elsewhere as often as not), when it is among the moves the
    // loop tries; else -1. Answers do not depend on the order the moves are tried in.
    int KillerAmong(E moves, Question q, int a, int last) const {
        if (a >= DEPTHS) return -1;
        const int reply = last >= 0 && a < REPLY_DEPTHS ? replies_[q][a][last] : -1;
        if (reply >= 0 && !Empty(moves & Cell<E>(reply))) return reply;
        const int killer = killers_[q][a];
        if (killer >= 0 && !Empty(moves & Cell<E>(killer))) return killer;
        return -1;
    }

    // The first answer Loses tries: the reply, unless at three moves the killer
    // threatens and the reply does not. A reply that held after the same move under
    // another root candidate tends to hold again, but an answer that threatens forces
    // the block, and the attacker's Wins then tries one move where it would try them
    // all: on some boards the replies' proofs cost seven times the killer's.
    int AnswerAmong(const Node<E>& n, E moves, int a) const {
        const int first = KillerAmong(moves, PositionTable<E>::Loses, a, n.last);
        if (first < 0 || a != 3 || !threatFirst_) return first;
        const int killer = killers_[PositionTable<E>::Loses][a];
        if (killer < 0 || killer == first || Empty(moves & Cell<E>(killer)) ||
            Empty(ThreatsThrough(g_, n.mine | Cell<E>(killer), n.theirs, killer)))
            return first;
        return Empty(ThreatsThrough(g_, n.mine | Cell<E>(first), n.theirs, first)) ? killer : first;
    }

    static int Tier(const E (&order)[3], int x) {
        return !Empty(order[0] & Cell<E>(x)) ? 0 : !Empty(order[1] & Cell<E>(x)) ? 1 : 2;
    }

    // The answer into the table, and the move that settled it (-1: none) for later.
    void Remember(const Node<E>& n, Question q, int a, bool r, int move) {
        table_.write(n.mine, n.theirs, q, a, r);
        if (move < 0 || a >= DEPTHS) return;
        killers_[q][a] = static_cast<signed char>(move);
        if (n.last >= 0 && a < REPLY_DEPTHS)
            replies_[q][a][n.last] = static_cast<signed char>(move);
    }

    // On n, is a cell of `among`, each a fork of the other side, still one once the side to
    // move has played y? A fork out of y's reach is left as it was; one within keeps its
    // partners (the threats it would open) but y: y blocks exactly the windows it was the
    // partner in. The partners are found once per fork (`partners`).
    bool ForkSurvives(const Node<E>& n, int y, E among, Partners<E>& partners) const {
        if (!Empty(among & ~g_.reach[y])) return true;
        for (E rest = among; !Empty(rest); rest = WithoutLowest(rest)) {
            const int x = Lowest(rest);
            const E cx = Cell<E>(x);
            if (Empty(partners.known & cx)) {
                partners.of[x] = ThreatsThrough(g_, n.theirs | cx, n.mine, x);
                partners.known |= cx;
            }
            if (Several(partners.of[x] & ~Cell<E>(y))) return true;
        }
        return false;
    }

    // With three moves, and no threat to block, the side to move needs a fork on
    // its second move. A first move outside every window lacking two or three cells
    // and away from the forks already on the board leaves the forks as they are; the
    // other side then refutes it with any answer that is itself away from them and
    // from its own windows lacking two cells (LosesInTwo), and two such answers
    // cover every such first move.
    E Relevant(const Missing<E>& m, E choices, E theirTwos) const {
        E relevant = m.two | m.three;
        if (Empty(m.forks)) return relevant;
        for (E rest = m.forks; !Empty(rest); rest = WithoutLowest(rest))
            relevant |= g_.neighbours[Lowest(rest)];
        E quiet = choices & ~(relevant | theirTwos);
        return Several(quiet) ? relevant : relevant | quiet;
    }

    // Loses(Play(n, x), 2) without analysing the board again: the side to move on n
    // has no threat and three moves, attack (on n) holds its windows and the cells of
    // the other side's windows lacking two, and through the windows through x. Only the windows
    // through x change for the mover: its windows lacking three there now lack two, and a fork
    // after x is an old one, or a cell of such a new window that pairs with another partner, which
    // a count of the threats it would open settles. The other side's windows lacking two after x
    // are among those of n, and a larger set only sends more answers to the exact test of
    // ForkHolds.
    bool LosesInTwoAfter(const Node<E>& n, int x, Attack& attack,
                         const WindowsThrough<E>& through) {
        const Missing<E>& m = attack.m;
        const E theirTwos = attack.theirTwos;
        Partners<E>& old = attack.partners;
        questionsAsked++;
        const Node<E> next = Play(n, x, through.threats);
        E candidates = Candidates(next);
        if (!Empty(next.myThreats) || Empty(candidates)) return false;
        if (Several(next.theirThreats)) return true;
        const E seen = through.seen;
        const E doubtful = (seen & m.two) | through.twice;
        if (!Empty(next.theirThreats)) {
            // The block, then Wins(.., 2): a fork of the mover that survives it.
            // The block threatens only from the defender's windows lacking two.
            const int block = Lowest(next.theirThreats);
            const E cb = Cell<E>(block);
            questionsAsked++;
            const E defender = next.mine | cb;
            const E threats =
                Empty(theirTwos & cb) ? E{} : ThreatsThrough(g_, defender, next.theirs, block);
            if (Several(threats)) return false;
            E choices = Empty(threats)
                            ? (next.near | g_.neighbours[block]) & ~(defender | next.theirs)
                            : threats;
            for (E rest = (m.forks | doubtful) & choices; !Empty(rest);
                 rest = WithoutLowest(rest)) {
                int f = Lowest(rest);
                if (Several(ThreatsThrough(g_, next.theirs | Cell<E>(f), defender, f))) return true;
            }
            return false;
        }
        // x made no threat, so it lies on no old window lacking two: a cell's partners
        // after x are its old ones and those of the new windows through x.
        E forks = m.forks;
        Partners<E> forkPartners;
        for (E rest = doubtful; !Empty(rest); rest = WithoutLowest(rest)) {
            const int f = Lowest(rest);
            const E cf = Cell<E>(f);
            E partners{};
            for (int i = 0; i < through.pairCount; i++)
                if (!Empty(through.pairs[i] & cf)) partners |= through.pairs[i];
            partners &= ~cf;
            if (!Empty(m.two & cf)) {
                if (Empty(old.known & cf)) {
                    // The other cell of each window through f that lacked two.
                    E of{};
                    if (!analysis_.windowsThrough(
                            m, attack.twoStarts, f, [&](E w) { of |= w; }, [](E) {}))
                        of = ThreatsThrough(g_, n.mine | cf, n.theirs, f);
                    old.of[f] = of & ~(n.mine | cf);
                    old.known |= cf;
                }
                partners |= old.of[f];
            }
            if (Several(partners)) {
                forks |= cf;
                forkPartners.of[f] = partners;
                forkPartners.known |= cf;
            }
        }
        // A single fork is taken by the answer on it.
        if (Empty(forks) || (Single(forks) && !Empty(forks & candidates))) return false;
        return ForkHolds(next, candidates, forks, m.two | seen, theirTwos, forkPartners);
    }

    // The first answer, but `first` (-1: none) and those tried, after which the other side
    // cannot make its line within a moves; -1 when there is none. Tier by tier; on the
    // wide boards, after an answer that fails, the move that beat it comes next, then the
    // answers that held last at this depth, then the tiers: the attacker's key cell or an
    // answer that held after other moves holds more often than the next in line.
    int HoldingAnswer(const Node<E>& n, int a, const E (&tiers)[3], int first, E tried) {
        if (first >= 0) tried |= Cell<E>(first);
        if (!wide_) {
            for (int tier = 0; tier < 3; tier++)
                for (E rest = tiers[tier] & ~tried; !Empty(rest); rest = WithoutLowest(rest)) {
                    const int y = Lowest(rest);
                    if (!Wins(Play(n, y), a)) return y;
                }
            return -1;
        }
        const E all = tiers[0] | tiers[1] | tiers[2];
        const bool kept = a < REPLY_DEPTHS;
        int next = first >= 0 && kept ? killers_[PositionTable<E>::Wins][a] : -1;
        for (;;) {
            E left = all & ~tried;
            if (Empty(left)) return -1;
            int y = -1;
            if (next >= 0 && !Empty(left & Cell<E>(next))) {
                y = next;
            } else {
                for (int k = 0; k < HELD && y < 0 && kept; k++)
                    if (held_[a][k] >= 0 && !Empty(left & Cell<E>(held_[a][k]))) y = held_[a][k];
                for (int tier = 0; tier < 3 && y < 0; tier++)
                    if (!Empty(tiers[tier] & left)) y = Lowest(tiers[tier] & left);
            }
            tried |= Cell<E>(y);
            if (!Wins(Play(n, y), a)) return y;
            next = kept ? killers_[PositionTable<E>::Wins][a] : -1;
        }
    }

    // y held in Loses at a: first among the answers that held.
    void Held(int a, int y) {
        if (!wide_ || a >= REPLY_DEPTHS || y < 0 || held_[a][0] == y) return;
        int k = 1;
        while (k < HELD - 1 && held_[a][k] != y)
            k++;
        for (; k > 0; k--)
            held_[a][k] = held_[a][k - 1];
        held_[a][0] = static_cast<signed char>(y);
    }

    // Does a window lie wholly among these stones?
    bool HoldsLine(E stones) const {
        for (const E& f : g_.windows)
            if ((f & stones) == f) return true;
        return false;
    }

    // Does a window through x, free of theirs, lack at most three cells of mine?
    bool AtMostThreeThrough(E mine, E theirs, int x) const {
        for (int w = g_.start[x]; w < g_.start[x + 1]; w++) {
            const E& f = g_.byCell[w];
            if (Empty(f & theirs) && AtMost(f & ~mine, 3)) return true;
        }
        return false;
    }

    // What the windows through x lack for mine (x among its stones), against theirs.
    void Sweep(E mine, E theirs, int x, WindowsThrough<E>& p) const {
        for (int w = g_.start[x]; w < g_.start[x + 1]; w++) {
            const E& f = g_.byCell[w];
            if (!Empty(f & theirs)) continue;
            E e = f & ~mine;
            if (Single(e)) {
                p.threats |= e;
            } else if (Pair(e)) {
                p.AddPair(e);
            }
        }
    }

    // The other side, without a threat, has two moves; the side to move has no line
    // at hand and no threat to block. The other side wins only by a fork on its
    // next move, so an answer that changes nothing near a fork is settled without a
    // search: it leaves the forks as they are and only adds candidates around it.
    bool LosesInTwo(const Node<E>& n, E candidates) const {
        Missing<E> theirs = analysis_.twosAndForks(n.theirs, n.mine);
        if (Empty(theirs.forks)) return false;
        Partners<E> partners;
        return ForkHolds(n, candidates, theirs.forks, theirs.two, analysis_.twos(n.mine, n.theirs),
                         partners);
    }

    // Whatever the side to move (which has no threat) answers, the other side keeps a
    // fork among `forks` (its forks, exactly). `theirTwos` and `myTwos` hold at
    // least the cells of the other side's and of the side to move's windows lacking two.
    bool ForkHolds(const Node<E>& n, E candidates, E forks, E theirTwos, E myTwos,
                   Partners<E>& partners) const {
        const E useful = theirTwos | myTwos;
        // A quiet answer leaves the forks and adds candidates only around itself.
        if (Empty(forks & candidates))
            for (E rest = candidates & ~useful; !Empty(rest); rest = WithoutLowest(rest))
                if (Empty(forks & g_.neighbours[Lowest(rest)])) return false;
        // An answer in a window lacking two cells can spoil forks or threaten;
        // forks only ever disappear.
        auto refutes = [&](int y) {
            const E cy = Cell<E>(y);
            E choices;
            if (!Empty(myTwos & cy)) {
                Node<E> next = Play(n, y);
                if (Several(next.theirThreats)) return true;
                choices = Empty(next.theirThreats) ? Candidates(next) : next.theirThreats;
            } else {
                // Outside its windows lacking two, the answer threatens nothing.
                choices = (candidates | g_.neighbours[y]) & ~(n.mine | n.theirs | cy);
            }
            return !ForkSurvives(n, y, choices & forks, partners);
        };
        // Answers on a fork first: they refute most often. Two loops rather than one over
        // an array of the two sets, which the stack protector would guard at every call.
        for (E rest = candidates & useful & forks; !Empty(rest); rest = WithoutLowest(rest))
            if (refutes(Lowest(rest))) return false;
        for (E rest = candidates & useful & ~forks; !Empty(rest); rest = WithoutLowest(rest))
            if (refutes(Lowest(rest))) return false;
        return true;
    }

    const Geometry<E>& g_;
    const A& analysis_;
    PositionTable<E>& table_;
    // Boards of WIDE cells or more, where an answer's proof tries many moves, order the
    // answers by what held before; on the others the tiers alone cost less.
    static const int WIDE = 30;
    const bool wide_;
    // Where the killer that threatens goes before the reply (AnswerAmong): on the wide
    // boards, and on the others where a cell lies in four windows or more on average.
    // On the boards with fewer windows it cost more than it saved on the hard corpora.
    static const int THREAT_FIRST_WINDOWS = 4;
    const bool threatFirst_;
    signed char killers_[2][DEPTHS];
    static const int HELD = 4;
    signed char held_[REPLY_DEPTHS][HELD]; // the answers that held last in Loses, newest first
    signed char replies_[2][REPLY_DEPTHS][100];
};

// Boards the fast search takes: the cells, sides and line lengths of the game. Any
// other input goes to the literal search, which defines what it gives.
bool Accepted(const int* T, int lo, int la, int nb, int joueur) {
    if (lo < 1 || la < 1 || lo > 100 || la > 100 || lo * la > 100) return false;
    if ((joueur != 1 && joueur != -1) || nb < 2) return false;
    for (int c = 0; c < lo * la; c++)
        if (T[c] < -1 || T[c] > 1) return false;
    return true;
}

template <class E, class A> struct Context {
    Geometry<E> geometry;
    A analysis;
    PositionTable<E> table;
};

// One context a kind of board, kept from turn to turn.
template <class E, class A> Context<E, A>& TheContext() {
    static Context<E, A> context;
    return context;
}

template <class E, class A> Context<E, A>& Prepare(int lo, int la, int nb, int bits) {
    Context<E, A>& context = TheContext<E, A>();
    if (!context.geometry.matches(lo, la, nb)) {
        context.geometry.init(lo, la, nb);
        context.analysis.init(context.geometry);
    }
    context.table.init(bits);
    return context;
}

template <class E, class A>
void Build(const int* T, int lo, int la, int nb, int joueur, int deg, liste** L, int bits) {
    Context<E, A>& context = Prepare<E, A>(lo, la, nb, bits);
    Search<E, A> search(context.geometry, context.analysis, context.table);
    // A line already on the board decides every score without a search.
    bool lineMine = Victoire(T, lo, la, nb, joueur) != 0;
    bool lineTheirs = Victoire(T, lo, la, nb, -joueur) != 0;
    if (!lineMine && !lineTheirs) {
        // The candidates are the cells next to a stone, and a move makes a line exactly
        // where it completes a window: no board copy, no scan of the board.
        Node<E> root = search.Root(T, joueur);
        for (E rest = search.Candidates(root); !Empty(rest); rest = WithoutLowest(rest)) {
            int i = Lowest(rest);
            if (!Empty(root.myThreats & Cell<E>(i)))
                AddNode(L, i, static_cast<float>(joueur));
            else
                AddNode(L, i,
                        deg <= 1 ? 0.0f : search.Score(search.Play(root, i), -joueur, deg - 1));
        }
        return;
    }
    for (int i = 0; i < lo * la; i++) {
        if (T[i] != 0 || !Voisin(T, i, lo, la)) continue;
        int work[100];
        copie(T, work, lo, la);
        work[i] = joueur;
        AjoutListe(work, L, i, lo, la, nb, joueur);
        if ((*L)->valeur != 0.0f || deg <= 1) continue;
        if (lineTheirs) (*L)->valeur = static_cast<float>(-joueur);
    }
}

template <class E, class A>
float Evaluate(const int* T, int lo, int la, int nb, int joueur, int deg, int bits) {
    if (Victoire(T, lo, la, nb, joueur)) return static_cast<float>(joueur);
    if (Victoire(T, lo, la, nb, -joueur)) {
        // Every move that makes no line leaves the other side its line.
        bool anyCandidate = false;
        for (int i = 0; i < lo * la; i++) {
            if (T[i] != 0 || !Voisin(T, i, lo, la)) continue;
            anyCandidate = true;
            int work[100];
            copie(T, work, lo, la);
            work[i] = joueur;
            if (Victoire(work, lo, la, nb, joueur)) return static_cast<float>(joueur);
        }
        if (!anyCandidate) return 0.0f;
        return deg > 1 ? static_cast<float>(-joueur) : 0.5f;
    }
    Context<E, A>& context = Prepare<E, A>(lo, la, nb, bits);
    Search<E, A> search(context.geometry, context.analysis, context.table);
    return search.Score(search.Root(T, joueur), joueur, deg);
}

using Small = ShiftScan;
using Large = WindowScan<Cells128>;

// The position table holds 2^bits positions: 32,768 boards of up to 64 cells, or 16,384
// of the larger ones, whose entries are twice as large: about 768 KiB either way, taken
// once and cleared per turn at no cost.
const int TABLE_BITS_64 = 15;
const int TABLE_BITS_128 = 14;

} // namespace

namespace fast {

void ConstructionListe(const int* T, int lo, int la, int nb, int joueur, int deg, liste** A) {
    if (!Accepted(T, lo, la, nb, joueur))
        literal::ConstructionListe(T, lo, la, nb, joueur, deg, A);
    else if (Small::fits(lo, la, nb))
        Build<Cells64, Small>(T, lo, la, nb, joueur, deg, A, TABLE_BITS_64);
    else
        Build<Cells128, Large>(T, lo, la, nb, joueur, deg, A, TABLE_BITS_128);
}

long Questions() { return questionsAsked; }

int PrepareTurn(int lo, int la, int nb) {
    if (Small::fits(lo, la, nb)) return TheContext<Cells64, Small>().table.Warm();
    return TheContext<Cells128, Large>().table.Warm();
}

float RecursifListe(const int* T, int lo, int la, int nb, int joueur, int deg) {
    if (!Accepted(T, lo, la, nb, joueur)) return literal::RecursifListe(T, lo, la, nb, joueur, deg);
    if (Small::fits(lo, la, nb))
        return Evaluate<Cells64, Small>(T, lo, la, nb, joueur, deg, TABLE_BITS_64);
    return Evaluate<Cells128, Large>(T, lo, la, nb, joueur, deg, TABLE_BITS_128);
}

} // namespace fast
