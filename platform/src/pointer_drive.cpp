/*
 * Turns direction keys, stick lean and pad or key presses into one pointer position and one set of
 * button bits, and passes changes to PointerInput as motions and button events. A key or pad
 * handler runs update before it changes state, so motion up to that moment is worked out under the
 * old holds. Host mouse events run the other way: the input takes them first and the position is
 * then copied back from it. Position changes go through place, which keeps the fraction and the
 * whole pixel in step.
 */
#include "pointer_drive.h"
#include "graphics.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace pointer_drive {

namespace {

// Indexed by Direction, so the order must match that enum; y grows downwards, hence -1 for UP in
// DY.
constexpr int DX[4] = {-1, 1, 0, 0};
constexpr int DY[4] = {0, 0, -1, 1};

// How far a held direction key has moved the pointer `held_ms` after it went down.
double key_distance(double held_ms, bool fine) {
    double s = held_ms - KEY_HOLD_DELAY_MS;
    if (s <= 0) return 1;
    if (fine) return 1 + KEY_FINE_SPEED * s;
    // Speed rises linearly over the ramp, so the distance is its integral, then grows at top
    // speed. Held 600 ms, s and ramp are 450, d is 36 + 207 = 243 and the result 244 pixels; at
    // 700 ms it is 344.
    double ramp = std::min(s, KEY_RAMP_MS);
    double d = KEY_START_SPEED * ramp +
               (KEY_TOP_SPEED - KEY_START_SPEED) * ramp * ramp / (2 * KEY_RAMP_MS);
    return 1 + d + KEY_TOP_SPEED * (s - ramp);
}

int bit(Key k) { return 1 << static_cast<int>(k); }
int bit(PadButton b) { return 1 << static_cast<int>(b); }

// Meant for the four direction keys: any other key falls into the default and comes out as DOWN.
Direction key_direction(Key k) {
    switch (k) {
    case Key::LEFT:
        return LEFT;
    case Key::RIGHT:
        return RIGHT;
    case Key::UP:
        return UP;
    default:
        return DOWN;
    }
}

Direction pad_direction(PadButton b) {
    switch (b) {
    case PadButton::LEFT:
        return LEFT;
    case PadButton::RIGHT:
        return RIGHT;
    case PadButton::UP:
        return UP;
    default:
        return DOWN;
    }
}

} // namespace

bool next_target(const std::vector<Rect>& targets, int x, int y, Direction d, int& to_x,
                 int& to_y) {
    // From inside a target, the way is measured from its centre, so that the targets
    // beside it come before those merely off its far end.
    for (const Rect& r : targets)
        if (x >= r.x1 && x <= r.x2 && y >= r.y1 && y <= r.y2) {
            x = (r.x1 + r.x2) / 2;
            y = (r.y1 + r.y2) / 2;
        }
    // The nearest within 45 degrees of the way; failing that, the nearest on its side.
    long best = -1;
    bool best_in_cone = false;
    for (const Rect& r : targets) {
        int cx = (r.x1 + r.x2) / 2;
        int cy = (r.y1 + r.y2) / 2;
        // The distance ahead; across is the distance to the side. Going right from (100, 100), a
        // centre at (140, 110) has along 40, across 10 and score 60, so one straight ahead at 55
        // pixels beats it.
        long along = static_cast<long>(cx - x) * DX[d] + static_cast<long>(cy - y) * DY[d];
        long across =
            std::labs(static_cast<long>(cx - x) * DY[d] - static_cast<long>(cy - y) * DX[d]);
        if (along <= 0) continue;
        bool in_cone = across <= along;
        long score = along + 2 * across;
        // A target in the cone replaces one outside it whatever the scores, never the reverse;
        // scores decide between two of the same kind, and a tie keeps the earlier one.
        if (best < 0 || (in_cone && !best_in_cone) || (in_cone == best_in_cone && score < best)) {
            best = score;
            best_in_cone = in_cone;
            to_x = cx;
            to_y = cy;
        }
    }
    if (best >= 0) return true;
    for (const Rect& r : targets) {
        int cx = (r.x1 + r.x2) / 2;
        int cy = (r.y1 + r.y2) / 2;
        long dx = cx - x, dy = cy - y;
        if (best < 0 || dx * dx + dy * dy < best) {
            best = dx * dx + dy * dy;
            to_x = cx;
            to_y = cy;
        }
    }
    return best >= 0;
}

