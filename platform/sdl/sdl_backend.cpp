// The game's window: the framebuffer through the palette at a whole-number scale, our
// own arrow for the pointer, and the mouse and keys from SDL's events.
#include "backend.h"
#include "frame_pacer.h"
#include "framebuffer.h"
#include "graphics.h"
#include "minimum_size_kept.h"
#include "picture.h"
#include "pointer_drive.h"
#include "real_window_size.h"
#include "sdl_input_map.h"
#include "sdl_program.h"
#include "settings_keeper.h"
#include "text_bytes.h"
#include "window_icon.h"
#include "window_layout.h"
#include "window_place.h"
#include "window_state.h"
#include "window_title.h"
#ifdef _WIN32
#include "windows_console.h"
#endif

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// A read that finds nothing new waits up to IDLE_WAIT_MS for an event, once nothing has
// happened for QUIET_AFTER_MS: an idle game sleeps, an event wakes it at once, and the
// reads that follow an event (the other tests of the same polling pass) do not wait.
// Nothing but an event changes what an idle game shows, so the wait can be long; it is
// bounded only so that a game controller plugged in meanwhile is found soon.
constexpr double IDLE_WAIT_MS = 100.0;
constexpr double QUIET_AFTER_MS = 3.0;
// Reads and key polls come millions of times a second: SDL asks the host for events at
// most this often for them.
constexpr double PUMP_INTERVAL_MS = 1.0;
constexpr double READ_KEY_WAIT_MS = 50.0;

// Room for a title bar and a panel where the desktop tells neither: a common title bar
// (about 35 rows) and top bar (about 30) together.
constexpr int UNTOLD_DECORATION_ROWS = 64;

// The input tables carry SDL's numbers; these are the ones SDL's headers have.
namespace map = sdl_input_map::sdl;
static_assert(map::KEY_RETURN == SDLK_RETURN && map::KEY_ESCAPE == SDLK_ESCAPE &&
              map::KEY_BACKSPACE == SDLK_BACKSPACE && map::KEY_TAB == SDLK_TAB &&
              map::KEY_SPACE == SDLK_SPACE && map::KEY_DELETE == SDLK_DELETE &&
              map::KEY_F11 == SDLK_F11 && map::KEY_RIGHT == SDLK_RIGHT &&
              map::KEY_LEFT == SDLK_LEFT && map::KEY_DOWN == SDLK_DOWN && map::KEY_UP == SDLK_UP &&
              map::KEY_KP_ENTER == SDLK_KP_ENTER && map::KEY_APPLICATION == SDLK_APPLICATION &&
              map::KEY_MENU == SDLK_MENU);
static_assert(map::MOD_SHIFT == KMOD_SHIFT && map::MOD_CTRL == KMOD_CTRL &&
              map::MOD_ALT == KMOD_ALT);
static_assert(map::BUTTON_LEFT == SDL_BUTTON_LEFT && map::BUTTON_MIDDLE == SDL_BUTTON_MIDDLE &&
              map::BUTTON_RIGHT == SDL_BUTTON_RIGHT);
static_assert(map::PAD_A == SDL_CONTROLLER_BUTTON_A && map::PAD_B == SDL_CONTROLLER_BUTTON_B &&
              map::PAD_X == SDL_CONTROLLER_BUTTON_X &&
              map::PAD_DPAD_UP == SDL_CONTROLLER_BUTTON_DPAD_UP &&
              map::PAD_DPAD_DOWN == SDL_CONTROLLER_BUTTON_DPAD_DOWN &&
              map::PAD_DPAD_LEFT == SDL_CONTROLLER_BUTTON_DPAD_LEFT &&
              map::PAD_DPAD_RIGHT == SDL_CONTROLLER_BUTTON_DPAD_RIGHT &&
              map::PAD_Y == SDL_CONTROLLER_BUTTON_Y && map::PAD_BACK == SDL_CONTROLLER_BUTTON_BACK);
static_assert(map::KEY_Z == SDLK_z);
static_assert(map::AXIS_LEFT_X == SDL_CONTROLLER_AXIS_LEFTX &&
              map::AXIS_LEFT_Y == SDL_CONTROLLER_AXIS_LEFTY &&
              map::AXIS_MAX == SDL_JOYSTICK_AXIS_MAX);

