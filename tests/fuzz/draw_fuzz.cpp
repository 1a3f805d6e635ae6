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
#define NOT_COVERED __attribute__((no_sanitize("coverage")))

[[noreturn]] void fault(const char* op, const char* what) {
    fuzz::fault(std::string(op) + ": " + what);
}

NOT_COVERED std::vector<unsigned char> screen_pixels() {
    const unsigned char* p = screen::pixels();
    return std::vector<unsigned char>(p, p + PIXELS);
}

struct Box {
    std::int64_t x0, y0, x1, y1; // both edges included; may reach past the screen
    bool contains(std::int64_t x, std::int64_t y) const {
        return x >= x0 && x <= x1 && y >= y0 && y <= y1;
    }
};

Box box(std::int64_t xa, std::int64_t ya, std::int64_t xb, std::int64_t yb) {
    return {std::min(xa, xb), std::min(ya, yb), std::max(xa, xb), std::max(ya, yb)};
}

// Every pixel a colour number, and every change inside `b`. Rows are compared whole
// first: most of the screen is untouched by any one operation.
NOT_COVERED void check(const char* op, const std::vector<unsigned char>& before, const Box& b) {
    const unsigned char* p = screen::pixels();
    for (int y = 0; y < H; ++y) {
        const std::size_t start = static_cast<std::size_t>(y) * W;
        if (std::memcmp(p + start, before.data() + start, W) == 0) continue;
        for (int x = 0; x < W; ++x) {
            const unsigned char c = p[start + x];
            if (c == before[start + x]) continue;
            if (c > 15) fault(op, "a pixel is not a colour of 0 to 15");
            if (!b.contains(x, y)) fault(op, "a pixel changed outside what the operation covers");
        }
    }
}

NOT_COVERED void check_unchanged(const char* op, const std::vector<unsigned char>& before) {
    if (std::memcmp(before.data(), screen::pixels(), PIXELS) != 0) fault(op, "the screen changed");
}

// Mostly near the screen, where things are drawn; sometimes anywhere at all.
int coord(FuzzedDataProvider& d) {
    if (d.ConsumeIntegralInRange<int>(0, 7) == 0) return d.ConsumeIntegral<int>();
    return d.ConsumeIntegralInRange<int>(-80, 720);
}

int radius(FuzzedDataProvider& d) {
    switch (d.ConsumeIntegralInRange<int>(0, 7)) {
    case 0:
        return d.ConsumeIntegral<int>();
    case 1:
        return d.ConsumeIntegralInRange<int>(-1000, 1000);
    default:
        return d.ConsumeIntegralInRange<int>(0, 120);
    }
}

int colour(FuzzedDataProvider& d) {
    if (d.ConsumeBool()) return d.ConsumeIntegral<int>();
    return d.ConsumeIntegralInRange<int>(0, 15);
}

// A heap block of exactly the image's size, so a read or write past it is caught.
struct Image {
    unsigned char* bytes = nullptr;
    explicit Image(unsigned size) : bytes(static_cast<unsigned char*>(std::malloc(size))) {}
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;
    ~Image() { std::free(bytes); }
};

// The 4-connected region of pixels not of colour `border` around (x, y).
NOT_COVERED std::vector<unsigned char> region(const std::vector<unsigned char>& px, int x, int y,
                                              unsigned char border) {
    std::vector<unsigned char> inside(PIXELS, 0);
    if (px[static_cast<std::size_t>(y) * W + x] == border) return inside;
    std::vector<int> stack{y * W + x};
    inside[static_cast<std::size_t>(y) * W + x] = 1;
    while (!stack.empty()) {
        const int i = stack.back();
        stack.pop_back();
        const int cx = i % W, cy = i / W;
        const int neighbours[4][2] = {{cx - 1, cy}, {cx + 1, cy}, {cx, cy - 1}, {cx, cy + 1}};
        for (const auto& v : neighbours) {
            if (v[0] < 0 || v[0] >= W || v[1] < 0 || v[1] >= H) continue;
            const int j = v[1] * W + v[0];
            if (inside[j] || px[j] == border) continue;
            inside[j] = 1;
            stack.push_back(j);
        }
    }
    return inside;
}

NOT_COVERED void check_fill(const std::vector<unsigned char>& before,
                            const std::vector<unsigned char>& pattern,
                            const std::vector<unsigned char>& inside) {
    const unsigned char* p = screen::pixels();
    for (std::size_t i = 0; i < PIXELS; ++i) {
        if (inside[i] && p[i] != pattern[i])
            fault("floodfill", "a pixel of the region is not filled with the pattern");
        if (!inside[i] && p[i] != before[i])
            fault("floodfill", "a pixel outside the region changed");
    }
}

void try_floodfill(FuzzedDataProvider& d) {
    const int x = coord(d), y = coord(d), border = colour(d);
    const std::vector<unsigned char> before = screen_pixels();
    // What the fill pattern paints at each pixel, taken with a bar over the whole screen.
    Image saved(imagesize(0, 0, W - 1, H - 1));
    getimage(0, 0, W - 1, H - 1, saved.bytes);
    bar(0, 0, W - 1, H - 1);
    const std::vector<unsigned char> pattern = screen_pixels();
    putimage(0, 0, saved.bytes, COPY_PUT);
    check_unchanged("getimage/putimage of the whole screen", before);

    floodfill(x, y, border);
    if (x < 0 || x >= W || y < 0 || y >= H) {
        check_unchanged("floodfill off screen", before);
        return;
    }
    check_fill(before, pattern, region(before, x, y, static_cast<unsigned char>(border & 15)));
}

