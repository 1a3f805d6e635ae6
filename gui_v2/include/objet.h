#pragma once
// The graphics start-up, the two fill patterns and `objet`, the base of every widget:
// a screen rectangle (both edges included) with three flags and two save-under images.
// Widths, moves and what a widget draws around its edges are computed in int, so edges
// are kept within half the int range, as far off the screen as a widget may go.

// Opens the 640 x 480 screen; on failure prints "Graphics error: %s\n" and exits with 1.
void InitGraph();

extern const char Gray50[8]; // solid
extern const char Gray20[8]; // checkerboard

class objet {
  public:
    int x1;
    int x2;
    int y1;
    int y2;
    int est_actif;
    int visible;
    int sensitive;
    void* plan1; // the screen beneath the widget, or null
    void* plan2; // the widget as drawn, or null

    // Widgets live in frames and globals and are never deleted through a base pointer,
    // so the class keeps the toolkit's rule of no destructor.
    virtual void tracer();

    void init(int xa, int ya, int xb, int yb, int act, int sensitiv);

    void mettre_x(int x);
    void mettre_y(int y);
    void mettre_largeur(int l);
    void mettre_hauteur(int h);
    int obtenir_x() const;
    int obtenir_y() const;
    int obtenir_largeur() const;
    int obtenir_hauteur() const;

    void mettre_actif(int act);
    int obtenir_actif() const;
    int est_visible() const;
    int est_sensitive() const;
    void enabl();
    void disabl();

    // Each reads the mouse once, even for an insensitive widget.
    int curseur();
    int clicgauche();
    int clicdroit();
    int clic();

    void view();
    void hide();
    void maj();
    void effacer();
    void restaurer();
    // A new image of the widget's rectangle, after releasing the one held in slot `plan`
    // (1: plan1, else plan2); null when the heap cannot supply it or the rectangle's image
    // would be larger than one of the whole screen (wider or higher than 65535 pixels
    // included): such a widget is drawn and hidden without images.
    void* memoriser(int plan);
    void deplacer(int x, int y);
};
