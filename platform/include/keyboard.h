#pragma once
// Console keyboard: a waiting-key test and a one-byte read without echo, and the codes
// of the keys the program acts on.

// Enter reads as one byte; an extended key as KEY_EXTENDED followed by its scan code.
constexpr int KEY_ENTER = 13;
constexpr int KEY_EXTENDED = 0;
constexpr int SCAN_LEFT = 75;
constexpr int SCAN_RIGHT = 77;
constexpr int SCAN_DELETE = 83;
// The game's own keys during play: Ctrl+Z (a game controller's Back too) and Backspace
// take back a move.
constexpr int KEY_CTRL_Z = 26;
constexpr int KEY_BACKSPACE = 8;

int kbhit();
int getch();
// The next waiting byte, or -1 at once when none: for the game's own keys during play.
// Unlike kbhit it leaves the keys that drive the pointer to the pointer.
int poll_key();
// Drops the keys typed so far (the host's too), without waiting: those typed while the
// board was not the player's to play on.
void forget_keys();
