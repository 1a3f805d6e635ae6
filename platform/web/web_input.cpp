/*
 * Turns the page's records, one at a time, into calls on the pointer drive and a queue of console
 * bytes. A pointer key is offered to the drive first, and its bytes are queued only when the drive
 * declines it. Mouse and gamepad records carry the buttons held, not what changed, so the last
 * state of each is kept to compare with the next.
 */
#include "web_input.h"
#include "framebuffer.h"
#include "graphics.h"
#include "keyboard.h"
#include "text_bytes.h"

#include <algorithm>
#include <string>

namespace web_input {

namespace {

std::string utf8(int code_point) {
    std::string s;
    auto c = static_cast<unsigned>(code_point);
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        // U+00E9 gives 0xC0 | 3 = 0xC3, then 0x80 | 0x29 = 0xA9.
        s += static_cast<char>(0xC0 | c >> 6);
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        s += static_cast<char>(0xE0 | c >> 12);
        s += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
    return s; // nothing beyond the first plane is in code page 437 anyway
}

constexpr int POINTER_KEYS = 7;
constexpr int PAD_BUTTONS = 7;

// A pointer key's console bytes when the program reads it: -1 for none.
constexpr int KEY_BYTES_OF[POINTER_KEYS][2] = {{KEY_EXTENDED, SCAN_LEFT},
                                               {KEY_EXTENDED, SCAN_RIGHT},
                                               {-1, -1},
                                               {-1, -1},
                                               {' ', -1},
                                               {KEY_ENTER, -1},
                                               {-1, -1}};

} // namespace

Input::Input() : drive_(pointer_, fb::pixels) {}

void Input::take(const Record& r, double now_ms) {
    switch (r[0]) {
    case POINTER: {
        int x = std::clamp(r[1], 0, SCREEN_WIDTH - 1);
        int y = std::clamp(r[2], 0, SCREEN_HEIGHT - 1);
        int buttons = r[3] & 7;
        if (buttons != buttons_)
            drive_.mouse_buttons(buttons, x, y);
        else
            drive_.mouse_moved(x, y);
        buttons_ = buttons;
        used_ = true;
        break;
    }
    case LET_GO:
        // The gamepad's buttons stay as last reported, so that one still held does not
        // press again at the next record; its release then changes nothing.
        drive_.let_go();
        // A mouse button still down in the next POINTER record therefore counts as a new press.
        buttons_ = 0;
        break;
    case KEY: {
        // Both numbers come from the page: the first indexes KEY_BYTES_OF and the second must be a
        // KeyState, 0 to 2.
        if (r[1] < 0 || r[1] >= POINTER_KEYS || r[2] < 0 || r[2] > 2) break;
        auto state = static_cast<pointer_drive::KeyState>(r[2]);
        if (drive_.key(static_cast<pointer_drive::Key>(r[1]), state, r[3], now_ms)) {
            used_ = true;
            break;
        }
        // A release types nothing, while a repeat types the key again.
        if (state == pointer_drive::KeyState::UP) break;
        for (int b : KEY_BYTES_OF[r[1]])
            if (b >= 0) keys_.push_back(b);
        break;
    }
    case PAD: {
        // Only buttons that differ are reported: with pad_ at 0b001 and held at 0b011, the XOR
        // leaves 0b010, so B alone goes down.
        int held = r[1] & ((1 << PAD_BUTTONS) - 1);
        for (int i = 0; i < PAD_BUTTONS; ++i)
            if (((held ^ pad_) >> i & 1) != 0)
                drive_.pad_button(static_cast<pointer_drive::PadButton>(i), (held >> i & 1) != 0,
                                  now_ms);
        pad_ = held;
        drive_.pad_stick(r[2] / 1000.0, r[3] / 1000.0, now_ms);
        used_ = true;
        break;
    }
    case KEY_BYTES:
        // Slot 0 is the record's kind; a negative slot holds no byte.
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

// An extended key takes two calls, its prefix first and then its scan code.
int Input::take_key() {
    if (keys_.empty()) return -1;
    int k = keys_.front();
    keys_.pop_front();
    return k;
}

// buttons_ and pad_ are zeroed along with the drive, so a button still held at the next record is
// pressed afresh.
void Input::clear() {
    pointer_.clear();
    drive_.clear();
    buttons_ = 0;
    pad_ = 0;
    used_ = false;
    keys_.clear();
}

} // namespace web_input
