// The presenting rule (frame_pacer.h).
#include "frame_pacer.h"

void FramePacer::pointer_visible(bool visible) {
    if (visible == visible_) return;
    visible_ = visible;
    // Survives a hide, so an arrow shown and hidden between two presents still gets into one
    // picture.
    if (visible) shown_since_present_ = true;
    dirty_ = true;
}

void FramePacer::pointer_at(int x, int y) {
    if (x == arrow_x_ && y == arrow_y_) return;
    arrow_x_ = x;
    arrow_y_ = y;
    if (arrow_in_picture()) dirty_ = true;
}

void FramePacer::pause() {
    if (shown_since_present_ == visible_) return;
    shown_since_present_ = visible_;
    dirty_ = true;
}

void FramePacer::resume() {
    after_pause_ = true;
    // Negative means no picture since the pause; presented() stores the time of the first one
    // only.
    first_after_pause_ms_ = -1;
}

bool FramePacer::on_show(double now_ms, unsigned long fb_version) const {
    if (!after_pause_) return true;
    // At 60 Hz, a first picture presented at 100 ms counts as on show from about 116.7 ms.
    if (first_after_pause_ms_ >= 0) return now_ms - first_after_pause_ms_ >= interval_ms_;
    return !pending(fb_version) && now_ms - last_ms_ >= interval_ms_;
}

bool FramePacer::due(double now_ms, unsigned long fb_version, bool input_busy) const {
    // Input being held back delays the present even when the interval has passed.
    return pending(fb_version) && !input_busy && now_ms - last_ms_ >= interval_ms_;
}

double FramePacer::until_due(double now_ms) const {
    double left = last_ms_ + interval_ms_ - now_ms;
    return left > 0 ? left : 0;
}

void FramePacer::presented(double now_ms, unsigned long fb_version) {
    last_ms_ = now_ms;
    if (after_pause_ && first_after_pause_ms_ < 0) first_after_pause_ms_ = now_ms;
    presented_version_ = fb_version;
    // An arrow drawn for a moment already gone: the next frame takes it away, unless the
    // pointer shows again by then.
    dirty_ = !visible_ && shown_since_present_;
    // Must come after dirty_ is set, which needs the old value.
    shown_since_present_ = visible_;
}
