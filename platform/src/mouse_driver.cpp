// The mouse driver of interrupt 33h, emulated over the backend's pointer. The host
// gives absolute positions, so the motion ratio is kept for the caller but moves nothing.
#include "mouse_driver.h"
#include "backend.h"
#include "mousedrv.h"

#include <algorithm>
#include <utility>

namespace {

mouse_driver::State driver;
bool visibility_told = false;
bool visible_as_told = false;

// Registers carry 16-bit words; the driver reads coordinates as signed.
int word_signed(unsigned short w) { return static_cast<short>(w); }
unsigned short to_word(int v) { return static_cast<unsigned short>(v); }

void tell_visibility(bool force) {
    bool v = mouse_driver::pointer_visible();
    if (force || !visibility_told || v != visible_as_told) {
        platform_backend().set_pointer_visible(v);
        visibility_told = true;
        visible_as_told = v;
    }
}

void note_area() {
    if (driver.area_set && driver.x >= driver.area_x1 && driver.x <= driver.area_x2 &&
        driver.y >= driver.area_y1 && driver.y <= driver.area_y2)
        driver.hidden_by_area = true;
}

// Keeps the position in the ranges; the host pointer follows when it had to move.
void clamp_position(bool warp) {
    int x = std::clamp(driver.x, driver.xmin, driver.xmax);
    int y = std::clamp(driver.y, driver.ymin, driver.ymax);
    bool moved = x != driver.x || y != driver.y;
    driver.x = x;
    driver.y = y;
    if (warp && moved) platform_backend().warp_mouse(x, y);
}

void ordered(int& lo, int& hi) {
    if (lo > hi) std::swap(lo, hi);
}

// Function 7 or 8: the range from cx to dx, either way round; the pointer is kept in it.
void set_range(int& lo, int& hi, const REGPACK& p) {
    lo = word_signed(p.r_cx);
    hi = word_signed(p.r_dx);
    ordered(lo, hi);
    clamp_position(true);
    note_area();
    tell_visibility(false);
}

void status(REGPACK& p) {
    BackendMouse m = platform_backend().read_mouse();
    driver.x = m.x;
    driver.y = m.y;
    driver.buttons = m.buttons & 7;
    clamp_position(false);
    note_area();
    tell_visibility(false);
    p.r_bx = to_word(driver.buttons);
    p.r_cx = to_word(driver.x);
    p.r_dx = to_word(driver.y);
}

} // namespace

namespace mouse_driver {

const State& state() { return driver; }

bool pointer_visible() { return driver.show_count == 0 && !driver.hidden_by_area; }

void power_on() {
    driver = State{};
    platform_backend().warp_mouse(driver.x, driver.y);
    tell_visibility(true);
}

} // namespace mouse_driver

void intr(int intno, REGPACK* preg) {
    if (intno != MOUSE_INTERRUPT || preg == nullptr) return;
    REGPACK& p = *preg;
    switch (p.r_ax) {
    case 0:
        mouse_driver::power_on();
        p.r_ax = 0xFFFF; // driver present
        p.r_bx = 2;      // two buttons
        break;
    case 1:
        if (driver.show_count < 0) ++driver.show_count;
        driver.area_set = false;
        driver.hidden_by_area = false;
        tell_visibility(false);
        break;
    case 2:
        --driver.show_count;
        tell_visibility(false);
        break;
    case 3:
        status(p);
        break;
    case 4:
        driver.x = word_signed(p.r_cx);
        driver.y = word_signed(p.r_dx);
        clamp_position(false);
        platform_backend().warp_mouse(driver.x, driver.y);
        note_area();
        tell_visibility(false);
        break;
    case 7:
        set_range(driver.xmin, driver.xmax, p);
        break;
    case 8:
        set_range(driver.ymin, driver.ymax, p);
        break;
    case 15:
        driver.mickeys_x = word_signed(p.r_cx);
        driver.mickeys_y = word_signed(p.r_dx);
        break;
    case 16:
        driver.area_set = true;
        driver.area_x1 = word_signed(p.r_cx);
        driver.area_y1 = word_signed(p.r_dx);
        driver.area_x2 = word_signed(p.r_si);
        driver.area_y2 = word_signed(p.r_di);
        ordered(driver.area_x1, driver.area_x2);
        ordered(driver.area_y1, driver.area_y2);
        note_area();
        tell_visibility(false);
        break;
    default:
        break; // functions this system never calls
    }
}
