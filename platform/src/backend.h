#pragma once
// The seam between the platform layer and the host. One backend library per program
// (platform_headless for tests and tools, platform_sdl for the window, platform_web for
// the browser) defines platform_create_backend(); graph_init, the mouse driver, the
// keyboard and delay() are its only callers, always on the one thread.
//
// Contract:
// - open(error): make the 640 x 480 screen. On failure return false with a short reason
//   in `error` ("no display: ..."); initgraph reports it. close() drops the screen; open
//   may follow again.
// - Presenting: fb::pixels is the screen; a backend shows it from its calls only, paced
//   by FramePacer below: at most once a display frame, never while a quick press is
//   being delivered (PointerInput::holding), and with the arrow in every frame in which
//   the pointer was visible at any moment since the previous one (a pointer hidden for
//   longer is gone from the frame after, and at once when the program pauses). The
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
//   waiting for one; extended keys come as two bytes, 0 then the scan code (75 left,
//   77 right, 83 Delete); Enter is 13.
// - delay(ms): pause that long, keeping the window alive. The program reads nothing
//   meanwhile, so the quick presses made so far end, and a press made and let go during
//   the pause is never delivered (PointerInput::settle before, during and after it). The
//   pause then lasts until the screen drawn after it is on show (PointerInput::resume and
//   presented, at FramePacer::resume and on_show).
// - Before open and after close every call but open is still allowed: no buttons, no
//   keys, key_waiting() false and read_key() -1 at once; delay() still pauses.
// - A host request to quit (window closed) ends the program with exit status 0, from
//   whichever call sees it, without tearing the host's window down (end_program_now).

#include <cstddef>
#include <deque>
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

// The input rule of every interactive backend. The host's pointer events are queued in
// the order they came, each with its own position, and the program's status reads take
// them from the queue:
// - A press is delivered by a read of its own, at the position where it was made; the
//   events behind it wait for the reads that follow. Presses that follow each other with
//   no motion nor release between them come as one chord.
// - A delivered press stays where it was made for QUICK_PRESS_MS from the read that
//   delivered it: every test of one polling pass sees it there, however many reads the
//   pass makes and wherever the pointer goes on to meanwhile. Time counts, reads do not.
//   A quick press (let go before that: a tap, or a click that came while the program
//   was busy) is reported held for that time.
// - When the program pauses or moves the pointer, everything queued applies at once and
//   no quick press survives: a click acts on the screen it was aimed at, once, and a
//   click made while the program was not looking is not delivered to the next screen.
//   A button still held stays held, as the program's own reads of the button state
//   would find it.
// - A pause lasts, for the input, until the screen drawn after it is presented: a press
//   made before that present never acts as a press on it (a button still held then is
//   held, as above).
// - One pointer: the keys, a gamepad and the program's warps move the pointer away from
//   the host pointer, which then leaves it there until it is seen at another pixel; a
//   host button event at the pixel where the host pointer was last seen acts at the
//   pointer. When the window's layout changes under a still host pointer, a pointer that
//   was following it goes to where it now lies on the screen.
// - Losing the focus lets go of every button, after the presses already made.
class PointerInput {
  public:
    static constexpr double QUICK_PRESS_MS = 30.0;

    // From the host, in the order it delivered them; positions in screen pixels.
    void moved(int x, int y);
    void buttons_changed(int held, int x, int y); // the buttons held after the event
    void let_go();                                // the host lost the buttons (focus left)
    // The layout changed (full screen, a resize, a move): the still host pointer now lies
    // over (x, y).
    void relaid(int x, int y);
    // A motion or buttons the player made without the host's pointer (keys, a gamepad):
    // they count even at the pixel where the host pointer was last seen, and buttons act
    // where the pointer is.
    void driven_to(int x, int y);
    void driven_buttons(int held);
    // Where the pointer is once everything queued has applied.
    int latest_x() const { return latest_x_; }
    int latest_y() const { return latest_y_; }

