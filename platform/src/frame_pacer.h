#pragma once
// FramePacer: when an interactive backend presents, and whether the picture shows the
// arrow (the presenting rule of the contract in backend.h).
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
    // The arrow belongs in the next picture: visible now, or at some moment since the last.
    bool arrow_in_picture() const { return visible_ || shown_since_present_; }
    // Reads while the pointer is hidden are the program at work between two of its own
    // screens (it hides the pointer to draw or to route a click): a backend neither
    // sleeps nor yields there, so that the hidden moment stays a moment.
    bool pointer_shown() const { return visible_; }
    // The program pauses: the next picture shows the pointer as it is now, with nothing
    // remembered of a moment before.
    void pause();
    // The pause is over: what the program draws next is a new screen.
    void resume();
    // Whether that screen is on the display: its first picture presented a display frame
    // ago (a display shows a picture by the refresh after it is presented), or nothing new
    // to present and the last picture as old.
    bool on_show(double now_ms, unsigned long fb_version) const;
    int arrow_x() const { return arrow_x_; }
    int arrow_y() const { return arrow_y_; }

    bool pending(unsigned long fb_version) const {
        return dirty_ || fb_version != presented_version_;
    }
    // Present now? `input_busy` is PointerInput::holding.
    bool due(double now_ms, unsigned long fb_version, bool input_busy) const;
    // How long a wait for host events may last before a pending picture is due.
    double until_due(double now_ms) const;
    void presented(double now_ms, unsigned long fb_version);

  private:
    double interval_ms_ = DEFAULT_INTERVAL_MS;
    double last_ms_ = -1e300;
    unsigned long presented_version_ = ~0ul;
    bool dirty_ = true;
    bool visible_ = false;
    bool shown_since_present_ = false;
    bool after_pause_ = false;
    double first_after_pause_ms_ = -1; // its first picture's present, once there is one
    int arrow_x_ = 320;
    int arrow_y_ = 240;
};