// The program's wishes for its window, when it has any (see sdl_program.h).
struct Program {
    bool started = false;
    window_state::State state;
    window_state::Settings settings;
    int whole_scale = 0;
    std::string config_path;
};
Program& program() {
    static Program p;
    return p;
}

double now_ms() {
    return std::chrono::duration<double, std::milli>(Clock::now().time_since_epoch()).count();
}

// SDL waits in whole milliseconds: never less than what was asked, never negative.
int wait_ms(double ms) { return ms <= 0 ? 0 : static_cast<int>(std::ceil(ms)); }

class SdlBackend final : public Backend {
  public:
    bool open(std::string& error) override {
        if (window_ != nullptr) return true;
        if (open_window(error)) return true;
#ifdef _WIN32
        // Started with no console, the player would see no word of why.
        windows_console::tell_if_unseen("Graphics error: " + error);
#endif
        return false;
    }

  private:
    bool open_window(std::string& error) {
        // The click that brings the window to the front is the player's move too.
        SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
        // A 640 x 480 picture in 16 colours is drawn by the processor in a blink: SDL's
        // software renderer into the window's own memory shared with the display server,
        // with no graphics driver loaded (a GL driver alone costs five times the game's
        // memory and a dozen threads). The environment's SDL_RENDER_DRIVER and
        // SDL_FRAMEBUFFER_ACCELERATION still choose otherwise.
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            error = std::string("cannot open a window: ") + SDL_GetError();
            return false;
        }
        // Without game controllers the keys and the mouse still play.
        SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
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

  public:
    void close() override { destroy(); }

    BackendMouse read_mouse() override {
        if (window_ == nullptr) return input_.read(now_ms());
        bool events = pump(false);
        double now = now_ms();
        BackendMouse m = input_.read(now);
        follow_arrow();
        present_if_due(now);
        if (input_.awaiting_present() && pacer_.on_show(now, fb::version)) input_.presented();
        idle_wait(events, now);
        return m;
    }

    void warp_mouse(int x, int y) override {
        if (window_ != nullptr) {
            pump(); // motion from before the warp must not move the pointer back
            relayout();
            window_layout::Point p = pointer_map_.warp(x, y);
            SDL_WarpMouseInWindow(window_, p.x, p.y);
        }
        input_.warp(x, y);
        drive_.warped(x, y);
        follow_arrow();
    }

    void set_pointer_visible(bool visible) override {
        pacer_.pointer_visible(visible);
        if (window_ != nullptr) present_if_due(now_ms());
    }

    bool key_waiting() override {
        if (window_ == nullptr) return false;
        drive_.program_polled_keys(now_ms());
        bool events = pump(false);
        double now = now_ms();
        present_if_due(now);
        if (keys_.empty()) idle_wait(events, now);
        return !keys_.empty();
    }

    int poll_key() override {
        if (window_ == nullptr) return -1;
        pump(false);
        if (keys_.empty()) return -1;
        int k = keys_.front();
        keys_.pop_front();
        return k;
    }

    void forget_keys() override {
        if (window_ == nullptr) return;
        pump();
        keys_.clear();
    }

