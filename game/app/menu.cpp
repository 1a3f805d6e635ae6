/*
 * Builds, labels and polls the menu. TracerMenu must run first, as it gives the buttons their
 * places and labels; after that each call of AttenteBouton is one poll that returns at once unless
 * a mouse button is down. A left click on a preset or an accepted custom dialog fills the caller's
 * settings and sets statut to 1, while a right click only opens a help bubble. MenuButton and
 * MenuWord share one index order, which the labelling loops rely on.
 */
#include "menu.h"

#include "apropos.h"
#include "bulles.h"
#include "mouse_v2.h"
#include "perso.h"

#include <cstring>

button preset_buttons[PRESET_COUNT];
button& btnclas = preset_buttons[0];
button& btnmoyen = preset_buttons[1];
button& btnexpert = preset_buttons[2];
button btnperso;
button btnpoint;
button btnquitter;

namespace {

// The language the menu's labels are in; the player may switch it while the game runs
// (the page's switch), and the next poll labels the menu again.
bool labels_in_english = false;

void Marquer(button& b) {
    b.mettre_actif(1);
    b.actif();
}

void Demarquer(button& b) {
    b.mettre_actif(0);
    b.actif();
}

// Unmarks the group of presets and "Personnaliser" but `chosen`.
void UnmarkGroup(const button* chosen) {
    // A null `chosen` matches no button, so the whole group is unmarked.
    for (button& b : preset_buttons)
        if (&b != chosen) Demarquer(b);
    if (&btnperso != chosen) Demarquer(btnperso);
}

} // namespace

button& MenuButton(std::size_t i) {
    // i must be below MENU_BUTTON_COUNT, as nothing checks it: PRESET_COUNT + 2 reaches the last
    // entry, btnquitter.
    if (i < PRESET_COUNT) return preset_buttons[i];
    button* others[] = {&btnperso, &btnpoint, &btnquitter};
    return *others[i - PRESET_COUNT];
}

std::string MenuLabel(Text word) {
    const char* text = TextOf(word);
    const std::size_t n = std::strlen(text);
    // A word of 8 characters gets (15 - 8) / 2 = 3 spaces in front, and the resize below adds 4
    // behind.
    const std::size_t left = n < MENU_LABEL_LENGTH ? (MENU_LABEL_LENGTH - n) / 2 : 0;
    std::string label(left, ' ');
    label += text;
    // The max keeps a word longer than 15 characters whole, where a plain resize to 15 would cut
    // it.
    label.resize(std::max<std::size_t>(label.size(), MENU_LABEL_LENGTH), ' ');
    return label;
}

namespace {

Text MenuWord(std::size_t i) {
    const Text others[] = {Text::MENU_CUSTOM, Text::MENU_ABOUT, Text::MENU_QUIT};
    return i < PRESET_COUNT ? PRESETS[i].word : others[i - PRESET_COUNT];
}

void Relabel() {
    CacheMouse();
    // Recorded here so that one switch of language relabels the menu once, not at every poll.
    labels_in_english = english();
    for (std::size_t i = 0; i < MENU_BUTTON_COUNT; i++)
        MenuButton(i).mettre_libelle(MenuLabel(MenuWord(i)).c_str());
    RetracerMenu();
    AfficheMouse();
}

} // namespace

void TracerMenu() {
    labels_in_english = english();
    for (std::size_t i = 0; i < PRESET_COUNT; i++)
        preset_buttons[i].init(PRESETS[i].x, PRESETS[i].y, MenuLabel(MenuWord(i)).c_str(), 0, 1);
    btnperso.init(MENU_RIGHT_X, MENU_TOP_Y, MenuLabel(MenuWord(PRESET_COUNT)).c_str(), 0, 1);
    btnpoint.init(MENU_RIGHT_X, MENU_MIDDLE_Y, MenuLabel(MenuWord(PRESET_COUNT + 1)).c_str(), 0, 1);
    btnquitter.init(MENU_RIGHT_X, MENU_BOTTOM_Y, MenuLabel(MenuWord(PRESET_COUNT + 2)).c_str(), 0,
                    1);
    RetracerMenu();
}

void RetracerMenu() {
    for (std::size_t i = 0; i < MENU_BUTTON_COUNT; i++)
        MenuButton(i).tracer();
}

// The settings are written only when a game is chosen. Quitting sets just statut and fin, and
// otherwise all six values stay as they were.
void AttenteBouton(int* statut, int* fin, int* lo, int* la, int* nb, int* deg) {
    if (english() != labels_in_english) Relabel();
    if (BoutonDroite() != 1 && BoutonGauche() != 1) return;
    // Hidden while buttons are redrawn and dialogs open; every way out below shows the pointer
    // again.
    CacheMouse();
    // Tested before the left button, so with both down only help is given.
    if (BoutonDroite() == 1) {
        // The first button hit gets its bubble; "Personnaliser" is tested whatever happened.
        bool hit = btnquitter.clicdroit();
        if (hit) AideQuitter();
        for (std::size_t i = 0; i < PRESET_COUNT && !hit; i++) {
            hit = preset_buttons[i].clicdroit();
            if (hit) PresetHelp(i);
        }
        if (!hit && btnpoint.clicdroit()) AidePoint();
        if (btnperso.clicdroit()) AidePerso();
        AfficheMouse();
        return;
    }
    if (btnquitter.clic()) {
        *statut = 1;
        *fin = 1;
        btnquitter.actif();
        AfficheMouse();
        return;
    }
    for (std::size_t i = 0; i < PRESET_COUNT; i++) {
        if (!preset_buttons[i].clic()) continue;
        const MenuPreset& p = PRESETS[i];
        Marquer(preset_buttons[i]);
        *statut = 1;
        *lo = p.lo;
        *la = p.la;
        *nb = p.nb;
        *deg = p.deg;
        UnmarkGroup(&preset_buttons[i]);
        AfficheMouse();
        return;
    }
    if (btnpoint.clic()) {
        // "?" is outside the group, so it is marked and unmarked by itself. statut is untouched,
        // and a game under way goes on.
        UnmarkGroup(nullptr);
        Marquer(btnpoint);
        TraceAPropos();
        Demarquer(btnpoint);
    } else if (btnperso.clic()) {
        UnmarkGroup(&btnperso);
        Marquer(btnperso);
        // On cancel TracePerso returns 0 before writing any setting, so the current game keeps its
        // own.
        if (TracePerso(lo, la, nb, deg) == 1)
            *statut = 1;
        else
            Demarquer(btnperso);
    }
    AfficheMouse();
}
