// The drawing operations with arbitrary coordinates, sizes, colours, patterns, texts and
// images. After each one: every pixel is still a colour of 0 to 15, nothing changed
// outside the rectangle the operation may cover (so no write wrapped round from off
// screen), an image taken and put back leaves the screen as it was, and a flood fill
// ends having painted exactly the region it starts in, with what a bar would paint there.
// Longer run (from the project's root, after ./dev/test or a build of preset asan):
//   build-asan/tests/fuzz/draw_fuzz -max_total_time=3600 -jobs=2 \
//       build-asan/tests/fuzz/corpus_draw tests/fuzz/corpus/draw
#include "fault.h"
#include "graphics.h"
#include "screen.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int W = SCREEN_WIDTH;
constexpr int H = SCREEN_HEIGHT;
constexpr std::size_t PIXELS = static_cast<std::size_t>(W) * H;
// Images larger than this are sized but not taken: the fuzzer would spend its time in memset.
constexpr unsigned LARGEST_IMAGE = 4u << 20;

// The checks' own loops would only feed the fuzzer noise and slow it down.
#define CONTROLE __attribute__((no_sanitize("coverage")))

[[noreturn]] void fault(const char* op, const char* quoi) {
    fuzz::fault(std::string(op) + ": " + quoi);
}

CONTROLE std::vector<unsigned char> ecran() {
    const unsigned char* p = screen::pixels();
    return std::vector<unsigned char>(p, p + PIXELS);
}

struct Boite {
    std::int64_t x0, y0, x1, y1; // both edges included; may reach past the screen
    bool contient(std::int64_t x, std::int64_t y) const {
        return x >= x0 && x <= x1 && y >= y0 && y <= y1;
    }
};

Boite boite(std::int64_t xa, std::int64_t ya, std::int64_t xb, std::int64_t yb) {
    return {std::min(xa, xb), std::min(ya, yb), std::max(xa, xb), std::max(ya, yb)};
}

// Every pixel a colour number, and every change inside `b`. Rows are compared whole
// first: most of the screen is untouched by any one operation.
CONTROLE void verifier(const char* op, const std::vector<unsigned char>& avant, const Boite& b) {
    const unsigned char* p = screen::pixels();
    for (int y = 0; y < H; ++y) {
        const std::size_t debut = static_cast<std::size_t>(y) * W;
        if (std::memcmp(p + debut, avant.data() + debut, W) == 0) continue;
        for (int x = 0; x < W; ++x) {
            const unsigned char c = p[debut + x];
            if (c == avant[debut + x]) continue;
            if (c > 15) fault(op, "a pixel is not a colour of 0 to 15");
            if (!b.contient(x, y)) fault(op, "a pixel changed outside what the operation covers");
        }
    }
}

CONTROLE void verifier_inchange(const char* op, const std::vector<unsigned char>& avant) {
    if (std::memcmp(avant.data(), screen::pixels(), PIXELS) != 0) fault(op, "the screen changed");
}

// Mostly near the screen, where things are drawn; sometimes anywhere at all.
int coord(FuzzedDataProvider& d) {
    if (d.ConsumeIntegralInRange<int>(0, 7) == 0) return d.ConsumeIntegral<int>();
    return d.ConsumeIntegralInRange<int>(-80, 720);
}

int rayon(FuzzedDataProvider& d) {
    switch (d.ConsumeIntegralInRange<int>(0, 7)) {
    case 0:
        return d.ConsumeIntegral<int>();
    case 1:
        return d.ConsumeIntegralInRange<int>(-1000, 1000);
    default:
        return d.ConsumeIntegralInRange<int>(0, 120);
    }
}

int couleur(FuzzedDataProvider& d) {
    if (d.ConsumeBool()) return d.ConsumeIntegral<int>();
    return d.ConsumeIntegralInRange<int>(0, 15);
}

// A heap block of exactly the image's size, so a read or write past it is caught.
struct Image {
    unsigned char* octets = nullptr;
    explicit Image(unsigned taille) : octets(static_cast<unsigned char*>(std::malloc(taille))) {}
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;
    ~Image() { std::free(octets); }
};

