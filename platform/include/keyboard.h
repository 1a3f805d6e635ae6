#pragma once
// Console keyboard: a waiting-key test and a one-byte read without echo. Extended keys
// read as 0 followed by their scan code (75 left, 77 right, 83 Delete); Enter is 13.

int kbhit();
int getch();
