/*
 * Passes each event straight on to the program's one backend.
 */
#include "announce.h"

#include "backend.h"

void announce(const std::string& event) { platform_backend().announce(event); }
