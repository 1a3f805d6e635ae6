#include "window_icon_pixels.inc"
