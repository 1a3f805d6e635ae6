// The window backend on SDL's dummy video driver: events pushed into SDL's queue go the
// way a real window's would, so buttons, the latch, positions, keys and the quit paths are
// seen without a display. The dummy driver loads no graphics library, so the sanitized
// build runs these too, with nothing of a driver's left for LeakSanitizer to report.
#include "backend.h"
#include "framebuffer.h"
#include "pointer_input.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <vector>

namespace {

void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }

void push_motion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    push(e);
}

void push_button(Uint8 button, bool down, int x = 10, int y = 10) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    push(e);
}

void push_key_event(SDL_Keycode sym, Uint16 mod, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    push(e);
}
void push_key(SDL_Keycode sym, Uint16 mod = KMOD_NONE) { push_key_event(sym, mod, true); }
void push_key_up(SDL_Keycode sym, Uint16 mod = KMOD_NONE) { push_key_event(sym, mod, false); }

void push_pad(Uint32 type, Uint8 what, Sint16 value = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_CONTROLLERAXISMOTION) {
        e.caxis.axis = what;
        e.caxis.value = value;
    } else {
        e.cbutton.button = what;
        e.cbutton.state = type == SDL_CONTROLLERBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    }
    push(e);
}

void push_text(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    SDL_strlcpy(e.text.text, utf8, sizeof e.text.text);
    push(e);
}

void push_window_event(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    push(e);
}

void push_quit() {
    SDL_Event e{};
    e.type = SDL_QUIT;
    push(e);
}

class SdlBackend : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        backend.reset(platform_create_backend());
        std::string error;
        ASSERT_TRUE(backend->open(error)) << error;
        for (Uint32 id = 1; window == nullptr && id < 1000; ++id)
            window = SDL_GetWindowFromID(id);
        ASSERT_NE(window, nullptr);
        // The screen's own size: window pixels are screen pixels.
        SDL_SetWindowSize(window, 640, 480);
        backend->read_mouse(); // the events of opening and sizing the window
    }
    void TearDown() override {
        if (backend) backend->close();
    }

    std::vector<int> keys() {
        std::vector<int> got;
        while (backend->key_waiting())
            got.push_back(backend->read_key());
        return got;
    }

    std::unique_ptr<Backend> backend;
    SDL_Window* window = nullptr;
};

TEST_F(SdlBackend, ButtonsAreDriverBitsByButtonNotBySdlMask) {
    struct Case {
        std::vector<Uint8> held;
        int bits;
    } cases[] = {{{SDL_BUTTON_LEFT}, 1},
                 {{SDL_BUTTON_RIGHT}, 2},
                 {{SDL_BUTTON_MIDDLE}, 4},
                 {{SDL_BUTTON_LEFT, SDL_BUTTON_RIGHT}, 3},
                 {{SDL_BUTTON_X1}, 0}};
    for (const Case& c : cases) {
        for (Uint8 b : c.held)
            push_button(b, true);
        EXPECT_EQ(backend->read_mouse().buttons, c.bits);
        EXPECT_EQ(backend->read_mouse().buttons, c.bits) << "still held";
        // Held past the shortest press, in time and in reads. Read rather than paused
        // through: a press made after a pause waits until the screen drawn after it is on
        // show, which a loaded machine may not reach by the next case's first read.
        auto past = std::chrono::steady_clock::now() +
                    std::chrono::duration<double, std::milli>(PointerInput::QUICK_PRESS_MS + 10);
        for (int read = 0; std::chrono::steady_clock::now() < past || read < 16; ++read)
            ASSERT_EQ(backend->read_mouse().buttons, c.bits) << "held, read " << read;
        for (Uint8 b : c.held)
            push_button(b, false);
        EXPECT_EQ(backend->read_mouse().buttons, 0);
    }
}

