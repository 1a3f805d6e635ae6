#pragma once
// The drawing operations of the 640 x 480, 16-colour screen. Portable code draws only
// through these; the framebuffer behind them belongs to the platform layer.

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

void initgraph(int* graphdriver, int* graphmode, const char* pathtodriver);
int graphresult();
const char* grapherrormsg(int errorcode);
void closegraph();

void cleardevice();
int getbkcolor();
void setcolor(int color);
int getcolor();
void setfillpattern(const char* upattern, int color);
void setfillstyle(int pattern, int color);

void putpixel(int x, int y, int color);
int getpixel(int x, int y);
void bar(int left, int top, int right, int bottom);
void line(int x1, int y1, int x2, int y2);
void rectangle(int left, int top, int right, int bottom);
void circle(int x, int y, int radius);
void arc(int x, int y, int stangle, int endangle, int radius);
void fillellipse(int x, int y, int xradius, int yradius);
void floodfill(int x, int y, int border);
void outtextxy(int x, int y, const char* textstring);

// Images: a small header then one byte per pixel. Regions may reach past the screen;
// off-screen pixels are kept as 0 and never drawn back.
unsigned imagesize(int left, int top, int right, int bottom);
void getimage(int left, int top, int right, int bottom, void* bitmap);
void putimage(int left, int top, const void* bitmap, int op);
