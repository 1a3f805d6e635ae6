// alignix-icon OUTDIR: writes OUTDIR/<n>x<n>/apps/alignix.png for every icon size.
// alignix-icon --window-icon FILE: writes the window's icon as C++ source
// (platform/resources/window_icon_pixels.inc, kept in the tree).
// alignix-icon --page OUTDIR: writes the page's icons, OUTDIR/alignix-<n>.png and
// OUTDIR/alignix-maskable-512.png.
// alignix-icon --ico FILE: writes the Windows program's icon (packaging/windows/alignix.ico,
// kept in the tree).
#include "icon.h"
#include "window_icon.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace {

// Stops at the first size that fails; the files already written stay.
int EcrireIcones(const icone& dessin, const char* sortie) {
    for (int cote : TAILLES_ICONE) {
        const std::string taille = std::to_string(cote) + "x" + std::to_string(cote);
        const std::filesystem::path dossier = std::filesystem::path(sortie) / taille / "apps";
        std::error_code erreur;
        // The error_code form reports failure without throwing. The result is checked together
        // with the write below, so both failures give the same message, with the file's path.
        std::filesystem::create_directories(dossier, erreur);
        const std::string chemin = (dossier / "alignix.png").string();
        if (erreur || !EcrirePng(IconeTaille(dessin, cote), chemin)) {
            std::fprintf(stderr, "alignix-icon: cannot write %s\n", chemin.c_str());
            return 1;
        }
    }
    return 0;
}

int EcrireIconesPage(const icone& dessin, const char* sortie) {
    std::error_code erreur;
    std::filesystem::create_directories(sortie, erreur);
    const std::filesystem::path dossier(sortie);
    // All the images are made before the first is written, so scaled and maskable ones share one
    // writing loop.
    std::vector<std::pair<icone, std::string>> icones;
    for (int cote : TAILLES_ICONE_PAGE)
        icones.emplace_back(IconeTaille(dessin, cote), "alignix-" + std::to_string(cote) + ".png");
    icones.emplace_back(IconeMasquable(dessin, COTE_ICONE_MASQUABLE),
                        "alignix-maskable-" + std::to_string(COTE_ICONE_MASQUABLE) + ".png");
    for (const auto& [image, nom] : icones) {
        const std::string chemin = (dossier / nom).string();
        // `erreur` comes from creating the directory above the loop; if it is set, the first pass
        // reports it and nothing is written.
        if (erreur || !EcrirePng(image, chemin)) {
            std::fprintf(stderr, "alignix-icon: cannot write %s\n", chemin.c_str());
            return 1;
        }
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // Each option needs exactly one value after it, so at most one of the three flags is true; two
    // arguments in all means the plain OUTDIR form.
    const bool fenetre = argc == 3 && std::strcmp(argv[1], "--window-icon") == 0;
    const bool page = argc == 3 && std::strcmp(argv[1], "--page") == 0;
    const bool ico = argc == 3 && std::strcmp(argv[1], "--ico") == 0;
    if (argc != 2 && !fenetre && !page && !ico) {
        std::fprintf(stderr, "usage: alignix-icon OUTDIR\n       alignix-icon --window-icon FILE\n"
                             "       alignix-icon --page OUTDIR\n       alignix-icon --ico FILE\n");
        return 2;
    }
    // Drawn once, after the arguments are checked; every mode derives its images from it.
    const icone dessin = DessinerIcone();
    if (dessin.cote == 0) {
        std::fprintf(stderr, "alignix-icon: the headless screen did not open\n");
        return 1;
    }
    if (page) return EcrireIconesPage(dessin, argv[2]);
    if (ico) {
        if (EcrireIco(dessin, argv[2])) return 0;
        std::fprintf(stderr, "alignix-icon: cannot write %s\n", argv[2]);
        return 1;
    }
    // Past this point only --window-icon is left.
    if (!fenetre) return EcrireIcones(dessin, argv[1]);
    // The generated array is dimensioned with WINDOW_ICON_SIDE, so the image must have that same
    // side.
    if (!EcrireSourceIconeFenetre(IconeTaille(dessin, WINDOW_ICON_SIDE), argv[2])) {
        std::fprintf(stderr, "alignix-icon: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
