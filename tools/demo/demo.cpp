/*
 * Draws a test screen, then polls keyboard and mouse in one loop, echoing events on the screen and
 * on standard output. draw_screen comes first, since run only repaints the text strips, the dots
 * and the mark. The mark saves the pixels it covers, so each change to the screen in the loop
 * takes it off first and puts it back last.
 */
#include "demo.h"
#include "graphics.h"
#include "keyboard.h"
#include "mouse_v2.h"

#include <cstdio>
#include <vector>

namespace demo {

namespace {

void draw_shapes() {
    // A fan of lines in the top left quarter.
    setcolor(LIGHTCYAN);
    // Nine lines share the point (16, 200); their other ends run from x = 16 to x = 176 at y = 64.
    for (int i = 0; i <= 8; ++i)
        line(16, 200, 16 + i * 20, 64);
    // Rings round the centre.
    const int ring_colours[] = {LIGHTBLUE, GREEN, CYAN, LIGHTMAGENTA};
    for (int i = 0; i < 4; ++i) {
        setcolor(ring_colours[i]);
        circle(320, 200, 30 + 20 * i);
    }
    setcolor(WHITE);
    setfillstyle(SOLID_FILL, BLUE);
    fillellipse(520, 200, 60, 30);
    // Nested bars.
    for (int i = 0; i < 4; ++i) {
        // Each bar is 10 pixels further in on every side and covers the middle of the one before,
        // so the largest must come first.
        setfillstyle(SOLID_FILL, i % 2 == 0 ? LIGHTGRAY : DARKGRAY);
        bar(440 + 10 * i, 300 + 10 * i, 620 - 10 * i, 420 - 10 * i);
    }
    setcolor(WHITE);
    rectangle(440, 300, 620, 420);
}

void draw_palette() {
    for (int c = 0; c < 16; ++c) {
        setfillstyle(SOLID_FILL, c);
        bar(c * 40, PALETTE_TOP, c * 40 + 39, PALETTE_BOTTOM);
    }
    setcolor(WHITE);
    rectangle(0, PALETTE_TOP - 1, SCREEN_WIDTH - 1, PALETTE_BOTTOM + 1);
}

void draw_quit_box() {
    setfillstyle(SOLID_FILL, LIGHTGRAY);
    bar(QUIT_LEFT, QUIT_TOP, QUIT_RIGHT, QUIT_BOTTOM);
    setcolor(WHITE);
    rectangle(QUIT_LEFT, QUIT_TOP, QUIT_RIGHT, QUIT_BOTTOM);
    setcolor(BLACK);
    outtextxy(QUIT_LEFT + 20, QUIT_TOP + 8, "quit");
}

// Text on a cleared strip, so a shorter text leaves nothing of the longer one.
void write_line(int y, const char* text, int width_chars) {
    setfillstyle(SOLID_FILL, BLACK);
    // At 8 pixels a character, 30 characters clear x = 8 to 247; a longer text would leave its
    // tail uncleared.
    bar(STATUS_X, y, STATUS_X + 8 * width_chars - 1, y + 7);
    setcolor(YELLOW);
    outtextxy(STATUS_X, y, text);
}

void write_status(int x, int y, int buttons) {
    char text[40];
    std::snprintf(text, sizeof text, "x=%d y=%d buttons=%d", x, y, buttons);
    write_line(STATUS_Y, text, 30);
}

int dot_colour(int buttons) {
    // With both bits set, as in 3, the left colour wins.
    if (buttons & 1) return LEFT_DOT;
    if (buttons & 2) return RIGHT_DOT;
    return OTHER_DOT;
}

// The mark with what lies under it, so moving it leaves the screen as it was.
class Mark {
  public:
    // Both corners count, so an arm of 4 needs a 9 x 9 image.
    Mark() : under_(imagesize(0, 0, 2 * MARK_ARM, 2 * MARK_ARM)) {}

    void remove() {
        if (placed_) putimage(x_ - MARK_ARM, y_ - MARK_ARM, under_.data(), COPY_PUT);
        placed_ = false;
    }

    void place(int x, int y) {
        x_ = x;
        y_ = y;
        // The pixels are saved before the cross is drawn; calling place again without remove would
        // save the old cross as background.
        getimage(x - MARK_ARM, y - MARK_ARM, x + MARK_ARM, y + MARK_ARM, under_.data());
        setcolor(MARK_COLOUR);
        line(x - MARK_ARM, y, x + MARK_ARM, y);
        line(x, y - MARK_ARM, x, y + MARK_ARM);
        placed_ = true;
    }

  private:
    std::vector<unsigned char> under_;
    int x_ = 0;
    int y_ = 0;
    bool placed_ = false;
};

bool in_quit_box(int x, int y) {
    return x >= QUIT_LEFT && x <= QUIT_RIGHT && y >= QUIT_TOP && y <= QUIT_BOTTOM;
}

} // namespace

void draw_screen() {
    cleardevice();
    setcolor(WHITE);
    outtextxy(8, 8, "Alignix - platform demo");
    draw_shapes();
    draw_palette();
    draw_quit_box();
    write_status(0, 0, 0);
    write_line(KEY_Y, "key: none", 30);
}

void run() {
    Mark mark;
    int last_x = -1;
    int last_y = -1;
    int last_buttons = 0;
    for (;;) {
        while (kbhit()) {
            int k = getch();
            std::printf("key %d\n", k);
            std::fflush(stdout);
            char text[24];
            std::snprintf(text, sizeof text, "key: %d", k);
            CacheMouse();
            mark.remove();
            write_line(KEY_Y, text, 30);
            // last_x stays -1 until a mouse state has been taken in, so a key typed before that
            // draws no mark.
            if (last_x >= 0) mark.place(last_x, last_y);
            AfficheMouse();
        }

        EtatMouse();
        int x = position_x;
        int y = position_y;
        int b = bouton;
        // An unchanged state goes back to polling without redrawing; the starting -1, -1 makes a
        // first position on the screen count as a change.
        if (x == last_x && y == last_y && b == last_buttons) continue;
        // Keeps only bits that have just gone down: from 1 to 3 gives 2, while a release or a held
        // button gives 0.
        int pressed = b & ~last_buttons;
        last_x = x;
        last_y = y;
        last_buttons = b;

        CacheMouse();
        mark.remove();
        write_status(x, y, b);
        if (pressed != 0) {
            std::printf("press %d %d buttons %d\n", x, y, b);
            std::fflush(stdout);
            // The dot goes down while the mark is off, so place saves it with the background and
            // it remains when the mark moves on.
            setfillstyle(SOLID_FILL, dot_colour(pressed));
            bar(x - 1, y - 1, x + 1, y + 1);
        }
        mark.place(x, y);
        AfficheMouse();

        // Tested after the pointer is shown again, so returning leaves it visible.
        if ((pressed & 1) != 0 && in_quit_box(x, y)) {
            std::printf("quit %d %d\n", x, y);
            std::fflush(stdout);
            return;
        }
    }
}

} // namespace demo
