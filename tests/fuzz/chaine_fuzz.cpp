// Every chaine function on arbitrary texts and sizes, inside and outside the sizes its
// callers must keep. Each buffer is a heap block of exactly its size, so AddressSanitizer
// sees a write one byte past it; results are compared with a plain model.
// Longer run (from the project's root, after ./dev/test or a build of preset asan):
//   build-asan/tests/fuzz/chaine_fuzz -max_total_time=3600 -jobs=2 \
//       build-asan/tests/fuzz/corpus_chaine tests/fuzz/corpus/chaine
#include "chaine.h"
#include "fault.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

using fuzz::require;

// A heap block of exactly `taille` bytes holding `texte` and its end byte, the rest
// filled with a mark so that a stray write inside the block shows too.
class Tampon {
  public:
    Tampon(const std::string& texte, std::size_t taille) : taille_(taille) {
        octets_ = static_cast<char*>(std::malloc(taille_));
        std::memset(octets_, MARK, taille_);
        std::memcpy(octets_, texte.c_str(), texte.size() + 1);
    }
    Tampon(const Tampon&) = delete;
    Tampon& operator=(const Tampon&) = delete;
    ~Tampon() { std::free(octets_); }

    char* get() { return octets_; }
    // The text ends inside the block and nothing after its end byte was touched.
    std::string texte_sain(const char* quoi) const {
        const void* fin = std::memchr(octets_, '\0', taille_);
        require(fin != nullptr, quoi);
        const std::size_t n = static_cast<const char*>(fin) - octets_;
        return std::string(octets_, n);
    }
    void queue_intacte(std::size_t depuis, const char* quoi) const {
        for (std::size_t i = depuis; i < taille_; ++i)
            require(octets_[i] == MARK, quoi);
    }

  private:
    static constexpr char MARK = '\x5a';
    char* octets_;
    std::size_t taille_;
};

// A text of the system: any bytes but the end byte, so cut at the first zero.
std::string texte(FuzzedDataProvider& d, std::size_t max) {
    std::string s = d.ConsumeRandomLengthString(max);
    return s.substr(0, s.find('\0'));
}

std::string supprimer(const std::string& s, char c) {
    if (c == '\0') return s;
    std::string r;
    for (char x : s)
        if (x != c) r += x;
    return r;
}

int modele_strcount(const std::string& ch, const std::string& sch) {
    if (ch.empty() || sch.empty() || sch.size() > ch.size()) return 0;
    int n = 0;
    for (std::size_t i = 0; i + sch.size() <= ch.size(); ++i)
        if (ch.compare(i, sch.size(), sch) == 0) ++n;
    return n;
}

// The replacement as documented: scan on by one place after every position, the text
// cut to taille - 1 characters after each replacement.
int modele_strreplace(std::string& ch, const std::string& old, const std::string& nwc, int taille,
                      int nb) {
    if (nb <= 0) nb = 32767;
    if (ch.empty() || old.empty() || old.size() > ch.size()) return 0;
    int fait = 0;
    const long lo = static_cast<long>(old.size());
    for (long i = 0; static_cast<long>(ch.size()) - i >= lo && fait < nb; ++i) {
        if (ch.compare(static_cast<std::size_t>(i), old.size(), old) != 0) continue;
        ch = ch.substr(0, static_cast<std::size_t>(i)) + nwc +
             ch.substr(static_cast<std::size_t>(i + lo));
        if (static_cast<long>(ch.size()) > taille - 1)
            ch.resize(static_cast<std::size_t>(taille - 1));
        ++fait;
    }
    return fait;
}

void essayer_strcount(FuzzedDataProvider& d) {
    const std::string a = texte(d, 200);
    const std::string b = texte(d, 20);
    Tampon ch(a, a.size() + 1);
    Tampon sch(b, b.size() + 1);
    require(strcount(ch.get(), sch.get()) == modele_strcount(a, b), "strcount: wrong count");
    require(ch.texte_sain("strcount: text changed") == a, "strcount: text changed");
}

void essayer_strslice(FuzzedDataProvider& d) {
    const std::string src = texte(d, 200);
    const int debut = d.ConsumeIntegral<int>();
    const int fin = d.ConsumeIntegral<int>();
    const bool sur_place = d.ConsumeBool();
    const int m = static_cast<int>(src.size());
    int a = debut < 0 ? 0 : debut;
    int b = fin < 0 ? 0 : fin;
    if (b >= m) b = m - 1;
    if (a >= m) a = m - 1;
    const std::string attendu = (m == 0 || a > b) ? std::string() : src.substr(a, b - a + 1);
    if (sur_place) {
        // A slice of a text into its own buffer.
        Tampon t(src, src.size() + 1);
        strslice(t.get(), t.get(), debut, fin);
        require(t.texte_sain("strslice in place: no end byte") == attendu,
                "strslice in place: wrong slice");
        return;
    }
    Tampon source(src, src.size() + 1);
    // Exactly the bytes the slice and its end byte need.
    Tampon dest(std::string(), attendu.size() + 1);
    strslice(dest.get(), source.get(), debut, fin);
    require(dest.texte_sain("strslice: no end byte") == attendu, "strslice: wrong slice");
    require(source.texte_sain("strslice: source changed") == src, "strslice: source changed");
}

