#include "icon.h"

#include "graphics.h"
#include "palette.h"
#include "plateau.h"
#include "screen.h"

#include <png.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <iterator>

namespace {
constexpr int LIGNES = 2;
constexpr int COLONNES = 2;
// From a cell's corner to the far corner of its diagonal neighbour: one pitch and a cell.
constexpr int COTE_DESSIN = 35 + 31;

// A small size's board: two cells of `case_` pixels a gap apart, each with a symbol
// centred in it ('X' black cross, 'R' light red ring, '.' the cell's grey).
struct PetiteIcone {
    int cote;
    int case_;
    bool relief; // the cell's white top and left edges, black bottom and right ones
    const char* croix[7];
    const char* rond[7];
};

const PetiteIcone PETITES_ICONES[] = {
    // Too small for the relief: the grey squares on black are the board.
    {16,
     7,
     false,
     {"X...X", ".X.X.", "..X..", ".X.X.", "X...X"},
     {".RRR.", "R...R", "R...R", "R...R", ".RRR."}},
    {22,
     10,
     true,
     {"X....X", ".X..X.", "..XX..", "..XX..", ".X..X.", "X....X"},
     {".RRRR.", "RR..RR", "R....R", "R....R", "RR..RR", ".RRRR."}},
    {24,
     11,
     true,
     {"X.....X", ".X...X.", "..X.X..", "...X...", "..X.X..", ".X...X.", "X.....X"},
     {".RRRRR.", "RR...RR", "R.....R", "R.....R", "R.....R", "RR...RR", ".RRRRR."}},
};

void Mot(std::vector<unsigned char>& octets, unsigned valeur, int taille) {
    for (int i = 0; i < taille; i++)
        octets.push_back(static_cast<unsigned char>(valeur >> (8 * i)));
}

// An icon's image as Windows reads a bitmap in an .ico: a BITMAPINFOHEADER of twice the
// height (colours, then the mask), blue-green-red-alpha rows from the bottom up, and a
// transparency mask left empty (the alpha says it all).
std::vector<unsigned char> BitmapIco(const icone& image) {
    const unsigned cote = static_cast<unsigned>(image.cote);
    const unsigned ligne_masque = (cote + 31) / 32 * 4;
    std::vector<unsigned char> octets;
    Mot(octets, 40, 4);
    Mot(octets, cote, 4);
    Mot(octets, 2 * cote, 4);
    Mot(octets, 1, 2);  // planes
    Mot(octets, 32, 2); // bits a pixel
    Mot(octets, 0, 4);  // no compression
    Mot(octets, cote * cote * 4 + ligne_masque * cote, 4);
    for (int i = 0; i < 4; i++)
        Mot(octets, 0, 4); // resolution and palette: none
    const std::vector<unsigned char> rvba = Rvba(image);
    for (int y = image.cote - 1; y >= 0; y--)
        for (int x = 0; x < image.cote; x++) {
            const unsigned char* p = &rvba[(static_cast<std::size_t>(y) * cote + x) * 4];
            octets.insert(octets.end(), {p[2], p[1], p[0], p[3]});
        }
    octets.insert(octets.end(), static_cast<std::size_t>(ligne_masque) * cote, 0);
    return octets;
}

std::vector<unsigned char> RgbOctets(const icone& image) {
    std::vector<unsigned char> rgb;
    rgb.reserve(image.pixels.size() * 3);
    const std::vector<unsigned char> rvba = Rvba(image);
    for (std::size_t i = 0; i < rvba.size(); i += 4)
        rgb.insert(rgb.end(), rvba.begin() + static_cast<std::ptrdiff_t>(i),
                   rvba.begin() + static_cast<std::ptrdiff_t>(i + 3));
    return rgb;
}

png_image EnTetePng(const icone& image) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.cote);
    png.height = static_cast<png_uint_32>(image.cote);
    png.format = PNG_FORMAT_RGB;
    return png;
}

std::vector<unsigned char> PngEnMemoire(const icone& image) {
    const std::vector<unsigned char> rgb = RgbOctets(image);
    png_image png = EnTetePng(image);
    png_alloc_size_t taille = 0;
    std::vector<unsigned char> octets;
    if (png_image_write_to_memory(&png, nullptr, &taille, 0, rgb.data(), 0, nullptr)) {
        octets.resize(taille);
        if (!png_image_write_to_memory(&png, octets.data(), &taille, 0, rgb.data(), 0, nullptr))
            octets.clear();
        else
            octets.resize(taille);
    }
    png_image_free(&png);
    return octets;
}

