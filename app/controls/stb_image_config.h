// stb_image as the program uses it: PNG and the first frame of a GIF, from memory only, never
// larger than MaxPictureSide. Included by the one file that builds it and by its callers.
#pragma once

#define STBI_ONLY_PNG
#define STBI_ONLY_GIF
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#define STBI_MAX_DIMENSIONS 8192
#include <stb_image.h>
