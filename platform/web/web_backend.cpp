// The browser's screen: a canvas of the page (web/alignix-page.js draws and listens),
// with our own arrow for the pointer. The browser runs nothing while the program does,
// so input arrives only while a call below yields to it; the program never notices.
#include "backend.h"
#include "frame_pacer.h"
#include "framebuffer.h"
#include "graphics.h"
#include "picture.h"
#include "settings_keeper.h"
#include "web_input.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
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
// Whether the arrow waits for the player's first touch (a touch screen and no mouse).
EM_JS(int, web_arrow_waits, (), { return Module["alignixScreen"].arrowWaits ? 1 : 0; });
EM_JS(void, web_present, (const void* rgba, int bytes),
      { Module["alignixScreen"].present(new Uint8ClampedArray(HEAPU8.buffer, rgba, bytes)); });
EM_JS(int, web_take_events, (int* records, int max), {
    var taken = Module["alignixScreen"].takeEvents(max);
    HEAP32.set(taken, records >> 2);
    return taken.length / 4;
});
// Resolves once the browser has painted a display frame and handled its input.
EM_ASYNC_JS(void, web_next_frame, (), { await Module["alignixScreen"].nextFrame(); });
// Resolves once the browser has had its turn (its queued tasks, input first), with nothing
// presented.
EM_ASYNC_JS(void, web_yield, (), { await Module["alignixScreen"].yieldTurn(); });
// Resolves once the player does something, or after `ms` at the latest.
EM_ASYNC_JS(void, web_wait_input, (int ms), { await Module["alignixScreen"].waitInput(ms); });
// An event for the page's live region, which words it in the page's language.
EM_JS(void, web_say, (const char* event), {
    var say = Module["alignixSay"];
    if (say) say(UTF8ToString(event));
});
// The game's title, for the page to show beside the game.
EM_JS(void, web_set_title, (const char* title), {
    var screen = Module["alignixScreen"];
    if (screen && screen.title) screen.title(UTF8ToString(title));
});

namespace {

constexpr int RECORDS_PER_TAKE = 64;

// While the program is busy (input or drawing lately) it runs this long between two
// turns of the browser (display frames, when a picture may be shown): short enough that,
// with the browser's own work in between, the page never waits a display frame even on
// a processor four times slower. Once quiet, with nothing to show, every polling call
// waits for the player (or IDLE_WAIT_MS at most), so an idle game costs the page almost
// nothing: no pictures drawn, the program asleep.
constexpr double BUSY_SLICE_MS = 4.0;
constexpr double QUIET_AFTER_MS = 250.0;
constexpr int IDLE_WAIT_MS = 1000;
// After the pointer is hidden (a drawing under way), no picture for this long: a half-drawn
// screen is not shown, and the browser gets its turns alone.
constexpr double HIDDEN_NO_PICTURE_MS = 100.0;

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
        arrow_waits_ = web_arrow_waits() != 0;
        picture_.assign(SCREEN_WIDTH * SCREEN_HEIGHT, 0);
        input_.clear();
        pacer_ = FramePacer{};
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
        double now = emscripten_get_now();
        input_.drive().update(now);
        if (pointer().awaiting_present() && pacer_.on_show(now, fb::version)) pointer().presented();
        BackendMouse m = pointer().read(now);
        follow_arrow();
        return m;
    }

    // A browser cannot move the real pointer: ours stays here until the real one moves.
    void warp_mouse(int x, int y) override {
        pointer().warp(x, y);
        input_.drive().warped(x, y);
        follow_arrow();
    }

    void set_pointer_visible(bool visible) override {
        if (!visible && pacer_.pointer_shown()) hidden_since_ = emscripten_get_now();
        pacer_.pointer_visible(visible);
        // Hiding is what the program does before its search: let the page show the
        // move just drawn before the computer thinks.
        if (!visible && open_ && fb::version != presented_version_ &&
            !pointer().holding(emscripten_get_now()))
            display_frame();
    }

    bool key_waiting() override {
        input_.drive().program_polled_keys(emscripten_get_now());
        if (!input_.key_waiting()) poll_point();
        return input_.key_waiting();
    }

    int poll_key() override {
        if (!input_.key_waiting()) poll_point();
        return input_.take_key();
    }

    // The records the page has are taken, never waited for: no frame is shown here.
    void forget_keys() override {
        pump();
        input_.forget_keys();
    }

    // The program reads no mouse while it waits for a key: clicks meanwhile are not
    // kept for later, as in a pause.
    int read_key() override {
        if (!open_) {
            poll_point();
            return -1;
        }
        input_.drive().program_waits_for_key(true);
        while (!input_.key_waiting()) {
            display_frame();
            pointer().settle();
        }
        input_.drive().program_waits_for_key(false);
        input_.drive().program_polled_keys(emscripten_get_now());
        return input_.take_key();
    }

    // The pause shows the pointer as it is, and keeps presenting while a picture is due.
    void delay(unsigned milliseconds) override {
        pump();
        pointer().settle();
        pacer_.pause();
        double end = emscripten_get_now() + milliseconds;
        for (;;) {
            present();
            double left = end - emscripten_get_now();
            if (left <= 0) break;
            if (pacer_.pending(fb::version)) left = std::min(left, FramePacer::DEFAULT_INTERVAL_MS);
            emscripten_sleep(static_cast<unsigned>(std::ceil(left)));
            pump();
            pointer().settle();
        }
        // What the program draws after a pause is not on show yet: until it is, a press
        // made meanwhile never acts on it.
        pointer().resume();
        pacer_.resume();
        follow_arrow();
        slice_start_ = emscripten_get_now();
    }

    void set_title(const std::string& title) override { web_set_title(title.c_str()); }

    void announce(const std::string& event) override { web_say(event.c_str()); }

  private:
    PointerInput& pointer() { return input_.pointer(); }
    void follow_arrow() { pacer_.pointer_at(pointer().x(), pointer().y()); }

    // Every polling call passes here: it yields when its time slice is used up. While a
    // press is being delivered to the program's tests, or the pointer was hidden lately
    // (a drawing under way), no picture may be shown: the browser then gets its turn
    // alone, so that the page never freezes for longer than a slice.
    void poll_point() {
        double now = emscripten_get_now();
        if (pointer().holding(now) ||
            (!pacer_.pointer_shown() && now - hidden_since_ < HIDDEN_NO_PICTURE_MS)) {
            if (now - slice_start_ >= BUSY_SLICE_MS) browser_turn();
            return;
        }
        if (now - last_activity_ < QUIET_AFTER_MS) {
            if (now - slice_start_ >= BUSY_SLICE_MS) display_frame();
        } else if (pacer_.pending(fb::version) || input_.drive().moving()) {
            display_frame();
        } else {
            web_wait_input(IDLE_WAIT_MS);
            pump();
            slice_start_ = emscripten_get_now();
        }
    }

    // What the page collected meanwhile stays there until the next display frame.
    void browser_turn() {
        web_yield();
        slice_start_ = emscripten_get_now();
    }

    // The browser paints once a display frame, so presenting here is paced by it.
    void display_frame() {
        present();
        web_next_frame();
        pump();
        slice_start_ = emscripten_get_now();
    }

    void present() {
        if (!open_ || !pacer_.pending(fb::version)) return;
        unsigned long version = fb::version;
        double now = emscripten_get_now();
        last_activity_ = now;
        bool arrow = pacer_.arrow_in_picture() && (!arrow_waits_ || input_.pointer_used());
        picture::compose(fb::pixels, picture_.data(), arrow, pacer_.arrow_x(), pacer_.arrow_y());
        // 0xAARRGGBB words to the canvas's bytes R, G, B, A.
        for (std::uint32_t& p : picture_)
            p = (p & 0xFF00FF00u) | (p >> 16 & 0xFFu) | (p & 0xFFu) << 16;
        web_present(picture_.data(), static_cast<int>(picture_.size() * sizeof picture_[0]));
        pacer_.presented(now, version);
        presented_version_ = version;
    }

    // Takes what the page collected since the last display frame.
    void pump() {
        int ints[RECORDS_PER_TAKE * web_input::RECORD_INTS];
        int n;
        bool any = false;
        bool used = input_.pointer_used();
        double now = emscripten_get_now();
        do {
            n = web_take_events(ints, RECORDS_PER_TAKE);
            for (int i = 0; i < n; ++i) {
                web_input::Record r;
                for (int j = 0; j < web_input::RECORD_INTS; ++j)
                    r[j] = ints[i * web_input::RECORD_INTS + j];
                input_.take(r, now);
                any = true;
            }
        } while (n == RECORDS_PER_TAKE);
        input_.drive().update(now);
        if (any || input_.drive().moving()) last_activity_ = now;
        if (input_.pointer_used() != used) pacer_.changed(); // the arrow's first picture
    }

    bool open_ = false;
    bool arrow_waits_ = false;
    std::vector<std::uint32_t> picture_;
    FramePacer pacer_;
    unsigned long presented_version_ = 0;
    double slice_start_ = 0;
    double last_activity_ = 0;
    double hidden_since_ = 0;
    web_input::Input input_;
};

} // namespace

