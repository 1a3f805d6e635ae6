#pragma once
// Text copies into the toolkit's fixed-size fields.

namespace gui_v2_detail {

// Copies at most `taille` - 1 characters of `source` and ends `dest` with a zero byte,
// so a long text is cut to the field instead of running past it. A null source copies
// as the empty text.
void copie_bornee(char* dest, const char* source, int taille);

// Length of `source`, counted no further than `limite`.
int longueur_bornee(const char* source, int limite);

} // namespace gui_v2_detail
