#pragma once
// The about box behind "?": author, tool, year, contact and a word on the help bubbles.

void TraceAPropos();

// Its three lines that the build sets (author, tool, contact), each at most 31
// characters so that they stay inside the window.
extern const char* const LIGNE_AUTEUR;
extern const char* const LIGNE_OUTIL;
extern const char* const LIGNE_CONTACT;
