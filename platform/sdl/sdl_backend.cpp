// The game's window: the framebuffer through the palette at a whole-number scale, our
// own arrow for the pointer, and the mouse and keys from SDL's events.
#include "backend.h"
#include "frame_compose.h"
#include "framebuffer.h"
#include "graphics.h"
#include "text_bytes.h"
#include "window_layout.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <thread>
#include <vector>

// The headless backend, built into this library under another name (headless_fallback.cpp).
Backend* platform_create_headless_backend();

namespace {

using Clock = std::chrono::steady_clock;

// A read that finds nothing new waits up to IDLE_WAIT_MS for an event, once nothing has
// happened for QUIET_AFTER: an idle game sleeps, an event wakes it at once, and the reads
// that follow an event (the other tests of the same polling pass) do not wait.
constexpr Uint32 IDLE_WAIT_MS = 10;
constexpr auto QUIET_AFTER = std::chrono::milliseconds(3);
constexpr Uint32 READ_KEY_WAIT_MS = 50;

// A tap (a touchpad's, or a press and release delivered together) is reported held for
// this long: one read would see it, but a polling pass tests several rectangles and the
// one under the pointer is seldom the first.
constexpr auto SHORTEST_PRESS = std::chrono::milliseconds(30);
// A press is also seen by this many status reads, however slowly they come: the menu's
// poll reads the driver once per button it tests, and a slow present between two of
// those reads must not let a click slip through it.
constexpr int SHORTEST_PRESS_READS = 16;

// The keys that are bytes of their own on the console; extended keys are 0, scan code.
struct ConsoleKey {
    SDL_Keycode sym;
    int first;
    int scan_code;
};
constexpr ConsoleKey CONSOLE_KEYS[] = {
    {SDLK_RETURN, 13, 0}, {SDLK_KP_ENTER, 13, 0}, {SDLK_BACKSPACE, 8, 0}, {SDLK_ESCAPE, 27, 0},
    {SDLK_TAB, 9, 0},     {SDLK_LEFT, 0, 75},     {SDLK_RIGHT, 0, 77},    {SDLK_DELETE, 0, 83},
};

class SdlBackend final : public Backend {
  public:
    bool open(std::string& error) override {
        if (window_ != nullptr) return true;
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            error = std::string("cannot open a window: ") + SDL_GetError();
            return false;
        }
        // Without a display SDL settles for an invisible screen: for the game that is
        // no screen at all, unless someone asked for it by name.
        const char* driver = SDL_GetCurrentVideoDriver();
        const char* asked = SDL_getenv("SDL_VIDEODRIVER");
        if (driver != nullptr && asked == nullptr &&
            (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
            SDL_Quit();
            error = "cannot open a window: no display could be opened";
            return false;
        }
        if (!create_window(error)) {
            destroy();
            return false;
        }
        return true;
    }

    void close() override { destroy(); }

    BackendMouse read_mouse() override {
        if (window_ != nullptr) {
            bool changed = pump();
            changed |= refresh();
            settle(changed || recent_presses() != 0);
        }
        int recent = recent_presses();
        for (int& left : reads_left_)
            if (left > 0) --left;
        return BackendMouse{pointer_.x, pointer_.y, buttons_.read() | recent};
    }

    void warp_mouse(int x, int y) override {
        if (window_ != nullptr) {
            pump(); // motion from before the warp must not move the pointer back
            relayout();
            window_layout::Point d = window_layout::to_drawable(layout_, x, y);
            SDL_WarpMouseInWindow(window_, static_cast<int>(std::floor(d.x / ratio_x_)),
                                  static_cast<int>(std::floor(d.y / ratio_y_)));
            if (pointer_shown_) dirty_ = true;
        }
        pointer_ = window_layout::Point{x, y};
    }

    void set_pointer_visible(bool visible) override {
        if (visible == pointer_shown_) return;
        pointer_shown_ = visible;
        if (window_ == nullptr) return;
        dirty_ = true;
        // Hiding is what the program does before a long computation: show what it drew
        // before it, not after.
        if (!visible && fb::version != presented_version_) refresh();
    }

    bool key_waiting() override {
        if (window_ == nullptr) return false;
        bool changed = pump();
        changed |= refresh();
        if (keys_.empty()) settle(changed);
        return !keys_.empty();
    }

    int read_key() override {
        if (window_ == nullptr) return -1;
        for (;;) {
            pump();
            refresh();
            if (!keys_.empty()) {
                int k = keys_.front();
                keys_.pop_front();
                return k;
            }
            SDL_Event e;
            if (SDL_WaitEventTimeout(&e, READ_KEY_WAIT_MS)) handle(e);
        }
    }

    void delay(unsigned milliseconds) override {
        if (window_ == nullptr) {
            std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
            return;
        }
        Uint64 end = SDL_GetTicks64() + milliseconds;
        for (;;) {
            pump();
            refresh();
            Uint64 now = SDL_GetTicks64();
            if (now >= end) break;
            SDL_Event e;
            if (SDL_WaitEventTimeout(&e, static_cast<int>(end - now))) handle(e);
        }
        last_activity_ = Clock::now();
    }

