/*
 * Remembers rectangles together with the border pixels they had when named, and later tells which
 * controls a screen still shows by reading the same borders again. Controls and windows draw their
 * numbers from one counter, so live can compare their ages across the two lists. A rectangle must
 * be named after it is drawn, because its outline is taken at that moment.
 */
#include "snap_targets.h"
#include "framebuffer.h"
#include "snap.h"

#include <algorithm>

namespace snap {

namespace {

bool on_screen(const Rect& r) {
    return r.x1 <= r.x2 && r.y1 <= r.y2 && fb::on_screen(r.x1, r.y1) && fb::on_screen(r.x2, r.y2);
}

// The edges' pixels in a fixed order: top, left, right, and the bottom one if asked.
std::vector<unsigned char> outline(const Rect& r, const unsigned char* pixels, bool bottom) {
    // Naming and checking must pass the same `bottom`: a 10 by 5 rectangle gives 30 bytes with it
    // and 20 without, and vectors of unequal length never match. Corners are stored more than
    // once, which does not disturb the comparison.
    std::vector<unsigned char> out;
    auto at = [pixels](int x, int y) { return pixels[y * SCREEN_WIDTH + x]; };
    for (int x = r.x1; x <= r.x2; ++x)
        out.push_back(at(x, r.y1));
    for (int y = r.y1; y <= r.y2; ++y) {
        out.push_back(at(r.x1, y));
        out.push_back(at(r.x2, y));
    }
    if (bottom)
        for (int x = r.x1; x <= r.x2; ++x)
            out.push_back(at(x, r.y2));
    return out;
}

bool same(const Rect& a, const Rect& b) {
    return a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2;
}

} // namespace

void Targets::name(std::vector<Named>& list, std::size_t max, const Rect& r,
                   std::vector<unsigned char> outline, unsigned long order) {
    // A rectangle named again loses its old entry and goes to the end, so each list stays sorted
    // by order, with the oldest in front.
    list.erase(
        std::remove_if(list.begin(), list.end(), [&r](const Named& n) { return same(n.r, r); }),
        list.end());
    if (list.size() >= max) list.erase(list.begin());
    list.push_back(Named{r, order, std::move(outline)});
}

void Targets::control(const Rect& r, const unsigned char* pixels) {
    if (on_screen(r)) name(controls_, MAX_CONTROLS, r, outline(r, pixels, true), ++order_);
}

void Targets::window(const Rect& r, const unsigned char* pixels) {
    if (on_screen(r)) name(windows_, MAX_WINDOWS, r, outline(r, pixels, false), ++order_);
}

void Targets::clear() {
    controls_.clear();
    windows_.clear();
}

std::vector<Rect> Targets::live(const unsigned char* pixels) const {
    // Orders start at 1, so with no window showing, 0 lets every control pass. With the newest
    // visible window at 5, a control of order 3 is left out and one of order 7 is kept.
    unsigned long after = 0;
    for (auto w = windows_.rbegin(); w != windows_.rend(); ++w)
        if (outline(w->r, pixels, false) == w->outline) {
            after = w->order;
            break;
        }
    std::vector<Rect> found;
    for (const Named& c : controls_)
        if (c.order > after && outline(c.r, pixels, true) == c.outline) found.push_back(c.r);
    return found;
}

Targets& program_targets() {
    static Targets targets;
    return targets;
}

void control(int x1, int y1, int x2, int y2) {
    program_targets().control(Rect{x1, y1, x2, y2}, fb::pixels);
}

void window(int x1, int y1, int x2, int y2) {
    program_targets().window(Rect{x1, y1, x2, y2}, fb::pixels);
}

} // namespace snap
