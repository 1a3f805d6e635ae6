/*
 * Runs the whole program: a first menu choice, then one game per turn of the outer loop until the
 * menu sets fin. Within a game, the side to move gets its cell from the mouse or from the search,
 * and both ways join to draw, note and count the move before the rules are tested. The menu is
 * polled only while a hand-played move is awaited, and its answer comes back through statut. After
 * the result window the next game starts at once with the same settings.
 */
#include "alignix_main.h"
#include "announce.h"
#include "fenetre.h"
#include "graphics.h"
#include "host.h"
#include "jeu.h"
#include "liste.h"
#include "marks.h"
#include "menu.h"
#include "mouse_v2.h"
#include "plateau.h"
#include "play_keys.h"
#include "play_options.h"
#include "recherche.h"
#include "regles.h"
#include "sauvegarde.h"
#include "score_keeper.h"
#include "take_back.h"
#include "texts.h"

#include <cassert>

int main() {
    int T[100];
    int lo = 0, la = 0, nb = 0, deg = 0;
    int joueur, sauvj;
    int cpt = 0;
    int chx;
    // 0 before the first choice, 1 when the menu asks for a new game or to quit, 2 while a game is
    // played, 3 when the rules have ended it.
    int statut = 0;
    int fin = 0;
    liste* L;
    int nbfils;
    float valeur;
    fenetre1 win;
    void* arrow;
    unsigned size;

    InitialisationJeu(&joueur, &L);
    CheckScores();
    // Keeps who opens, since joueur changes with each move.
    sauvj = joueur;
    AfficheMouse();
    while (statut == 0)
        AttenteBouton(&statut, &fin, &lo, &la, &nb, &deg);
    statut = 1;

    while (fin == 0) {
        CacheMouse();
        PlateauCourant(nullptr, 0, 0);
        // The menu's picture is carried over the clearing of the screen, so its buttons keep their
        // marks without being drawn again.
        arrow = SauveZone(0, 0, MENU_X2, MENU_Y2, &size);
        cleardevice();
        RestaureZone(arrow, 0, 0, MENU_X2, MENU_Y2);
        PositionMouse(0, 0);
        TraceGrille(lo, la);
        InitTab(T, lo, la);
        PlateauCourant(T, lo, la);
        ForgetMarks();
        const bool deux_joueurs = TwoPlayersOn();
        ShowScore({lo, la, nb, deg});
        StartMoves();
        cpt = 0;
        joueur = sauvj;
        statut = 2;
        // The computer opens in the centre without a search. This move skips the common path
        // below, so it must do its own counting, drawing, noting and marking.
        if (joueur == 1 && !deux_joueurs) {
            T[milieu(lo, la)] = 1;
            joueur = InverseJoueur(joueur);
            cpt = 1;
            TraceCase(T, milieu(lo, la), lo, la);
            NoteOpening(milieu(lo, la));
            MarkLastMove(T, milieu(lo, la), lo, la);
        }
        delay(GAME_START_PAUSE_MS);
        AfficheMouse();

        while (statut == 2) {
            // With two players the rings are played by hand too.
            if (joueur == -1 || deux_joueurs) {
                // -1 means no cell chosen yet.
                chx = -1;
                while (statut == 2 && chx == -1) {
                    AttenteBouton(&statut, &fin, &lo, &la, &nb, &deg);
                    chx = Joueur2(T, lo, la);
                    if (chx == -1 && statut == 2 &&
                        PlayKeys(T, lo, la, nb, deg, &cpt, &joueur, deux_joueurs)) {
                        // Moves taken back: the ring now last is the one marked.
                        ClearLastMove();
                        // LastMove is negative once no move is left. If the last one is a cross,
                        // MarkLastMove draws nothing.
                        if (LastMove() >= 0) MarkLastMove(T, LastMove(), lo, la);
                    }
                }
                // The menu ended the game: no move is played, and statut 1 skips the result
                // window.
                if (statut != 2) break;
                T[chx] = joueur;
                // The dot stays on the computer's ring until the player's cross is placed.
                if (joueur == -1) ClearLastMove();
            } else {
                CacheMouse();
                // Must come before the search is built, as in HintCell.
                PrepareTurn(lo, la, nb);
                ConstructionListe(T, lo, la, nb, joueur, deg, &L);
                NbFilsListe(L, &nbfils, &valeur);
                // valeur is the score shared by the nbfils best cells; one of them is drawn by a
                // rank counted from 1.
                chx = IemeFilsListe(L, valeur, random_below(nbfils) + 1);
                assert(chx >= 0 && chx < lo * la && T[chx] == 0);
                T[chx] = joueur;
                TuerListe(&L);
                // The next turn's search needs an initialised list again.
                InitListe(&L);
                AfficheMouse();
            }
            TraceCase(T, chx, lo, la);
            MarkLastMove(T, chx, lo, la);
            NoteMove(chx);
            cpt = cpt + 1;
            joueur = InverseJoueur(joueur);
            // joueur is already the side to play next, so the one that just moved is its inverse:
            // after a cross, joueur is 1 and FinPartie gets -1.
            if (FinPartie(T, lo, la, nb, cpt, InverseJoueur(joueur)) == 1) statut = 3;
        }
        // The other side opens the next game, even when this one was abandoned from the menu.
        sauvj = InverseJoueur(sauvj);
        CacheMouse();

        if (statut == 3) {
            // A last move that fills the board and completes a line wins: the count
            // decides only when the side that moved last has no line.
            const bool nulle =
                cpt == lo * la && Victoire(T, lo, la, nb, InverseJoueur(joueur)) == 0;
            // Games between two players are not counted. Against the computer, joueur 1 here means
            // the player's cross moved last, hence a win.
            if (!deux_joueurs) {
                CountGame({lo, la, nb, deg}, nulle         ? scores::Outcome::drawn
                                             : joueur == 1 ? scores::Outcome::won
                                                           : scores::Outcome::lost);
                ShowScore({lo, la, nb, deg});
            }
            const bool ligne = !nulle && MarkWinningLine(T, lo, la, nb, InverseJoueur(joueur));
            // Saved after the winning line is framed, so the frames come back when the window
            // closes.
            arrow = SauveZone(RESULT_X1, RESULT_Y1, RESULT_X2, RESULT_Y2, &size);
            // ligne is true only if frames were drawn; with marks off a win gets the shorter
            // pause, like a draw.
            delay(ligne ? LINE_SHOWN_MS : RESULT_PAUSE_MS);
            win.init(TextOf(Text::RESULT_TITLE), TextOf(Text::RESULT_OK), RESULT_X1, RESULT_Y1,
                     RESULT_X2, RESULT_Y2);
            win.tracer();
            if (nulle) {
                outtextxy(190, 200, TextOf(Text::RESULT_DRAW));
            } else if (deux_joueurs) {
                outtextxy(190, 200,
                          TextOf(joueur == 1 ? Text::RESULT_CROSSES_WON : Text::RESULT_RINGS_WON));
            } else if (joueur == 1) {
                outtextxy(190, 200, TextOf(Text::RESULT_WON_1));
                outtextxy(190, 210, TextOf(Text::RESULT_WON_2));
            } else {
                outtextxy(190, 200, TextOf(Text::RESULT_LOST));
            }
            announce(nulle          ? ANNOUNCE_DRAWN
                     : deux_joueurs ? (joueur == 1 ? ANNOUNCE_CROSSES_WON : ANNOUNCE_RINGS_WON)
                     : joueur == 1  ? ANNOUNCE_WON
                                    : ANNOUNCE_LOST);
            AfficheMouse();
            while (win.bt1.clic() != 1) {
            }
            CacheMouse();
            RestaureZone(arrow, RESULT_X1, RESULT_Y1, RESULT_X2, RESULT_Y2);
            PositionMouse(0, 0);
        }
        AfficheMouse();
    }

    CacheMouse();
    closegraph();
    return 0;
}
