// The icon renderer: what it cuts out of the game's board, how it scales, the smallest
// sizes' own drawings and the window's icon.
#include "graphics.h"
#include "headless.h"
#include "icon.h"
#include "palette.h"
#include "window_icon.h"

#include "support/scratch_dir.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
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

    const ScratchDir scratch;
    const std::string chemin = scratch.path("icon.png");
    EXPECT_TRUE(EcrirePng(image, chemin));
    std::FILE* f = std::fopen(chemin.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    unsigned char debut[8] = {};
    EXPECT_EQ(std::fread(debut, 1, 8, f), 8u);
    std::fclose(f);
    std::remove(chemin.c_str());
    EXPECT_EQ(std::string(reinterpret_cast<char*>(debut), 8), std::string("\x89PNG\r\n\x1a\n", 8));
}

// Each small size: its cell's side, and whether the cells have their relief.
struct Petite {
    int cote, case_;
    bool relief;
};
constexpr Petite PETITES[] = {{16, 7, false}, {22, 10, true}, {24, 11, true}};

TEST_F(Icone, SmallSizesAreDrawnForTheirSize) {
    const icone dessin = DessinerIcone();
    for (const Petite& p : PETITES) {
        const icone image = IconeAuPixel(p.cote);
        ASSERT_EQ(image.cote, p.cote);
        ASSERT_EQ(image.pixels.size(), static_cast<std::size_t>(p.cote) * p.cote);
        EXPECT_EQ(IconeTaille(dessin, p.cote).pixels, image.pixels) << p.cote;
        const int pas = p.cote - p.case_;
        // Two pixels of black screen between the cells.
        for (int k = 0; k < p.cote; k++)
            for (int g = p.case_; g < pas; g++) {
                EXPECT_EQ(image.pixel(g, k), BLACK) << p.cote << ": " << g << "," << k;
                EXPECT_EQ(image.pixel(k, g), BLACK) << p.cote << ": " << k << "," << g;
            }
        auto cellule = [&](int cx, int cy, int x, int y) {
            return image.pixel(cx * pas + x, cy * pas + y);
        };
        const int dernier = p.case_ - 1;
        const int milieu = dernier / 2;
        for (int cy = 0; cy < 2; cy++)
            for (int cx = 0; cx < 2; cx++) {
                const bool croix = cx == cy;
                if (p.relief) {
                    EXPECT_EQ(cellule(cx, cy, 0, 0), WHITE);
                    EXPECT_EQ(cellule(cx, cy, 0, dernier - 1), WHITE);
                    EXPECT_EQ(cellule(cx, cy, dernier, 0), BLACK);
                    EXPECT_EQ(cellule(cx, cy, milieu, dernier), BLACK);
                }
                // Inside the relief: the symbol on grey, the same seen in a mirror either way.
                const int bord = p.relief ? 1 : 0;
                const int fin = p.relief ? dernier - 1 : dernier;
                std::set<int> couleurs;
                for (int y = bord; y <= fin; y++)
                    for (int x = bord; x <= fin; x++) {
                        const int c = cellule(cx, cy, x, y);
                        couleurs.insert(c);
                        EXPECT_EQ(c, cellule(cx, cy, bord + fin - x, y)) << p.cote << ": " << x;
                        EXPECT_EQ(c, cellule(cx, cy, x, bord + fin - y)) << p.cote << ": " << y;
                    }
                EXPECT_EQ(couleurs, (std::set<int>{LIGHTGRAY, croix ? BLACK : LIGHTRED}))
                    << p.cote << ": cell " << cx << "," << cy;
                // A cross meets in the middle, a ring is open there; both keep off the
                // cell's edge.
                EXPECT_EQ(cellule(cx, cy, milieu, milieu), croix ? BLACK : LIGHTGRAY);
                EXPECT_EQ(cellule(cx, cy, bord, milieu), LIGHTGRAY) << p.cote;
                EXPECT_EQ(cellule(cx, cy, milieu, bord), LIGHTGRAY) << p.cote;
            }
    }
    for (int cote : TAILLES_ICONE) {
        if (cote == 16 || cote == 22 || cote == 24) continue;
        EXPECT_EQ(IconeAuPixel(cote).cote, 0) << cote;
        EXPECT_EQ(IconeTaille(dessin, cote).pixels, Redimensionner(dessin, cote).pixels) << cote;
    }
}