    // The program reads no mouse while it waits for a key: clicks meanwhile are not
    // kept for later, as in a pause.
    int read_key() override {
        if (window_ == nullptr) return -1;
        drive_.program_waits_for_key(true);
        for (;;) {
            pump();
            input_.settle();
            double now = now_ms();
            present_if_due(now);
            if (!keys_.empty()) {
                int k = keys_.front();
                keys_.pop_front();
                drive_.program_waits_for_key(false);
                drive_.program_polled_keys(now_ms());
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
        pacer_.pause();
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
        // What the program draws after a pause is not on show yet: until it is, a
        // press made meanwhile never acts on it.
        input_.resume();
        pacer_.resume();
        follow_arrow();
        last_activity_ms_ = now_ms();
    }

    // A window has no way to a screen reader here: the player reads the result on screen.
    void announce(const std::string&) override {}

    void set_title(const std::string& title) override {
        title_ = title;
        if (window_ == nullptr) return;
#ifdef _WIN32
        SDL_SetWindowTitle(window_, title_.c_str());
#else
        // X11 converts the title by the C library's character type, "C" in this program:
        // there a UTF-8 title is no text, and the property the window managers show
        // (_NET_WM_NAME) keeps the old one. So it is set under a UTF-8 one, then put back.
        const char* now = std::setlocale(LC_CTYPE, nullptr);
        const std::string before = now != nullptr ? now : "C";
        if (std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr) std::setlocale(LC_CTYPE, "");
        SDL_SetWindowTitle(window_, title_.c_str());
        std::setlocale(LC_CTYPE, before.c_str());
#endif
    }

  private:
    bool create_window(std::string& error) {
        // Made at the size it opens with, as far as it is known before there is a window:
        // a compositor that places windows itself (Wayland) places it by its first size.
        const window_state::State& wanted = program().state;
        window_place::Opening first = window_place::opening(
            wanted, program().whole_scale, untold_decorations(), usable_areas(), 0, 1.0, 1.0);
        window_ = SDL_CreateWindow(
            title_.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, first.client.w,
            first.client.h, SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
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
        picture_.assign(SCREEN_WIDTH * SCREEN_HEIGHT, 0);

        // Sizes count physical pixels: on a high-density display one window point is
        // several of them, and the window is sized so that the screen fills it.
        scaling_ = wanted.scaling;
        relayout();
        SDL_SetWindowMinimumSize(window_, points(SCREEN_WIDTH, ratio_x_),
                                 points(SCREEN_HEIGHT, ratio_y_));
        keep_minimum_size(window_);
        // The window manager tells the decorations' size only once the window shows: placed
        // first as if there were none, then again with them.
        int whole_scale = place(wanted, untold_decorations());
        set_icon();
        SDL_ShowWindow(window_);
        window_place::Decorations decorations;
        if (decoration_sizes(decorations)) whole_scale = place(wanted, decorations);
        if (whole_scale < program().whole_scale)
            std::fprintf(stderr, "alignix: --scale %d does not fit this display; using %d\n",
                         program().whole_scale, whole_scale);
        SDL_ShowCursor(SDL_DISABLE);
        SDL_StartTextInput();
        relayout();
        follow_refresh_rate();
        windowed_ = wanted;
        note_windowed_geometry();
        before_resize_ = windowed_;
        maximised_ = false;
        if (wanted.maximised) {
            // Its normal size and place are the ones just given, for when it is restored.
            SDL_MaximizeWindow(window_);
            maximised_ = true;
        }

        input_.clear();
        drive_.clear();
        host_buttons_ = 0;
        mouse_seen_ = false;
        keys_.clear();
        fullscreen_ = false;
        pacer_ = FramePacer{};
        last_activity_ms_ = now_ms();
        if (wanted.fullscreen) toggle_fullscreen();
        present();
        return true;
    }

    // The usable area of every display, in window points; the main display first.
    static std::vector<window_layout::Rect> usable_areas() {
        std::vector<window_layout::Rect> areas;
        for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
            SDL_Rect r;
            if (SDL_GetDisplayUsableBounds(i, &r) == 0 || SDL_GetDisplayBounds(i, &r) == 0)
                areas.push_back(window_layout::Rect{r.x, r.y, r.w, r.h});
        }
        return areas;
    }

    // Sizes and places the window within the displays there are now (see window_place.h).
    // Returns the whole scale the first window has.
    int place(const window_state::State& wanted, const window_place::Decorations& decorations) {
        window_place::Opening o =
            window_place::opening(wanted, program().whole_scale, decorations, usable_areas(),
                                  SDL_GetWindowDisplayIndex(window_), ratio_x_, ratio_y_);
        SDL_SetWindowSize(window_, o.client.w, o.client.h);
        move_to(o.client.x, o.client.y);
        return o.whole_scale;
    }

    // A desktop that neither tells a window its decorations nor lets it choose its place
    // (Wayland) tells no panel either: room is left for a title bar and a panel.
    static window_place::Decorations untold_decorations() {
        if (positions_known()) return window_place::Decorations{};
        window_place::Decorations f;
        f.top = UNTOLD_DECORATION_ROWS;
        return f;
    }

    // Moves the client area there and waits (briefly) until the desktop says it is: the
    // window manager may first place the decorated window's top left where the client was asked to
    // go.
    void move_to(int x, int y) {
        if (!positions_known()) return;
        for (int tries = 0; tries < 2; ++tries) {
            SDL_SetWindowPosition(window_, x, y);
            for (int wait = 0; wait < 20; ++wait) {
                SDL_PumpEvents();
                int at_x = 0, at_y = 0;
                SDL_GetWindowPosition(window_, &at_x, &at_y);
                if (at_x == x && at_y == y) return;
                if ((SDL_GetWindowFlags(window_) & SDL_WINDOW_SHOWN) == 0) return;
                SDL_Delay(10);
            }
        }
    }

    // Some desktops (Wayland) neither tell a window where it is nor let it choose.
    static bool positions_known() {
        const char* driver = SDL_GetCurrentVideoDriver();
        return driver == nullptr || std::strcmp(driver, "wayland") != 0;
    }

    // The video drivers that ask the desktop where its pointer is, wherever the window is;
    // the others tell SDL's last place in the window.
    static bool host_pointer_known() {
        const char* driver = SDL_GetCurrentVideoDriver();
        return driver != nullptr &&
               (std::strcmp(driver, "x11") == 0 || std::strcmp(driver, "windows") == 0 ||
                std::strcmp(driver, "cocoa") == 0);
    }

    // The window manager tells the decorations' size a moment after the window shows, if
    // at all.
    bool decoration_sizes(window_place::Decorations& decorations) {
        for (int tries = 0; tries < 20; ++tries) {
            SDL_PumpEvents();
            if (SDL_GetWindowBordersSize(window_, &decorations.top, &decorations.left,
                                         &decorations.bottom, &decorations.right) != 0)
                return false; // this video driver never knows
            if (decorations.top + decorations.left + decorations.bottom + decorations.right > 0)
                return true;
            SDL_Delay(10);
        }
        return false;
    }

    void set_icon() {
#ifdef _WIN32
        // Windows takes the program's own icon resource, drawn for each size it shows.
        return;
#endif
        SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(
            const_cast<unsigned char*>(WINDOW_ICON_RGBA), WINDOW_ICON_SIDE, WINDOW_ICON_SIDE, 32,
            WINDOW_ICON_SIDE * 4, SDL_PIXELFORMAT_RGBA32);
        if (icon == nullptr) return;
        SDL_SetWindowIcon(window_, icon);
        SDL_FreeSurface(icon);
    }

    // The size and place of the window out of full screen, as the next run opens it.
    void note_windowed_geometry() {
        if (fullscreen_ || window_ == nullptr) return;
        if ((SDL_GetWindowFlags(window_) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED)) != 0)
            return;
        window_state::State was = windowed_;
        SDL_GetWindowSize(window_, &windowed_.width, &windowed_.height);
        if (windowed_.width != was.width || windowed_.height != was.height) before_resize_ = was;
        windowed_.has_position = positions_known();
        if (!windowed_.has_position) return;
        // The decorated window's top left, which is where the next run puts it back.
        window_layout::Rect client{0, 0, windowed_.width, windowed_.height};
        SDL_GetWindowPosition(window_, &client.x, &client.y);
        window_place::Decorations decorations;
        if (SDL_GetWindowBordersSize(window_, &decorations.top, &decorations.left,
                                     &decorations.bottom, &decorations.right) != 0)
            decorations = window_place::Decorations{};
        window_place::Point at = window_place::decorated_position(client, decorations);
        windowed_.x = at.x;
        windowed_.y = at.y;
    }

    // Maximised or restored by the window manager, out of full screen. The new size may
    // have come before the word that the window is maximised: then it was taken for a
    // normal size, and the one before it is the size to restore.
    void follow_maximised(bool maximised) {
        if (fullscreen_) return;
        bool now = (SDL_GetWindowFlags(window_) & SDL_WINDOW_MAXIMIZED) != 0;
        if (maximised && !maximised_) {
            int w = 0, h = 0;
            SDL_GetWindowSize(window_, &w, &h);
            if (windowed_.width == w && windowed_.height == h) windowed_ = before_resize_;
        }
        maximised_ = maximised || now;
        if (!maximised_) note_windowed_geometry();
    }

    void keep_state() {
        if (!program().started || window_ == nullptr) return;
        window_state::State s = windowed_;
        s.fullscreen = fullscreen_;
        s.maximised = maximised_;
        s.scaling = program().state.scaling;
        window_state::save(program().config_path, s, program().settings);
    }

    [[noreturn]] void quit() {
#ifdef _WIN32
        // There the close button only asks (WM_CLOSE): the window is still whole, and is
        // taken down as "Quitter" does, so that no renderer thread outlives the program.
        destroy();
#else
        keep_state();
#endif
        end_program_now();
    }

    static int points(int pixels, double ratio) {
        return static_cast<int>(std::ceil(pixels / ratio));
    }

    void destroy() {
        keep_state();
        if (intermediate_ != nullptr) SDL_DestroyTexture(intermediate_);
        intermediate_ = nullptr;
        if (texture_ != nullptr) SDL_DestroyTexture(texture_);
        if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
        if (window_ != nullptr) SDL_DestroyWindow(window_);
        texture_ = nullptr;
        renderer_ = nullptr;
        window_ = nullptr;
        for (SDL_GameController* c : controllers_)
            SDL_GameControllerClose(c);
        controllers_.clear();
        input_.clear();
        drive_.clear();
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
        // In and out of full screen with no window manager the window keeps its size while
        // SDL takes it to cover the display, or to be back at its windowed size: the picture
        // is laid out, from the top left, for the size the window has, and the rest of a
        // larger surface is never seen.
        if (real_w_ > 0 && real_h_ > 0) {
            dw = std::min(dw, real_w_);
            dh = std::min(dh, real_h_);
        }
        double ratio_x = ww > 0 ? static_cast<double>(dw) / ww : 1.0;
        double ratio_y = wh > 0 ? static_cast<double>(dh) / wh : 1.0;
        window_layout::Layout layout = window_layout::fit(dw, dh, scaling_);
        bool changed = ratio_x != ratio_x_ || ratio_y != ratio_y_ ||
                       layout.scale != layout_.scale || layout.x != layout_.x ||
                       layout.y != layout_.y || layout.width != layout_.width ||
                       layout.height != layout_.height;
        ratio_x_ = ratio_x;
        ratio_y_ = ratio_y;
        layout_ = layout;
        pointer_map_.set(layout_, ratio_x_, ratio_y_);
        if (changed) pointer_relaid();
    }

    // After the window changed under a still pointer, SDL's idea of the pointer's place in
    // the window is stale (its button events carry the last motion's place, and no motion
    // comes), and the host pointer may have stayed on the screen or moved with the window
    // (as some desktops move it into a window going full screen): the host is asked where
    // it is, and the pointer goes to where it now lies in the picture. Where the host
    // cannot be asked, the pointer is taken to have stayed. (A pointer outside,
    // dragging the window by its title bar, moves with it; it comes back with a motion.)
    void pointer_relaid() {
        if (window_ == nullptr) return;
        int wx = 0, wy = 0;
        SDL_GetWindowPosition(window_, &wx, &wy);
        if (host_pointer_known()) {
            int gx = 0, gy = 0, ww = 0, wh = 0;
            SDL_GetGlobalMouseState(&gx, &gy);
            SDL_GetWindowSize(window_, &ww, &wh);
            int px = gx - wx, py = gy - wy;
            if (px >= 0 && py >= 0 && px < ww && py < wh) {
                mouse_wx_ = px;
                mouse_wy_ = py;
            }
        } else if (SDL_GetMouseFocus() == window_) {
            mouse_wx_ -= wx - window_x_;
            mouse_wy_ -= wy - window_y_;
        }
        window_x_ = wx;
        window_y_ = wy;
        if (!mouse_seen_) return;
        window_layout::Point p = to_screen(mouse_wx_, mouse_wy_);
        drive_.mouse_relaid(p.x, p.y);
    }

    // The window's size in pixels as the display server has it (real_window_size.h);
    // none where SDL's own is all there is.
    void ask_real_size() {
        real_w_ = real_h_ = 0;
        if (!real_window_size(window_, real_w_, real_h_)) real_w_ = real_h_ = 0;
    }

    void follow_refresh_rate() {
        SDL_DisplayMode mode;
        int display = SDL_GetWindowDisplayIndex(window_);
        if (SDL_GetCurrentDisplayMode(display < 0 ? 0 : display, &mode) == 0)
            pacer_.set_refresh_rate(mode.refresh_rate);
    }

    // Handles every event SDL has queued; true when there was one. SDL asks the host for
    // new ones (a system call) when `fresh`, and otherwise once PUMP_INTERVAL_MS passed.
    bool pump(bool fresh = true) {
        double now = now_ms();
        if (fresh || now - pumped_at_ms_ >= PUMP_INTERVAL_MS) {
            SDL_PumpEvents();
            pumped_at_ms_ = now;
        }
        bool any = false;
        SDL_Event e;
        while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
            handle(e);
            any = true;
        }
        drive_.update(now_ms());
        return any;
    }