void essayer_en_place(FuzzedDataProvider& d, int quoi) {
    const std::string s = texte(d, 200);
    Tampon t(s, s.size() + 1);
    std::string attendu;
    switch (quoi) {
    case 0: {
        const char c = d.ConsumeIntegral<char>();
        strdelchar(t.get(), c);
        attendu = supprimer(s, c);
        break;
    }
    case 1:
        strdelseparateur(t.get());
        attendu = supprimer(supprimer(supprimer(s, ' '), '\n'), '\t');
        break;
    case 2:
        strchomp(t.get());
        attendu = (!s.empty() && s.back() == '\n') ? s.substr(0, s.size() - 1) : s;
        break;
    default:
        strchop(t.get());
        attendu = s.empty() ? s : s.substr(0, s.size() - 1);
        break;
    }
    require(t.texte_sain("in place: no end byte") == attendu, "in place: wrong text");
}

void essayer_strreplace(FuzzedDataProvider& d) {
    const std::string s = texte(d, 120);
    const std::string old = texte(d, 12);
    const std::string nwc = texte(d, 24);
    const int nb = d.ConsumeIntegralInRange<int>(-3, 40);
    const bool dans_la_regle = d.ConsumeBool();
    Tampon o(old, old.size() + 1);
    Tampon n(nwc, nwc.size() + 1);
    if (dans_la_regle) {
        // The buffer is exactly `taille` bytes, as large as the text needs or larger.
        const int taille = static_cast<int>(s.size()) + 1 + d.ConsumeIntegralInRange<int>(0, 300);
        Tampon ch(s, static_cast<std::size_t>(taille));
        std::string attendu = s;
        const int r_attendu = modele_strreplace(attendu, old, nwc, taille, nb);
        const int r = strreplace(ch.get(), o.get(), n.get(), taille, nb);
        require(r == r_attendu, "strreplace: wrong count");
        require(ch.texte_sain("strreplace: no end byte") == attendu, "strreplace: wrong text");
        return;
    }
    // A caller that gives a `taille` below the text's own size: whatever the result,
    // it stays inside the real buffer and inside `taille` once a replacement is made.
    const int taille = d.ConsumeIntegralInRange<int>(-5, static_cast<int>(s.size()));
    Tampon ch(s, s.size() + 1);
    const int r = strreplace(ch.get(), o.get(), n.get(), taille, nb);
    const std::string apres = ch.texte_sain("strreplace, small taille: no end byte");
    require(r >= 0 && r <= (nb <= 0 ? 32767 : nb), "strreplace, small taille: count out of range");
    if (r == 0) require(apres == s, "strreplace, small taille: changed without a replacement");
    if (r > 0)
        require(static_cast<int>(apres.size()) <= taille - 1,
                "strreplace, small taille: longer than taille");
}

void essayer_inttostr(FuzzedDataProvider& d) {
    const std::int32_t sc = d.ConsumeIntegral<std::int32_t>();
    const bool dans_la_regle = d.ConsumeBool();
    const int taille = dans_la_regle ? d.ConsumeIntegralInRange<int>(-5, 29)
                                     : d.ConsumeIntegralInRange<int>(30, 100000);
    char modele[64];
    std::snprintf(modele, sizeof modele, "%*ld", taille < 0 ? 0 : (taille > 29 ? 29 : taille),
                  static_cast<long>(sc));
    // The documented room: the larger of taille and 11, and the end byte; a taille past
    // 29 is held to 29.
    const int utile = (taille > 29 ? 29 : taille) > 11 ? (taille > 29 ? 29 : taille) : 11;
    Tampon cl(std::string(), static_cast<std::size_t>(utile) + 1);
    inttostr(cl.get(), sc, taille);
    const std::string obtenu = cl.texte_sain("inttostr: no end byte");
    if (dans_la_regle)
        require(obtenu == modele, "inttostr: wrong text");
    else
        require(obtenu.size() <= 29 && std::atol(obtenu.c_str()) == sc,
                "inttostr, large taille: wrong text");
    cl.queue_intacte(obtenu.size() + 1, "inttostr: wrote past its end byte");
}

void essayer_classes(FuzzedDataProvider& d) {
    const signed char c = d.ConsumeIntegral<signed char>();
    const int code = c;
    require(EstNumerique(static_cast<char>(c)) == (code >= 48 && code <= 57 ? 1 : 0),
            "EstNumerique");
    require(EstAlphabetique(static_cast<char>(c)) ==
                ((code >= 97 && code <= 122) || (code >= 65 && code <= 90) ? 1 : 0),
            "EstAlphabetique");
    require(EstAlphanumerique(static_cast<char>(c)) == (code >= 33 && code <= 122 ? 1 : 0),
            "EstAlphanumerique");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider d(data, size);
    while (d.remaining_bytes() > 0) {
        switch (d.ConsumeIntegralInRange<int>(0, 9)) {
        case 0:
            essayer_strcount(d);
            break;
        case 1:
            essayer_strslice(d);
            break;
        case 2:
            essayer_en_place(d, 0);
            break;
        case 3:
            essayer_en_place(d, 1);
            break;
        case 4:
            essayer_en_place(d, 2);
            break;
        case 5:
            essayer_en_place(d, 3);
            break;
        case 6:
            essayer_strreplace(d);
            break;
        case 7:
            essayer_inttostr(d);
            break;
        case 8:
            essayer_classes(d);
            break;
        default:
            essayer_strreplace(d);
            break;
        }
    }
    return 0;
}