// The 4-connected region of pixels not of colour `bord` around (x, y).
CONTROLE std::vector<unsigned char> region(const std::vector<unsigned char>& px, int x, int y,
                                           unsigned char bord) {
    std::vector<unsigned char> dedans(PIXELS, 0);
    if (px[static_cast<std::size_t>(y) * W + x] == bord) return dedans;
    std::vector<int> pile{y * W + x};
    dedans[static_cast<std::size_t>(y) * W + x] = 1;
    while (!pile.empty()) {
        const int i = pile.back();
        pile.pop_back();
        const int cx = i % W, cy = i / W;
        const int voisins[4][2] = {{cx - 1, cy}, {cx + 1, cy}, {cx, cy - 1}, {cx, cy + 1}};
        for (const auto& v : voisins) {
            if (v[0] < 0 || v[0] >= W || v[1] < 0 || v[1] >= H) continue;
            const int j = v[1] * W + v[0];
            if (dedans[j] || px[j] == bord) continue;
            dedans[j] = 1;
            pile.push_back(j);
        }
    }
    return dedans;
}

CONTROLE void verifier_remplissage(const std::vector<unsigned char>& avant,
                                   const std::vector<unsigned char>& motif,
                                   const std::vector<unsigned char>& dedans) {
    const unsigned char* p = screen::pixels();
    for (std::size_t i = 0; i < PIXELS; ++i) {
        if (dedans[i] && p[i] != motif[i])
            fault("floodfill", "a pixel of the region is not filled with the pattern");
        if (!dedans[i] && p[i] != avant[i])
            fault("floodfill", "a pixel outside the region changed");
    }
}

void essayer_floodfill(FuzzedDataProvider& d) {
    const int x = coord(d), y = coord(d), bord = couleur(d);
    const std::vector<unsigned char> avant = ecran();
    // What the fill pattern paints at each pixel, taken with a bar over the whole screen.
    Image sauve(imagesize(0, 0, W - 1, H - 1));
    getimage(0, 0, W - 1, H - 1, sauve.octets);
    bar(0, 0, W - 1, H - 1);
    const std::vector<unsigned char> motif = ecran();
    putimage(0, 0, sauve.octets, COPY_PUT);
    verifier_inchange("getimage/putimage of the whole screen", avant);

    floodfill(x, y, bord);
    if (x < 0 || x >= W || y < 0 || y >= H) {
        verifier_inchange("floodfill off screen", avant);
        return;
    }
    verifier_remplissage(avant, motif, region(avant, x, y, static_cast<unsigned char>(bord & 15)));
}

void essayer_image(FuzzedDataProvider& d) {
    const int l = coord(d), t = coord(d), r = coord(d), b = coord(d);
    const unsigned taille = imagesize(l, t, r, b);
    const std::int64_t largeur = std::max(l, r) - static_cast<std::int64_t>(std::min(l, r)) + 1;
    const std::int64_t hauteur = std::max(t, b) - static_cast<std::int64_t>(std::min(t, b)) + 1;
    const std::vector<unsigned char> avant = ecran();
    if (taille == 0) {
        // A rectangle too large to describe: nothing may be written into the buffer.
        if (largeur <= 0xFFFF && hauteur <= 0xFFFF && largeur * hauteur + 4 <= 0xFFFFFFFFll)
            fault("imagesize", "0 for a rectangle that can be stored");
        Image un(1);
        getimage(l, t, r, b, un.octets);
        return;
    }
    if (taille < largeur * hauteur) fault("imagesize", "smaller than the rectangle's pixels");
    if (taille > LARGEST_IMAGE) return;
    Image img(taille);
    getimage(l, t, r, b, img.octets);
    putimage(std::min(l, r), std::min(t, b), img.octets, COPY_PUT);
    verifier_inchange("getimage then putimage at the same place", avant);

    // The same image with any pixel values, put anywhere.
    if (d.ConsumeBool() && largeur * hauteur <= 64 * 64) {
        const std::size_t entete = taille - static_cast<std::size_t>(largeur * hauteur);
        for (std::size_t i = entete; i < taille; ++i)
            img.octets[i] = d.ConsumeIntegral<unsigned char>();
        const int x = coord(d), y = coord(d);
        putimage(x, y, img.octets,
                 d.ConsumeIntegralInRange<int>(0, 7) == 0 ? d.ConsumeIntegral<int>() : COPY_PUT);
        verifier("putimage", avant,
                 {x, y, x + largeur - 1, static_cast<std::int64_t>(y) + hauteur - 1});
    }
}