// The window keeps the input rule of the seam: each press at its own place, a tap held
// for every test of a polling pass, and no click carried over a pause.
TEST_F(SdlBackend, ATapIsDeliveredWhereItWasMadeAndEndsWhenTheProgramPauses) {
    push_button(SDL_BUTTON_RIGHT, true, 30, 40);
    push_button(SDL_BUTTON_RIGHT, false, 30, 40);
    push_motion(200, 210);
    for (int read = 0; read < 100; ++read) {
        BackendMouse m = backend->read_mouse();
        ASSERT_EQ(m.buttons, 2) << "read " << read;
        ASSERT_EQ(m.x, 30);
        ASSERT_EQ(m.y, 40);
    }
    backend->delay(0);
    BackendMouse m = backend->read_mouse();
    EXPECT_EQ(m.buttons, 0);
    EXPECT_EQ(m.x, 200);
    EXPECT_EQ(m.y, 210);
}

TEST_F(SdlBackend, AClickThatComesWhileTheProgramPausesIsNeverDelivered) {
    push_button(SDL_BUTTON_LEFT, true, 50, 50); // before the pause, never read
    push_button(SDL_BUTTON_LEFT, false, 50, 50);
    std::thread host([] {
        SDL_Delay(20); // most likely within the pause; before it, the same must hold
        push_button(SDL_BUTTON_LEFT, true, 60, 60);
        push_button(SDL_BUTTON_LEFT, false, 60, 60);
    });
    backend->delay(200);
    host.join();
    backend->delay(0);
    BackendMouse m = backend->read_mouse();
    EXPECT_EQ(m.buttons, 0);
    EXPECT_EQ(m.x, 60);
}

// A press stays where it was made for every read of its time, though the button is still
// held and the pointer moved on at once (a quick flick).
TEST_F(SdlBackend, APressStaysWhereItWasMadeWhileThePointerMovesOn) {
    push_button(SDL_BUTTON_LEFT, true, 30, 40);
    push_motion(200, 210);
    auto start = std::chrono::steady_clock::now();
    int reads = 0;
    for (;;) {
        BackendMouse m = backend->read_mouse();
        // Within the press's time by any clock, however slow the reads.
        if (std::chrono::steady_clock::now() - start >=
            std::chrono::duration<double, std::milli>(PointerInput::QUICK_PRESS_MS))
            break;
        ++reads;
        ASSERT_EQ(m.buttons, 1);
        ASSERT_EQ(m.x, 30) << "read " << reads;
        ASSERT_EQ(m.y, 40) << "read " << reads;
    }
    EXPECT_GT(reads, 0);
    auto moved_on = [&] {
        BackendMouse m = backend->read_mouse();
        return m.buttons == 1 && m.x == 200 && m.y == 210;
    };
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    while (!moved_on() && std::chrono::steady_clock::now() < until) {
    }
    EXPECT_TRUE(moved_on()) << "then the pointer follows the held button";
}

