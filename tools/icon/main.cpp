// alignix-icon OUTDIR: writes OUTDIR/<n>x<n>/apps/alignix.png for every icon size.
#include "icon.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: alignix-icon OUTDIR\n");
        return 2;
    }
    const icone dessin = DessinerIcone();
    if (dessin.cote == 0) {
        std::fprintf(stderr, "alignix-icon: the headless screen did not open\n");
        return 1;
    }
    for (int cote : TAILLES_ICONE) {
        const std::string taille = std::to_string(cote) + "x" + std::to_string(cote);
        const std::filesystem::path dossier = std::filesystem::path(argv[1]) / taille / "apps";
        std::error_code erreur;
        std::filesystem::create_directories(dossier, erreur);
        const std::string chemin = (dossier / "alignix.png").string();
        if (erreur || !EcrirePng(Redimensionner(dessin, cote), chemin)) {
            std::fprintf(stderr, "alignix-icon: cannot write %s\n", chemin.c_str());
            return 1;
        }
    }
    return 0;
}
