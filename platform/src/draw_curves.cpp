// Circles, arcs and filled ellipses, computed row by row so that only the screen's rows
// and columns are visited, whatever the centre and radii.
#include "draw_raster.h"
#include "graphics.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

__extension__ typedef __int128 wide;

// Largest s with s * s <= n, for n >= 0.
std::int64_t isqrt(std::int64_t n) {
    if (n <= 0) return 0;
    auto s = static_cast<std::int64_t>(std::sqrt(static_cast<long double>(n)));
    while (s > 0 && static_cast<wide>(s) * s > n)
        --s;
    while (static_cast<wide>(s + 1) * (s + 1) <= n)
        ++s;
    return s;
}

// Smallest s >= 0 with s * s >= n.
std::int64_t isqrt_up(std::int64_t n) {
    std::int64_t s = isqrt(n);
    return static_cast<wide>(s) * s < n ? s + 1 : s;
}

std::int64_t magnitude(int v) { return v < 0 ? -static_cast<std::int64_t>(v) : v; }

// The circle of radius r is every pixel whose distance to the centre rounds to r:
// (r - 1/2)^2 <= d^2 < (r + 1/2)^2. Circles of radius r and r - 1 thus share no pixel
// and leave none between them, so two of them make a closed ring two pixels thick.
template <typename Plot> void circle_pixels(int cx, int cy, std::int64_t r, Plot plot) {
    if (r == 0) {
        if (fb::on_screen(cx, cy)) plot(cx, cy, 0, 0);
        return;
    }
    std::int64_t inner = r * r - r + 1; // smallest d^2 on the circle
    std::int64_t outer = r * r + r;     // largest d^2 on the circle
    std::int64_t y0 = std::max<std::int64_t>(cy - r, 0);
    std::int64_t y1 = std::min<std::int64_t>(cy + r, SCREEN_HEIGHT - 1);
    for (std::int64_t y = y0; y <= y1; ++y) {
        std::int64_t dy = y - cy;
        std::int64_t lo = isqrt_up(inner - dy * dy);
        std::int64_t hi = isqrt(outer - dy * dy);
        for (int side = -1; side <= 1; side += 2) {
            // Columns of this side on the screen: cx + side * dx in [0, width).
            std::int64_t a = side > 0 ? -static_cast<std::int64_t>(cx)
                                      : static_cast<std::int64_t>(cx) - (SCREEN_WIDTH - 1);
            std::int64_t b = side > 0 ? SCREEN_WIDTH - 1 - static_cast<std::int64_t>(cx) : cx;
            std::int64_t from = std::max(lo, a), to = std::min(hi, b);
            if (side < 0) from = std::max<std::int64_t>(from, 1); // dx 0 belongs to the right side
            for (std::int64_t dx = from; dx <= to; ++dx)
                plot(static_cast<int>(cx + side * dx), static_cast<int>(y), side * dx, dy);
        }
    }
}

} // namespace

void circle(int x, int y, int radius) {
    int colour = draw_state::colour;
    circle_pixels(x, y, magnitude(radius), [colour](int px, int py, std::int64_t, std::int64_t) {
        raster::plot(px, py, colour);
    });
    ++fb::version;
}

void arc(int x, int y, int stangle, int endangle, int radius) {
    // Angles counter-clockwise from 3 o'clock with y up on the screen; an end angle
    // below the start goes round through 0.
    double start = stangle;
    double sweep = static_cast<double>(endangle) - stangle;
    if (sweep < 0) sweep = std::fmod(sweep, 360.0) + 360.0;
    constexpr double eps = 1e-9;
    constexpr double degrees = 180.0 / 3.14159265358979323846;
    int colour = draw_state::colour;
    circle_pixels(x, y, magnitude(radius), [=](int px, int py, std::int64_t dx, std::int64_t dy) {
        bool inside = sweep >= 360.0 || (dx == 0 && dy == 0);
        if (!inside) {
            double angle = std::atan2(static_cast<double>(-dy), static_cast<double>(dx)) * degrees;
            double t = std::fmod(angle - start, 360.0);
            if (t < 0) t += 360.0;
            inside = t <= sweep + eps || t >= 360.0 - eps;
        }
        if (inside) raster::plot(px, py, colour);
    });
    ++fb::version;
}

void fillellipse(int x, int y, int xradius, int yradius) {
    // The ellipse holds the pixels within the radii enlarged by half a pixel; its outline
    // is those of them with a 4-neighbour outside, the rest is filled.
    std::int64_t rx = magnitude(xradius), ry = magnitude(yradius);
    double ax = rx + 0.5, ay = ry + 0.5;
    auto half_width = [&](std::int64_t dy) -> std::int64_t {
        if (dy < 0) dy = -dy;
        if (dy > ry) return -1;
        double t = static_cast<double>(dy) / ay;
        return std::min<std::int64_t>(
            rx, static_cast<std::int64_t>(std::floor(ax * std::sqrt(1.0 - t * t) + 1e-9)));
    };
    std::int64_t y0 = std::max<std::int64_t>(static_cast<std::int64_t>(y) - ry, 0);
    std::int64_t y1 = std::min<std::int64_t>(static_cast<std::int64_t>(y) + ry, SCREEN_HEIGHT - 1);
    for (std::int64_t py = y0; py <= y1; ++py) {
        std::int64_t dy = py - y;
        std::int64_t w = half_width(dy);
        std::int64_t inner = std::min({w - 1, half_width(dy - 1), half_width(dy + 1)});
        int row = static_cast<int>(py);
        raster::pattern_span(row, x - inner, x + inner);
        raster::span(row, x - w, x - inner - 1, draw_state::colour);
        raster::span(row, x + inner + 1, x + w, draw_state::colour);
    }
    ++fb::version;
}