// What the program draws after a pause is a new screen: a click made before it was
// presented never acts on it, and clicks act again once it is on show.
TEST_F(SdlBackend, AClickBeforeTheScreenAfterAPauseIsPresentedNeverActsOnIt) {
    backend->delay(0);
    unsigned char was = fb::pixels[0];
    fb::pixels[0] = 15; // the next screen, drawn: white in the top left corner
    ++fb::version;
    push_button(SDL_BUTTON_LEFT, true, 50, 50);
    push_button(SDL_BUTTON_LEFT, false, 50, 50);
    auto shown = [this] {
        Uint32 pixel = 0;
        SDL_Rect corner{0, 0, 1, 1};
        SDL_RenderReadPixels(SDL_GetRenderer(window), &corner, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
        return (pixel & 0xFFFFFF) == 0xFFFFFF;
    };
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    int reads = 0;
    while (!shown() && std::chrono::steady_clock::now() < until) {
        ASSERT_EQ(backend->read_mouse().buttons, 0) << "read " << reads;
        ++reads;
    }
    ASSERT_TRUE(shown()) << "the screen was never presented";
    // The display shows a picture by the refresh after it is presented: a click until then
    // is made before the player could see it.
    // At least one read comes after those frames, however few a loaded machine gives: it
    // is the program's read that finds the screen on show.
    auto frames_later = std::chrono::steady_clock::now() + std::chrono::milliseconds(100);
    do
        ASSERT_EQ(backend->read_mouse().buttons, 0) << "nor as it shows";
    while (std::chrono::steady_clock::now() < frames_later);
    fb::pixels[0] = was;
    ++fb::version;
    push_button(SDL_BUTTON_LEFT, true, 60, 60);
    push_button(SDL_BUTTON_LEFT, false, 60, 60);
    BackendMouse m = backend->read_mouse();
    EXPECT_EQ(m.buttons, 1);
    EXPECT_EQ(m.x, 60);
}

// SDL ignores, by default, the click that gives a window the focus.
TEST_F(SdlBackend, TakesTheClickThatGivesItTheFocus) {
    EXPECT_TRUE(SDL_GetHintBoolean(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, SDL_FALSE));
    push_window_event(SDL_WINDOWEVENT_FOCUS_GAINED);
    push_button(SDL_BUTTON_LEFT, true, 30, 30);
    EXPECT_EQ(backend->read_mouse().buttons, 1);
}

// A resize under a still pointer: the pointer goes to where the host pointer now lies on
// the screen, and a click there without a motion acts there too.
TEST_F(SdlBackend, AfterAResizeThePointerIsUnderTheStillHostPointer) {
    SDL_SetWindowSize(window, 1400, 1000); // scale 2, margins of 60 and 20
    backend->read_mouse();
    push_motion(261, 121);
    BackendMouse m = backend->read_mouse();
    EXPECT_EQ(m.x, 100);
    EXPECT_EQ(m.y, 50);
    SDL_SetWindowSize(window, 640, 480);
    m = backend->read_mouse();
    EXPECT_EQ(m.x, 261);
    EXPECT_EQ(m.y, 121);
    push_button(SDL_BUTTON_LEFT, true, 261, 121);
    m = backend->read_mouse();
    EXPECT_EQ(m.buttons, 1);
    EXPECT_EQ(m.x, 261);
    EXPECT_EQ(m.y, 121);
}

TEST_F(SdlBackend, AWarpEndsATapAlreadySeen) {
    push_button(SDL_BUTTON_LEFT, true, 70, 14);
    push_button(SDL_BUTTON_LEFT, false, 70, 14);
    EXPECT_EQ(backend->read_mouse().buttons, 1);
    backend->warp_mouse(0, 0);
    BackendMouse m = backend->read_mouse();
    EXPECT_EQ(m.buttons, 0);
    EXPECT_EQ(m.x, 0);
    EXPECT_EQ(m.y, 0);
}

// Reads until the buttons are `held`, for at most a second of reads; false if they never
// were.
bool reads_until(Backend& backend, int held) {
    auto start = std::chrono::steady_clock::now();
    while (backend.read_mouse().buttons != held)
        if (std::chrono::steady_clock::now() - start > std::chrono::seconds(1)) return false;
    return true;
}

TEST_F(SdlBackend, LosingFocusLetsGoOfHeldButtons) {
    push_button(SDL_BUTTON_LEFT, true);
    EXPECT_EQ(backend->read_mouse().buttons, 1);
    push_window_event(SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_TRUE(reads_until(*backend, 0));

    push_button(SDL_BUTTON_RIGHT, true);
    push_window_event(SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_EQ(backend->read_mouse().buttons, 2) << "a press made before is delivered";
    EXPECT_TRUE(reads_until(*backend, 0)) << "then let go";
}

TEST_F(SdlBackend, PositionsAreScreenPixelsWithTheMarginsOnTheEdges) {
    struct Case {
        int wx, wy, x, y;
    };
    struct Size {
        int w, h;
        std::vector<Case> cases;
    } sizes[] = {
        // Scale 2 fits: whole pixels, margins of 60 and 20.
        {1400,
         1000,
         {{60, 20, 0, 0},
          {261, 121, 100, 50},
          {1339, 979, 639, 479},
          {5, 5, 0, 0},
          {1399, 999, 639, 479},
          {-30, 500, 0, 240}}},
        // It does not: the screen fills the window's width, 1000 x 750, 25 rows down.
        {1000,
         800,
         {{0, 25, 0, 0},
          {999, 774, 639, 479},
          {500, 400, 320, 240},
          {3, 3, 1, 0},
          {999, 799, 639, 479}}},
    };
    for (const Size& size : sizes) {
        SDL_SetWindowSize(window, size.w, size.h);
        backend->read_mouse();
        for (const Case& c : size.cases) {
            push_motion(c.wx, c.wy);
            BackendMouse m = backend->read_mouse();
            EXPECT_EQ(m.x, c.x) << size.w << "x" << size.h << ": " << c.wx << "," << c.wy;
            EXPECT_EQ(m.y, c.y) << size.w << "x" << size.h << ": " << c.wx << "," << c.wy;
        }
    }
}

TEST_F(SdlBackend, ReadsReportAWarpUntilThePointerMoves) {
    backend->warp_mouse(17, 400);
    BackendMouse m = backend->read_mouse();
    EXPECT_EQ(m.x, 17);
    EXPECT_EQ(m.y, 400);
    push_motion(5, 6);
    m = backend->read_mouse();
    EXPECT_NE(m.x * 1000 + m.y, 17 * 1000 + 400);
}

TEST_F(SdlBackend, KeysComeAsConsoleBytes) {
    struct Case {
        std::function<void()> send;
        std::vector<int> bytes;
    } cases[] = {
        {[] { push_key(SDLK_RETURN); }, {13}},
        {[] { push_key(SDLK_KP_ENTER); }, {13}},
        {[] { push_key(SDLK_BACKSPACE); }, {8}},
        {[] { push_key(SDLK_ESCAPE); }, {27}},
        {[] { push_key(SDLK_TAB); }, {9}},
        {[] { push_key(SDLK_LEFT); }, {0, 75}},
        {[] { push_key(SDLK_RIGHT); }, {0, 77}},
        {[] { push_key(SDLK_DELETE); }, {0, 83}},
        {[] { push_key(SDLK_a); }, {}}, // letters come as text
        {[] { push_text("a"); }, {'a'}},
        {[] { push_text("A1 \xC3\xA9"); }, {'A', '1', ' ', 0x82}},
        {[] { push_key(SDLK_F11); }, {}},
        {[] { push_key(SDLK_RETURN, KMOD_LALT); }, {}},
        {[] { push_key(SDLK_F11); }, {}},
        {[] { push_key(SDLK_RETURN, KMOD_RALT); }, {}},
    };
    int n = 0;
    for (const Case& c : cases) {
        c.send();
        EXPECT_EQ(keys(), c.bytes) << "case " << n++;
    }
    EXPECT_FALSE(backend->key_waiting());
}

// While the program reads no keys, the direction keys move the pointer its reads report and Space
// holds the left button; none of them reaches its keyboard reads. Once it polls for keys,
// they are its own again.
TEST_F(SdlBackend, KeysDriveThePointerWhileTheProgramReadsNoKeys) {
    backend->warp_mouse(100, 100);
    push_key(SDLK_RIGHT);
    push_key_up(SDLK_RIGHT);
    push_key(SDLK_DOWN);
    push_key_up(SDLK_DOWN);
    push_key(SDLK_DOWN);
    push_key_up(SDLK_DOWN);
    BackendMouse m = backend->read_mouse();
    EXPECT_EQ(m.x, 101);
    EXPECT_EQ(m.y, 102);
    EXPECT_EQ(m.buttons, 0);

    // Before any pause: a press made after one waits until the screen drawn after it is
    // on show, which a loaded machine may not reach by the next read.
    push_key(SDLK_APPLICATION);
    EXPECT_EQ(backend->read_mouse().buttons, 2);
    push_key_up(SDLK_APPLICATION);
    auto released = [this] { return backend->read_mouse().buttons == 0; };
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    while (!released() && std::chrono::steady_clock::now() < until) {
    }
    EXPECT_TRUE(released()) << "the press ends once delivered";

    push_key(SDLK_SPACE);
    push_text(" ");
    EXPECT_EQ(backend->read_mouse().buttons, 1);
    backend->delay(40);
    for (int read = 0; read < 16; ++read)
        ASSERT_EQ(backend->read_mouse().buttons, 1) << "held, read " << read;
    push_key_up(SDLK_SPACE);
    m = backend->read_mouse();
    EXPECT_EQ(m.buttons, 0);
    EXPECT_EQ(m.x, 101);
    EXPECT_EQ(m.y, 102);

    EXPECT_EQ(keys(), std::vector<int>{}) << "none of them is the program's";
    push_key(SDLK_RIGHT);
    push_key_up(SDLK_RIGHT);
    push_text(" ");
    EXPECT_EQ(keys(), (std::vector<int>{0, 77, ' '})) << "the program polls for keys";
    EXPECT_EQ(backend->read_mouse().x, 101);
}

// The game's own keys, polled all through the player's turn, leave the pointer keys to the
// pointer: Ctrl+Z, Backspace and H reach the program and move or press nothing, while the
// direction keys and Space keep driving the pointer and never reach the program.
TEST_F(SdlBackend, PolledKeysLeaveThePointerKeysToThePointer) {
    backend->warp_mouse(100, 100);
    struct Case {
        std::function<void()> send;
        std::vector<int> bytes;
        int dx, buttons;
    } cases[] = {
        {[] { push_key(SDLK_z, KMOD_LCTRL); }, {26}, 0, 0},
        {[] { push_key(SDLK_z, KMOD_RCTRL | KMOD_LSHIFT); }, {26}, 0, 0},
        {[] { push_key(SDLK_z, KMOD_LCTRL | KMOD_RALT); }, {}, 0, 0}, // AltGr types text
        {[] { push_key(SDLK_BACKSPACE); }, {8}, 0, 0},
        {[] { push_text("h"); }, {'h'}, 0, 0},
        {[] { push_pad(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_BACK); }, {26}, 0, 0},
        {[] { push_pad(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_BACK); }, {}, 0, 0},
        {[] { push_pad(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_Y); }, {'h'}, 0, 0},
        {[] { push_pad(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_Y); }, {}, 0, 0},
        {[] {
             push_key(SDLK_RIGHT);
             push_key_up(SDLK_RIGHT);
         },
         {},
         1,
         0},
        {[] {
             push_key(SDLK_SPACE);
             push_text(" ");
         },
         {},
         0,
         1},
    };
    int n = 0, x = 100;
    for (const Case& c : cases) {
        c.send();
        std::vector<int> got;
        for (int k = backend->poll_key(); k >= 0; k = backend->poll_key())
            got.push_back(k);
        for (int poll = 0; poll < 100; ++poll)
            if (backend->poll_key() >= 0) got.push_back(-2);
        BackendMouse m = backend->read_mouse();
        x += c.dx;
        EXPECT_EQ(got, c.bytes) << "case " << n;
        EXPECT_EQ(m.x, x) << "case " << n;
        EXPECT_EQ(m.y, 100) << "case " << n;
        EXPECT_EQ(m.buttons, c.buttons) << "case " << n++;
    }
    push_key_up(SDLK_SPACE);
    backend->delay(40); // past the shortest press
    EXPECT_EQ(backend->read_mouse().buttons, 0);
}

// Keys the host has sent but the program has not read are dropped too; those after stay.
TEST_F(SdlBackend, ForgettingKeysDropsThoseTheHostHasSentSoFar) {
    push_text("h");
    push_key(SDLK_z, KMOD_LCTRL);
    backend->forget_keys();
    push_key(SDLK_BACKSPACE);
    EXPECT_EQ(backend->poll_key(), 8);
    EXPECT_EQ(backend->poll_key(), -1);
}

TEST_F(SdlBackend, AHeldDirectionKeySpeedsUp) {
    backend->warp_mouse(0, 200);
    push_key(SDLK_RIGHT);
    BackendMouse m = backend->read_mouse();
    EXPECT_EQ(m.x, 1);
    auto start = std::chrono::steady_clock::now();
    while (m.x < 400 && std::chrono::steady_clock::now() - start < std::chrono::seconds(10))
        m = backend->read_mouse();
    auto took = std::chrono::steady_clock::now() - start;
    push_key_up(SDLK_RIGHT);
    EXPECT_GE(m.x, 400);
    EXPECT_GE(took, std::chrono::milliseconds(500)) << "400 pixels take 0.75 s";
    EXPECT_EQ(m.y, 200);
}

TEST_F(SdlBackend, AGameControllerDrivesThePointer) {
    backend->warp_mouse(300, 300);
    push_pad(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(backend->read_mouse().buttons, 1);
    push_pad(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_A);
    push_pad(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_B);
    backend->delay(0);
    EXPECT_EQ(backend->read_mouse().buttons, 2);
    push_pad(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_B);
    backend->delay(0);
    EXPECT_EQ(backend->read_mouse().buttons, 0);

    push_pad(SDL_CONTROLLERAXISMOTION, SDL_CONTROLLER_AXIS_LEFTY, -32768);
    BackendMouse m = backend->read_mouse();
    auto start = std::chrono::steady_clock::now();
    while (m.y > 250 && std::chrono::steady_clock::now() - start < std::chrono::seconds(10))
        m = backend->read_mouse();
    push_pad(SDL_CONTROLLERAXISMOTION, SDL_CONTROLLER_AXIS_LEFTY, 2000); // in the dead zone
    EXPECT_LE(m.y, 250);
    EXPECT_EQ(m.x, 300);
    m = backend->read_mouse();
    backend->delay(100);
    EXPECT_EQ(backend->read_mouse().y, m.y) << "still";
}

// Plugged in while the game runs, and out with a button held: SDL's virtual joystick,
// seen as a game controller. The dummy window never has the focus, without which
// SDL drops a controller's events.
TEST_F(SdlBackend, AControllerPluggedInWhileRunningJustWorks) {
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                          SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(index, 0) << SDL_GetError();
    SDL_Joystick* joystick = SDL_JoystickOpen(index);
    ASSERT_NE(joystick, nullptr) << SDL_GetError();
    backend->warp_mouse(300, 300);
    auto until = [&](const std::function<bool(const BackendMouse&)>& holds) {
        auto start = std::chrono::steady_clock::now();
        BackendMouse m = backend->read_mouse();
        while (!holds(m) && std::chrono::steady_clock::now() - start < std::chrono::seconds(10))
            m = backend->read_mouse();
        return holds(m);
    };
    backend->read_mouse(); // the backend opens it
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, 1);
    EXPECT_TRUE(until([](const BackendMouse& m) { return m.buttons == 1; })) << "A";
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    EXPECT_TRUE(until([](const BackendMouse& m) { return m.x >= 350; })) << "the stick";
    SDL_JoystickClose(joystick);
    SDL_JoystickDetachVirtual(index);
    EXPECT_TRUE(until([](const BackendMouse& m) { return m.buttons == 0; })) << "unplugged";
    int x = backend->read_mouse().x;
    backend->delay(100);
    EXPECT_EQ(backend->read_mouse().x, x) << "its stick let go too";
}

TEST_F(SdlBackend, ReadKeyWaitsForTheNextKey) {
    push_text("xy");
    EXPECT_EQ(backend->read_key(), 'x');
    EXPECT_EQ(backend->read_key(), 'y');
    EXPECT_FALSE(backend->key_waiting());
}

TEST_F(SdlBackend, DelayPausesAndKeepsHandlingEvents) {
    push_text("k");
    Uint64 start = SDL_GetTicks64();
    backend->delay(30);
    EXPECT_GE(SDL_GetTicks64() - start, 30u);
    EXPECT_EQ(keys(), std::vector<int>{'k'});
}

TEST_F(SdlBackend, AClosedWindowHasNoButtonsNorKeysAndOpensAgain) {
    push_button(SDL_BUTTON_LEFT, true);
    push_text("z");
    backend->close();
    EXPECT_EQ(backend->read_mouse().buttons, 0);
    EXPECT_FALSE(backend->key_waiting());
    EXPECT_EQ(backend->read_key(), -1);
    EXPECT_EQ(backend->poll_key(), -1);
    backend->forget_keys();
    backend->delay(1);
    std::string error;
    ASSERT_TRUE(backend->open(error)) << error;
    EXPECT_EQ(backend->read_mouse().buttons, 0);
    EXPECT_FALSE(backend->key_waiting());
}

using SdlBackendDeathTest = SdlBackend;

TEST_F(SdlBackendDeathTest, ClosingTheWindowEndsTheRunWithStatusZeroWhereverItWaits) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case {
        const char* name;
        std::function<void(Backend&)> wait;
    } waits[] = {
        {"read_mouse", [](Backend& b) { b.read_mouse(); }},
        {"key_waiting", [](Backend& b) { b.key_waiting(); }},
        {"read_key", [](Backend& b) { b.read_key(); }},
        {"poll_key", [](Backend& b) { b.poll_key(); }},
        {"delay", [](Backend& b) { b.delay(50); }},
    };
    for (const Case& c : waits) {
        for (bool by_window : {true, false}) {
            EXPECT_EXIT(
                {
                    if (by_window)
                        push_window_event(SDL_WINDOWEVENT_CLOSE);
                    else
                        push_quit();
                    c.wait(*backend);
                    std::exit(3);
                },
                ::testing::ExitedWithCode(0), "")
                << c.name << (by_window ? " window close" : " quit");
        }
    }
}

TEST(SdlBackendOpen, FailsWithAReasonWhenTheVideoDriverCannotStart) {
    unsetenv("DISPLAY");
    setenv("SDL_VIDEODRIVER", "x11", 1);
    std::unique_ptr<Backend> backend(platform_create_backend());
    std::string error;
    EXPECT_FALSE(backend->open(error));
    EXPECT_EQ(error.rfind("cannot open a window: ", 0), 0u) << error;
    EXPECT_GT(error.size(), std::string("cannot open a window: ").size());
}

TEST(SdlBackendOpen, RefusesTheInvisibleScreenSdlFallsBackTo) {
    struct stat st;
    if (stat("/dev/dri", &st) == 0) GTEST_SKIP() << "a console display may open here";
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("SDL_VIDEODRIVER");
    std::unique_ptr<Backend> backend(platform_create_backend());
    std::string error;
    EXPECT_FALSE(backend->open(error));
    EXPECT_EQ(error, "cannot open a window: no display could be opened");
}

// What the package test relies on to start the installed program without a display.
TEST(SdlBackendOpen, AnInvisibleScreenAskedForByNameOpens) {
    unsetenv("DISPLAY");
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    std::unique_ptr<Backend> backend(platform_create_backend());
    std::string error;
    EXPECT_TRUE(backend->open(error)) << error;
    EXPECT_EQ(backend->read_mouse().buttons, 0);
    backend->close();
}

} // namespace
