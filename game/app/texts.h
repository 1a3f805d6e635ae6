#pragma once
// Every word the game's screens show, French and English: one row each in texts.cpp,
// chosen by the `lang` setting (settings.h): "en" English, anything else French.
// An English text fits the box its French one has (a label inside its button, a line
// inside its bubble or window), in the same 8 x 8 font, so no screen moves.

enum class Text {
    // The menu's words: each button's label is the word centred in 15 characters, and its
    // help bubble's title the word and a space.
    MENU_CLASSIC,
    MENU_MEDIUM,
    MENU_LARGE,
    MENU_CUSTOM,
    MENU_ABOUT,
    MENU_QUIT,
    // The help bubbles' lines.
    HELP_QUIT_1,
    HELP_QUIT_2,
    HELP_ABOUT_1,
    HELP_ABOUT_2,
    HELP_CUSTOM_1,
    HELP_CUSTOM_2,
    HELP_CUSTOM_3,
    HELP_CUSTOM_4,
    HELP_CUSTOM_5,
    HELP_CUSTOM_6,
    HELP_CUSTOM_7,
    HELP_CUSTOM_8,
    // A preset's bubble, its numbers put in (std::snprintf): columns, rows, symbols and
    // depth; then one number each.
    HELP_PRESET_SUMMARY,
    HELP_PRESET_WIDTH,
    HELP_PRESET_HEIGHT,
    HELP_PRESET_SYMBOLS,
    HELP_PRESET_DEPTH,
    // The custom dialog (its title is MENU_CUSTOM).
    CUSTOM_OK,
    CUSTOM_CANCEL,
    CUSTOM_WIDTH,
    CUSTOM_HEIGHT,
    CUSTOM_SYMBOLS,
    CUSTOM_DEPTH,
    // The about box; the author, compiler and contact come from the build.
    ABOUT_OK,
    ABOUT_AUTHOR,
    ABOUT_TOOL,
    ABOUT_YEAR,
    ABOUT_CONTACT,
    ABOUT_VERSION,
    ABOUT_NOTE_1,
    ABOUT_NOTE_2,
    ABOUT_NOTE_3,
    ABOUT_NOTE_4,
    // The result window.
    RESULT_TITLE,
    RESULT_OK,
    RESULT_DRAW,
    RESULT_WON_1,
    RESULT_WON_2,
    RESULT_LOST,
    RESULT_CROSSES_WON,
    RESULT_RINGS_WON,
    // The window's title with the score of the setting played, UTF-8 (the host writes it,
    // not the 8 x 8 font): the setting's columns, rows, symbols and depth, then its three
    // counts, each the form for one (0 and 1) or for more.
    TITLE_SCORE,
    TITLE_WON_ONE,
    TITLE_WON_MORE,
    TITLE_DRAWN_ONE,
    TITLE_DRAWN_MORE,
    TITLE_LOST_ONE,
    TITLE_LOST_MORE,
    COUNT
};

struct TextRow {
    Text id;
    const char* fr; // code page 437 bytes, as the font draws them
    const char* en;
};

// The text in the player's language.
const char* TextOf(Text id);
const TextRow& TextRowOf(Text id);
bool english();