    void follow_arrow() { pacer_.pointer_at(input_.x(), input_.y()); }

    void present_if_due(double now) {
        if (pacer_.due(now, fb::version, input_.holding(now))) present();
    }

    // After a read that found nothing new, once quiet: wait briefly for an event, but
    // not past the moment a pending picture is due, nor while a press is being delivered,
    // nor while the pointer is hidden.
    void idle_wait(bool events, double now) {
        if (!pacer_.pointer_shown()) return;
        if (events || input_.waiting() || input_.holding(now) || drive_.moving()) {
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
        } else {
            pumped_at_ms_ = now_ms(); // the wait pumped
        }
    }

    void present() {
        unsigned long version = fb::version;
        relayout();
        picture::compose(fb::pixels, picture_.data(), pacer_.arrow_in_picture(), pacer_.arrow_x(),
                         pacer_.arrow_y());
        SDL_UpdateTexture(texture_, nullptr, picture_.data(),
                          SCREEN_WIDTH * static_cast<int>(sizeof(std::uint32_t)));
        // Sharp scaling: each pixel enlarged by a whole number first, then the picture
        // smoothly to its size, so edges stay crisp and pixels even.
        SDL_Texture* picture = texture_;
        if (window_layout::smooth(layout_) && use_intermediate()) {
            SDL_SetRenderTarget(renderer_, intermediate_);
            SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
            SDL_SetRenderTarget(renderer_, nullptr);
            picture = intermediate_;
        }
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        window_layout::Rect f = window_layout::border_line(layout_);
        SDL_Rect border{f.x, f.y, f.w, f.h};
        SDL_SetRenderDrawColor(renderer_, window_layout::BORDER_GREY, window_layout::BORDER_GREY,
                               window_layout::BORDER_GREY, 255);
        SDL_RenderDrawRect(renderer_, &border);
        window_layout::Rect d = window_layout::destination(layout_);
        SDL_Rect dst{d.x, d.y, d.w, d.h};
        SDL_RenderCopy(renderer_, picture, nullptr, &dst);
        SDL_RenderPresent(renderer_);
        // Pacing counts from the end of a present, however slow it was.
        pacer_.presented(now_ms(), version);
    }

