#pragma once
// Windows: a cyan body in a blue checkerboard frame with a title bar (`fenetre`), with one
// or two buttons placed on the bottom row (`fenetre1`, `fenetre2`), or a grey window with
// a green frame and a key prompt (`fenetretxt`). Windows only draw; owners test buttons.
#include "button.h"
#include "objet.h"

class fenetre : public objet {
  public:
    char libelle[30]; // the title, at most 29 characters; longer titles are cut

    void init(const char* xlibel, int xa, int ya, int xb, int yb);
    void mettre_libelle(const char* libel);
    void obtenir_libelle(char* libel) const;
    void tracer() override;
};

class fenetre1 : public fenetre {
  public:
    button bt1;

    void init(const char* xlibel, const char* bt1_titre, int xa, int ya, int xb, int yb);
    void tracer() override;
};

class fenetre2 : public fenetre {
  public:
    button bt1;
    button bt2;

    void init(const char* xlibel, const char* bt1_titre, const char* bt2_titre, int xa, int ya,
              int xb, int yb);
    void tracer() override;
};

// Set up with fenetre::init. Its own `libelle` is a second text, distinct from the title,
// that no operation sets or draws.
class fenetretxt : public fenetre {
  public:
    char libelle[30];

    void tracer() override;
};
