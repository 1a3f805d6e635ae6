/*
 * Checks the linked list of scored moves: finding the best value and how many nodes share it,
 * picking the i-th node with a given value, adding, freeing and printing. The read-only functions
 * run on chains built in a vector, so they need no allocation. The adding and freeing tests route
 * the AllocateNode and ReleaseNode hooks through counters that are cleared before each test and
 * replaced by malloc and free after it. Running out of memory is tried in a child process, because
 * there AjoutListe ends the program.
 */
#include "liste.h"

#include "support/board_text.h"
#include "support/scratch_dir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Links nodes held by the test, head first, without touching the heap.
class ListeFixe {
  public:
    ListeFixe(std::initializer_list<float> valeurs) {
        // Sized once, before any link is taken: growing the vector later could move the nodes and
        // leave the frere pointers dangling.
        noeuds_.resize(valeurs.size());
        int k = 0;
        for (float v : valeurs) {
            noeuds_[k].valeur = v;
            // Positions start at 10, so a returned position cannot be mistaken for an index or a
            // count: the third node has position 12.
            noeuds_[k].position = 10 + k;
            noeuds_[k].frere = nullptr;
            if (k > 0) noeuds_[k - 1].frere = &noeuds_[k];
            k++;
        }
    }
    const liste* tete() const { return noeuds_.empty() ? nullptr : &noeuds_[0]; }
    // Position of the n-th node from the head, counting from 1.
    static int position(int n) { return 10 + n - 1; }

  private:
    std::vector<liste> noeuds_;
};

struct Meilleur {
    int nbfils;
    float val;
};

Meilleur Lire(const ListeFixe& l) {
    // Starts from values no case expects, so a result that NbFilsListe fails to write shows up,
    // the empty list included.
    Meilleur m{-7, -7.0f};
    NbFilsListe(l.tete(), &m.nbfils, &m.val);
    return m;
}

TEST(NbFilsListe, BestValueAndHowManyReachIt) {
    struct Cas {
        ListeFixe liste;
        float val;
        int nbfils;
    };
    // In the second row 0.5 leads at first, then 1.0 replaces it and is met twice, which gives 1.0
    // and 2. The last row uses the next float above 0.5, so even the smallest step makes a
    // different value.
    const Cas cas[] = {
        {{0.5f}, 0.5f, 1},
        {{0.5f, -1.0f, 1.0f, 0.5f, 1.0f}, 1.0f, 2},
        {{0.0f, 0.0f, 0.5f, 1.0f, 0.5f, 1.0f}, 1.0f, 2}, // late best resets the count
        {{-1.0f, -1.0f, -1.0f}, -1.0f, 3},               // the head counts once
        {{-1.0f, 0.0f}, 0.0f, 1},
        {{0.0f, 0.5f}, 0.5f, 1},
        {{1.0f, 0.5f, 0.0f, -1.0f}, 1.0f, 1},
        {{0.5f, 0.50000006f, 0.5f}, 0.50000006f, 1}, // exact comparison, no tolerance
    };
    for (const Cas& c : cas) {
        Meilleur m = Lire(c.liste);
        EXPECT_EQ(m.val, c.val);
        EXPECT_EQ(m.nbfils, c.nbfils);
    }
}

TEST(NbFilsListe, EmptyListGivesNothing) {
    Meilleur m = Lire(ListeFixe{});
    EXPECT_EQ(m.nbfils, 0);
    EXPECT_EQ(m.val, 0.0f);
}

// The rank i counts from 1 among the equal nodes: value 1.0 with i 2 is the fifth node, position
// 14. A rank of zero or below, a rank past the last match, an absent value and a null head all
// give -1.
TEST(IemeFilsListe, CountsOnlyExactMatchesFromTheHead) {
    ListeFixe l{0.5f, -1.0f, 1.0f, 0.5f, 1.0f};
    const struct {
        float valeur;
        int i;
        int position;
    } cas[] = {
        {1.0f, 1, ListeFixe::position(3)},
        {1.0f, 2, ListeFixe::position(5)},
        {0.5f, 1, ListeFixe::position(1)},
        {0.5f, 2, ListeFixe::position(4)},
        {-1.0f, 1, ListeFixe::position(2)},
        // No such node.
        {1.0f, 3, -1},
        {1.0f, 0, -1},
        {1.0f, -1, -1},
        {0.0f, 1, -1},
        {0.50000006f, 1, -1},
    };
    for (const auto& c : cas)
        EXPECT_EQ(IemeFilsListe(l.tete(), c.valeur, c.i), c.position)
            << "valeur " << c.valeur << " i " << c.i;
    EXPECT_EQ(IemeFilsListe(ListeFixe{0.0f}.tete(), 0.0f, 1), ListeFixe::position(1));
    EXPECT_EQ(IemeFilsListe(nullptr, 0.0f, 1), -1);
}

