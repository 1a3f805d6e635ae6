// The browser's screen: a canvas of the page (web/alignix-page.js draws and listens),
// with our own arrow for the pointer. The browser runs nothing while the program does,
// so input arrives only while a call below yields to it; the program never notices.
#include "backend.h"
#include "frame_compose.h"
#include "framebuffer.h"
#include "graphics.h"
#include "text_bytes.h"

#include <emscripten.h>

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

// The page's side, in Module.alignixScreen: open() answers "" or why it failed.
EM_JS(int, web_open, (char* error, int size), {
    var screen = Module["alignixScreen"];
    var why = screen ? screen.open() : "the page has no screen for the game";
    if (!why) return 1;
    stringToUTF8(why, error, size);
    return 0;
});
EM_JS(void, web_close, (), { Module["alignixScreen"].close(); });
EM_JS(void, web_present, (const void* rgba, int bytes), {
    Module["alignixScreen"].present(new Uint8ClampedArray(HEAPU8.buffer, rgba, bytes));
});
EM_JS(int, web_take_events, (int* records, int max), {
    var taken = Module["alignixScreen"].takeEvents(max);
    HEAP32.set(taken, records >> 2);
    return taken.length / 4;
});
// Resolves once the browser has painted a frame and handled its input.
EM_ASYNC_JS(void, web_next_frame, (), { await Module["alignixScreen"].nextFrame(); });

namespace {

// Event records of four ints, as takeEvents() writes them.
enum EventKind { POINTER = 1, KEY_BYTES = 2, TEXT = 3 };
constexpr int EVENT_INTS = 4;
constexpr int EVENTS_PER_TAKE = 64;
using Event = std::array<int, EVENT_INTS>;
constexpr double MIN_HOLD_MS = 40.0;

// While the program is busy (input or drawing lately) it runs this long between two
// frames; once quiet, every polling call waits for the next frame, so an idle game
// costs the page almost nothing.
constexpr double BUSY_SLICE_MS = 8.0;
constexpr double QUIET_AFTER_MS = 250.0;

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
    return s; // beyond the BMP nothing maps to code page 437 anyway
}

class WebBackend final : public Backend {
  public:
    bool open(std::string& error) override {
        if (open_) return true;
        char why[160] = {};
        if (web_open(why, sizeof why) == 0) {
            error = std::string("no canvas: ") + why;
            return false;
        }
        open_ = true;
        frame_.assign(SCREEN_WIDTH * SCREEN_HEIGHT, 0);
        forget_input();
        dirty_ = true;
        present();
        slice_start_ = emscripten_get_now();
        return true;
    }

    void close() override {
        if (!open_) return;
        web_close();
        open_ = false;
        forget_input();
    }

    BackendMouse read_mouse() override {
        if (open_) poll_point();
        return BackendMouse{pointer_x_, pointer_y_, buttons_.read()};
    }

    // A browser cannot move the real pointer: ours stays here until the real one moves.
    void warp_mouse(int x, int y) override {
        pointer_x_ = x;
        pointer_y_ = y;
        if (pointer_shown_) dirty_ = true;
    }

    void set_pointer_visible(bool visible) override {
        if (visible == pointer_shown_) return;
        pointer_shown_ = visible;
        dirty_ = true;
        // Hiding is what the program does before its search: let the page show the
        // move just drawn before the computer thinks.
        if (open_ && !visible && fb::version != presented_version_) frame();
    }

    bool key_waiting() override {
        if (!open_) return false;
        if (keys_.empty()) poll_point();
        return !keys_.empty();
    }

    int read_key() override {
        if (!open_) return -1;
        while (keys_.empty()) {
            frame();
            if (!open_) return -1;
        }
        int k = keys_.front();
        keys_.pop_front();
        return k;
    }

    void delay(unsigned milliseconds) override {
        if (open_) present();
        emscripten_sleep(milliseconds);
        if (open_) {
            pump();
            slice_start_ = emscripten_get_now();
        }
    }

  private:
    // Every polling call passes here: it yields when its time slice is used up.
    void poll_point() {
        double now = emscripten_get_now();
        bool busy = now - last_activity_ < QUIET_AFTER_MS;
        if (!busy || now - slice_start_ >= BUSY_SLICE_MS) frame();
    }