void une_operation(FuzzedDataProvider& d) {
    const int op = d.ConsumeIntegralInRange<int>(0, 14);
    if (op == 10) return essayer_floodfill(d);
    if (op == 12) return essayer_image(d);
    const std::vector<unsigned char> avant = ecran();
    const Boite tout{0, 0, W - 1, H - 1};
    switch (op) {
    case 0:
        setcolor(couleur(d));
        verifier_inchange("setcolor", avant);
        break;
    case 1: {
        char motif[8];
        for (char& c : motif)
            c = d.ConsumeIntegral<char>();
        setfillpattern(motif, couleur(d));
        verifier_inchange("setfillpattern", avant);
        break;
    }
    case 2:
        setfillstyle(d.ConsumeIntegralInRange<int>(-2, 13), couleur(d));
        break;
    case 3: {
        const int x = coord(d), y = coord(d);
        putpixel(x, y, couleur(d));
        verifier("putpixel", avant, {x, y, x, y});
        break;
    }
    case 4: {
        const int l = coord(d), t = coord(d), r = coord(d), b = coord(d);
        bar(l, t, r, b);
        verifier("bar", avant, boite(l, t, r, b));
        break;
    }
    case 5:
    case 6: {
        const int xa = coord(d), ya = coord(d), xb = coord(d), yb = coord(d);
        if (op == 5)
            line(xa, ya, xb, yb);
        else
            rectangle(xa, ya, xb, yb);
        verifier(op == 5 ? "line" : "rectangle", avant, boite(xa, ya, xb, yb));
        break;
    }
    case 7:
    case 8: {
        const int x = coord(d), y = coord(d);
        const std::int64_t r = rayon(d);
        const std::int64_t m = r < 0 ? -r : r;
        if (op == 7) {
            circle(x, y, static_cast<int>(r));
        } else {
            const int debut = d.ConsumeBool() ? d.ConsumeIntegral<int>()
                                              : d.ConsumeIntegralInRange<int>(-360, 360);
            const int fin = d.ConsumeBool() ? d.ConsumeIntegral<int>()
                                            : d.ConsumeIntegralInRange<int>(-360, 360);
            arc(x, y, debut, fin, static_cast<int>(r));
        }
        verifier(op == 7 ? "circle" : "arc", avant, {x - m, y - m, x + m, y + m});
        break;
    }
    case 9: {
        const int x = coord(d), y = coord(d);
        const std::int64_t rx = rayon(d), ry = rayon(d);
        fillellipse(x, y, static_cast<int>(rx), static_cast<int>(ry));
        const std::int64_t mx = rx < 0 ? -rx : rx, my = ry < 0 ? -ry : ry;
        verifier("fillellipse", avant, {x - mx, y - my, x + mx, y + my});
        break;
    }
    case 11: {
        const int x = coord(d), y = coord(d);
        std::string s = d.ConsumeRandomLengthString(100);
        s = s.substr(0, s.find('\0'));
        outtextxy(x, y, s.c_str());
        verifier("outtextxy", avant,
                 {x, y, x + 8 * static_cast<std::int64_t>(s.size()) - 1,
                  static_cast<std::int64_t>(y) + 7});
        break;
    }
    case 13:
        cleardevice();
        verifier("cleardevice", avant, tout);
        break;
    default: {
        const int x = coord(d), y = coord(d);
        const int c = getpixel(x, y);
        if (c < 0 || c > 15) fault("getpixel", "not a colour of 0 to 15");
        break;
    }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static bool ouvert = false;
    int driver = DETECT, mode = 0;
    // Every input starts on a black screen with the default colours and pattern.
    initgraph(&driver, &mode, "");
    if (!ouvert && graphresult() != grOk) fault("initgraph", "the headless screen did not open");
    ouvert = true;
    FuzzedDataProvider d(data, size);
    for (int n = 0; n < 24 && d.remaining_bytes() > 0; ++n)
        une_operation(d);
    return 0;
}
