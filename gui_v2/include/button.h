#pragma once
// Push button: a light grey face with a one-pixel bevel and a black label. A label of
// n characters makes it 8n + 15 wide; pushed in (`est_actif` 1) all four edges are black.
#include "objet.h"

class button : public objet {
  public:
    char libelle[30]; // at most 29 characters; longer labels are cut

    void init(int xa, int ya, int xb, int yb, int act, int sensitiv);
    void init(int xa, int ya, const char* libel, int act, int sensitiv);
    void mettre_libelle(const char* libel);
    void obtenir_libelle(char* libel) const;

    void tracer() override;
    virtual void actif();
};
