#pragma once
// The about box behind "?": author, tool, year, contact and a word on the help bubbles.

// Its window, and the rectangle it saves: the dialog's (20 pixels more than the window).
constexpr int ABOUT_X1 = 180, ABOUT_Y1 = 150, ABOUT_X2 = 450, ABOUT_Y2 = 370;
constexpr int ABOUT_SAVE_Y2 = 390;

void TraceAPropos();

// Its three lines that the build sets (author, tool, contact) in French, each at most 31
// characters so that they stay inside the window, as their English ones (texts.h).
extern const char* const LIGNE_AUTEUR;
extern const char* const LIGNE_OUTIL;
extern const char* const LIGNE_CONTACT;
