// The PNG and GIF decoder: stb_image (public domain, Debian's libstb-dev), which is fuzzed far
// more than a decoder of our own would be and replaces GDI+, whose start-up and codecs cost
// tens of milliseconds at every start.
#define STB_IMAGE_IMPLEMENTATION
#include "controls/stb_image_config.h"
