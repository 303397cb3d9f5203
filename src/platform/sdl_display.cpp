#include "platform/sdl_display.h"
