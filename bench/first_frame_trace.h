/* The file a traced first frame is written to (first_frame_trace.c) and read from
   (first_frame_floor.c): every record is its kind (one byte), the length of what follows (four
   bytes, little-endian as this machine) and that payload, in the order the calls were made.

   Textures are named by numbers from 1 in the order they were made (0: none, or the window).
   Rectangles go as a flag byte (0: none) and four ints (four floats for FRECT); strings as a
   four-byte length and their bytes. */
#ifndef TENRING_BENCH_FIRST_FRAME_TRACE_H
#define TENRING_BENCH_FIRST_FRAME_TRACE_H

enum FirstFrameRecord {
    FF_HINT = 1,      /* name, value */
    FF_WINDOW,        /* title, x, y, w, h, flags */
    FF_SHOW_WINDOW,   /* nothing */
    FF_RENDERER,      /* driver name, flags */
    FF_LOGICAL_SIZE,  /* w, h */
    FF_TEXT,          /* texture, font file, pixel size, wrap align, wrapped, r g b a, text */
    FF_PICTURE,       /* texture, w, h, ARGB8888 pixels (a surface that was not a text's) */
    FF_TEXTURE,       /* texture, format, access, w, h */
    FF_UPDATE,        /* texture, rect, pitch, rows of pixels */
    FF_DESTROY,       /* texture */
    FF_TEXTURE_BLEND, /* texture, mode */
    FF_TEXTURE_SCALE, /* texture, mode */
    FF_TEXTURE_ALPHA, /* texture, alpha (one byte) */
    FF_TEXTURE_COLOR, /* texture, r g b (bytes) */
    FF_TARGET,        /* texture */
    FF_CLIP,          /* rect */
    FF_DRAW_BLEND,    /* mode */
    FF_DRAW_COLOR,    /* r g b a (bytes) */
    FF_CLEAR,         /* nothing */
    FF_FILL_RECT,     /* rect */
    FF_COPY,          /* texture, source rect, destination rect */
    FF_COPY_F,        /* texture, source rect, destination FRECT */
    FF_GEOMETRY,      /* texture, vertex count, SDL_Vertex[], index count, int[] */
    FF_PRESENT        /* nothing: the end of the frame */
};

#endif