Backend* platform_create_backend() { return new WebBackend; }

// The settings live in the browser's storage as "alignix.NAME", where the page's own
// switches read and write them too; a browser that refuses storage keeps nothing.
EM_JS(int, web_load_settings, (char* text, int size), {
    var lines = "";
    try {
        for (var i = 0; i < localStorage.length; i++) {
            var key = localStorage.key(i);
            if (key.indexOf("alignix.") == 0)
                lines += key.substring(8) + "\n" + localStorage.getItem(key) + "\n";
        }
    } catch (e) {
    }
    return stringToUTF8(lines, text, size);
});
EM_JS(void, web_keep_setting, (const char* name, const char* value), {
    try {
        localStorage.setItem("alignix." + UTF8ToString(name), UTF8ToString(value));
    } catch (e) {
    }
});

namespace {

// Far more than the few short values the game keeps.
constexpr int SETTINGS_TEXT_SIZE = 16384;

class BrowserSettings final : public SettingsKeeper {
  public:
    SettingValues load() override {
        std::vector<char> text(SETTINGS_TEXT_SIZE);
        web_load_settings(text.data(), SETTINGS_TEXT_SIZE);
        // Name and value lines by pairs; a pair cut by the buffer's end lacks its newline.
        SettingValues values;
        std::string all = text.data();
        for (std::size_t at = 0;;) {
            std::size_t name_end = all.find('\n', at);
            if (name_end == std::string::npos) break;
            std::size_t value_end = all.find('\n', name_end + 1);
            if (value_end == std::string::npos) break;
            values[all.substr(at, name_end - at)] =
                all.substr(name_end + 1, value_end - name_end - 1);
            at = value_end + 1;
        }
        return values;
    }
    void keep(const SettingValues& values) override {
        for (const auto& [name, value] : values)
            web_keep_setting(name.c_str(), value.c_str());
    }
};

} // namespace

SettingsKeeper* platform_settings_keeper() {
    static BrowserSettings keeper;
    return &keeper;
}

// The page changed the storage (its switches, its scores' reset): the settings are read
// from it again at their next use. Called while the program waits, never inside a call.
extern "C" EMSCRIPTEN_KEEPALIVE void alignix_settings_changed() { settings_forget(); }
