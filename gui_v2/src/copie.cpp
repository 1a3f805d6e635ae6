/*
 * Both loops check their limit before reading a character, so a source with no zero byte is read
 * no further than that limit.
 */
#include "copie.h"

namespace gui_v2_detail {

void copie_bornee(char* dest, const char* source, int taille) {
    // With no room even for the zero byte, `dest` is left as it was.
    if (taille <= 0) return;
    int i = 0;
    if (source != nullptr)
        for (; i < taille - 1 && source[i] != '\0'; ++i)
            dest[i] = source[i];
    dest[i] = '\0';
}

int longueur_bornee(const char* source, int limite) {
    int n = 0;
    if (source != nullptr)
        while (n < limite && source[n] != '\0')
            ++n;
    return n;
}

} // namespace gui_v2_detail