    // For the program: a status read at `now_ms` (any clock that only goes forward).
    BackendMouse read(double now_ms);
    void warp(int x, int y);
    void settle(); // the program pauses: everything queued applies, nothing is held back
    // The program's pause is over, but what it draws next is not on show yet: presses
    // wait for presented().
    void resume();
    // The screen as the program drew it is on show: a frame was presented, or there was
    // nothing new to present.
    void presented();
    bool awaiting_present() const { return awaiting_present_; }
    // True while a press delivered less than QUICK_PRESS_MS ago may still be tested by
    // the program: no present, no idle wait may come between its reads.
    bool holding(double now_ms) const;

    int x() const { return x_; }
    int y() const { return y_; }
    bool waiting() const { return !queue_.empty(); }
    void clear(); // as a new screen: nothing held, nothing queued, no host pointer seen

  private:
    struct Event {
        bool buttons; // false: a motion
        int held;
        int x;
        int y;
    };
    static constexpr std::size_t MAX_QUEUED = 1024; // a program that never reads

    int young(double now_ms) const;
    void push(const Event& e);
    void motion(int x, int y);

    std::deque<Event> queue_;
    int x_ = 320;
    int y_ = 240;
    int latest_x_ = 320;
    int latest_y_ = 240;
    int host_x_ = -1; // where the host pointer was last seen
    int host_y_ = -1;
    int held_ = 0;  // the buttons reads report
    int quick_ = 0; // presses delivered lately, held where they were made
    double delivered_at_[3] = {0, 0, 0};
    bool awaiting_present_ = false;
    int held_at_resume_ = 0; // of the buttons held through the pause, those still held
};

// When a backend presents, and whether the frame shows the arrow (see the contract).
class FramePacer {
  public:
    static constexpr double DEFAULT_INTERVAL_MS = 1000.0 / 60.0;

    void set_refresh_rate(int hz) { interval_ms_ = hz > 0 ? 1000.0 / hz : DEFAULT_INTERVAL_MS; }
    // Something besides the framebuffer changed the picture (the arrow moved, the window
    // was exposed or resized).
    void changed() { dirty_ = true; }
    void pointer_visible(bool visible);
    // Where the program's reads put the pointer; the arrow is drawn there.
    void pointer_at(int x, int y);
    // The arrow belongs in the next frame: visible now, or at some moment since the last.
    bool arrow_in_frame() const { return visible_ || shown_since_frame_; }
    // Reads while the pointer is hidden are the program at work between two of its own
    // screens (it hides the pointer to draw or to route a click): a backend neither
    // sleeps nor yields there, so that the hidden moment stays a moment.
    bool pointer_shown() const { return visible_; }
    // The program pauses: the next frame shows the pointer as it is now, with nothing
    // remembered of a moment before.
    void pause();
    // The pause is over: what the program draws next is a new screen.
    void resume();
    // Whether that screen is on the display: its first frame presented a display frame
    // ago (a display shows a frame by the refresh after it is presented), or nothing new
    // to present and the last frame as old.
    bool on_show(double now_ms, unsigned long fb_version) const;
    int arrow_x() const { return arrow_x_; }
    int arrow_y() const { return arrow_y_; }

    bool pending(unsigned long fb_version) const {
        return dirty_ || fb_version != presented_version_;
    }
    // Present now? `input_busy` is PointerInput::holding.
    bool due(double now_ms, unsigned long fb_version, bool input_busy) const;
    // How long a wait for host events may last before a pending frame is due.
    double until_due(double now_ms) const;
    void presented(double now_ms, unsigned long fb_version);

  private:
    double interval_ms_ = DEFAULT_INTERVAL_MS;
    double last_ms_ = -1e300;
    unsigned long presented_version_ = ~0ul;
    bool dirty_ = true;
    bool visible_ = false;
    bool shown_since_frame_ = false;
    bool after_pause_ = false;
    double first_after_pause_ms_ = -1; // its first frame's present, once there is one
    int arrow_x_ = 320;
    int arrow_y_ = 240;
};

// The end of a run the host asked for: standard streams flushed, exit status 0, and
// nothing of the host's window torn down (the system does that; a teardown racing a
// window manager that already dropped the window can fail and change the status).
[[noreturn]] void end_program_now();

// Defined by the backend library; called once, on first use of platform_backend().
Backend* platform_create_backend();

// The program's one backend (graph_init.cpp), and whether initgraph has it open.
Backend& platform_backend();
bool graphics_open();
// Closes the graphics if open and forgets the last result (the headless reset).
void graph_init_reset();
