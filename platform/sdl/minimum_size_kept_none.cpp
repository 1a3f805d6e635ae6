/*
 * Gives callers an empty function where no correction is needed.
 */
#include "minimum_size_kept.h"

void keep_minimum_size(SDL_Window*) {}
