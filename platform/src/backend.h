#pragma once
// The seam between the platform layer and the host. One backend library per program
// (platform_headless for tests and tools, platform_sdl for the window, platform_web for
// the browser) defines platform_create_backend(); graph_init, the mouse driver, the
// keyboard, delay(), the game's title (window_title.h) and announce() (announce.h) are
// its only callers, always on the one thread. The interactive backends keep two shared
// rules, each in a header of its own: PointerInput, the input rule (pointer_input.h), and
// FramePacer, the presenting rule (frame_pacer.h).
//
// Contract:
// - open(error): make the 640 x 480 screen. On failure return false with a short reason
//   in `error` ("cannot open a window: ..."); initgraph reports it. close() drops the screen; open
//   may follow again.
// - Presenting: fb::pixels is the screen; a backend shows it from its calls only, paced
//   by FramePacer: at most once a display frame, never while a quick press is being
//   delivered (PointerInput::holding), and with the arrow in every picture presented
//   when the pointer was visible at any moment since the previous one (a pointer hidden
//   for longer is gone from the picture after, and at once when the program pauses). The
//   program's reads stay fast, however slow a present is, and the arrow never flickers.
// - read_mouse(): pointer position in screen pixels (the driver clamps it to its range,
//   so it may lie outside the screen) and the buttons in driver bits, as PointerInput
//   delivers them: every press is seen, where it was made, and acts once.
// - warp_mouse(x, y): the pointer goes there; reads report (x, y) until it moves again.
//   The quick presses made so far end (PointerInput::warp).
// - set_pointer_visible(v): whether the pointer is drawn; told on every change. The
//   pointer starts hidden at open (the driver reset that follows hides it anyway).
// - Polling loops call read_mouse without pause, millions of times a second: keep it
//   cheap. Reads and key polls ask the host for new events at most once a millisecond;
//   events the host already gave are taken at once.
// - After every change of the window's layout (full screen in or out, a resize, a move,
//   another display or scale) the backend works out where the still host pointer now
//   lies on the screen, and PointerInput::relaid puts the pointer there: the arrow and
//   the next click agree with where the host pointer is.
// - The click that gives the window the focus is the player's too: it is delivered.
// - key_waiting(): true when read_key() will answer at once. read_key(): the next byte,
//   waiting for one; extended keys come as two bytes, KEY_EXTENDED then the scan code,
//   with the codes of keyboard.h.
// - poll_key(): the next byte at once, or -1 when none is waiting. Unlike key_waiting it
//   leaves the keys that drive the pointer to the pointer (pointer_drive.h): a program
//   that watches for its own keys (Ctrl+Z, Backspace) while the player plays with the
//   mouse or the pointer keys polls this way. A game controller's Back button comes as
//   KEY_CTRL_Z and its Y as 'h'.
// - forget_keys(): drops the keys waiting, those the host has sent so far among them,
//   without waiting for more nor showing anything: a key typed once the screen drawn
//   before the call is on show is kept.
// - delay(ms): pause that long, keeping the window alive. The program reads nothing
//   meanwhile, so the quick presses made so far end, and a press made and let go during
//   the pause is never delivered (PointerInput::settle before, during and after it). The
//   pause then lasts until the screen drawn after it is on show (PointerInput::resume and
//   presented, at FramePacer::resume and on_show).
// - Before open and after close every call but open is still allowed: no buttons, no
//   keys, key_waiting() false, read_key() and poll_key() -1 at once; delay() still pauses.
// - set_title(title): the game's title, UTF-8, for the player to see outside the 640 x
//   480 screen: the window's title bar, the page's words beside the game. Kept across
//   close and open; until the first call it is "Alignix".
// - announce(event): an event for the player's screen reader (announce.h), said by the
//   host in the player's language where it has a way to (the page's live region); a
//   backend without one drops it.
// - A host request to quit (window closed) ends the program with exit status 0, from
//   whichever call sees it, without tearing the host's window down (end_program_now);
//   on Windows, whose close button only asks, once the backend has closed its window.

#include <string>

struct BackendMouse {
    int x = 0;
    int y = 0;
    int buttons = 0; // 1 left, 2 right, 4 middle
};

class Backend {
  public:
    virtual ~Backend() = default;
    virtual bool open(std::string& error) = 0;
    virtual void close() = 0;
    virtual BackendMouse read_mouse() = 0;
    virtual void warp_mouse(int x, int y) = 0;
    virtual void set_pointer_visible(bool visible) = 0;
    virtual bool key_waiting() = 0;
    virtual int read_key() = 0;
    virtual int poll_key() = 0;
    virtual void forget_keys() = 0;
    virtual void delay(unsigned milliseconds) = 0;
    virtual void set_title(const std::string& title) = 0;
    virtual void announce(const std::string& event) = 0;
};

// The end of a run the host asked for: standard streams flushed, exit status 0, and
// nothing of the host's window torn down (the system does that; a teardown racing a
// window manager that already dropped the window can fail and change the status). On
// Windows the window is still whole at the request: the backend closes it first, so that
// no renderer thread is left running as the process ends.
[[noreturn]] void end_program_now();

// Defined by the backend library; called once, on first use of platform_backend().
Backend* platform_create_backend();

// The program's one backend (graph_init.cpp), and whether initgraph has it open.
Backend& platform_backend();
bool graphics_open();
// Closes the graphics if open and forgets the last result (the headless reset).
void graph_init_reset();
