#include "icon.h"

#include "graphics.h"
#include "palette.h"
#include "plateau.h"
#include "screen.h"

#include <png.h>

namespace {
constexpr int LIGNES = 2;
constexpr int COLONNES = 2;
// From a cell's corner to the far corner of its diagonal neighbour: one pitch and a cell.
constexpr int COTE_DESSIN = 35 + 31;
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

bool EcrirePng(const icone& image, const std::string& chemin) {
    std::vector<png_byte> rgb;
    rgb.reserve(image.pixels.size() * 3);
    for (unsigned char c : image.pixels) {
        const PaletteColour& p = PALETTE[c & 15];
        rgb.insert(rgb.end(), {p.r, p.g, p.b});
    }
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.cote);
    png.height = static_cast<png_uint_32>(image.cote);
    png.format = PNG_FORMAT_RGB;
    const int ok = png_image_write_to_file(&png, chemin.c_str(), 0, rgb.data(), 0, nullptr);
    png_image_free(&png);
    return ok != 0;
}
