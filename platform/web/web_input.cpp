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

void Input::take(const Record& r) {
    switch (r[0]) {
    case POINTER: {
        int buttons = r[3] & 7;
        if (buttons != buttons_)
            pointer_.buttons_changed(buttons, r[1], r[2]);
        else
            pointer_.moved(r[1], r[2]);
        buttons_ = buttons;
        break;
    }
    case KEY_BYTES:
        for (int i = 1; i < RECORD_INTS; ++i)
            if (r[i] >= 0) keys_.push_back(r[i] & 0xFF);
        break;
    case TEXT:
        for (char c : text_bytes::from_utf8(utf8(r[1]).c_str()))
            keys_.push_back(static_cast<unsigned char>(c));
        break;
    default:
        break;
    }
}

int Input::take_key() {
    if (keys_.empty()) return -1;
    int k = keys_.front();
    keys_.pop_front();
    return k;
}

void Input::clear() {
    pointer_.clear();
    buttons_ = 0;
    keys_.clear();
}

} // namespace web_input