    void frame() {
        present();
        web_next_frame();
        pump();
        slice_start_ = emscripten_get_now();
    }

    void present() {
        if (fb::version == presented_version_ && !dirty_) return;
        presented_version_ = fb::version;
        dirty_ = false;
        last_activity_ = emscripten_get_now();
        frame_compose::compose(fb::pixels, frame_.data(), pointer_shown_, pointer_x_,
                               pointer_y_);
        // 0xAARRGGBB words to the canvas's bytes R, G, B, A.
        for (std::uint32_t& p : frame_)
            p = (p & 0xFF00FF00u) | (p >> 16 & 0xFFu) | (p & 0xFFu) << 16;
        web_present(frame_.data(), static_cast<int>(frame_.size() * sizeof frame_[0]));
    }

    // Takes what the page collected, then applies it in order, holding back a release
    // (and all behind it) until its button has been down for MIN_HOLD_MS: the browser
    // delivers a quick click whole in one frame, and a program that tests the buttons
    // a few times a pass must still find it held.
    void pump() {
        int records[EVENTS_PER_TAKE * EVENT_INTS];
        int n;
        do {
            n = web_take_events(records, EVENTS_PER_TAKE);
            for (int i = 0; i < n; ++i) {
                Event e;
                for (int j = 0; j < EVENT_INTS; ++j)
                    e[j] = records[i * EVENT_INTS + j];
                pending_.push_back(e);
            }
        } while (n == EVENTS_PER_TAKE);
        if (pending_.empty()) return;
        double now = emscripten_get_now();
        last_activity_ = now;
        while (!pending_.empty()) {
            const Event& e = pending_.front();
            if (e[0] == POINTER && released_too_soon(e[3] & 7, now)) break;
            handle(e, now);
            pending_.pop_front();
        }
    }

    bool released_too_soon(int buttons, double now) const {
        int released = held_ & ~buttons;
        for (int bit = 0; bit < 3; ++bit)
            if ((released >> bit & 1) != 0 && now - pressed_at_[bit] < MIN_HOLD_MS) return true;
        return false;
    }

    void handle(const Event& e, double now) {
        switch (e[0]) {
        case POINTER:
            // A press or release where the real pointer already was keeps a warped
            // pointer where the program put it.
            if (e[1] != real_x_ || e[2] != real_y_) {
                real_x_ = e[1];
                real_y_ = e[2];
                pointer_x_ = real_x_;
                pointer_y_ = real_y_;
                if (pointer_shown_) dirty_ = true;
            }
            for (int bit = 0; bit < 3; ++bit)
                if ((e[3] >> bit & 1) != 0 && (held_ >> bit & 1) == 0) pressed_at_[bit] = now;
            held_ = e[3] & 7;
            buttons_.set(held_);
            break;
        case KEY_BYTES:
            for (int i = 1; i < EVENT_INTS; ++i)
                if (e[i] >= 0) keys_.push_back(e[i] & 0xFF);
            break;
        case TEXT:
            for (char c : text_bytes::from_utf8(utf8(e[1]).c_str()))
                keys_.push_back(static_cast<unsigned char>(c));
            break;
        default:
            break;
        }
    }

    void forget_input() {
        pending_.clear();
        held_ = 0;
        buttons_.clear();
        keys_.clear();
        real_x_ = real_y_ = -1;
    }

    bool open_ = false;
    std::vector<std::uint32_t> frame_;
    unsigned long presented_version_ = 0;
    bool dirty_ = true; // the pointer changed the picture
    double slice_start_ = 0;
    double last_activity_ = 0;

    int pointer_x_ = SCREEN_WIDTH / 2;
    int pointer_y_ = SCREEN_HEIGHT / 2;
    int real_x_ = -1; // where the real pointer was last seen, in screen pixels
    int real_y_ = -1;
    bool pointer_shown_ = false;
    int held_ = 0;
    double pressed_at_[3] = {};
    ButtonLatch buttons_;
    std::deque<Event> pending_;
    std::deque<int> keys_;
};

} // namespace

Backend* platform_create_backend() {
    return new WebBackend;
}
