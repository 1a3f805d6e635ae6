#pragma once
// The seam between the platform layer and the host. One backend library per program
// (platform_headless for tests and tools, platform_sdl for the game) defines
// platform_create_backend(); graph_init, the mouse driver, the keyboard and delay()
// are its only callers, always on the one thread.
//
// Contract:
// - open(error): make the 640 x 480 screen. On failure return false with a short reason
//   in `error` ("no display: ..."); initgraph reports it. close() drops the screen; open
//   may follow again.
// - Presenting: fb::pixels is the screen. Every call below first presents it when
//   fb::version differs from the version last presented, so input is always read with
//   the latest picture on the screen.
// - read_mouse(): pointer position in screen pixels (the driver clamps it to its range,
//   so it may lie outside the screen) and the buttons in driver bits. Latch: a button
//   pressed since the previous read_mouse is reported held by this read even when it
//   was released before it, so a quick click between two polls is seen once, held
//   (ButtonLatch below does it).
// - warp_mouse(x, y): the pointer goes there; reads report (x, y) until it moves again.
// - set_pointer_visible(v): whether the pointer is drawn; told on every change. The
//   pointer starts hidden at open (the driver reset that follows hides it anyway).
// - Polling loops call read_mouse without pause, millions of times a second: keep it
//   cheap (pump host events at most every millisecond or so).
// - key_waiting(): true when read_key() will answer at once. read_key(): the next byte,
//   waiting for one; extended keys come as two bytes, 0 then the scan code (75 left,
//   77 right, 83 Delete); Enter is 13.
// - delay(ms): pause that long, keeping the window alive.
// - Before open and after close every call but open is still allowed: no buttons, no
//   keys, key_waiting() false and read_key() -1 at once; delay() still pauses.
// - A host request to quit (window closed) may end the program with exit status 0.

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
    virtual void delay(unsigned milliseconds) = 0;
};

// The latch of the contract: a backend feeds it every button change from its events
// and takes each read_mouse()'s buttons from read().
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
    void clear() { held_ = pressed_ = 0; }

  private:
    int held_ = 0;
    int pressed_ = 0; // pressed since the last read
};

// Defined by the backend library; called once, on first use of platform_backend().
Backend* platform_create_backend();

// The program's one backend (graph_init.cpp), and whether initgraph has it open.
Backend& platform_backend();
bool graphics_open();
// Closes the graphics if open and forgets the last result (the headless reset).
void graph_init_reset();
