// The icon renderer: what it cuts out of the game's board, and how it scales.
#include "graphics.h"
#include "headless.h"
#include "icon.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

namespace {

struct Sonde {
    int x, y, couleur;
};

class Icone : public testing::Test {
  protected:
    void SetUp() override { headless::reset(); }
    void TearDown() override { headless::reset(); }
};

std::set<int> Couleurs(const icone& image) {
    return std::set<int>(image.pixels.begin(), image.pixels.end());
}

} // namespace

TEST_F(Icone, CrossesAndRingsOnTheGameCells) {
    const icone dessin = DessinerIcone();
    ASSERT_EQ(dessin.cote, 66);
    ASSERT_EQ(dessin.pixels.size(), 66u * 66u);
    EXPECT_FALSE(headless::screen_open());

    struct Case {
        int x, y; // the cell's top left corner in the icon
        bool rond;
    };
    const Case cases[] = {{0, 0, false}, {35, 0, true}, {0, 35, true}, {35, 35, false}};
    for (const Case& c : cases) {
        std::vector<Sonde> sondes = {
            {0, 0, WHITE},  {29, 0, WHITE},  {0, 29, WHITE}, // raised bevel
            {30, 0, BLACK}, {30, 30, BLACK}, {0, 30, BLACK}, {15, 30, BLACK}, {15, 1, LIGHTGRAY},
        };
        if (c.rond) {
            sondes.insert(sondes.end(), {{28, 15, LIGHTRED},
                                         {27, 15, LIGHTRED},
                                         {2, 15, LIGHTRED},
                                         {15, 3, LIGHTRED},
                                         {15, 27, LIGHTRED},
                                         {26, 15, LIGHTGRAY},
                                         {15, 15, LIGHTGRAY}});
        } else {
            sondes.insert(sondes.end(), {{2, 2, BLACK},
                                         {28, 28, BLACK},
                                         {2, 28, BLACK},
                                         {28, 2, BLACK},
                                         {15, 15, BLACK},
                                         {1, 1, LIGHTGRAY},
                                         {29, 29, LIGHTGRAY},
                                         {15, 5, LIGHTGRAY}});
        }
        for (const Sonde& s : sondes)
            EXPECT_EQ(dessin.pixel(c.x + s.x, c.y + s.y), s.couleur)
                << "cell at (" << c.x << ", " << c.y << ") + (" << s.x << ", " << s.y << ")";
    }
    // The 4-pixel gaps between cells show the black screen.
    for (int k = 0; k < 66; k++) {
        EXPECT_EQ(dessin.pixel(31 + k % 4, k), BLACK) << k;
        EXPECT_EQ(dessin.pixel(k, 31 + k % 4), BLACK) << k;
    }
}

TEST_F(Icone, NothingToDrawWhenTheScreenDoesNotOpen) {
    headless::set_open_failure("no display");
    EXPECT_EQ(DessinerIcone().cote, 0);
}

TEST_F(Icone, EverySizeShowsACrossAndARingOnTheCells) {
    const icone dessin = DessinerIcone();
    ASSERT_EQ(dessin.cote, 66);
    for (int cote : TAILLES_ICONE) {
        const icone image = Redimensionner(dessin, cote);
        ASSERT_EQ(image.cote, cote);
        ASSERT_EQ(image.pixels.size(), static_cast<std::size_t>(cote) * cote);
        const std::set<int> couleurs = Couleurs(image);
        for (int c : {BLACK, LIGHTGRAY, LIGHTRED})
            EXPECT_EQ(couleurs.count(c), 1u) << cote << ": " << c;
    }
}

// Below the drawing's own size single-pixel lines such as the bevel may fall between
// samples; above it no pixel of the drawing may be lost.
TEST_F(Icone, SizesAboveTheDrawingKeepEveryPixel) {
    const icone dessin = DessinerIcone();
    ASSERT_EQ(dessin.cote, 66);
    for (int cote : TAILLES_ICONE) {
        if (cote <= dessin.cote) continue;
        EXPECT_EQ(Redimensionner(Redimensionner(dessin, cote), dessin.cote).pixels, dessin.pixels)
            << cote;
    }
}

TEST_F(Icone, NearestNeighbourSamplesUnderEachCentre) {
    icone source;
    source.cote = 3;
    source.pixels = {0, 1, 2, 3, 4, 5, 6, 7, 8};

    const icone double_ = Redimensionner(source, 6);
    for (int y = 0; y < 6; y++)
        for (int x = 0; x < 6; x++)
            EXPECT_EQ(double_.pixel(x, y), source.pixel(x / 2, y / 2)) << x << "," << y;

    EXPECT_EQ(Redimensionner(source, 3).pixels, source.pixels);
    EXPECT_EQ(Redimensionner(source, 1).pixels, std::vector<unsigned char>{4});
    const icone deux = Redimensionner(source, 2); // centres at 0.75 and 2.25 of the source
    EXPECT_EQ(deux.pixels, (std::vector<unsigned char>{0, 2, 6, 8}));
}

TEST_F(Icone, PngWriteReportsAFailure) {
    icone image;
    image.cote = 2;
    image.pixels = {BLACK, WHITE, LIGHTRED, LIGHTGRAY};
    EXPECT_FALSE(EcrirePng(image, "/nonexistent-directory/alignix.png"));

    const std::string chemin = testing::TempDir() + "packaging_tests_icon.png";
    EXPECT_TRUE(EcrirePng(image, chemin));
    std::FILE* f = std::fopen(chemin.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    unsigned char debut[8] = {};
    EXPECT_EQ(std::fread(debut, 1, 8, f), 8u);
    std::fclose(f);
    std::remove(chemin.c_str());
    EXPECT_EQ(std::string(reinterpret_cast<char*>(debut), 8), std::string("\x89PNG\r\n\x1a\n", 8));
}
