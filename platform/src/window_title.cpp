/*
 * Passes the program's title straight on to the platform's backend.
 */
#include "window_title.h"

#include "backend.h"

void set_window_title(const std::string& title) { platform_backend().set_title(title); }
