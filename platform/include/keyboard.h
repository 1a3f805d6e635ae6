#pragma once
// Console keyboard: a waiting-key test and a one-byte read without echo, and the codes
// of the keys the program acts on.

// Enter reads as one byte; an extended key as KEY_EXTENDED followed by its scan code.
constexpr int KEY_ENTER = 13;
constexpr int KEY_EXTENDED = 0;
constexpr int SCAN_LEFT = 75;
constexpr int SCAN_RIGHT = 77;
constexpr int SCAN_DELETE = 83;

int kbhit();
int getch();
