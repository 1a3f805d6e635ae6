#pragma once
// In-place operations on zero-terminated texts of 8-bit signed characters, number to
// text, and the character classes of the text entry field. Nothing here allocates.
#include <cstdint>

// How many times `sch` occurs in `ch`, overlaps counted; 0 when either is empty.
int strcount(const char* ch, const char* sch);
// `dest` becomes characters debut to fin of `source`, both included and kept within it;
// empty when debut > fin. `dest` may be `source`.
void strslice(char* dest, const char* source, int debut, int fin);
// Deletes every `car` from `ch`.
void strdelchar(char* ch, char car);
// Deletes every space, newline and tab from `ch`.
void strdelseparateur(char* ch);
// Deletes one newline at the end of `ch`, if there is one.
void strchomp(char* ch);
// Deletes the last character of `ch`, if there is one.
void strchop(char* ch);
// Replaces `old` by `nwc` in `ch`, at most `nb` times (0 or less: no limit), within a
// buffer of `taille` bytes, cutting what does not fit; answers how many it replaced.
int strreplace(char* ch, const char* old, const char* nwc, int taille, int nb);
// Writes `sc` in decimal into `cl`, spaces in front up to `taille` characters (at most 29).
void inttostr(char* cl, std::int32_t sc, int taille);

// 1 for a digit.
int EstNumerique(char ch);
// 1 for a letter a to z or A to Z.
int EstAlphabetique(char ch);
// 1 for a character from '!' to 'z' (what the text field takes as alphanumeric).
int EstAlphanumerique(char ch);
