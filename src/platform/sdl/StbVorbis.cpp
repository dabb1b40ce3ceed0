// The Ogg Vorbis decoder's code, compiled into the game: it loads no library and holds only the
// streams it opens.
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-value"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wunused-variable"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#endif
// Each codebook's quick lookup table at 8 bits, not 10: the menu music's decoder holds 135 KB
// instead of 195 KB while it plays, for a decode about a tenth slower (64 s of music in 0.1 s).
#define STB_VORBIS_FAST_HUFFMAN_LENGTH 8
#include <stb/stb_vorbis.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif
