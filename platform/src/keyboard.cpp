// The console keyboard over the backend, which hands out keys already as bytes.
#include "keyboard.h"
#include "backend.h"

int kbhit() { return platform_backend().key_waiting() ? 1 : 0; }

int getch() { return platform_backend().read_key(); }

int poll_key() { return platform_backend().poll_key(); }

void forget_keys() { platform_backend().forget_keys(); }