    // The whole-number enlargement of sharp scaling, made again when its size changes.
    bool use_intermediate() {
        window_layout::Point size = window_layout::intermediate_size(layout_);
        if (intermediate_ != nullptr && size.x == intermediate_w_ && size.y == intermediate_h_)
            return true;
        if (intermediate_ != nullptr) SDL_DestroyTexture(intermediate_);
        intermediate_ = nullptr;
        if (!SDL_RenderTargetSupported(renderer_)) return false;
        intermediate_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                          SDL_TEXTUREACCESS_TARGET, size.x, size.y);
        if (intermediate_ == nullptr) return false;
        SDL_SetTextureScaleMode(intermediate_, SDL_ScaleModeLinear);
        intermediate_w_ = size.x;
        intermediate_h_ = size.y;
        return true;
    }

    window_layout::Point to_screen(int window_x, int window_y) {
        return pointer_map_.report(window_x, window_y);
    }

    // SDL's motion events, and its button events where they tell of a new place, say
    // where the host pointer is; otherwise the place last asked of the host stands.
    void mouse_at(int window_x, int window_y) {
        if (mouse_seen_ && window_x == sdl_mouse_wx_ && window_y == sdl_mouse_wy_) return;
        sdl_mouse_wx_ = mouse_wx_ = window_x;
        sdl_mouse_wy_ = mouse_wy_ = window_y;
        mouse_seen_ = true;
        // Where SDL has the window as it tells of the pointer: never older than the place
        // the pointer's coordinates count from, so a move already behind them is not
        // counted again.
        SDL_GetWindowPosition(window_, &window_x_, &window_y_);
    }

    void button_event(const SDL_MouseButtonEvent& b, bool down) {
        int bit = sdl_input_map::button_bit(b.button);
        mouse_at(b.x, b.y);
        window_layout::Point p = to_screen(mouse_wx_, mouse_wy_);
        if (bit == 0) {
            drive_.mouse_moved(p.x, p.y);
            return;
        }
        host_buttons_ = down ? host_buttons_ | bit : host_buttons_ & ~bit;
        drive_.mouse_buttons(host_buttons_, p.x, p.y);
    }

    void toggle_fullscreen() {
        note_windowed_geometry();
        fullscreen_ = !fullscreen_;
        SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        ask_real_size();
        relayout();
        pacer_.changed();
    }

    // True when the pointer took the key, up or down.
    bool drive_key(const SDL_KeyboardEvent& k, bool down) {
        pointer_drive::Key key;
        if (!sdl_input_map::pointer_key(k.keysym.sym, key)) return false;
        int mods = sdl_input_map::pointer_mods(k.keysym.mod);
        pointer_drive::KeyState state = sdl_input_map::key_state(down, k.repeat != 0);
        bool taken = drive_.key(key, state, mods, now_ms());
        // Space is also typed as text, which then is the pointer's too.
        if (down && key == pointer_drive::Key::SPACE) space_text_taken_ = taken;
        return taken;
    }

    void key_down(const SDL_KeyboardEvent& k) {
        if (sdl_input_map::toggles_fullscreen(k.keysym.sym, k.keysym.mod)) {
            if (k.repeat == 0) toggle_fullscreen();
            return;
        }
        if (drive_key(k, true)) return;
        // Printable keys are not here: they arrive as text.
        int bytes[2];
        int n = sdl_input_map::console_bytes(k.keysym.sym, bytes);
        for (int i = 0; i < n; ++i)
            keys_.push_back(bytes[i]);
        int control = sdl_input_map::control_byte(k.keysym.sym, k.keysym.mod);
        if (control >= 0) keys_.push_back(control);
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
                ask_real_size();
                relayout();
                pacer_.changed();
                note_windowed_geometry();
                break;
            case SDL_WINDOWEVENT_MOVED:
            case SDL_WINDOWEVENT_DISPLAY_CHANGED:
                follow_refresh_rate();
                note_windowed_geometry();
                pointer_relaid();
                break;
            case SDL_WINDOWEVENT_MAXIMIZED:
                follow_maximised(true);
                break;
            case SDL_WINDOWEVENT_RESTORED:
                follow_maximised(false);
                pacer_.changed();
                break;
            case SDL_WINDOWEVENT_EXPOSED:
            case SDL_WINDOWEVENT_SHOWN:
                pacer_.changed();
                break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                // A button let go in another window never comes back as a release.
                host_buttons_ = 0;
                drive_.let_go();
                break;
            default:
                break;
            }
            break;
        case SDL_MOUSEMOTION: {
            mouse_at(e.motion.x, e.motion.y);
            window_layout::Point p = to_screen(mouse_wx_, mouse_wy_);
            drive_.mouse_moved(p.x, p.y);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            button_event(e.button, e.type == SDL_MOUSEBUTTONDOWN);
            break;
        case SDL_KEYDOWN:
            key_down(e.key);
            break;
        case SDL_KEYUP:
            drive_key(e.key, false);
            break;
        case SDL_TEXTINPUT:
            if (space_text_taken_ && std::strcmp(e.text.text, " ") == 0) {
                space_text_taken_ = false;
                break;
            }
            for (char c : text_bytes::from_utf8(e.text.text))
                keys_.push_back(static_cast<unsigned char>(c));
            break;
        case SDL_CONTROLLERDEVICEADDED:
            if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which))
                controllers_.push_back(c);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            controller_removed(e.cdevice.which);
            break;
        case SDL_CONTROLLERAXISMOTION:
            controller_axis(e.caxis);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            controller_button(e.cbutton, e.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        default:
            break;
        }
    }

    void controller_removed(SDL_JoystickID id) {
        for (auto it = controllers_.begin(); it != controllers_.end(); ++it) {
            if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(*it)) != id) continue;
            SDL_GameControllerClose(*it);
            controllers_.erase(it);
            drive_.pad_gone();
            stick_x_ = stick_y_ = 0;
            return;
        }
    }

    void controller_axis(const SDL_ControllerAxisEvent& a) {
        int which = 0;
        if (!sdl_input_map::stick_axis(a.axis, which)) return;
        (which == 0 ? stick_x_ : stick_y_) = sdl_input_map::stick_value(a.value);
        drive_.pad_stick(stick_x_, stick_y_, now_ms());
    }

    void controller_button(const SDL_ControllerButtonEvent& b, bool down) {
        pointer_drive::PadButton button;
        if (sdl_input_map::pad_button(b.button, button)) drive_.pad_button(button, down, now_ms());
        int byte = sdl_input_map::pad_console_byte(b.button);
        if (down && byte >= 0) keys_.push_back(byte);
    }

    SDL_Window* window_ = nullptr;
    std::string title_ = DEFAULT_WINDOW_TITLE;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    SDL_Texture* intermediate_ = nullptr;
    int intermediate_w_ = 0;
    int intermediate_h_ = 0;
    std::vector<std::uint32_t> picture_;
    window_layout::Layout layout_;
    window_layout::PointerMap pointer_map_;
    window_layout::Scaling scaling_ = window_layout::Scaling::automatic;
    window_state::State windowed_;
    window_state::State before_resize_; // windowed_ before its last change of size
    bool maximised_ = false;
    double ratio_x_ = 1.0;
    double ratio_y_ = 1.0;
    bool fullscreen_ = false;
    int real_w_ = 0, real_h_ = 0; // the display server's size of the window, when asked

    FramePacer pacer_;
    double last_activity_ms_ = 0;
    double pumped_at_ms_ = -1e300;

    PointerInput input_;
    pointer_drive::Drive drive_{input_, fb::pixels};
    int host_buttons_ = 0;
    // The host pointer in window points: as SDL last told it, and as we know it.
    bool mouse_seen_ = false;
    int sdl_mouse_wx_ = 0, sdl_mouse_wy_ = 0;
    int mouse_wx_ = 0, mouse_wy_ = 0;
    int window_x_ = 0, window_y_ = 0; // where the window was when the pointer was last placed
    bool space_text_taken_ = false;
    std::vector<SDL_GameController*> controllers_;
    double stick_x_ = 0, stick_y_ = 0;
    std::deque<int> keys_;
};

} // namespace

namespace sdl_program {

void start_with(const window_state::State& state, const window_state::Settings& settings,
                int whole_scale, const std::string& config_path) {
    Program& p = program();
    p.started = true;
    p.state = state;
    p.settings = settings;
    p.whole_scale = whole_scale;
    p.config_path = config_path;
}

} // namespace sdl_program

Backend* platform_create_backend() { return new SdlBackend; }

// The settings live in the window's file: those the entry read there (with the command
// line's laid over) at start, every change written over the file's at once.
class FileSettings final : public SettingsKeeper {
  public:
    SettingValues load() override { return program().settings; }
    void keep(const SettingValues& values) override {
        program().settings = values;
        window_state::save_settings(program().config_path, values);
    }
};

SettingsKeeper* platform_settings_keeper() {
    static FileSettings keeper;
    return &keeper;
}
