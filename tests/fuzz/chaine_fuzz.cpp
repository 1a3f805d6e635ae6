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

// A heap block of exactly `taille` bytes holding `text` and its end byte, the rest
// filled with a mark so that a stray write inside the block shows too.
class GuardedBuffer {
  public:
    GuardedBuffer(const std::string& text, std::size_t taille) : size_(taille) {
        bytes_ = static_cast<char*>(std::malloc(size_));
        std::memset(bytes_, MARK, size_);
        std::memcpy(bytes_, text.c_str(), text.size() + 1);
    }
    GuardedBuffer(const GuardedBuffer&) = delete;
    GuardedBuffer& operator=(const GuardedBuffer&) = delete;
    ~GuardedBuffer() { std::free(bytes_); }

    char* get() { return bytes_; }
    // The text ends inside the block and nothing after its end byte was touched.
    std::string sane_text(const char* what) const {
        const void* end = std::memchr(bytes_, '\0', size_);
        require(end != nullptr, what);
        const std::size_t n = static_cast<const char*>(end) - bytes_;
        return std::string(bytes_, n);
    }
    void tail_intact(std::size_t since, const char* what) const {
        for (std::size_t i = since; i < size_; ++i)
            require(bytes_[i] == MARK, what);
    }

  private:
    static constexpr char MARK = '\x5a';
    char* bytes_;
    std::size_t size_;
};

// A text of the system: any bytes but the end byte, so cut at the first zero.
std::string text(FuzzedDataProvider& d, std::size_t max) {
    std::string s = d.ConsumeRandomLengthString(max);
    return s.substr(0, s.find('\0'));
}

std::string without_char(const std::string& s, char c) {
    if (c == '\0') return s;
    std::string r;
    for (char x : s)
        if (x != c) r += x;
    return r;
}

int model_strcount(const std::string& ch, const std::string& sch) {
    if (ch.empty() || sch.empty() || sch.size() > ch.size()) return 0;
    int n = 0;
    for (std::size_t i = 0; i + sch.size() <= ch.size(); ++i)
        if (ch.compare(i, sch.size(), sch) == 0) ++n;
    return n;
}

// The replacement as documented: scan on by one place after every position, the text
// cut to taille - 1 characters after each replacement.
int model_strreplace(std::string& ch, const std::string& old, const std::string& nwc, int taille,
                     int nb) {
    if (nb <= 0) nb = 32767;
    if (ch.empty() || old.empty() || old.size() > ch.size()) return 0;
    int done = 0;
    const long lo = static_cast<long>(old.size());
    for (long i = 0; static_cast<long>(ch.size()) - i >= lo && done < nb; ++i) {
        if (ch.compare(static_cast<std::size_t>(i), old.size(), old) != 0) continue;
        ch = ch.substr(0, static_cast<std::size_t>(i)) + nwc +
             ch.substr(static_cast<std::size_t>(i + lo));
        if (static_cast<long>(ch.size()) > taille - 1)
            ch.resize(static_cast<std::size_t>(taille - 1));
        ++done;
    }
    return done;
}

void try_strcount(FuzzedDataProvider& d) {
    const std::string a = text(d, 200);
    const std::string b = text(d, 20);
    GuardedBuffer ch(a, a.size() + 1);
    GuardedBuffer sch(b, b.size() + 1);
    require(strcount(ch.get(), sch.get()) == model_strcount(a, b), "strcount: wrong count");
    require(ch.sane_text("strcount: text changed") == a, "strcount: text changed");
}

void try_strslice(FuzzedDataProvider& d) {
    const std::string src = text(d, 200);
    const int start = d.ConsumeIntegral<int>();
    const int end = d.ConsumeIntegral<int>();
    const bool in_place = d.ConsumeBool();
    const int m = static_cast<int>(src.size());
    int a = start < 0 ? 0 : start;
    int b = end < 0 ? 0 : end;
    if (b >= m) b = m - 1;
    if (a >= m) a = m - 1;
    const std::string expected = (m == 0 || a > b) ? std::string() : src.substr(a, b - a + 1);
    if (in_place) {
        // A slice of a text into its own buffer.
        GuardedBuffer t(src, src.size() + 1);
        strslice(t.get(), t.get(), start, end);
        require(t.sane_text("strslice in place: no end byte") == expected,
                "strslice in place: wrong slice");
        return;
    }
    GuardedBuffer source(src, src.size() + 1);
    // Exactly the bytes the slice and its end byte need.
    GuardedBuffer dest(std::string(), expected.size() + 1);
    strslice(dest.get(), source.get(), start, end);
    require(dest.sane_text("strslice: no end byte") == expected, "strslice: wrong slice");
    require(source.sane_text("strslice: source changed") == src, "strslice: source changed");
}

