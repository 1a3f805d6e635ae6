// State, pixels, bars and straight lines. Every operation clips to the screen itself,
// whatever coordinates it is given.
#include "draw_raster.h"
#include "graphics.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

namespace raster {

void span(int y, std::int64_t x0, std::int64_t x1, int colour) {
    if (y < 0 || y >= SCREEN_HEIGHT) return;
    x0 = std::max<std::int64_t>(x0, 0);
    x1 = std::min<std::int64_t>(x1, SCREEN_WIDTH - 1);
    if (x0 > x1) return;
    std::memset(&fb::pixels[y * SCREEN_WIDTH + x0], colour_index(colour),
                static_cast<std::size_t>(x1 - x0 + 1));
}

void pattern_span(int y, std::int64_t x0, std::int64_t x1) {
    if (y < 0 || y >= SCREEN_HEIGHT) return;
    x0 = std::max<std::int64_t>(x0, 0);
    x1 = std::min<std::int64_t>(x1, SCREEN_WIDTH - 1);
    for (auto x = x0; x <= x1; ++x)
        plot_pattern(static_cast<int>(x), y);
}

} // namespace raster

void cleardevice() {
    std::memset(fb::pixels, raster::colour_index(draw_state::background), sizeof fb::pixels);
    ++fb::version;
}

int getbkcolor() { return draw_state::background; }

void setcolor(int color) { draw_state::colour = raster::colour_index(color); }

int getcolor() { return draw_state::colour; }

void setfillpattern(const char* upattern, int color) {
    if (upattern == nullptr) return;
    std::memcpy(draw_state::fill_pattern, upattern, sizeof draw_state::fill_pattern);
    draw_state::fill_colour = raster::colour_index(color);
}

void setfillstyle(int pattern, int color) {
    // Only the two plain styles exist here; others would need their own bitmaps.
    if (pattern != EMPTY_FILL && pattern != SOLID_FILL) return;
    std::memset(draw_state::fill_pattern, pattern == SOLID_FILL ? 0xFF : 0x00,
                sizeof draw_state::fill_pattern);
    draw_state::fill_colour = raster::colour_index(color);
}

void putpixel(int x, int y, int color) {
    if (!fb::on_screen(x, y)) return;
    raster::plot(x, y, color);
    ++fb::version;
}

int getpixel(int x, int y) {
    if (!fb::on_screen(x, y)) return 0;
    return fb::pixels[y * SCREEN_WIDTH + x];
}

void bar(int left, int top, int right, int bottom) {
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    int y0 = std::max(top, 0);
    int y1 = std::min(bottom, SCREEN_HEIGHT - 1);
    for (int y = y0; y <= y1; ++y)
        raster::pattern_span(y, left, right);
    ++fb::version;
}

namespace {

__extension__ typedef __int128 wide;

// Step i of a line along its major axis moves round(i * minor / major) pixels along the
// minor one, halves rounding up: each pixel is computed on its own, so only the
// on-screen steps are visited and far-away end points cost nothing.
void draw_line(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2, int colour) {
    bool x_major = (x2 > x1 ? x2 - x1 : x1 - x2) >= (y2 > y1 ? y2 - y1 : y1 - y2);
    // Always drawn from the lower end so that a line and its reverse are the same pixels.
    if (x_major ? x1 > x2 : y1 > y2) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    std::int64_t major = x_major ? x2 - x1 : y2 - y1;
    std::int64_t minor = x_major ? y2 - y1 : x2 - x1;
    std::int64_t start = x_major ? x1 : y1;
    std::int64_t other = x_major ? y1 : x1;
    std::int64_t limit = x_major ? SCREEN_WIDTH : SCREEN_HEIGHT;
    std::int64_t first = std::max<std::int64_t>(0, -start);
    std::int64_t last = std::min<std::int64_t>(major, limit - 1 - start);
    int sign = minor < 0 ? -1 : 1;
    wide aminor = minor < 0 ? -static_cast<wide>(minor) : minor;
    for (std::int64_t i = first; i <= last; ++i) {
        wide offset = major == 0 ? 0 : (2 * i * aminor + major) / (2 * static_cast<wide>(major));
        wide along = start + i;
        wide across = other + sign * offset;
        wide x = x_major ? along : across;
        wide y = x_major ? across : along;
        if (x >= 0 && x < SCREEN_WIDTH && y >= 0 && y < SCREEN_HEIGHT)
            raster::plot(static_cast<int>(x), static_cast<int>(y), colour);
    }
}

} // namespace

void line(int x1, int y1, int x2, int y2) {
    draw_line(x1, y1, x2, y2, draw_state::colour);
    ++fb::version;
}

void rectangle(int left, int top, int right, int bottom) {
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    draw_line(left, top, right, top, draw_state::colour);
    draw_line(left, bottom, right, bottom, draw_state::colour);
    draw_line(left, top, left, bottom, draw_state::colour);
    draw_line(right, top, right, bottom, draw_state::colour);
    ++fb::version;
}
