#pragma once
// In-place operations on zero-terminated texts of 8-bit signed characters, number to
// text, and the character classes of the text entry field. Nothing here allocates.
#include <cstdint>

int strcount(const char* ch, const char* sch);
void strslice(char* dest, const char* source, int debut, int fin);
void strdelchar(char* ch, char car);
void strdelseparateur(char* ch);
void strchomp(char* ch);
void strchop(char* ch);
int strreplace(char* ch, const char* old, const char* nwc, int taille, int nb);
void inttostr(char* cl, std::int32_t sc, int taille);

int EstNumerique(char ch);
int EstAlphabetique(char ch);
int EstAlphanumerique(char ch);