void try_image(FuzzedDataProvider& d) {
    const int l = coord(d), t = coord(d), r = coord(d), b = coord(d);
    const unsigned size = imagesize(l, t, r, b);
    const std::int64_t width = std::max(l, r) - static_cast<std::int64_t>(std::min(l, r)) + 1;
    const std::int64_t height = std::max(t, b) - static_cast<std::int64_t>(std::min(t, b)) + 1;
    const std::vector<unsigned char> before = screen_pixels();
    if (size == 0) {
        // A rectangle too large to describe: nothing may be written into the buffer.
        if (width <= 0xFFFF && height <= 0xFFFF && width * height + 4 <= 0xFFFFFFFFll)
            fault("imagesize", "0 for a rectangle that can be stored");
        Image one(1);
        getimage(l, t, r, b, one.bytes);
        return;
    }
    if (size < width * height) fault("imagesize", "smaller than the rectangle's pixels");
    if (size > LARGEST_IMAGE) return;
    Image image(size);
    getimage(l, t, r, b, image.bytes);
    putimage(std::min(l, r), std::min(t, b), image.bytes, COPY_PUT);
    check_unchanged("getimage then putimage at the same place", before);

    // The same image with any pixel values, put anywhere.
    if (d.ConsumeBool() && width * height <= 64 * 64) {
        const std::size_t header = size - static_cast<std::size_t>(width * height);
        for (std::size_t i = header; i < size; ++i)
            image.bytes[i] = d.ConsumeIntegral<unsigned char>();
        const int x = coord(d), y = coord(d);
        putimage(x, y, image.bytes,
                 d.ConsumeIntegralInRange<int>(0, 7) == 0 ? d.ConsumeIntegral<int>() : COPY_PUT);
        check("putimage", before, {x, y, x + width - 1, static_cast<std::int64_t>(y) + height - 1});
    }
}

void one_operation(FuzzedDataProvider& d) {
    const int op = d.ConsumeIntegralInRange<int>(0, 14);
    if (op == 10) return try_floodfill(d);
    if (op == 12) return try_image(d);
    const std::vector<unsigned char> before = screen_pixels();
    const Box whole{0, 0, W - 1, H - 1};
    switch (op) {
    case 0:
        setcolor(colour(d));
        check_unchanged("setcolor", before);
        break;
    case 1: {
        char pattern[8];
        for (char& c : pattern)
            c = d.ConsumeIntegral<char>();
        setfillpattern(pattern, colour(d));
        check_unchanged("setfillpattern", before);
        break;
    }
    case 2:
        setfillstyle(d.ConsumeIntegralInRange<int>(-2, 13), colour(d));
        break;
    case 3: {
        const int x = coord(d), y = coord(d);
        putpixel(x, y, colour(d));
        check("putpixel", before, {x, y, x, y});
        break;
    }
    case 4: {
        const int l = coord(d), t = coord(d), r = coord(d), b = coord(d);
        bar(l, t, r, b);
        check("bar", before, box(l, t, r, b));
        break;
    }
    case 5:
    case 6: {
        const int xa = coord(d), ya = coord(d), xb = coord(d), yb = coord(d);
        if (op == 5)
            line(xa, ya, xb, yb);
        else
            rectangle(xa, ya, xb, yb);
        check(op == 5 ? "line" : "rectangle", before, box(xa, ya, xb, yb));
        break;
    }
    case 7:
    case 8: {
        const int x = coord(d), y = coord(d);
        const std::int64_t r = radius(d);
        const std::int64_t m = r < 0 ? -r : r;
        if (op == 7) {
            circle(x, y, static_cast<int>(r));
        } else {
            const int start = d.ConsumeBool() ? d.ConsumeIntegral<int>()
                                              : d.ConsumeIntegralInRange<int>(-360, 360);
            const int end = d.ConsumeBool() ? d.ConsumeIntegral<int>()
                                            : d.ConsumeIntegralInRange<int>(-360, 360);
            arc(x, y, start, end, static_cast<int>(r));
        }
        check(op == 7 ? "circle" : "arc", before, {x - m, y - m, x + m, y + m});
        break;
    }
    case 9: {
        const int x = coord(d), y = coord(d);
        const std::int64_t rx = radius(d), ry = radius(d);
        fillellipse(x, y, static_cast<int>(rx), static_cast<int>(ry));
        const std::int64_t mx = rx < 0 ? -rx : rx, my = ry < 0 ? -ry : ry;
        check("fillellipse", before, {x - mx, y - my, x + mx, y + my});
        break;
    }
    case 11: {
        const int x = coord(d), y = coord(d);
        std::string s = d.ConsumeRandomLengthString(100);
        s = s.substr(0, s.find('\0'));
        outtextxy(x, y, s.c_str());
        check("outtextxy", before,
              {x, y, x + 8 * static_cast<std::int64_t>(s.size()) - 1,
               static_cast<std::int64_t>(y) + 7});
        break;
    }
    case 13:
        cleardevice();
        check("cleardevice", before, whole);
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
    static bool opened = false;
    int driver = DETECT, mode = 0;
    // Every input starts on a black screen with the default colours and pattern.
    initgraph(&driver, &mode, "");
    if (!opened && graphresult() != grOk) fault("initgraph", "the headless screen did not open");
    opened = true;
    FuzzedDataProvider d(data, size);
    for (int n = 0; n < 24 && d.remaining_bytes() > 0; ++n)
        one_operation(d);
    return 0;
}
