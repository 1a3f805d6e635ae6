// Flood fill by scanlines with an explicit stack. The region is decided by the colours
// before the fill and by a visited map, never by re-reading filled pixels, so a fill
// colour equal to the border colour (or a pattern holding it) still ends.
#include "draw_raster.h"
#include "graphics.h"

#include <vector>

namespace {

struct Seed {
    int x, y;
};

} // namespace

void floodfill(int x, int y, int border) {
    if (!fb::on_screen(x, y)) return;
    unsigned char edge = raster::colour_index(border);
    const unsigned char* px = fb::pixels;
    if (px[y * SCREEN_WIDTH + x] == edge) return;

    std::vector<bool> visited(SCREEN_WIDTH * SCREEN_HEIGHT, false);
    auto open = [&](int cx, int cy) {
        int i = cy * SCREEN_WIDTH + cx;
        return !visited[i] && px[i] != edge;
    };
    std::vector<Seed> stack{{x, y}};
    while (!stack.empty()) {
        Seed s = stack.back();
        stack.pop_back();
        if (!open(s.x, s.y)) continue;
        int left = s.x, right = s.x;
        while (left > 0 && open(left - 1, s.y))
            --left;
        while (right < SCREEN_WIDTH - 1 && open(right + 1, s.y))
            ++right;
        for (int cx = left; cx <= right; ++cx)
            visited[s.y * SCREEN_WIDTH + cx] = true;
        for (int ny = s.y - 1; ny <= s.y + 1; ny += 2) {
            if (ny < 0 || ny >= SCREEN_HEIGHT) continue;
            bool in_run = false;
            for (int cx = left; cx <= right; ++cx) {
                bool o = open(cx, ny);
                if (o && !in_run) stack.push_back({cx, ny});
                in_run = o;
            }
        }
        for (int cx = left; cx <= right; ++cx)
            raster::plot_pattern(cx, s.y);
    }
    ++fb::version;
}
