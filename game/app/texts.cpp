/*
 * Holds the French and English wording in one table indexed directly by the Text value, and picks
 * the column from the language setting at each lookup. The order of the rows is therefore part of
 * the lookup, and the build checks it. Several rows are printf formats: both columns must keep the
 * same conversions in the same order, because the caller passes the same arguments whichever
 * language is chosen. The about box's build macros must be string literals, as they are joined to
 * the text beside them.
 */
#include "texts.h"

#include "settings.h"

#include <cstddef>
#include <iterator>

#if !defined(ALIGNIX_ABOUT_AUTHOR) || !defined(ALIGNIX_ABOUT_AUTHOR_EN) ||                         \
    !defined(ALIGNIX_ABOUT_COMPILER) || !defined(ALIGNIX_ABOUT_CONTACT)
#error "the about box's author, compiler and contact come from the build"
#endif

namespace {

// A row is added with its id in texts.h, in the same place.
constexpr TextRow ROWS[] = {
    {Text::MENU_CLASSIC, "Classique", "Classic"},
    {Text::MENU_MEDIUM, "Moyen", "Medium"},
    {Text::MENU_LARGE, "Grand", "Large"},
    {Text::MENU_CUSTOM, "Personnaliser", "Custom"},
    {Text::MENU_ABOUT, "?", "?"},
    {Text::MENU_QUIT, "Quitter", "Quit"},

    {Text::HELP_QUIT_1, "Bouton permettant de", "This button ends"},
    {Text::HELP_QUIT_2, " quitter l'application.", " the game."},
    {Text::HELP_ABOUT_1, "Pr\x82sentation de l'auteur", "About the author"},
    {Text::HELP_ABOUT_2, " et de l'application.", " and the game."},
    {Text::HELP_CUSTOM_1, "Bouton permettant de personnaliser le",
     "Button to set up your own game"},
    {Text::HELP_CUSTOM_2, " alignix.", " of alignix."},
    {Text::HELP_CUSTOM_3, "Largeur : nombre de cases horizontales.",
     "Width: number of cells across."},
    {Text::HELP_CUSTOM_4, "Hauteur : nombre de cases verticales.", "Height: number of cells down."},
    {Text::HELP_CUSTOM_5, "Nombre de symboles a aligner (pour gagner).",
     "In a row: symbols to line up to win."},
    {Text::HELP_CUSTOM_6, "Degre : nombre de coups calcules",
     "Depth: number of moves looked ahead"},
    {Text::HELP_CUSTOM_7, "Attention, le temps de calcul evolue ",
     "Beware: the computer's thinking time"},
    {Text::HELP_CUSTOM_8, "  exponentiellement en fonction du degre.",
     "  grows exponentially with the depth."},
    {Text::HELP_PRESET_SUMMARY, "Alignix : %d * %d * %d * %d", "Alignix: %d * %d * %d * %d"},
    {Text::HELP_PRESET_WIDTH, "Largeur : %d", "Width: %d"},
    {Text::HELP_PRESET_HEIGHT, "Hauteur : %d", "Height: %d"},
    {Text::HELP_PRESET_SYMBOLS, "Nombre de symboles a aligner : %d", "In a row: %d"},
    {Text::HELP_PRESET_DEPTH, "Nombre de coups calcules : %d", "Moves looked ahead: %d"},

    {Text::CUSTOM_OK, "   OK  ", "   OK  "},
    {Text::CUSTOM_CANCEL, "Annuler", " Cancel"},
    {Text::CUSTOM_WIDTH, "Largeur : ", "Width: "},
    {Text::CUSTOM_HEIGHT, "Hauteur : ", "Height: "},
    {Text::CUSTOM_SYMBOLS, "Nb de symboles: ", "In a row: "},
    {Text::CUSTOM_DEPTH, "Degre : ", "Depth: "},

    {Text::ABOUT_OK, "  OK  ", "  OK  "},
    {Text::ABOUT_AUTHOR, "Ecrit par " ALIGNIX_ABOUT_AUTHOR, "Written by " ALIGNIX_ABOUT_AUTHOR_EN},
    {Text::ABOUT_TOOL, "Outil : " ALIGNIX_ABOUT_COMPILER, "Compiler: " ALIGNIX_ABOUT_COMPILER},
    {Text::ABOUT_YEAR, "Annee : 1999", "Year: 1999"},
    {Text::ABOUT_CONTACT, "e-mail : " ALIGNIX_ABOUT_CONTACT, "E-mail: " ALIGNIX_ABOUT_CONTACT},
    {Text::ABOUT_VERSION, "Version souris ", "Mouse version "},
    {Text::ABOUT_NOTE_1, "Remarques : Un clic droit sur", "Note: a right click on"},
    {Text::ABOUT_NOTE_2, "  les boutons du menu provoque", "  a button of the menu"},
    {Text::ABOUT_NOTE_3, "  l'affichage d'explications ", "  shows a few words"},
    {Text::ABOUT_NOTE_4, "  concernant ces derniers...", "  about it..."},

    {Text::RESULT_TITLE, "Resultat de la partie  : ", "Result of the game: "},
    {Text::RESULT_OK, "  OK  ", "  OK  "},
    {Text::RESULT_DRAW, "Partie nulle ! ", "A draw! "},
    {Text::RESULT_WON_1, "Felicitations.", "Well done."},
    {Text::RESULT_WON_2, "Vous avez gagne ! ", "You won! "},
    {Text::RESULT_LOST, "Perdu ... ", "You lost... "},
    {Text::RESULT_CROSSES_WON, "Les croix ont gagne !", "The crosses won!"},
    {Text::RESULT_RINGS_WON, "Les ronds ont gagne !", "The rings won!"},

    {Text::TITLE_SCORE, "Alignix \u2014 %d x %d, %d align\u00e9s, degr\u00e9 %d : %s, %s, %s",
     "Alignix \u2014 %d x %d, %d in a row, depth %d: %s, %s, %s"},
    {Text::TITLE_WON_ONE, "%d gagn\u00e9e", "%d won"},
    {Text::TITLE_WON_MORE, "%d gagn\u00e9es", "%d won"},
    {Text::TITLE_DRAWN_ONE, "%d nulle", "%d drawn"},
    {Text::TITLE_DRAWN_MORE, "%d nulles", "%d drawn"},
    {Text::TITLE_LOST_ONE, "%d perdue", "%d lost"},
    {Text::TITLE_LOST_MORE, "%d perdues", "%d lost"},
};

// Runs at compile time. If the rows of MENU_CLASSIC and MENU_MEDIUM were swapped, ROWS[0].id would
// be 1 instead of 0 and the loop would return false. A row left out in the middle shifts the later
// ones and fails the same way.
constexpr bool InOrder() {
    for (std::size_t i = 0; i < std::size(ROWS); ++i)
        if (ROWS[i].id != static_cast<Text>(i)) return false;
    // The loop alone would miss rows left out at the end, because the array's size follows the
    // rows written. COUNT, being the last enumerator, equals the number of texts and so reveals
    // them.
    return std::size(ROWS) == static_cast<std::size_t>(Text::COUNT);
}
// Adding an id without its row, or a row in the wrong place, stops the build here instead of
// showing the wrong words on a screen.
static_assert(InOrder(), "one row for each text, in the order of the ids");

} // namespace

// A plain array access with no range check: id must be a real text, and COUNT would read one past
// the end. The reference is to static data, so it stays valid for the whole run.
const TextRow& TextRowOf(Text id) { return ROWS[static_cast<std::size_t>(id)]; }

// The setting is read again at each call, so a new language applies to the next text asked for,
// while words already drawn stay until their screen is redrawn. The comparison is exact: "EN"
// would give French.
bool english() { return settings::get("lang") == "en"; }

// The pointer is to a string literal, which the caller may keep but must not change or free. A
// pointer kept across a change of language still gives the old wording.
const char* TextOf(Text id) {
    const TextRow& row = TextRowOf(id);
    return english() ? row.en : row.fr;
}