// Counts the nodes handed out and records the order they come back in.
struct Compteur {
    static std::vector<liste*> rendus;
    static int donnes;
    static void* Allouer(std::size_t taille) {
        donnes++;
        return std::malloc(taille);
    }
    static void Liberer(void* p) {
        // The address is noted before the block goes back to the heap; the tests compare it but
        // don't follow it.
        rendus.push_back(static_cast<liste*>(p));
        std::free(p);
    }
};
std::vector<liste*> Compteur::rendus;
int Compteur::donnes = 0;

// The hooks are globals, so TearDown must put malloc and free back or later tests would go on
// counting. The counters are static and outlive each test, hence the clearing in SetUp.
class ListeTas : public ::testing::Test {
  protected:
    void SetUp() override {
        Compteur::rendus.clear();
        Compteur::donnes = 0;
        AllocateNode = Compteur::Allouer;
        ReleaseNode = Compteur::Liberer;
    }
    void TearDown() override {
        AllocateNode = std::malloc;
        ReleaseNode = std::free;
    }
};

// Each board already holds the move being added. A move completing a line scores 1 for player 1
// (the top row, cell 2) and -1 for player -1 (the left column, cell 0); the others score 0.
// Reading from the head gives the reverse of the order of the calls.
TEST_F(ListeTas, AjoutListeScoresTheMoveAndPutsItInFront) {
    liste* L;
    InitListe(&L);
    EXPECT_EQ(L, nullptr);
    BoardText sans("oo. xo. x..");
    AjoutListe(sans.T(), &L, 4, 3, 3, 3, 1);
    BoardText ligne("ooo x.. x..");
    AjoutListe(ligne.T(), &L, 2, 3, 3, 3, 1);
    BoardText adverse("oo. x.x x..");
    AjoutListe(adverse.T(), &L, 5, 3, 3, 3, -1);
    BoardText colonne("xo. x.. x..");
    AjoutListe(colonne.T(), &L, 0, 3, 3, 3, -1);

    const struct {
        int position;
        float valeur;
    } attendu[] = {{0, -1.0f}, {5, 0.0f}, {2, 1.0f}, {4, 0.0f}};
    const liste* n = L;
    for (const auto& a : attendu) {
        ASSERT_NE(n, nullptr);
        EXPECT_EQ(n->position, a.position);
        EXPECT_EQ(n->valeur, a.valeur);
        n = n->frere;
    }
    EXPECT_EQ(n, nullptr);
    EXPECT_EQ(Compteur::donnes, 4);
    TuerListe(&L);
}

TEST_F(ListeTas, TuerListeFreesEveryNodeTheLastOneFirst) {
    liste* L;
    InitListe(&L);
    BoardText vide("... ... ...");
    for (int i = 0; i < 5; i++)
        AjoutListe(vide.T(), &L, i, 3, 3, 3, 1);
    // The expected order is built by inserting at the front, tail first, and must be gathered
    // before TuerListe, while the nodes can still be read.
    std::vector<liste*> attendu;
    for (liste* n = L; n != nullptr; n = n->frere)
        attendu.insert(attendu.begin(), n);
    TuerListe(&L);
    EXPECT_EQ(Compteur::rendus, attendu);

    liste* vide_liste = nullptr;
    TuerListe(&vide_liste);
    EXPECT_EQ(Compteur::rendus.size(), attendu.size());
}

// A file that cannot be opened also reads as an empty string; the child's exit code 3 keeps that
// case from passing for silence.
std::string LireFichier(const std::string& chemin) {
    std::ifstream f(chemin, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

void* Epuise(std::size_t) { return nullptr; }

TEST(ListeTasEpuise, AjoutListeExitsWithOneAndSaysNothing) {
    // This style runs the test program again for the child, so the lines above EXPECT_EXIT execute
    // in both processes.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const ScratchDir scratch;
    const std::string sortie = scratch.path("stdout.txt");
    std::remove(sortie.c_str());
    BoardText p("ooo ... ...");
    // The pattern "^$" covers only stderr, so stdout is sent to a file and read afterwards. Code 3
    // means the redirection failed and 4 that AjoutListe returned; only 1 passes. The hook is
    // replaced in the child alone, so the parent has nothing to restore.
    EXPECT_EXIT(
        {
            if (std::freopen(sortie.c_str(), "w", stdout) == nullptr) std::_Exit(3);
            AllocateNode = Epuise;
            liste* L = nullptr;
            AjoutListe(p.T(), &L, 2, 3, 3, 3, 1);
            std::_Exit(4);
        },
        ::testing::ExitedWithCode(1), "^$");
    EXPECT_EQ(LireFichier(sortie), "");
    std::remove(sortie.c_str());
}

TEST(AffichListe, PrintsEachNodeThenANewline) {
    testing::internal::CaptureStdout();
    AffichListe(nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "\n");

    ListeFixe l{0.5f, -1.0f, 1.0f, 0.0f};
    testing::internal::CaptureStdout();
    AffichListe(l.tete());
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "\nListe : 0.500000 10 \nListe : -1.000000 11 \nListe : 1.000000 12 "
              "\nListe : 0.000000 13 \n");
}

} // namespace
