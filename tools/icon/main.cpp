// alignix-icon OUTDIR: writes OUTDIR/<n>x<n>/apps/alignix.png for every icon size.
// alignix-icon --window-icon FILE: writes the window's icon as C++ source
// (tools/icon/window_icon_pixels.inc, kept in the tree).
#include "icon.h"
#include "window_icon.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

int EcrireIcones(const icone& dessin, const char* sortie) {
    for (int cote : TAILLES_ICONE) {
        const std::string taille = std::to_string(cote) + "x" + std::to_string(cote);
        const std::filesystem::path dossier = std::filesystem::path(sortie) / taille / "apps";
        std::error_code erreur;
        std::filesystem::create_directories(dossier, erreur);
        const std::string chemin = (dossier / "alignix.png").string();
        if (erreur || !EcrirePng(IconeTaille(dessin, cote), chemin)) {
            std::fprintf(stderr, "alignix-icon: cannot write %s\n", chemin.c_str());
            return 1;
        }
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const bool fenetre = argc == 3 && std::strcmp(argv[1], "--window-icon") == 0;
    if (argc != 2 && !fenetre) {
        std::fprintf(stderr,
                     "usage: alignix-icon OUTDIR\n       alignix-icon --window-icon FILE\n");
        return 2;
    }
    const icone dessin = DessinerIcone();
    if (dessin.cote == 0) {
        std::fprintf(stderr, "alignix-icon: the headless screen did not open\n");
        return 1;
    }
    if (!fenetre) return EcrireIcones(dessin, argv[1]);
    if (!EcrireSourceIconeFenetre(IconeTaille(dessin, WINDOW_ICON_SIDE), argv[2])) {
        std::fprintf(stderr, "alignix-icon: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
