#include "web_input.h"
#include "text_bytes.h"

#include <string>

namespace web_input {

namespace {

std::string utf8(int code_point) {
    std::string s;
    auto c = static_cast<unsigned>(code_point);
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | c >> 6);
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        s += static_cast<char>(0xE0 | c >> 12);
        s += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
    return s; // nothing beyond the first plane is in code page 437 anyway
}

} // namespace

bool Input::apply(double now_ms) {
    bool moved = false;
    while (!waiting_.empty()) {
        const Record& r = waiting_.front();
        if (r[0] == POINTER && released_too_soon(r[3] & 7, now_ms)) break;
        moved |= handle(r, now_ms);
        waiting_.pop_front();
    }
    return moved;
}

bool Input::released_too_soon(int buttons, double now_ms) const {
    int released = held_ & ~buttons;
    for (int bit = 0; bit < 3; ++bit)
        if ((released >> bit & 1) != 0 && now_ms - pressed_at_[bit] < SHORTEST_PRESS_MS)
            return true;
    return false;
}

bool Input::handle(const Record& r, double now_ms) {
    switch (r[0]) {
    case POINTER: {
        bool moved = r[1] != real_x_ || r[2] != real_y_;
        if (moved) {
            real_x_ = x_ = r[1];
            real_y_ = y_ = r[2];
        }
        int buttons = r[3] & 7;
        for (int bit = 0; bit < 3; ++bit)
            if ((buttons >> bit & 1) != 0 && (held_ >> bit & 1) == 0) pressed_at_[bit] = now_ms;
        held_ = buttons;
        latch_.set(held_);
        return moved;
    }
    case KEY_BYTES:
        for (int i = 1; i < RECORD_INTS; ++i)
            if (r[i] >= 0) keys_.push_back(r[i] & 0xFF);
        return false;
    case TEXT:
        for (char c : text_bytes::from_utf8(utf8(r[1]).c_str()))
            keys_.push_back(static_cast<unsigned char>(c));
        return false;
    default:
        return false;
    }
}

void Input::warp(int x, int y) {
    x_ = x;
    y_ = y;
}

BackendMouse Input::read() { return BackendMouse{x_, y_, latch_.read()}; }

int Input::take_key() {
    if (keys_.empty()) return -1;
    int k = keys_.front();
    keys_.pop_front();
    return k;
}

void Input::clear() {
    waiting_.clear();
    real_x_ = real_y_ = -1;
    held_ = 0;
    latch_.clear();
    keys_.clear();
}

} // namespace web_input
