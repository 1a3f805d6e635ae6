// The rules every interactive backend keeps: input timing, presenting, quitting.
#include "backend.h"

#include <cstdio>
#include <cstdlib>

void PointerInput::moved(int x, int y) {
    if (!queue_.empty() && !queue_.back().buttons) {
        queue_.back().x = x; // moves between two button events are one
        queue_.back().y = y;
        queue_.back().driven = false;
        return;
    }
    if (queue_.size() >= MAX_QUEUED) settle();
    queue_.push_back(Event{false, 0, x, y});
}

void PointerInput::driven_to(int x, int y) {
    moved(x, y);
    queue_.back().driven = true;
}

void PointerInput::buttons_changed(int held, int x, int y) {
    if (queue_.size() >= MAX_QUEUED) settle();
    queue_.push_back(Event{true, held & 7, x, y});
}

void PointerInput::let_go() {
    settle();
    held_ = 0;
}

int PointerInput::young(double now_ms) const {
    int bits = 0;
    for (int i = 0; i < 3; ++i)
        if ((quick_ >> i & 1) != 0 && now_ms - delivered_at_[i] < QUICK_PRESS_MS) bits |= 1 << i;
    return bits;
}

bool PointerInput::holding(double now_ms) const { return young(now_ms) != 0; }

// Whether a button delivered lately is already let go further down the queue: the press
// is then a quick one, and it stays where it was made until its time is up.
bool PointerInput::release_of_young_queued(int young_bits) const {
    int held = held_;
    for (const Event& e : queue_) {
        if (!e.buttons) continue;
        if ((held & ~e.held & young_bits) != 0) return true;
        held = e.held;
    }
    return false;
}

void PointerInput::place(int x, int y, bool driven) {
    if (!driven && x == host_x_ && y == host_y_)
        return; // the host pointer has not moved since a warp
    host_x_ = x_ = x;
    host_y_ = y_ = y;
}

BackendMouse PointerInput::read(double now_ms) {
    int young_bits = young(now_ms);
    quick_ = young_bits;
    if (young_bits == 0 || !release_of_young_queued(young_bits)) {
        while (!queue_.empty()) {
            const Event e = queue_.front();
            if (!e.buttons) {
                place(e.x, e.y, e.driven);
                queue_.pop_front();
                continue;
            }
            int released = held_ & ~e.held;
            if ((released & young_bits) != 0) break;
            int pressed = e.held & ~held_;
            place(e.x, e.y);
            held_ = e.held;
            queue_.pop_front();
            if (pressed != 0) {
                // Presses that follow at once, with no motion nor release between, are
                // one chord.
                while (!queue_.empty() && queue_.front().buttons &&
                       (queue_.front().held & held_) == held_) {
                    pressed |= queue_.front().held & ~held_;
                    held_ = queue_.front().held;
                    queue_.pop_front();
                }
                for (int i = 0; i < 3; ++i)
                    if ((pressed >> i & 1) != 0) delivered_at_[i] = now_ms;
                quick_ |= pressed;
                break; // this read reports the press where it was made
            }
        }
    }
    return BackendMouse{x_, y_, held_};
}

void PointerInput::settle() {
    while (!queue_.empty()) {
        const Event e = queue_.front();
        place(e.x, e.y, e.driven);
        if (e.buttons) held_ = e.held;
        queue_.pop_front();
    }
    quick_ = 0;
}

void PointerInput::warp(int x, int y) {
    settle();
    x_ = x;
    y_ = y;
}

void PointerInput::clear() {
    queue_.clear();
    host_x_ = host_y_ = -1;
    held_ = 0;
    quick_ = 0;
}

void FramePacer::pointer_visible(bool visible) {
    if (visible == visible_) return;
    visible_ = visible;
    if (visible) shown_since_frame_ = true;
    dirty_ = true;
}

void FramePacer::pointer_at(int x, int y) {
    if (x == arrow_x_ && y == arrow_y_) return;
    arrow_x_ = x;
    arrow_y_ = y;
    if (arrow_in_frame()) dirty_ = true;
}

void FramePacer::pause() {
    if (shown_since_frame_ == visible_) return;
    shown_since_frame_ = visible_;
    dirty_ = true;
}

bool FramePacer::due(double now_ms, unsigned long fb_version, bool input_busy) const {
    return pending(fb_version) && !input_busy && now_ms - last_ms_ >= interval_ms_;
}

double FramePacer::until_due(double now_ms) const {
    double left = last_ms_ + interval_ms_ - now_ms;
    return left > 0 ? left : 0;
}

void FramePacer::presented(double now_ms, unsigned long fb_version) {
    last_ms_ = now_ms;
    presented_version_ = fb_version;
    // An arrow drawn for a moment already gone: the next frame takes it away, unless the
    // pointer shows again by then.
    dirty_ = !visible_ && shown_since_frame_;
    shown_since_frame_ = visible_;
}

void end_program_now() {
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(0);
}
