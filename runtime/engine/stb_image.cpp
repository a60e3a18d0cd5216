// The image decoder's implementation, in a file of its own so that its build flags stay its own.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_STDIO
#include <stb/stb_image.h>