  private:
    bool create_window(std::string& error) {
        window_ = SDL_CreateWindow(
            "Alignix", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, SCREEN_WIDTH, SCREEN_HEIGHT,
            SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (window_ != nullptr) renderer_ = SDL_CreateRenderer(window_, -1, 0);
        if (window_ != nullptr && renderer_ == nullptr)
            renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        if (renderer_ != nullptr)
            texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                         SDL_TEXTUREACCESS_STREAMING, SCREEN_WIDTH, SCREEN_HEIGHT);
        if (texture_ == nullptr) {
            error = std::string("cannot open a window: ") + SDL_GetError();
            return false;
        }
        SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
        frame_.assign(SCREEN_WIDTH * SCREEN_HEIGHT, 0);

        // The scale counts physical pixels: on a high-density display one window point
        // is several of them, and the window is sized so that the screen fills it.
        relayout();
        SDL_Rect usable;
        int display = SDL_GetWindowDisplayIndex(window_);
        if (SDL_GetDisplayUsableBounds(display < 0 ? 0 : display, &usable) != 0)
            usable = SDL_Rect{0, 0, SCREEN_WIDTH, SCREEN_HEIGHT};
        int scale = window_layout::largest_scale(static_cast<int>(usable.w * ratio_x_),
                                                 static_cast<int>(usable.h * ratio_y_));
        SDL_SetWindowMinimumSize(window_, points(SCREEN_WIDTH, ratio_x_),
                                 points(SCREEN_HEIGHT, ratio_y_));
        SDL_SetWindowSize(window_, points(SCREEN_WIDTH * scale, ratio_x_),
                          points(SCREEN_HEIGHT * scale, ratio_y_));
        SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED_DISPLAY(display < 0 ? 0 : display),
                              SDL_WINDOWPOS_CENTERED_DISPLAY(display < 0 ? 0 : display));
        SDL_ShowWindow(window_);
        SDL_ShowCursor(SDL_DISABLE);
        SDL_StartTextInput();
        relayout();

        forget_buttons();
        keys_.clear();
        fullscreen_ = false;
        dirty_ = true;
        last_activity_ = Clock::now();
        refresh();
        return true;
    }

    static int points(int pixels, double ratio) {
        return static_cast<int>(std::ceil(pixels / ratio));
    }

    void destroy() {
        if (texture_ != nullptr) SDL_DestroyTexture(texture_);
        if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
        if (window_ != nullptr) SDL_DestroyWindow(window_);
        texture_ = nullptr;
        renderer_ = nullptr;
        window_ = nullptr;
        forget_buttons();
        keys_.clear();
        SDL_Quit();
    }

    // The drawable's size, and how many drawable pixels a window point is.
    void relayout() {
        int ww = 0, wh = 0, dw = 0, dh = 0;
        SDL_GetWindowSize(window_, &ww, &wh);
        if (SDL_GetRendererOutputSize(renderer_, &dw, &dh) != 0 || dw <= 0 || dh <= 0) {
            dw = ww;
            dh = wh;
        }
        ratio_x_ = ww > 0 ? static_cast<double>(dw) / ww : 1.0;
        ratio_y_ = wh > 0 ? static_cast<double>(dh) / wh : 1.0;
        layout_ = window_layout::fit(dw, dh);
    }

