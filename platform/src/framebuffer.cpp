/*
 * Defines the zero-initialised screen pixels and their change counter.
 */
#include "framebuffer.h"

namespace fb {

unsigned char pixels[SCREEN_WIDTH * SCREEN_HEIGHT];
unsigned long version = 0;

} // namespace fb