int CouleurCase(const PetiteIcone& p, const char* const* symbole, int x, int y) {
    const int dernier = p.case_ - 1;
    if (p.relief) {
        if (x == dernier || y == dernier) return BLACK;
        if (x == 0 || y == 0) return WHITE;
    }
    int cote_symbole = 0;
    while (cote_symbole < 7 && symbole[cote_symbole] != nullptr)
        cote_symbole++;
    const int marge = (p.case_ - cote_symbole) / 2;
    const int sx = x - marge;
    const int sy = y - marge;
    if (sx < 0 || sy < 0 || sx >= cote_symbole || sy >= cote_symbole) return LIGHTGRAY;
    switch (symbole[sy][sx]) {
    case 'X':
        return BLACK;
    case 'R':
        return LIGHTRED;
    default:
        return LIGHTGRAY;
    }
}

} // namespace

icone DessinerIcone() {
    int pilote = DETECT;
    int mode = 0;
    initgraph(&pilote, &mode, "");
    if (graphresult() != grOk) return {};

    int T[LIGNES * COLONNES] = {-1, 1, 1, -1};
    TraceGrille(LIGNES, COLONNES);
    for (int i = 0; i < LIGNES * COLONNES; i++)
        TraceCase(T, i, LIGNES, COLONNES);

    const bords_grille b = BordsGrille(LIGNES, COLONNES);
    icone image;
    image.cote = COTE_DESSIN;
    image.pixels.reserve(COTE_DESSIN * COTE_DESSIN);
    for (int y = 0; y < COTE_DESSIN; y++)
        for (int x = 0; x < COTE_DESSIN; x++)
            image.pixels.push_back(static_cast<unsigned char>(screen::pixel(b.d1 + x, b.d2 + y)));
    closegraph();
    return image;
}

icone Redimensionner(const icone& source, int cote) {
    icone image;
    image.cote = cote;
    image.pixels.reserve(static_cast<std::size_t>(cote) * cote);
    for (int y = 0; y < cote; y++) {
        const int sy = (2 * y + 1) * source.cote / (2 * cote);
        for (int x = 0; x < cote; x++) {
            const int sx = (2 * x + 1) * source.cote / (2 * cote);
            image.pixels.push_back(static_cast<unsigned char>(source.pixel(sx, sy)));
        }
    }
    return image;
}

icone IconeAuPixel(int cote) {
    for (const PetiteIcone& p : PETITES_ICONES) {
        if (p.cote != cote) continue;
        icone image;
        image.cote = cote;
        image.pixels.assign(static_cast<std::size_t>(cote) * cote, BLACK);
        const int pas = cote - p.case_; // from one cell's corner to the next one's
        for (int y = 0; y < cote; y++)
            for (int x = 0; x < cote; x++) {
                const int cx = x < p.case_ ? 0 : x >= pas ? 1 : -1;
                const int cy = y < p.case_ ? 0 : y >= pas ? 1 : -1;
                if (cx < 0 || cy < 0) continue;
                // Crosses on one diagonal and rings on the other, as in the big drawing.
                const char* const* symbole = cx == cy ? p.croix : p.rond;
                image.pixels[static_cast<std::size_t>(y) * cote + x] =
                    static_cast<unsigned char>(CouleurCase(p, symbole, x - cx * pas, y - cy * pas));
            }
        return image;
    }
    return {};
}

icone IconeTaille(const icone& dessin, int cote) {
    icone image = IconeAuPixel(cote);
    return image.cote != 0 ? image : Redimensionner(dessin, cote);
}

icone IconeMasquable(const icone& dessin, int cote) {
    icone image;
    image.cote = cote < 0 ? 0 : cote;
    image.pixels.assign(static_cast<std::size_t>(image.cote) * image.cote, BLACK);
    // A square fits in the circle of radius 0.4 x cote while its side is at most
    // 0.8 x cote / sqrt(2).
    const long long diametre = 8LL * image.cote / 10;
    const auto tient = [diametre](long long c) { return 2 * c * c <= diametre * diametre; };
    long long grand_cote = dessin.cote;
    if (dessin.cote <= 0) {
        grand_cote = 0;
    } else if (tient(grand_cote)) {
        while (tient(grand_cote + dessin.cote))
            grand_cote += dessin.cote;
    } else {
        // Too large for the circle even as it is: scaled down to the largest side it holds.
        grand_cote = static_cast<long long>(std::sqrt(diametre * diametre / 2.0));
        while (grand_cote > 0 && !tient(grand_cote))
            grand_cote--;
        while (tient(grand_cote + 1))
            grand_cote++;
    }
    if (grand_cote == 0) return image;
    const icone grand = Redimensionner(dessin, static_cast<int>(grand_cote));
    const int marge = (image.cote - grand.cote) / 2;
    for (int y = 0; y < grand.cote; y++)
        for (int x = 0; x < grand.cote; x++)
            image.pixels[static_cast<std::size_t>(y + marge) * image.cote + x + marge] =
                static_cast<unsigned char>(grand.pixel(x, y));
    return image;
}

