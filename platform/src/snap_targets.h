#pragma once
// The targets of snapping (snap.h): the controls and windows named so far, each with the
// pixels of its outline as drawn, and which of them a screen shows. Free of any host.
#include <cstddef>
#include <vector>

namespace snap {

struct Rect {
    int x1, y1, x2, y2;
};

class Targets {
  public:
    // Controls that are never drawn again fall out, the oldest first, past these.
    static constexpr std::size_t MAX_CONTROLS = 256;
    static constexpr std::size_t MAX_WINDOWS = 16;

    // Named on `pixels` as drawn; a rectangle not wholly on the screen is ignored.
    void control(const Rect& r, const unsigned char* pixels);
    void window(const Rect& r, const unsigned char* pixels);
    void clear();
    // The controls that `pixels` shows and that act: outline as drawn, and drawn after
    // the last window still shown, if any. Oldest first.
    std::vector<Rect> live(const unsigned char* pixels) const;

  private:
    struct Named {
        Rect r;
        unsigned long order;
        std::vector<unsigned char> outline;
    };
    static void name(std::vector<Named>& list, std::size_t max, const Rect& r,
                     std::vector<unsigned char> outline, unsigned long order);

    std::vector<Named> controls_;
    std::vector<Named> windows_;
    unsigned long order_ = 0;
};

// The program's: those the toolkit names on the framebuffer.
Targets& program_targets();

} // namespace snap
