#pragma once
// PointerInput: the input rule of every interactive backend (the contract is in
// backend.h).
#include "backend.h"

#include <cstddef>
#include <deque>

// The host's pointer events are queued in the order they came, each with its own
// position, and the program's status reads take them from the queue:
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
// - A pause lasts, for the input, until the screen drawn after it is on show (its first
//   frame presented a display frame ago, FramePacer::on_show): a press made before then
//   never acts as a press on it (a button still held then is held, as above).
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
    // The screen drawn after the pause is on show (FramePacer::on_show): what is queued
    // applies, and presses are delivered again.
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
