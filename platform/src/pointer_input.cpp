// The input rule (pointer_input.h).
#include "pointer_input.h"

// A full queue is settled rather than cut, so the newest state survives but the queued presses
// lose the reads of their own.
void PointerInput::push(const Event& e) {
    if (queue_.size() >= MAX_QUEUED) settle();
    queue_.push_back(e);
    latest_x_ = e.x;
    latest_y_ = e.y;
}

void PointerInput::motion(int x, int y) {
    if (!queue_.empty() && !queue_.back().buttons) {
        queue_.back().x = latest_x_ = x; // moves between two button events are one
        queue_.back().y = latest_y_ = y;
        return;
    }
    push(Event{false, 0, x, y});
}

void PointerInput::moved(int x, int y) {
    if (x == host_x_ && y == host_y_) return; // no motion: the pointer stays where it is
    host_x_ = x;
    host_y_ = y;
    motion(x, y);
}

void PointerInput::driven_to(int x, int y) { motion(x, y); }

void PointerInput::buttons_changed(int held, int x, int y) {
    if (x != host_x_ || y != host_y_) {
        host_x_ = x;
        host_y_ = y;
        push(Event{true, held & 7, x, y});
    } else {
        push(Event{true, held & 7, latest_x_, latest_y_});
    }
}

void PointerInput::driven_buttons(int held) { push(Event{true, held & 7, latest_x_, latest_y_}); }

void PointerInput::let_go() { push(Event{true, 0, latest_x_, latest_y_}); }

void PointerInput::relaid(int x, int y) {
    // Tested before the host position is overwritten; a pointer the keys had moved away stays
    // where it is.
    bool following = latest_x_ == host_x_ && latest_y_ == host_y_;
    host_x_ = x;
    host_y_ = y;
    if (following) motion(x, y);
}

int PointerInput::young(double now_ms) const {
    int bits = 0;
    // A press delivered at 100 ms counts as young up to, but not at, 130.
    for (int i = 0; i < 3; ++i)
        if ((quick_ >> i & 1) != 0 && now_ms - delivered_at_[i] < QUICK_PRESS_MS) bits |= 1 << i;
    return bits;
}

bool PointerInput::holding(double now_ms) const { return young(now_ms) != 0; }

BackendMouse PointerInput::read(double now_ms) {
    if (awaiting_present_) {
        settle();
        // A button let go once during the wait drops out until presented(): held 1 at resume,
        // released, then pressed again still reads 0.
        held_at_resume_ &= held_;
        return BackendMouse{x_, y_, held_ & held_at_resume_};
    }
    quick_ = young(now_ms);
    if (quick_ != 0) return BackendMouse{x_, y_, held_}; // a press being delivered stays put
    while (!queue_.empty()) {
        const Event e = queue_.front();
        queue_.pop_front();
        x_ = e.x;
        y_ = e.y;
        if (!e.buttons) continue;
        // Motions and releases are applied and passed over within one read; a new press ends the
        // loop.
        int pressed = e.held & ~held_;
        held_ = e.held;
        if (pressed == 0) continue;
        // Presses that follow at once, with no motion nor release between, are one chord.
        while (!queue_.empty() && queue_.front().buttons &&
               (queue_.front().held & held_) == held_) {
            // With held_ at 1, an event holding 3 joins the chord, while one holding 2 has let go
            // of the first button and waits for a later read.
            pressed |= queue_.front().held & ~held_;
            held_ = queue_.front().held;
            queue_.pop_front();
        }
        for (int i = 0; i < 3; ++i)
            if ((pressed >> i & 1) != 0) delivered_at_[i] = now_ms;
        quick_ = pressed;
        break; // this read reports the press where it was made
    }
    return BackendMouse{x_, y_, held_};
}

void PointerInput::settle() {
    while (!queue_.empty()) {
        const Event e = queue_.front();
        x_ = e.x;
        y_ = e.y;
        if (e.buttons) held_ = e.held;
        queue_.pop_front();
    }
    quick_ = 0;
}

void PointerInput::warp(int x, int y) {
    // Settling first keeps queued positions from undoing the warp at a later read.
    settle();
    x_ = latest_x_ = x;
    y_ = latest_y_ = y;
}

void PointerInput::resume() {
    // Must come before held_at_resume_ is taken, so that a button whose press was still queued
    // counts as held through the pause.
    settle();
    awaiting_present_ = true;
    held_at_resume_ = held_;
}

void PointerInput::presented() {
    if (!awaiting_present_) return;
    settle();
    awaiting_present_ = false;
}

void PointerInput::clear() {
    queue_.clear();
    latest_x_ = x_;
    latest_y_ = y_;
    // No screen pixel is at -1, so the next host event on the screen counts as motion even at the
    // old pixel.
    host_x_ = host_y_ = -1;
    held_ = 0;
    quick_ = 0;
    awaiting_present_ = false;
}
