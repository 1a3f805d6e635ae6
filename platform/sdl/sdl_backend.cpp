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
// happened for QUIET_AFTER_MS: an idle game sleeps, an event wakes it at once, and the
// reads that follow an event (the other tests of the same polling pass) do not wait.
constexpr double IDLE_WAIT_MS = 10.0;
constexpr double QUIET_AFTER_MS = 3.0;
constexpr double READ_KEY_WAIT_MS = 50.0;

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

double now_ms() {
    return std::chrono::duration<double, std::milli>(Clock::now().time_since_epoch()).count();
}

// SDL waits in whole milliseconds: never less than what was asked, never negative.
int wait_ms(double ms) { return ms <= 0 ? 0 : static_cast<int>(std::ceil(ms)); }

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
        if (window_ == nullptr) return input_.read(now_ms());
        bool events = pump();
        double now = now_ms();
        BackendMouse m = input_.read(now);
        follow_arrow();
        present_if_due(now);
        idle_wait(events, now);
        return m;
    }

    void warp_mouse(int x, int y) override {
        if (window_ != nullptr) {
            pump(); // motion from before the warp must not move the pointer back
            relayout();
            window_layout::Point d = window_layout::to_drawable(layout_, x, y);
            SDL_WarpMouseInWindow(window_, static_cast<int>(std::floor(d.x / ratio_x_)),
                                  static_cast<int>(std::floor(d.y / ratio_y_)));
        }
        input_.warp(x, y);
        follow_arrow();
    }

    void set_pointer_visible(bool visible) override {
        pacer_.pointer_visible(visible);
        if (window_ != nullptr) present_if_due(now_ms());
    }

    bool key_waiting() override {
        if (window_ == nullptr) return false;
        bool events = pump();
        double now = now_ms();
        present_if_due(now);
        if (keys_.empty()) idle_wait(events, now);
        return !keys_.empty();
    }

    // The program reads no mouse while it waits for a key: clicks meanwhile are not
    // kept for later, as in a pause.
    int read_key() override {
        if (window_ == nullptr) return -1;
        for (;;) {
            pump();
            input_.settle();
            double now = now_ms();
            present_if_due(now);
            if (!keys_.empty()) {
                int k = keys_.front();
                keys_.pop_front();
                return k;
            }
            double wait = READ_KEY_WAIT_MS;
            if (pacer_.pending(fb::version)) wait = std::min(wait, pacer_.until_due(now));
            SDL_Event e;
            if (SDL_WaitEventTimeout(&e, wait_ms(wait))) handle(e);
        }
    }

    void delay(unsigned milliseconds) override {
        if (window_ == nullptr) {
            std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
            return;
        }
        pump();
        input_.settle();
        double end = now_ms() + milliseconds;
        for (;;) {
            double now = now_ms();
            present_if_due(now);
            if (now >= end) break;
            double wait = end - now;
            if (pacer_.pending(fb::version)) wait = std::min(wait, pacer_.until_due(now));
            SDL_Event e;
            if (SDL_WaitEventTimeout(&e, wait_ms(wait))) handle(e);
            pump();
            input_.settle();
        }
        follow_arrow();
        last_activity_ms_ = now_ms();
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
        follow_refresh_rate();

        input_.clear();
        host_buttons_ = 0;
        keys_.clear();
        fullscreen_ = false;
        pacer_ = FramePacer{};
        last_activity_ms_ = now_ms();
        present(now_ms());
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
        input_.clear();
        host_buttons_ = 0;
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

    void follow_refresh_rate() {
        SDL_DisplayMode mode;
        int display = SDL_GetWindowDisplayIndex(window_);
        if (SDL_GetCurrentDisplayMode(display < 0 ? 0 : display, &mode) == 0)
            pacer_.set_refresh_rate(mode.refresh_rate);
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

    void follow_arrow() { pacer_.pointer_at(input_.x(), input_.y()); }

    void present_if_due(double now) {
        if (pacer_.due(now, fb::version, input_.holding(now))) present(now);
    }

    // After a read that found nothing new, once quiet: wait briefly for an event, but
    // not past the moment a pending frame is due, nor while a press is being delivered.
    void idle_wait(bool events, double now) {
        if (events || input_.waiting() || input_.holding(now)) {
            last_activity_ms_ = now;
            return;
        }
        if (now - last_activity_ms_ < QUIET_AFTER_MS) return;
        double wait = IDLE_WAIT_MS;
        if (pacer_.pending(fb::version)) wait = std::min(wait, pacer_.until_due(now));
        SDL_Event e;
        if (SDL_WaitEventTimeout(&e, wait_ms(wait))) {
            handle(e);
            pump();
            last_activity_ms_ = now_ms();
        }
    }

    void present(double now) {
        unsigned long version = fb::version;
        relayout();
        frame_compose::compose(fb::pixels, frame_.data(), pacer_.arrow_in_frame(), pacer_.arrow_x(),
                               pacer_.arrow_y());
        SDL_UpdateTexture(texture_, nullptr, frame_.data(),
                          SCREEN_WIDTH * static_cast<int>(sizeof(std::uint32_t)));
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        SDL_Rect dst{layout_.x, layout_.y, SCREEN_WIDTH * layout_.scale,
                     SCREEN_HEIGHT * layout_.scale};
        SDL_RenderCopy(renderer_, texture_, nullptr, &dst);
        SDL_RenderPresent(renderer_);
        pacer_.presented(now, version);
    }

    window_layout::Point to_screen(int window_x, int window_y) const {
        return window_layout::to_screen(layout_, static_cast<int>(std::floor(window_x * ratio_x_)),
                                        static_cast<int>(std::floor(window_y * ratio_y_)));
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

    void button_event(const SDL_MouseButtonEvent& b, bool down) {
        int bit = button_bit(b.button);
        window_layout::Point p = to_screen(b.x, b.y);
        if (bit == 0) {
            input_.moved(p.x, p.y);
            return;
        }
        host_buttons_ = down ? host_buttons_ | bit : host_buttons_ & ~bit;
        input_.buttons_changed(host_buttons_, p.x, p.y);
    }

    void toggle_fullscreen() {
        fullscreen_ = !fullscreen_;
        SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        relayout();
        pacer_.changed();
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

    void handle(const SDL_Event& e) {
        switch (e.type) {
        case SDL_QUIT:
            end_program_now();
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
            case SDL_WINDOWEVENT_CLOSE:
                end_program_now();
            case SDL_WINDOWEVENT_SIZE_CHANGED:
            case SDL_WINDOWEVENT_RESIZED:
                relayout();
                pacer_.changed();
                break;
            case SDL_WINDOWEVENT_MOVED:
            case SDL_WINDOWEVENT_DISPLAY_CHANGED:
                follow_refresh_rate();
                break;
            case SDL_WINDOWEVENT_EXPOSED:
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_SHOWN:
                pacer_.changed();
                break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                // A button let go in another window never comes back as a release.
                host_buttons_ = 0;
                input_.let_go();
                break;
            default:
                break;
            }
            break;
        case SDL_MOUSEMOTION: {
            window_layout::Point p = to_screen(e.motion.x, e.motion.y);
            input_.moved(p.x, p.y);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            button_event(e.button, e.type == SDL_MOUSEBUTTONDOWN);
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

    FramePacer pacer_;
    double last_activity_ms_ = 0;

    PointerInput input_;
    int host_buttons_ = 0;
    std::deque<int> keys_;
};

} // namespace

Backend* platform_create_backend() {
    const char* video = std::getenv("ALIGNIX_VIDEO");
    if (video != nullptr && std::strcmp(video, "headless") == 0)
        return platform_create_headless_backend();
    return new SdlBackend;
}