// Whatever shape a system cuts the maskable icon to, it keeps the circle of 40 % of the
// side round the centre: the whole board lies inside it, enlarged a whole number of times.
TEST_F(Icone, TheMaskableIconKeepsTheBoardInsideTheSafeCircle) {
    const icone dessin = DessinerIcone();
    for (int cote : {192, COTE_ICONE_MASQUABLE}) {
        const icone image = IconeMasquable(dessin, cote);
        ASSERT_EQ(image.cote, cote);
        for (int y = 0; y < cote; y++)
            for (int x = 0; x < cote; x++) {
                if (image.pixel(x, y) == BLACK) continue;
                const double dx = x + 0.5 - cote / 2.0, dy = y + 0.5 - cote / 2.0;
                ASSERT_LE(dx * dx + dy * dy, 0.16 * cote * cote) << cote << ": " << x << ", " << y;
            }
        // The largest whole enlargement whose diagonal fits in the circle's diameter.
        int fois = 1;
        while ((fois + 1) * dessin.cote * std::sqrt(2.0) <= 0.8 * cote)
            fois++;
        const icone grand = Redimensionner(dessin, fois * dessin.cote);
        const int marge = (cote - grand.cote) / 2;
        for (int y = 0; y < grand.cote; y++)
            for (int x = 0; x < grand.cote; x++)
                ASSERT_EQ(image.pixel(x + marge, y + marge), grand.pixel(x, y)) << cote;
    }
}

// A drawing too large for the circle at its own size is scaled down into it, never
// written past the image; a smaller one is enlarged the largest whole number of times.
TEST_F(Icone, TheMaskableIconFitsAnyDrawingInsideTheSafeCircle) {
    struct Case {
        int dessin, cote, grand;
    } cases[] = {
        {66, 512, 264}, {66, 192, 66}, {66, 64, 36}, {600, 512, 289}, {4, 20, 8}, {5, 1, 0},
    };
    for (const Case& c : cases) {
        icone dessin;
        dessin.cote = c.dessin;
        dessin.pixels.assign(static_cast<std::size_t>(c.dessin) * c.dessin, LIGHTGRAY);
        const icone image = IconeMasquable(dessin, c.cote);
        ASSERT_EQ(image.pixels.size(), static_cast<std::size_t>(c.cote) * c.cote) << c.dessin;
        const auto gris = std::count(image.pixels.begin(), image.pixels.end(), LIGHTGRAY);
        EXPECT_EQ(gris, c.grand * c.grand) << c.dessin << " into " << c.cote;
        for (int y = 0; y < c.cote; y++)
            for (int x = 0; x < c.cote; x++) {
                if (image.pixel(x, y) == BLACK) continue;
                const double dx = x + 0.5 - c.cote / 2.0, dy = y + 0.5 - c.cote / 2.0;
                ASSERT_LE(dx * dx + dy * dy, 0.16 * c.cote * c.cote) << c.dessin << ": " << x;
            }
    }
}

// A write cut short (here by a file size limit, as a full disk would) leaves the file that
// was there whole, and no temporary file beside it.
TEST_F(Icone, AFailedWriteKeepsTheOldFile) {
    const ScratchDir scratch;
    const icone dessin = DessinerIcone();
    const std::string ancien = "the icon kept in the tree";
    struct Case {
        const char* nom;
        bool (*ecrire)(const icone&, const std::string&);
    } cases[] = {
        {"alignix.ico", EcrireIco},
        {"alignix.png", [](const icone& d, const std::string& c) { return EcrirePng(d, c); }},
        {"window_icon.inc",
         [](const icone& d, const std::string& c) { return EcrireSourceIconeFenetre(d, c); }},
    };
    std::signal(SIGXFSZ, SIG_IGN);
    for (const Case& c : cases) {
        const std::string chemin = scratch.path(c.nom);
        ASSERT_TRUE(ReplaceFile(chemin, ancien.data(), ancien.size()));
        rlimit avant{};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &avant), 0);
        rlimit petit = avant;
        petit.rlim_cur = 100;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &petit), 0);
        const bool ecrit = c.ecrire(IconeTaille(dessin, 64), chemin);
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &avant), 0);
        EXPECT_FALSE(ecrit) << c.nom;
        std::ifstream lu(chemin, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(lu), {}), ancien) << c.nom;
        const auto fichiers = std::distance(std::filesystem::directory_iterator(scratch.dir()),
                                            std::filesystem::directory_iterator());
        EXPECT_EQ(fichiers, &c - cases + 1) << c.nom << ": a temporary file was left";

        EXPECT_TRUE(c.ecrire(IconeTaille(dessin, 64), chemin)) << c.nom;
        EXPECT_EQ(std::filesystem::status(chemin).permissions() &
                      std::filesystem::perms::others_read,
                  std::filesystem::perms::others_read)
            << c.nom;
    }
    std::signal(SIGXFSZ, SIG_DFL);
}

