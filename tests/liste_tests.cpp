/*
 * Checks a singly linked list of scored moves: finding the best value and its count, picking the
 * i-th node of a value, adding in front, freeing and printing. The searches and the printing run
 * on FixedList, whose nodes live in the test's own memory. The heap tests go through the
 * AllocateNode and ReleaseNode hooks, which the ListeTas fixture points at a counter and then
 * gives back to malloc and free. The exhausted heap is tried in a child process, because
 * AjoutListe ends the program there.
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
class FixedList {
  public:
    // The vector gets its full size before any linking, since frere points into it and growth
    // would move the nodes. A copy would still link into the source's nodes, so lists are built in
    // place and passed by reference. Positions start at 10, so a node's index returned by mistake
    // does not match.
    FixedList(std::initializer_list<float> values) {
        nodes_.resize(values.size());
        int k = 0;
        for (float v : values) {
            nodes_[k].valeur = v;
            nodes_[k].position = 10 + k;
            nodes_[k].frere = nullptr;
            if (k > 0) nodes_[k - 1].frere = &nodes_[k];
            k++;
        }
    }
    const liste* head() const { return nodes_.empty() ? nullptr : &nodes_[0]; }
    // Position of the n-th node from the head, counting from 1.
    static int position(int n) { return 10 + n - 1; }

  private:
    std::vector<liste> nodes_;
};

struct Best {
    int nbfils;
    float val;
};

Best Read(const FixedList& l) {
    // Starting values that no case expects, so an output left unwritten shows up, even for the
    // empty list.
    Best m{-7, -7.0f};
    NbFilsListe(l.head(), &m.nbfils, &m.val);
    return m;
}

TEST(NbFilsListe, BestValueAndHowManyReachIt) {
    struct Case {
        FixedList liste;
        float val;
        int nbfils;
    };
    // In the second case 0.5 leads until the third node's 1.0 restarts the count at 1, and the
    // last node makes it 2. 0.50000006f is the next float above 0.5.
    const Case cases[] = {
        {{0.5f}, 0.5f, 1},
        {{0.5f, -1.0f, 1.0f, 0.5f, 1.0f}, 1.0f, 2},
        {{0.0f, 0.0f, 0.5f, 1.0f, 0.5f, 1.0f}, 1.0f, 2}, // late best resets the count
        {{-1.0f, -1.0f, -1.0f}, -1.0f, 3},               // the head counts once
        {{-1.0f, 0.0f}, 0.0f, 1},
        {{0.0f, 0.5f}, 0.5f, 1},
        {{1.0f, 0.5f, 0.0f, -1.0f}, 1.0f, 1},
        {{0.5f, 0.50000006f, 0.5f}, 0.50000006f, 1}, // exact comparison, no tolerance
    };
    for (const Case& c : cases) {
        Best m = Read(c.liste);
        EXPECT_EQ(m.val, c.val);
        EXPECT_EQ(m.nbfils, c.nbfils);
    }
}

TEST(NbFilsListe, EmptyListGivesNothing) {
    // FixedList has no default constructor, so the empty braces call the list constructor and
    // head() is null.
    Best m = Read(FixedList{});
    EXPECT_EQ(m.nbfils, 0);
    EXPECT_EQ(m.val, 0.0f);
}

TEST(IemeFilsListe, CountsOnlyExactMatchesFromTheHead) {
    FixedList l{0.5f, -1.0f, 1.0f, 0.5f, 1.0f};
    // Here i counts matches from 1: the second 1.0 is the fifth node, at position 14. An i of
    // zero, below zero or beyond the last match gives -1, as does a value not in the list.
    const struct {
        float valeur;
        int i;
        int position;
    } cases[] = {
        {1.0f, 1, FixedList::position(3)},
        {1.0f, 2, FixedList::position(5)},
        {0.5f, 1, FixedList::position(1)},
        {0.5f, 2, FixedList::position(4)},
        {-1.0f, 1, FixedList::position(2)},
        // No such node.
        {1.0f, 3, -1},
        {1.0f, 0, -1},
        {1.0f, -1, -1},
        {0.0f, 1, -1},
        {0.50000006f, 1, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IemeFilsListe(l.head(), c.valeur, c.i), c.position)
            << "valeur " << c.valeur << " i " << c.i;
    EXPECT_EQ(IemeFilsListe(FixedList{0.0f}.head(), 0.0f, 1), FixedList::position(1));
    EXPECT_EQ(IemeFilsListe(nullptr, 0.0f, 1), -1);
}

// Counts the nodes handed out and records the order they come back in.
struct Counter {
    static std::vector<liste*> returned;
    static int given;
    static void* Allocate(std::size_t taille) {
        given++;
        return std::malloc(taille);
    }
    static void Release(void* p) {
        returned.push_back(static_cast<liste*>(p));
        std::free(p);
    }
};
std::vector<liste*> Counter::returned;
int Counter::given = 0;

class ListeTas : public ::testing::Test {
  protected:
    void SetUp() override {
        // The counters are static and outlast each test, so they are reset here.
        Counter::returned.clear();
        Counter::given = 0;
        AllocateNode = Counter::Allocate;
        ReleaseNode = Counter::Release;
    }
    void TearDown() override {
        AllocateNode = std::malloc;
        ReleaseNode = std::free;
    }
};

TEST_F(ListeTas, AjoutListeScoresTheMoveAndPutsItInFront) {
    liste* L;
    InitListe(&L);
    EXPECT_EQ(L, nullptr);
    // The board handed over already holds the move: cell 4, the middle one, is an 'o' for player
    // 1. It completes no line and scores 0.
    BoardText without("oo. xo. x..");
    AjoutListe(without.T(), &L, 4, 3, 3, 3, 1);
    BoardText line("ooo x.. x..");
    AjoutListe(line.T(), &L, 2, 3, 3, 3, 1);
    BoardText opponent("oo. x.x x..");
    AjoutListe(opponent.T(), &L, 5, 3, 3, 3, -1);
    BoardText column("xo. x.. x..");
    AjoutListe(column.T(), &L, 0, 3, 3, 3, -1);

    // Last added comes first. A completed line scores 1 for player 1 and -1 for player -1, as with
    // the column of x through cell 0.
    const struct {
        int position;
        float valeur;
    } expected[] = {{0, -1.0f}, {5, 0.0f}, {2, 1.0f}, {4, 0.0f}};
    const liste* n = L;
    for (const auto& a : expected) {
        ASSERT_NE(n, nullptr);
        EXPECT_EQ(n->position, a.position);
        EXPECT_EQ(n->valeur, a.valeur);
        n = n->frere;
    }
    EXPECT_EQ(n, nullptr);
    EXPECT_EQ(Counter::given, 4);
    TuerListe(&L);
}

TEST_F(ListeTas, TuerListeFreesEveryNodeTheLastOneFirst) {
    liste* L;
    InitListe(&L);
    BoardText empty("... ... ...");
    for (int i = 0; i < 5; i++)
        AjoutListe(empty.T(), &L, i, 3, 3, 3, 1);
    // Collected before the list is freed, each node inserted at the front, which gives tail to
    // head order.
    std::vector<liste*> expected;
    for (liste* n = L; n != nullptr; n = n->frere)
        expected.insert(expected.begin(), n);
    TuerListe(&L);
    EXPECT_EQ(Counter::returned, expected);

    liste* empty_list = nullptr;
    TuerListe(&empty_list);
    EXPECT_EQ(Counter::returned.size(), expected.size());
}

std::string ReadFile(const std::string& path) {
    // Binary mode keeps line ends as written; a file that cannot be opened reads as empty.
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

void* Exhausted(std::size_t) { return nullptr; }

TEST(ExhaustedHeapList, AjoutListeExitsWithOneAndSaysNothing) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const ScratchDir scratch;
    const std::string output = scratch.path("stdout.txt");
    std::remove(output.c_str());
    BoardText p("ooo ... ...");
    // The exit code tells the outcomes apart: 1 comes from AjoutListe, 3 means the redirection
    // failed, 4 that the call returned. The pattern "^$" covers only stderr, so stdout goes to a
    // file read afterwards. The failing allocator is set in the child alone and needs no
    // restoring.
    EXPECT_EXIT(
        {
            if (std::freopen(output.c_str(), "w", stdout) == nullptr) std::_Exit(3);
            AllocateNode = Exhausted;
            liste* L = nullptr;
            AjoutListe(p.T(), &L, 2, 3, 3, 3, 1);
            std::_Exit(4);
        },
        ::testing::ExitedWithCode(1), "^$");
    EXPECT_EQ(ReadFile(output), "");
    std::remove(output.c_str());
}

TEST(AffichListe, PrintsEachNodeThenANewline) {
    testing::internal::CaptureStdout();
    AffichListe(nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "\n");

    FixedList l{0.5f, -1.0f, 1.0f, 0.0f};
    testing::internal::CaptureStdout();
    AffichListe(l.head());
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "\nListe : 0.500000 10 \nListe : -1.000000 11 \nListe : 1.000000 12 "
              "\nListe : 0.000000 13 \n");
}

} // namespace
