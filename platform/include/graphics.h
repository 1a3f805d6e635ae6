#pragma once
// The drawing operations of the 640 x 480, 16-colour screen. Portable code draws only
// through these; the framebuffer behind them belongs to the platform layer.

// The values are the graphics library's own numbers, which programs pass as they stand.
enum graphics_drivers { DETECT = 0, VGA = 9 };
enum graphics_modes { VGAHI = 2 };
enum graphics_errors {
    grOk = 0,
    grNoInitGraph = -1,
    grNotDetected = -2,
    grInvalidDriver = -4,
    grNoLoadMem = -5,
    grInvalidMode = -10,
    grError = -11,
};
enum colors {
    BLACK,
    BLUE,
    GREEN,
    CYAN,
    RED,
    MAGENTA,
    BROWN,
    LIGHTGRAY,
    DARKGRAY,
    LIGHTBLUE,
    LIGHTGREEN,
    LIGHTCYAN,
    LIGHTRED,
    LIGHTMAGENTA,
    YELLOW,
    WHITE
};
enum fill_patterns { EMPTY_FILL = 0, SOLID_FILL = 1, USER_FILL = 12 };
enum putimage_ops { COPY_PUT = 0 };

constexpr int SCREEN_WIDTH = 640;
constexpr int SCREEN_HEIGHT = 480;

// Opens the screen (DETECT, or VGA in VGAHI; the driver path is not used), black, with
// the default colours and fill; graphresult says how it went.
void initgraph(int* graphdriver, int* graphmode, const char* pathtodriver);
// The result of the last operation that reports one (grOk or an error), then grOk again.
int graphresult();
// The message for an error code, with the cause of the last failure to open.
const char* grapherrormsg(int errorcode);
// Closes the screen; nothing happens when it is not open.
void closegraph();

// Paints the whole screen in the background colour.
void cleardevice();
// The background colour (BLACK: the palette is never changed).
int getbkcolor();
// The colour of lines, outlines and text from now on.
void setcolor(int color);
// The colour setcolor last chose.
int getcolor();
// Fills with `color` through an 8 x 8 pattern, one byte a row, high bit leftmost.
void setfillpattern(const char* upattern, int color);
// Fills with nothing (EMPTY_FILL) or solid (SOLID_FILL) in `color`; other styles are ignored.
void setfillstyle(int pattern, int color);

// Sets one pixel; off the screen nothing happens.
void putpixel(int x, int y, int color);
// The colour of one pixel; 0 off the screen.
int getpixel(int x, int y);
// Fills the rectangle, edges included, with the fill pattern; no outline.
void bar(int left, int top, int right, int bottom);
// A line in the current colour, both ends included.
void line(int x1, int y1, int x2, int y2);
// The rectangle's outline in the current colour.
void rectangle(int left, int top, int right, int bottom);
// A circle of `radius` around (x, y) in the current colour.
void circle(int x, int y, int radius);
// Part of a circle, from `stangle` to `endangle` degrees counter-clockwise from 3 o'clock.
void arc(int x, int y, int stangle, int endangle, int radius);
// An ellipse outlined in the current colour and filled with the fill pattern.
void fillellipse(int x, int y, int xradius, int yradius);
// Fills with the fill pattern from (x, y) outwards up to pixels of colour `border`.
void floodfill(int x, int y, int border);
// Writes the text in the 8 x 8 font, top left at (x, y), in the current colour.
void outtextxy(int x, int y, const char* textstring);

// Images: a small header then one byte per pixel. Regions may reach past the screen;
// off-screen pixels are kept as 0 and never drawn back.
// The bytes getimage needs for the rectangle.
unsigned imagesize(int left, int top, int right, int bottom);
// Copies the rectangle, edges included, into `bitmap`.
void getimage(int left, int top, int right, int bottom, void* bitmap);
// Puts an image from getimage back with its top left corner at (left, top).
void putimage(int left, int top, const void* bitmap, int op);