TEST_F(Icone, TheWindowIconIsTheDrawingAt64) {
    const std::vector<unsigned char> voulu = Rvba(IconeTaille(DessinerIcone(), WINDOW_ICON_SIDE));
    ASSERT_EQ(voulu.size(), sizeof WINDOW_ICON_RGBA);
    EXPECT_TRUE(std::equal(voulu.begin(), voulu.end(), WINDOW_ICON_RGBA))
        << "draw it again: alignix-icon --window-icon platform/resources/window_icon_pixels.inc";

    icone image;
    image.cote = 2;
    image.pixels = {BLACK, WHITE, LIGHTRED, LIGHTGRAY};
    EXPECT_EQ(Rvba(image), (std::vector<unsigned char>{0, 0, 0, 255, 255, 255, 255, 255, 255, 0x55,
                                                       0x55, 255, 0xAA, 0xAA, 0xAA, 255}));
    EXPECT_FALSE(EcrireSourceIconeFenetre(image, "/nonexistent-directory/window_icon.cpp"));
}

namespace {

unsigned Lu(const std::vector<unsigned char>& octets, std::size_t position, int taille) {
    unsigned valeur = 0;
    for (int i = taille - 1; i >= 0; i--)
        valeur = valeur << 8 | octets.at(position + static_cast<std::size_t>(i));
    return valeur;
}

} // namespace

TEST_F(Icone, TheWindowsIconHoldsEverySizeAsDrawn) {
    const icone dessin = DessinerIcone();
    const std::vector<unsigned char> ico = Ico(dessin);
    ASSERT_GE(ico.size(), 6u);
    EXPECT_EQ(Lu(ico, 0, 2), 0u);
    EXPECT_EQ(Lu(ico, 2, 2), 1u);
    ASSERT_EQ(Lu(ico, 4, 2), std::size(ICO_SIZES));
    for (std::size_t i = 0; i < std::size(ICO_SIZES); i++) {
        const int cote = ICO_SIZES[i];
        const std::size_t entree = 6 + 16 * i;
        EXPECT_EQ(ico.at(entree), cote % 256) << cote;
        EXPECT_EQ(Lu(ico, entree + 6, 2), 32u) << cote;
        const unsigned taille = Lu(ico, entree + 8, 4);
        const unsigned position = Lu(ico, entree + 12, 4);
        ASSERT_LE(position + taille, ico.size()) << cote;
        if (cote == 256) {
            const unsigned char signature[] = {0x89, 'P', 'N', 'G'};
            EXPECT_TRUE(std::equal(signature, signature + 4, ico.begin() + position));
            continue;
        }
        // A bitmap of twice the height, rows from the bottom up in blue, green, red, alpha.
        EXPECT_EQ(Lu(ico, position + 4, 4), static_cast<unsigned>(cote));
        EXPECT_EQ(Lu(ico, position + 8, 4), 2u * cote);
        const std::vector<unsigned char> rvba = Rvba(IconeTaille(dessin, cote));
        for (int y : {0, cote / 2, cote - 1})
            for (int x : {0, cote / 3, cote - 1}) {
                const std::size_t voulu = (static_cast<std::size_t>(y) * cote + x) * 4;
                const std::size_t lu =
                    position + 40 + (static_cast<std::size_t>(cote - 1 - y) * cote + x) * 4;
                EXPECT_EQ(ico.at(lu), rvba[voulu + 2]) << cote << " " << x << "," << y;
                EXPECT_EQ(ico.at(lu + 1), rvba[voulu + 1]) << cote << " " << x << "," << y;
                EXPECT_EQ(ico.at(lu + 2), rvba[voulu]) << cote << " " << x << "," << y;
                EXPECT_EQ(ico.at(lu + 3), 255) << cote << " " << x << "," << y;
            }
    }
}

TEST_F(Icone, TheWindowsProgramsIconIsTheDrawing) {
    std::FILE* f = std::fopen(ALIGNIX_WINDOWS_ICO, "rb");
    ASSERT_NE(f, nullptr) << ALIGNIX_WINDOWS_ICO;
    std::vector<unsigned char> lu;
    for (int c; (c = std::fgetc(f)) != EOF;)
        lu.push_back(static_cast<unsigned char>(c));
    std::fclose(f);
    EXPECT_TRUE(lu == Ico(DessinerIcone()))
        << "draw it again: alignix-icon --ico packaging/windows/alignix.ico";
    EXPECT_FALSE(EcrireIco(DessinerIcone(), "/nonexistent-directory/alignix.ico"));
}
