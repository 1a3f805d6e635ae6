// The backend of tests and tools: no window, the mouse and keys come from scripts, and
// delays are counted instead of slept.
#include "backend.h"
#include "draw_state.h"
#include "framebuffer.h"
#include "headless.h"
#include "mouse_driver.h"
#include "settings_keeper.h"
#include "test_hooks.h"
#include "window_title.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <memory>
#include <utility>
#include <vector>

namespace {

// Far more status reads than any whole game makes, few enough that a stuck run ends soon.
constexpr long DEFAULT_READ_LIMIT = 10000000;

// Host pointer events posted by a test: a button pressed since the previous read is
// reported held by that read even if it was let go before it.
class ButtonLatch {
  public:
    void set(int held) {
        pressed_ |= held & ~held_;
        held_ = held;
    }
    int read() {
        int b = held_ | pressed_;
        pressed_ = 0;
        return b;
    }

  private:
    int held_ = 0;
    int pressed_ = 0;
};

using KeySource = std::function<int()>;

struct Script {
    // Held through shared pointers so a source may replace itself while it runs.
    std::shared_ptr<headless::MouseSource> mouse;
    std::shared_ptr<KeySource> keys_from;
    std::deque<int> keys;
    long reads = 0;
    long empty_key_polls = 0;
    long delayed_ms = 0;
    long limit = DEFAULT_READ_LIMIT;
    std::function<void()> on_limit;
    int pointer_x = 320; // the centre, where the driver's reset puts the pointer
    int pointer_y = 240;
    ButtonLatch buttons;
    bool pointer_visible = false;
    bool open = false;
    std::string open_failure;
    std::string title = DEFAULT_WINDOW_TITLE;
    std::vector<std::string> announced;
    std::function<void(unsigned)> on_delay;
};

Script script;

void limit_reached() {
    if (script.on_limit) {
        auto handler = script.on_limit; // it may set a new one
        handler();
        return;
    }
    std::fprintf(stderr,
                 "headless: %ld status reads and %ld empty key polls, past the limit of %ld: a "
                 "polling loop waits for input the test never gives\n",
                 script.reads, script.empty_key_polls, script.limit);
    std::abort();
}

bool past_limit(long count) { return script.limit >= 0 && count > script.limit; }

// One key from the queue or the source, or -1.
int next_key() {
    if (!script.keys.empty()) {
        int k = script.keys.front();
        script.keys.pop_front();
        return k;
    }
    if (script.keys_from) {
        auto source = script.keys_from;
        int k = (*source)();
        if (k >= 0) return k & 0xFF;
    }
    ++script.empty_key_polls;
    if (past_limit(script.empty_key_polls)) limit_reached();
    return -1;
}

class HeadlessBackend final : public Backend {
  public:
    bool open(std::string& error) override {
        if (!script.open_failure.empty()) {
            error = script.open_failure;
            return false;
        }
        script.open = true;
        return true;
    }

    void close() override { script.open = false; }

    BackendMouse read_mouse() override {
        long index = script.reads++;
        if (past_limit(script.reads)) limit_reached();
        if (!script.mouse)
            return BackendMouse{script.pointer_x, script.pointer_y, script.buttons.read()};
        auto source = script.mouse;
        headless::MouseSample s = (*source)(index);
        script.pointer_x = s.x;
        script.pointer_y = s.y;
        return BackendMouse{s.x, s.y, s.buttons};
    }

    void warp_mouse(int x, int y) override {
        script.pointer_x = x;
        script.pointer_y = y;
    }

    void set_pointer_visible(bool visible) override { script.pointer_visible = visible; }

    bool key_waiting() override {
        if (!script.keys.empty()) return true;
        int k = next_key();
        if (k < 0) return false;
        script.keys.push_front(k);
        return true;
    }

    int read_key() override {
        for (;;) {
            bool had_source = static_cast<bool>(script.keys_from);
            int k = next_key();
            if (k >= 0) return k;
            if (!had_source) {
                // Nothing can ever arrive: the limit path, not a hang.
                limit_reached();
                if (!script.keys.empty() || script.keys_from) continue;
                return -1;
            }
        }
    }

    int poll_key() override { return next_key(); }

    // A key source is a keyboard still to be typed on: only the queue is dropped.
    void forget_keys() override { script.keys.clear(); }

    void delay(unsigned milliseconds) override {
        script.delayed_ms += milliseconds;
        if (script.on_delay) {
            auto observer = script.on_delay; // it may set another
            observer(milliseconds);
        }
    }

    void set_title(const std::string& title) override { script.title = title; }

    void announce(const std::string& event) override { script.announced.push_back(event); }
};

} // namespace

Backend* platform_create_backend() { return new HeadlessBackend; }

// Tests set the settings they need; nothing outlives the process.
SettingsKeeper* platform_settings_keeper() { return nullptr; }

namespace headless {

void set_mouse_source(MouseSource source) {
    script.mouse = source ? std::make_shared<MouseSource>(std::move(source)) : nullptr;
}

void post_mouse_event(int x, int y, int buttons) {
    script.pointer_x = x;
    script.pointer_y = y;
    script.buttons.set(buttons);
}

void push_keys(const std::string& bytes) {
    for (char c : bytes)
        script.keys.push_back(static_cast<unsigned char>(c));
}

void set_key_source(std::function<int()> source) {
    script.keys_from = source ? std::make_shared<KeySource>(std::move(source)) : nullptr;
}

MouseSample driver_pointer() {
    const mouse_driver::State& d = mouse_driver::state();
    return MouseSample{d.x, d.y, d.buttons};
}

bool pointer_shown() { return script.pointer_visible; }
int driver_show_count() { return mouse_driver::state().show_count; }
long status_reads() { return script.reads; }
long delays_ms() { return script.delayed_ms; }
void set_delay_observer(std::function<void(unsigned)> observer) {
    script.on_delay = std::move(observer);
}

void set_status_read_limit(long limit, std::function<void()> on_limit) {
    script.limit = limit;
    script.on_limit = std::move(on_limit);
}

DriverState driver_state() {
    const mouse_driver::State& d = mouse_driver::state();
    DriverState s;
    s.xmin = d.xmin;
    s.xmax = d.xmax;
    s.ymin = d.ymin;
    s.ymax = d.ymax;
    s.mickeys_x = d.mickeys_x;
    s.mickeys_y = d.mickeys_y;
    s.area_set = d.area_set;
    s.area_x1 = d.area_x1;
    s.area_y1 = d.area_y1;
    s.area_x2 = d.area_x2;
    s.area_y2 = d.area_y2;
    return s;
}

void set_open_failure(const std::string& reason) { script.open_failure = reason; }
bool screen_open() { return script.open; }
std::string window_title() { return script.title; }

std::vector<std::string> announced() { return script.announced; }

void reset() {
    script.mouse.reset();
    script.keys_from.reset();
    graph_init_reset();
    script = Script{};
    graphics_reset_state();
    std::memset(fb::pixels, 0, sizeof fb::pixels);
    ++fb::version;
    mouse_driver::power_on();
    test_hooks::heap_fail_after(-1);
    settings_forget();
}

} // namespace headless
