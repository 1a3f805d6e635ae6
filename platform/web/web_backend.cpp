// The browser's screen: a canvas of the page (web/alignix-page.js draws and listens),
// with our own arrow for the pointer. The browser runs nothing while the program does,
// so input arrives only while a call below yields to it; the program never notices.
#include "backend.h"
#include "frame_compose.h"
#include "framebuffer.h"
#include "graphics.h"
#include "web_input.h"

#include <emscripten.h>

#include <cstdint>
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
EM_JS(void, web_present, (const void* rgba, int bytes),
      { Module["alignixScreen"].present(new Uint8ClampedArray(HEAPU8.buffer, rgba, bytes)); });
EM_JS(int, web_take_events, (int* records, int max), {
    var taken = Module["alignixScreen"].takeEvents(max);
    HEAP32.set(taken, records >> 2);
    return taken.length / 4;
});
// Resolves once the browser has painted a frame and handled its input.
EM_ASYNC_JS(void, web_next_frame, (), { await Module["alignixScreen"].nextFrame(); });

namespace {

constexpr int RECORDS_PER_TAKE = 64;

// While the program is busy (input or drawing lately) it runs this long between two
// frames; once quiet, every polling call waits for the next frame, so an idle game
// costs the page almost nothing.
constexpr double BUSY_SLICE_MS = 8.0;
constexpr double QUIET_AFTER_MS = 250.0;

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
        input_.clear();
        dirty_ = true;
        present();
        slice_start_ = emscripten_get_now();
        return true;
    }

    void close() override {
        if (!open_) return;
        web_close();
        open_ = false;
        input_.clear();
    }

    // Closed, the calls still yield now and then: a program that polls on must not
    // freeze the page.
    BackendMouse read_mouse() override {
        poll_point();
        return input_.read();
    }

    // A browser cannot move the real pointer: ours stays here until the real one moves.
    void warp_mouse(int x, int y) override {
        input_.warp(x, y);
        if (pointer_shown_) dirty_ = true;
    }

    void set_pointer_visible(bool visible) override {
        if (visible == pointer_shown_) return;
        pointer_shown_ = visible;
        dirty_ = true;
        // Hiding is what the program does before its search: let the page show the
        // move just drawn before the computer thinks.
        if (!visible && fb::version != presented_version_) frame();
    }

    bool key_waiting() override {
        if (!input_.key_waiting()) poll_point();
        return input_.key_waiting();
    }

    int read_key() override {
        if (!open_) {
            poll_point();
            return -1;
        }
        while (!input_.key_waiting())
            frame();
        return input_.take_key();
    }

    void delay(unsigned milliseconds) override {
        present();
        emscripten_sleep(milliseconds);
        pump();
        slice_start_ = emscripten_get_now();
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
        if (!open_ || (fb::version == presented_version_ && !dirty_)) return;
        presented_version_ = fb::version;
        dirty_ = false;
        last_activity_ = emscripten_get_now();
        frame_compose::compose(fb::pixels, frame_.data(), pointer_shown_, input_.x(), input_.y());
        // 0xAARRGGBB words to the canvas's bytes R, G, B, A.
        for (std::uint32_t& p : frame_)
            p = (p & 0xFF00FF00u) | (p >> 16 & 0xFFu) | (p & 0xFFu) << 16;
        web_present(frame_.data(), static_cast<int>(frame_.size() * sizeof frame_[0]));
    }

    // Takes what the page collected since the last frame and applies what may be.
    void pump() {
        int ints[RECORDS_PER_TAKE * web_input::RECORD_INTS];
        int n;
        do {
            n = web_take_events(ints, RECORDS_PER_TAKE);
            for (int i = 0; i < n; ++i) {
                web_input::Record r;
                for (int j = 0; j < web_input::RECORD_INTS; ++j)
                    r[j] = ints[i * web_input::RECORD_INTS + j];
                input_.queue(r);
            }
        } while (n == RECORDS_PER_TAKE);
        if (!input_.waiting()) return;
        double now = emscripten_get_now();
        last_activity_ = now;
        if (input_.apply(now) && pointer_shown_) dirty_ = true;
    }

    bool open_ = false;
    std::vector<std::uint32_t> frame_;
    unsigned long presented_version_ = 0;
    bool dirty_ = true; // the pointer changed the picture
    double slice_start_ = 0;
    double last_activity_ = 0;

    bool pointer_shown_ = false;
    web_input::Input input_;
};

} // namespace

Backend* platform_create_backend() { return new WebBackend; }
