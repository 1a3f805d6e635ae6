// Saved images: width and height as two native 16-bit words, then one colour byte per
// pixel, row by row. The largest rectangle is 65535 x 65535; larger ones are refused
// (imagesize 0, getimage writes nothing) rather than stored with a wrong header.
#include "draw_raster.h"
#include "graphics.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <utility>

namespace {

constexpr std::int64_t HEADER_BYTES = 2 * sizeof(std::uint16_t);
constexpr std::int64_t MAX_SIDE = 0xFFFF;

struct Extent {
    std::int64_t left, top, width, height;
};

// False when the rectangle cannot be described by the header or sized by `unsigned`.
bool extent_of(int left, int top, int right, int bottom, Extent& e) {
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    e.left = left;
    e.top = top;
    e.width = static_cast<std::int64_t>(right) - left + 1;
    e.height = static_cast<std::int64_t>(bottom) - top + 1;
    if (e.width > MAX_SIDE || e.height > MAX_SIDE) return false;
    return HEADER_BYTES + e.width * e.height <= std::numeric_limits<unsigned>::max();
}

} // namespace

unsigned imagesize(int left, int top, int right, int bottom) {
    Extent e;
    if (!extent_of(left, top, right, bottom, e)) return 0;
    return static_cast<unsigned>(HEADER_BYTES + e.width * e.height);
}

void getimage(int left, int top, int right, int bottom, void* bitmap) {
    Extent e;
    if (bitmap == nullptr || !extent_of(left, top, right, bottom, e)) return;
    auto* out = static_cast<unsigned char*>(bitmap);
    std::uint16_t header[2] = {static_cast<std::uint16_t>(e.width),
                               static_cast<std::uint16_t>(e.height)};
    std::memcpy(out, header, sizeof header);
    unsigned char* data = out + HEADER_BYTES;
    for (std::int64_t row = 0; row < e.height; ++row) {
        unsigned char* dst = data + row * e.width;
        std::memset(dst, 0, static_cast<std::size_t>(e.width));
        std::int64_t y = e.top + row;
        if (y < 0 || y >= SCREEN_HEIGHT) continue;
        std::int64_t x0 = std::max<std::int64_t>(e.left, 0);
        std::int64_t x1 = std::min<std::int64_t>(e.left + e.width - 1, SCREEN_WIDTH - 1);
        if (x0 <= x1)
            std::memcpy(dst + (x0 - e.left), &fb::pixels[y * SCREEN_WIDTH + x0],
                        static_cast<std::size_t>(x1 - x0 + 1));
    }
}

void putimage(int left, int top, const void* bitmap, int op) {
    // Copy is the only mode; an unknown one draws nothing rather than guess.
    if (bitmap == nullptr || op != COPY_PUT) return;
    const auto* in = static_cast<const unsigned char*>(bitmap);
    std::uint16_t header[2];
    std::memcpy(header, in, sizeof header);
    std::int64_t width = header[0];
    std::int64_t height = header[1];
    const unsigned char* data = in + HEADER_BYTES;
    std::int64_t x0 = std::max<std::int64_t>(left, 0);
    std::int64_t x1 =
        std::min<std::int64_t>(static_cast<std::int64_t>(left) + width - 1, SCREEN_WIDTH - 1);
    for (std::int64_t row = 0; row < height; ++row) {
        std::int64_t y = static_cast<std::int64_t>(top) + row;
        if (y < 0) continue;
        if (y >= SCREEN_HEIGHT) break;
        const unsigned char* src = data + row * width;
        for (std::int64_t x = x0; x <= x1; ++x)
            fb::pixels[y * SCREEN_WIDTH + x] = raster::colour_index(src[x - left]);
    }
    ++fb::version;
}