// The fraction is kept because slow motion needs it: creeping at 0.03 pixels per ms, a 16 ms step
// is 0.48 pixels and would otherwise be lost.
void Drive::place(double x, double y) {
    fx_ = std::clamp(x, 0.0, SCREEN_WIDTH - 1.0);
    fy_ = std::clamp(y, 0.0, SCREEN_HEIGHT - 1.0);
    x_ = static_cast<int>(std::floor(fx_));
    y_ = static_cast<int>(std::floor(fy_));
}

void Drive::feed_position() { input_.driven_to(x_, y_); }
void Drive::feed_buttons() { input_.driven_buttons(buttons()); }

// The input decides whether the host's mouse moved the pointer (one pointer: a host
// event at the host pointer's last pixel leaves it where the keys put it).
void Drive::follow_input() {
    // Placed only on a real difference, since placing whole pixels would drop the fraction.
    if (input_.latest_x() != x_ || input_.latest_y() != y_)
        place(input_.latest_x(), input_.latest_y());
}

void Drive::mouse_moved(int x, int y) {
    input_.moved(x, y); // as the host has it: the driver clamps it
    follow_input();
}

void Drive::mouse_buttons(int held, int x, int y) {
    // Must be set before buttons() is called, which merges it with the key and pad bits: releasing
    // the mouse button leaves one held by Enter down.
    mouse_held_ = held & 7;
    input_.buttons_changed(buttons(), x, y);
    follow_input();
}

void Drive::mouse_relaid(int x, int y) {
    input_.relaid(x, y);
    follow_input();
}

void Drive::let_go() {
    keys_down_ = pad_down_ = pad_directions_ = 0;
    mouse_held_ = key_held_ = pad_held_ = 0;
    for (Hold& h : holds_)
        h.on = false;
    stick_out_ = false;
    input_.let_go();
}

void Drive::warped(int x, int y) { place(x, y); }

bool Drive::keys_for_program(double now_ms) const {
    return waiting_ || now_ms - polled_at_ < KEYS_FOR_PROGRAM_MS;
}

// Rebuilds the bits from all the keys held, so with Space and Enter both down, letting one go
// changes nothing and sends no event.
void Drive::key_buttons() {
    bool space = (keys_down_ & bit(Key::SPACE)) != 0;
    int held = 0;
    if ((space && !right_space_) || (keys_down_ & bit(Key::ENTER)) != 0) held |= 1;
    if ((space && right_space_) || (keys_down_ & bit(Key::MENU)) != 0) held |= 2;
    if (held == key_held_) return;
    key_held_ = held;
    feed_buttons();
}

bool Drive::key(Key k, KeyState s, int mods, double now_ms) {
    bool mine = (keys_down_ & bit(k)) != 0;
    if (s == KeyState::REPEAT) return mine || !keys_for_program(now_ms);
    update(now_ms);
    bool direction = k == Key::LEFT || k == Key::RIGHT || k == Key::UP || k == Key::DOWN;
    if (s == KeyState::UP) {
        // A key whose press went to the program keeps its release too, even if the pointer would
        // take new presses by now.
        if (!mine) return false;
        keys_down_ &= ~bit(k);
        if (direction)
            holds_[key_direction(k)].on = false;
        else
            key_buttons();
        return true;
    }
    if (mine) return true;
    if (keys_for_program(now_ms)) return false;
    keys_down_ |= bit(k);
    if (direction) {
        if ((mods & MOD_CTRL) != 0)
            jump(key_direction(k));
        else
            direction_key(key_direction(k), true, (mods & MOD_SHIFT) != 0, now_ms);
        return true;
    }
    // Fixed at the press, so letting go of Ctrl first does not switch the button while Space is
    // down.
    if (k == Key::SPACE) right_space_ = (mods & MOD_CTRL) != 0;
    key_buttons();
    return true;
}

void Drive::direction_key(Direction d, bool down, bool fine, double now_ms) {
    Hold& h = holds_[d];
    if (!down) {
        update(now_ms);
        h.on = false;
        return;
    }
    h = Hold{true, fine, now_ms, 0};
    update(now_ms); // the first pixel at once
}

void Drive::jump(Direction d) {
    int to_x = x_, to_y = y_;
    if (!next_target(targets_.live(screen_), x_, y_, d, to_x, to_y)) return;
    place(to_x, to_y);
    feed_position();
}

