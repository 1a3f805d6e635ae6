#include "chaine.h"

#include <cstddef>
#include <cstring>

namespace {

// The longest text inttostr pads to (its work text held 29 characters); callers size
// their buffers from it.
constexpr int INTTOSTR_PAD_MAX = 29;

// No practical limit on strreplace when the caller gives none: the largest 16-bit int,
// the widest count the callers' int ever held.
constexpr int NO_LIMIT = 32767;

} // namespace

int strcount(const char* ch, const char* sch) {
    const std::size_t m = std::strlen(ch);
    const std::size_t k = std::strlen(sch);
    if (m == 0 || k == 0 || k > m) return 0;
    int n = 0;
    for (std::size_t i = 0; i + k <= m; ++i) {
        if (std::memcmp(ch + i, sch, k) == 0) ++n;
    }
    return n;
}

void strslice(char* dest, const char* source, int debut, int fin) {
    const int m = static_cast<int>(std::strlen(source));
    if (debut < 0) debut = 0;
    if (fin < 0) fin = 0;
    if (fin >= m) fin = m - 1;
    if (debut >= m) debut = m - 1;
    if (m == 0 || debut > fin) {
        dest[0] = '\0';
        return;
    }
    const std::size_t n = static_cast<std::size_t>(fin - debut + 1);
    // memmove so that a slice of a text into itself works too.
    std::memmove(dest, source + debut, n);
    dest[n] = '\0';
}

void strdelchar(char* ch, char car) {
    if (car == '\0') return;
    char* out = ch;
    for (const char* in = ch; *in != '\0'; ++in) {
        if (*in != car) *out++ = *in;
    }
    *out = '\0';
}

void strdelseparateur(char* ch) {
    strdelchar(ch, ' ');
    strdelchar(ch, '\n');
    strdelchar(ch, '\t');
}

void strchomp(char* ch) {
    const std::size_t m = std::strlen(ch);
    if (m > 0 && ch[m - 1] == '\n') ch[m - 1] = '\0';
}

void strchop(char* ch) {
    const std::size_t m = std::strlen(ch);
    if (m > 0) ch[m - 1] = '\0';
}

int strreplace(char* ch, const char* old, const char* nwc, int taille, int nb) {
    if (nb <= 0) nb = NO_LIMIT;
    std::ptrdiff_t lg = static_cast<std::ptrdiff_t>(std::strlen(ch));
    const std::ptrdiff_t lo = static_cast<std::ptrdiff_t>(std::strlen(old));
    const std::ptrdiff_t ln = static_cast<std::ptrdiff_t>(std::strlen(nwc));
    if (lg == 0 || lo == 0 || lo > lg) return 0;
    // A buffer without room for even the end byte cannot be written at all.
    if (taille <= 0) return 0;
    const std::ptrdiff_t max = taille - 1;

    int fait = 0;
    for (std::ptrdiff_t i = 0; lg - i >= lo && fait < nb; ++i) {
        if (std::memcmp(ch + i, old, static_cast<std::size_t>(lo)) != 0) continue;
        // Built in place, never past ch[max]: the tail moves first, as nwc may
        // cover the place it leaves.
        std::ptrdiff_t nouv = lg - lo + ln;
        if (nouv > max) nouv = max;
        const std::ptrdiff_t queue_dst = i + ln;
        std::ptrdiff_t queue = lg - i - lo;
        if (queue > nouv - queue_dst) queue = nouv - queue_dst;
        if (queue > 0) {
            std::memmove(ch + queue_dst, ch + i + lo, static_cast<std::size_t>(queue));
        }
        std::ptrdiff_t mis = ln;
        if (mis > nouv - i) mis = nouv - i;
        if (mis > 0) std::memcpy(ch + i, nwc, static_cast<std::size_t>(mis));
        ch[nouv] = '\0';
        lg = nouv;
        ++fait;
    }
    return fait;
}

void inttostr(char* cl, std::int32_t sc, int taille) {
    // Worst case: a sign and ten digits.
    char nombre[12];
    int n = 0;
    std::int64_t reste = sc;
    if (reste < 0) {
        nombre[n++] = '-';
        reste = -reste;
    }
    if (reste == 0) {
        nombre[n++] = '0';
    } else {
        std::int64_t puissance = 1;
        while (puissance * 10 <= reste)
            puissance *= 10;
        for (; puissance > 0; puissance /= 10) {
            const std::int64_t chiffre = reste / puissance;
            nombre[n++] = static_cast<char>('0' + chiffre);
            reste -= chiffre * puissance;
        }
    }

    if (taille > INTTOSTR_PAD_MAX) taille = INTTOSTR_PAD_MAX;
    int espaces = taille - n;
    if (espaces < 0) espaces = 0;
    std::memset(cl, ' ', static_cast<std::size_t>(espaces));
    std::memcpy(cl + espaces, nombre, static_cast<std::size_t>(n));
    cl[espaces + n] = '\0';
}

// The text type is signed: bytes 128 to 255 are negative and fall in no class,
// whatever the host's plain char.
int EstNumerique(char ch) {
    const signed char c = static_cast<signed char>(ch);
    return (c >= 48 && c <= 57) ? 1 : 0; // '0' to '9'
}

int EstAlphabetique(char ch) {
    const signed char c = static_cast<signed char>(ch);
    return ((c >= 97 && c <= 122) || (c >= 65 && c <= 90)) ? 1 : 0; // 'a' to 'z', 'A' to 'Z'
}

int EstAlphanumerique(char ch) {
    const signed char c = static_cast<signed char>(ch);
    return (c >= 33 && c <= 122) ? 1 : 0; // '!' to 'z': printable, no space, not {|}~
}