void try_in_place(FuzzedDataProvider& d, int what) {
    const std::string s = text(d, 200);
    GuardedBuffer t(s, s.size() + 1);
    std::string expected;
    switch (what) {
    case 0: {
        const char c = d.ConsumeIntegral<char>();
        strdelchar(t.get(), c);
        expected = without_char(s, c);
        break;
    }
    case 1:
        strdelseparateur(t.get());
        expected = without_char(without_char(without_char(s, ' '), '\n'), '\t');
        break;
    case 2:
        strchomp(t.get());
        expected = (!s.empty() && s.back() == '\n') ? s.substr(0, s.size() - 1) : s;
        break;
    default:
        strchop(t.get());
        expected = s.empty() ? s : s.substr(0, s.size() - 1);
        break;
    }
    require(t.sane_text("in place: no end byte") == expected, "in place: wrong text");
}

void try_strreplace(FuzzedDataProvider& d) {
    const std::string s = text(d, 120);
    const std::string old = text(d, 12);
    const std::string nwc = text(d, 24);
    const int nb = d.ConsumeIntegralInRange<int>(-3, 40);
    const bool by_the_rule = d.ConsumeBool();
    GuardedBuffer o(old, old.size() + 1);
    GuardedBuffer n(nwc, nwc.size() + 1);
    if (by_the_rule) {
        // The buffer is exactly `taille` bytes, as large as the text needs or larger.
        const int taille = static_cast<int>(s.size()) + 1 + d.ConsumeIntegralInRange<int>(0, 300);
        GuardedBuffer ch(s, static_cast<std::size_t>(taille));
        std::string expected = s;
        const int expected_count = model_strreplace(expected, old, nwc, taille, nb);
        const int r = strreplace(ch.get(), o.get(), n.get(), taille, nb);
        require(r == expected_count, "strreplace: wrong count");
        require(ch.sane_text("strreplace: no end byte") == expected, "strreplace: wrong text");
        return;
    }
    // A caller that gives a `taille` below the text's own size: whatever the result,
    // it stays inside the real buffer and inside `taille` once a replacement is made.
    const int taille = d.ConsumeIntegralInRange<int>(-5, static_cast<int>(s.size()));
    GuardedBuffer ch(s, s.size() + 1);
    const int r = strreplace(ch.get(), o.get(), n.get(), taille, nb);
    const std::string after = ch.sane_text("strreplace, small taille: no end byte");
    require(r >= 0 && r <= (nb <= 0 ? 32767 : nb), "strreplace, small taille: count out of range");
    if (r == 0) require(after == s, "strreplace, small taille: changed without a replacement");
    if (r > 0)
        require(static_cast<int>(after.size()) <= taille - 1,
                "strreplace, small taille: longer than taille");
}

void try_inttostr(FuzzedDataProvider& d) {
    const std::int32_t sc = d.ConsumeIntegral<std::int32_t>();
    const bool by_the_rule = d.ConsumeBool();
    const int taille = by_the_rule ? d.ConsumeIntegralInRange<int>(-5, 29)
                                   : d.ConsumeIntegralInRange<int>(30, 100000);
    char model[64];
    std::snprintf(model, sizeof model, "%*ld", taille < 0 ? 0 : (taille > 29 ? 29 : taille),
                  static_cast<long>(sc));
    // The documented room: the larger of taille and 11, and the end byte; a taille past
    // 29 is held to 29.
    const int useful = (taille > 29 ? 29 : taille) > 11 ? (taille > 29 ? 29 : taille) : 11;
    GuardedBuffer cl(std::string(), static_cast<std::size_t>(useful) + 1);
    inttostr(cl.get(), sc, taille);
    const std::string got = cl.sane_text("inttostr: no end byte");
    if (by_the_rule)
        require(got == model, "inttostr: wrong text");
    else
        require(got.size() <= 29 && std::atol(got.c_str()) == sc,
                "inttostr, large taille: wrong text");
    cl.tail_intact(got.size() + 1, "inttostr: wrote past its end byte");
}

void try_classes(FuzzedDataProvider& d) {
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
            try_strcount(d);
            break;
        case 1:
            try_strslice(d);
            break;
        case 2:
            try_in_place(d, 0);
            break;
        case 3:
            try_in_place(d, 1);
            break;
        case 4:
            try_in_place(d, 2);
            break;
        case 5:
            try_in_place(d, 3);
            break;
        case 6:
            try_strreplace(d);
            break;
        case 7:
            try_inttostr(d);
            break;
        case 8:
            try_classes(d);
            break;
        default:
            try_strreplace(d);
            break;
        }
    }
    return 0;
}