std::vector<unsigned char> Rvba(const icone& image) {
    std::vector<unsigned char> octets;
    octets.reserve(image.pixels.size() * 4);
    for (unsigned char c : image.pixels) {
        const PaletteColour& p = PALETTE[c & 15];
        octets.insert(octets.end(), {p.r, p.g, p.b, 0xFF});
    }
    return octets;
}

bool EcrirePng(const icone& image, const std::string& chemin) {
    const std::vector<unsigned char> octets = PngEnMemoire(image);
    return !octets.empty() && ReplaceFile(chemin, octets.data(), octets.size());
}

std::vector<unsigned char> Ico(const icone& dessin) {
    const int nombre = static_cast<int>(std::size(ICO_SIZES));
    std::vector<std::vector<unsigned char>> images;
    for (int cote : ICO_SIZES) {
        const icone image = IconeTaille(dessin, cote);
        images.push_back(cote == 256 ? PngEnMemoire(image) : BitmapIco(image));
        if (images.back().empty()) return {};
    }
    std::vector<unsigned char> octets;
    Mot(octets, 0, 2);
    Mot(octets, 1, 2); // an icon, not a cursor
    Mot(octets, static_cast<unsigned>(nombre), 2);
    unsigned position = 6 + 16 * static_cast<unsigned>(nombre);
    for (int i = 0; i < nombre; i++) {
        const unsigned cote = static_cast<unsigned>(ICO_SIZES[i]) % 256; // 0 is 256
        octets.insert(octets.end(),
                      {static_cast<unsigned char>(cote), static_cast<unsigned char>(cote), 0, 0});
        Mot(octets, 1, 2);
        Mot(octets, 32, 2);
        Mot(octets, static_cast<unsigned>(images[i].size()), 4);
        Mot(octets, position, 4);
        position += static_cast<unsigned>(images[i].size());
    }
    for (const std::vector<unsigned char>& image : images)
        octets.insert(octets.end(), image.begin(), image.end());
    return octets;
}

bool EcrireIco(const icone& dessin, const std::string& chemin) {
    const std::vector<unsigned char> octets = Ico(dessin);
    return !octets.empty() && ReplaceFile(chemin, octets.data(), octets.size());
}

bool EcrireSourceIconeFenetre(const icone& image, const std::string& chemin) {
    std::string source =
        "// Drawn by alignix-icon from the game's board (alignix-icon --window-icon\n"
        "// platform/resources/window_icon_pixels.inc); the packaging test checks that it is.\n"
        "#include \"window_icon.h\"\n\n"
        "const unsigned char WINDOW_ICON_RGBA[WINDOW_ICON_SIDE * WINDOW_ICON_SIDE * 4] = {";
    const std::vector<unsigned char> octets = Rvba(image);
    for (std::size_t i = 0; i < octets.size(); i++)
        source += (i % 16 == 0 ? "\n    " : "") + std::to_string(octets[i]) + ",";
    source += "\n};\n";
    return ReplaceFile(chemin, source.data(), source.size());
}

bool ReplaceFile(const std::string& path, const void* data, std::size_t size) {
    std::string temporary = path + ".XXXXXX";
    const int fd = mkstemp(temporary.data());
    if (fd < 0) return false;
    // mkstemp makes the file for its owner alone; an icon is for everyone to read.
    const mode_t mask = umask(0);
    umask(mask);
    bool ok = fchmod(fd, 0666 & ~mask) == 0;
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t done = 0; ok && done < size;) {
        const ssize_t n = ::write(fd, p + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) done += static_cast<std::size_t>(n);
    }
    ok = ok && fsync(fd) == 0;
    ok = close(fd) == 0 && ok;
    ok = ok && std::rename(temporary.c_str(), path.c_str()) == 0;
    if (!ok) unlink(temporary.c_str());
    return ok;
}