void Drive::pad_button(PadButton b, bool down, double now_ms) {
    // A repeated report of the same state is dropped, so it cannot restart a hold or jump again.
    if (((pad_down_ & bit(b)) != 0) == down) return;
    update(now_ms);
    pad_down_ = down ? pad_down_ | bit(b) : pad_down_ & ~bit(b);
    switch (b) {
    case PadButton::A:
    case PadButton::B:
    case PadButton::X: {
        int held = (pad_down_ & bit(PadButton::A)) != 0 ? 1 : 0;
        if ((pad_down_ & (bit(PadButton::B) | bit(PadButton::X))) != 0) held |= 2;
        if (held != pad_held_) {
            pad_held_ = held;
            feed_buttons();
        }
        break;
    }
    default: {
        // A hold the d-pad started ends on its release, whatever snapping became meanwhile.
        Direction d = pad_direction(b);
        if (!down) {
            if ((pad_directions_ & 1 << d) != 0) direction_key(d, false, false, now_ms);
            pad_directions_ &= ~(1 << d);
        } else if (pad_snapping_) {
            jump(d);
        } else {
            direction_key(d, true, false, now_ms);
            pad_directions_ |= 1 << d;
        }
        break;
    }
    }
}

void Drive::pad_stick(double x, double y, double now_ms) {
    update(now_ms);
    stick_x_ = std::clamp(x, -1.0, 1.0);
    stick_y_ = std::clamp(y, -1.0, 1.0);
    bool out = std::hypot(stick_x_, stick_y_) > STICK_DEAD_ZONE;
    // Set only on leaving the dead zone, so a change of lean does not start the speed ramp again.
    if (out && !stick_out_) stick_since_ = now_ms;
    stick_out_ = out;
}

void Drive::pad_gone() {
    // With the last update's time no time passes, so the releases below are sent without moving
    // the pointer.
    double now = last_update_;
    for (PadButton b : {PadButton::A, PadButton::B, PadButton::X, PadButton::UP, PadButton::DOWN,
                        PadButton::LEFT, PadButton::RIGHT})
        pad_button(b, false, now);
    pad_stick(0, 0, now);
}

bool Drive::moving() const {
    return stick_out_ || holds_[0].on || holds_[1].on || holds_[2].on || holds_[3].on;
}

void Drive::update(double now_ms) {
    double dt = std::min(now_ms - last_update_, MAX_STEP_MS);
    // Recorded even when nothing moves, so that idle time is not charged to the stick later.
    last_update_ = now_ms;
    if (!moving()) return;
    double dx = 0, dy = 0;
    for (int d = 0; d < 4; ++d) {
        Hold& h = holds_[d];
        if (!h.on) continue;
        // The whole distance for the time held, less what is already covered, so the sum does not
        // depend on how often update runs.
        double step = key_distance(now_ms - h.since, h.fine) - h.covered;
        h.covered += step;
        dx += step * DX[d];
        dy += step * DY[d];
    }
    if (stick_out_ && dt > 0) {
        double lean = std::min(1.0, std::hypot(stick_x_, stick_y_));
        // Rescales the lean so that speed starts from 0 at the edge of the dead zone. A lean of
        // 0.6 gives n = 0.5 and, once ramped up, 0.9 * 0.25 = 0.225 pixels per ms.
        double n = (lean - STICK_DEAD_ZONE) / (1 - STICK_DEAD_ZONE);
        double ramp = std::min(1.0, STICK_RAMP_START + (1 - STICK_RAMP_START) *
                                                           (now_ms - stick_since_) / STICK_RAMP_MS);
        double speed = STICK_TOP_SPEED * n * n * ramp;
        dx += speed * dt * stick_x_ / lean;
        dy += speed * dt * stick_y_ / lean;
    }
    int old_x = x_, old_y = y_;
    place(fx_ + dx, fy_ + dy);
    if (x_ != old_x || y_ != old_y) feed_position();
}

// Unlike let_go, this sends nothing to the input.
void Drive::clear() {
    keys_down_ = pad_down_ = pad_directions_ = 0;
    mouse_held_ = key_held_ = pad_held_ = 0;
    for (Hold& h : holds_)
        h.on = false;
    stick_out_ = false;
    stick_x_ = stick_y_ = 0;
    polled_at_ = -1e300;
    waiting_ = false;
    place(320, 240);
}

} // namespace pointer_drive
