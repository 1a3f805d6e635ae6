// The desktop tests' own mouse, for what xdotool cannot time: pointer steps through the
// X server's XTest extension, spaced to the microsecond, and clicks sent until a pixel of
// the window shows a colour.
//
//     xtest_pointer WINDOW STEP...
//
//   move X Y                   the pointer to (X, Y) in the window
//   down B, up B               button B pressed, let go
//   sleep MS                   a pause of MS milliseconds (a fraction is fine)
//   wait X Y RRGGBB MS         until the window's pixel (X, Y) shows that colour, for at
//                              most MS milliseconds
//   click-until X Y RRGGBB N MS
//                              left clicks (pressed and let go at once) every N
//                              milliseconds where the pointer is, each certainly before
//                              the pixel shows that colour, until it does, for at most MS
//                              milliseconds; prints how many were made
//
// Exit 0 when every step was done, 1 when a wait ran out, 2 on a bad command line or no
// display.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

static Display* display;
static Window window;

static double now_ms(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

static void pause_ms(double ms) {
    struct timespec t;
    t.tv_sec = (time_t)(ms / 1000);
    t.tv_nsec = (long)((ms - t.tv_sec * 1000.0) * 1e6);
    nanosleep(&t, NULL);
}

static void move(int x, int y) {
    int root_x = 0, root_y = 0;
    Window child;
    XTranslateCoordinates(display, window, DefaultRootWindow(display), x, y, &root_x, &root_y,
                          &child);
    XTestFakeMotionEvent(display, -1, root_x, root_y, CurrentTime);
    XFlush(display);
}

static void button(int b, int down) {
    XTestFakeButtonEvent(display, (unsigned)b, down, CurrentTime);
    XFlush(display);
}

// Whether the window's pixel (x, y) is `rgb` now: a round trip, so every step sent before
// has been done by the server.
static int shows(int x, int y, unsigned long rgb) {
    XImage* image = XGetImage(display, window, x, y, 1, 1, AllPlanes, ZPixmap);
    if (image == NULL) return 0;
    unsigned long p = XGetPixel(image, 0, 0);
    unsigned long r = (p & image->red_mask) * 255 / image->red_mask;
    unsigned long g = (p & image->green_mask) * 255 / image->green_mask;
    unsigned long b = (p & image->blue_mask) * 255 / image->blue_mask;
    XDestroyImage(image);
    return (r << 16 | g << 8 | b) == rgb;
}

static int wait_for(int x, int y, unsigned long rgb, double ms) {
    double end = now_ms() + ms;
    while (!shows(x, y, rgb)) {
        if (now_ms() > end) return 0;
        pause_ms(1);
    }
    return 1;
}

// Whether button 1 is down, as the server has it once it has handled the input so far.
static int button_down(void) {
    Window root, child;
    int root_x, root_y, x, y;
    unsigned mask = 0;
    XQueryPointer(display, DefaultRootWindow(display), &root, &child, &root_x, &root_y, &x, &y,
                  &mask);
    return (mask & Button1Mask) != 0;
}

// A fake press or release is handled by the server's input queue, later than the request:
// this waits until it is done.
static void button_done(int down) {
    XTestFakeButtonEvent(display, 1, down, CurrentTime);
    for (int tries = 0; tries < 1000 && button_down() != down; ++tries)
        pause_ms(0.05);
}

// Each click is handled by the server before the pixel is looked at again, so every
// click but the last is certainly made before the window shows, and the last less than
// N milliseconds before.
static int click_until(int x, int y, unsigned long rgb, double every_ms, double ms) {
    double end = now_ms() + ms;
    int clicks = 0;
    double slowest = 0;
    while (!shows(x, y, rgb)) {
        if (now_ms() > end) return 0;
        double start = now_ms();
        button_done(True);
        button_done(False);
        if (now_ms() - start > slowest) slowest = now_ms() - start;
        ++clicks;
        pause_ms(every_ms);
    }
    printf("%d\n", clicks);
    if (getenv("DBG")) fprintf(stderr, "slowest click %.3f ms\n", slowest);
    return 1;
}

static int usage(void) {
    fprintf(stderr, "usage: xtest_pointer WINDOW STEP... (see the source's head)\n");
    return 2;
}

int main(int argc, char** argv) {
    if (argc < 2) return usage();
    display = XOpenDisplay(NULL);
    int event_base, error_base, major, minor;
    if (display == NULL ||
        !XTestQueryExtension(display, &event_base, &error_base, &major, &minor)) {
        fprintf(stderr, "xtest_pointer: no display with the XTest extension\n");
        return 2;
    }
    window = (Window)strtoul(argv[1], NULL, 0);
    for (int i = 2; i < argc;) {
        const char* step = argv[i];
        int left = argc - i - 1;
        char** a = argv + i + 1;
        if (strcmp(step, "move") == 0 && left >= 2) {
            move(atoi(a[0]), atoi(a[1]));
            i += 3;
        } else if ((strcmp(step, "down") == 0 || strcmp(step, "up") == 0) && left >= 1) {
            button(atoi(a[0]), step[0] == 'd');
            i += 2;
        } else if (strcmp(step, "sleep") == 0 && left >= 1) {
            pause_ms(atof(a[0]));
            i += 2;
        } else if (strcmp(step, "wait") == 0 && left >= 4) {
            if (!wait_for(atoi(a[0]), atoi(a[1]), strtoul(a[2], NULL, 16), atof(a[3]))) return 1;
            i += 5;
        } else if (strcmp(step, "click-until") == 0 && left >= 5) {
            if (!click_until(atoi(a[0]), atoi(a[1]), strtoul(a[2], NULL, 16), atof(a[3]),
                             atof(a[4])))
                return 1;
            i += 6;
        } else {
            return usage();
        }
    }
    XCloseDisplay(display);
    return 0;
}