    // Handles every waiting event; true when there was one.
    bool pump() {
        bool any = false;
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            handle(e);
            any = true;
        }
        return any;
    }

    // Presents when the picture changed; true when it did.
    bool refresh() {
        if (fb::version == presented_version_ && !dirty_) return false;
        present();
        return true;
    }

    // After a read that found nothing new, once quiet: wait briefly for an event.
    void settle(bool changed) {
        Clock::time_point now = Clock::now();
        if (changed) {
            last_activity_ = now;
            return;
        }
        if (now - last_activity_ < QUIET_AFTER) return;
        SDL_Event e;
        if (SDL_WaitEventTimeout(&e, IDLE_WAIT_MS)) {
            handle(e);
            pump();
            refresh();
            last_activity_ = Clock::now();
        }
    }

    void present() {
        presented_version_ = fb::version;
        dirty_ = false;
        relayout();
        frame_compose::compose(fb::pixels, frame_.data(), pointer_shown_, pointer_.x, pointer_.y);
        SDL_UpdateTexture(texture_, nullptr, frame_.data(),
                          SCREEN_WIDTH * static_cast<int>(sizeof(std::uint32_t)));
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        SDL_Rect dst{layout_.x, layout_.y, SCREEN_WIDTH * layout_.scale,
                     SCREEN_HEIGHT * layout_.scale};
        SDL_RenderCopy(renderer_, texture_, nullptr, &dst);
        SDL_RenderPresent(renderer_);
    }

    void move_pointer(int window_x, int window_y) {
        window_layout::Point p =
            window_layout::to_screen(layout_, static_cast<int>(std::floor(window_x * ratio_x_)),
                                     static_cast<int>(std::floor(window_y * ratio_y_)));
        if (p.x == pointer_.x && p.y == pointer_.y) return;
        pointer_ = p;
        if (pointer_shown_) dirty_ = true;
    }

    // Driver bits by button: SDL's own mask has the right button on 4.
    static int button_bit(Uint8 button) {
        switch (button) {
        case SDL_BUTTON_LEFT:
            return 1;
        case SDL_BUTTON_RIGHT:
            return 2;
        case SDL_BUTTON_MIDDLE:
            return 4;
        default:
            return 0;
        }
    }

    void press_or_release(int bit, bool down) {
        if (bit == 0) return;
        if (down) {
            held_ |= bit;
            recent_ |= bit;
            for (int i = 0; i < 3; ++i)
                if (bit == 1 << i) {
                    pressed_at_[i] = Clock::now();
                    reads_left_[i] = SHORTEST_PRESS_READS;
                }
        } else {
            held_ &= ~bit;
        }
        buttons_.set(held_);
    }

    // Buttons pressed less than SHORTEST_PRESS ago, or not yet seen by
    // SHORTEST_PRESS_READS reads, reported held even if let go.
    int recent_presses() {
        int bits = 0;
        Clock::time_point now = Clock::now();
        for (int i = 0; i < 3; ++i) {
            if ((recent_ & 1 << i) == 0) continue;
            if (now - pressed_at_[i] < SHORTEST_PRESS || reads_left_[i] > 0)
                bits |= 1 << i;
            else
                recent_ &= ~(1 << i);
        }
        return bits;
    }

    void forget_buttons() {
        held_ = 0;
        recent_ = 0;
        buttons_.clear();
    }

    void toggle_fullscreen() {
        fullscreen_ = !fullscreen_;
        SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        relayout();
        dirty_ = true;
    }

    void key_down(const SDL_KeyboardEvent& k) {
        SDL_Keycode sym = k.keysym.sym;
        bool enter = sym == SDLK_RETURN || sym == SDLK_KP_ENTER;
        if (sym == SDLK_F11 || (enter && (k.keysym.mod & KMOD_ALT) != 0)) {
            if (k.repeat == 0) toggle_fullscreen();
            return; // the window's keys, never the program's
        }
        // Printable keys are not here: they arrive as text.
        for (const ConsoleKey& c : CONSOLE_KEYS) {
            if (c.sym != sym) continue;
            keys_.push_back(c.first);
            if (c.first == 0) keys_.push_back(c.scan_code);
            return;
        }
    }

    [[noreturn]] void quit() {
        destroy();
        std::fflush(stdout);
        std::exit(0);
    }

    void handle(const SDL_Event& e) {
        switch (e.type) {
        case SDL_QUIT:
            quit();
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
            case SDL_WINDOWEVENT_CLOSE:
                quit();
            case SDL_WINDOWEVENT_SIZE_CHANGED:
            case SDL_WINDOWEVENT_RESIZED:
                relayout();
                dirty_ = true;
                break;
            case SDL_WINDOWEVENT_EXPOSED:
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_SHOWN:
                dirty_ = true;
                break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                // A button let go in another window never comes back as a release.
                forget_buttons();
                break;
            default:
                break;
            }
            break;
        case SDL_MOUSEMOTION:
            move_pointer(e.motion.x, e.motion.y);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            move_pointer(e.button.x, e.button.y);
            press_or_release(button_bit(e.button.button), e.type == SDL_MOUSEBUTTONDOWN);
            break;
        case SDL_KEYDOWN:
            key_down(e.key);
            break;
        case SDL_TEXTINPUT:
            for (char c : text_bytes::from_utf8(e.text.text))
                keys_.push_back(static_cast<unsigned char>(c));
            break;
        default:
            break;
        }
    }

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    std::vector<std::uint32_t> frame_;
    window_layout::Layout layout_;
    double ratio_x_ = 1.0;
    double ratio_y_ = 1.0;
    bool fullscreen_ = false;

    unsigned long presented_version_ = 0;
    bool dirty_ = true; // something besides the framebuffer changed the picture
    Clock::time_point last_activity_;

    window_layout::Point pointer_{SCREEN_WIDTH / 2, SCREEN_HEIGHT / 2};
    bool pointer_shown_ = false;
    int held_ = 0;
    int recent_ = 0; // pressed, maybe less than SHORTEST_PRESS ago
    Clock::time_point pressed_at_[3];
    int reads_left_[3] = {0, 0, 0};
    ButtonLatch buttons_;
    std::deque<int> keys_;
};

} // namespace

Backend* platform_create_backend() {
    const char* video = std::getenv("ALIGNIX_VIDEO");
    if (video != nullptr && std::strcmp(video, "headless") == 0)
        return platform_create_headless_backend();
    return new SdlBackend;
}
