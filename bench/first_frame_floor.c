/* The floor under the game's start-up: plain SDL2 and SDL2_ttf drawing the game's own first frame,
   read from a trace of it (first_frame_trace.c). It sets the same hints, opens the same window and
   renderer, makes the same text pictures from the same font files at the same sizes, makes and
   fills the same textures, draws the same triangles and quads with the same state, and presents
   once, saying "first frame presented" on standard error as the game does with --log. Nothing
   else: no game, no layouts, no save, no sound library.

   first_frame_floor TRACE [--hold MS] [--capture FILE.bmp]
   With --capture it writes the frame it drew to a BMP before presenting it, to compare with the
   game's own capture. With --hold it then opens an audio device as the game's sound does (44.1 kHz, 16-bit stereo,
   1024 frames) and stays up MS milliseconds, handling events, before it quits. */
#include <SDL.h>
#include <SDL_ttf.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "first_frame_trace.h"

/* A record's payload, read field by field. */
struct Reader {
    /* Next unread byte of the payload. end is one past its last byte, so end - p is what remains. */
    const unsigned char* p;
    const unsigned char* end;
    /* Set when a read asks for more than remains, and not cleared for the rest of the record.
       main() looks at it once the record has been played. */
    int bad;
};

/* Hands back the next n bytes in place and steps over them. When fewer remain it marks the record
   bad, leaves p where it is and points to zeros instead, so small fixed fields can be copied
   without a check at each read. There are 64 zeros: a caller that may ask for more, as for pixels
   or vertices, must look at bad before it uses the result. */
static const void* take(struct Reader* r, size_t n) {
    if ((size_t)(r->end - r->p) < n) {
        r->bad = 1;
        static const unsigned char zeros[64];
        return zeros;
    }
    const void* at = r->p;
    r->p += n;
    return at;
}
/* Fields follow each other without padding, so a number can lie at an unaligned address: after a
   string of 5 bytes the next one starts at offset 9. Hence memcpy and not a cast. The byte order
   is the machine's own, as the recorder writes it. */
static uint32_t u32(struct Reader* r) {
    uint32_t v;
    memcpy(&v, take(r, 4), 4);
    return v;
}
static int32_t i32(struct Reader* r) {
    return (int32_t)u32(r);
}
static unsigned char byte(struct Reader* r) {
    return *(const unsigned char*)take(r, 1);
}
/* A string, copied out with its end. */
static char* str(struct Reader* r) {
    const uint32_t n = u32(r);
    /* The length is held against what remains before anything is allocated, so a damaged length
       marks the record bad instead of asking for a huge block. The caller frees the result. NULL
       also comes back when malloc fails, and then bad is not set. */
    if ((size_t)(r->end - r->p) < n) {
        r->bad = 1;
        return NULL;
    }
    char* s = malloc((size_t)n + 1);
    if (!s) return NULL;
    memcpy(s, r->p, n);
    s[n] = 0;
    r->p += n;
    return s;
}
/* A rectangle, or NULL where the call had none. */
static const SDL_Rect* rect(struct Reader* r, SDL_Rect* into) {
    const unsigned char has = byte(r);
    /* The rectangle's 16 bytes are in the record even when the flag is 0, so they are read either
       way to leave the reader at the next field. The result points to the caller's buffer: a call
       with two rectangles needs two buffers, as FF_COPY has in a and b. */
    memcpy(into, take(r, sizeof *into), sizeof *into);
    return has ? into : NULL;
}

/* The textures by the id the recorder gave them. Its ids start at 1, so slot 0 stays NULL and id 0
   stands for no texture. */
static SDL_Texture** textures;
static size_t textureRoom;
static SDL_Texture* texture(uint32_t id) {
    return id < textureRoom ? textures[id] : NULL;
}
/* Grows the table to twice the id plus 16 and clears the new part, because realloc leaves it
   undefined and NULL marks an empty slot. Keeping id 5 in an empty table makes 26 slots; id 26
   then makes 68. */
static void keepTexture(uint32_t id, SDL_Texture* t) {
    if (id >= textureRoom) {
        const size_t room = (size_t)id * 2 + 16;
        textures = realloc(textures, room * sizeof *textures);
        if (!textures) exit(1);
        memset(textures + textureRoom, 0, (room - textureRoom) * sizeof *textures);
        textureRoom = room;
    }
    textures[id] = t;
}

/* One face per font file, set to the size asked for last, as the game keeps them. */
struct Face {
    char* file;
    TTF_Font* font;
    int size;
};
/* Room for 8 font files; for a ninth, face() returns NULL. */
static struct Face faces[8];
static size_t faceCount;

/* Finds the open font of this file and resizes it if the size differs, or opens it. SDL_ttf is
   started by the first text, so a trace without text does not pay for it. The font is shared:
   asking for the same file at another size changes the one handed out before, so a text must be
   rendered before the next call. */
static TTF_Font* face(const char* file, int size) {
    for (size_t i = 0; i < faceCount; ++i) {
        if (strcmp(faces[i].file, file) != 0) continue;
        if (faces[i].size != size && TTF_SetFontSize(faces[i].font, size) == 0)
            faces[i].size = size;
        return faces[i].font;
    }
    if (faceCount == sizeof faces / sizeof *faces) return NULL;
    if (!TTF_WasInit() && TTF_Init() != 0) return NULL;
    TTF_Font* f = TTF_OpenFont(file, size);
    if (!f) return NULL;
    faces[faceCount].file = strdup(file);
    faces[faceCount].font = f;
    faces[faceCount].size = size;
    ++faceCount;
    return f;
}

/* The audio callback for --hold. Zero bytes are silence in the signed 16-bit format asked for in
   main(). */
static void silence(void* user, Uint8* stream, int len) {
    (void)user;
    memset(stream, 0, (size_t)len);
}

/* What the renderer drew, read back at the window's size. */
static int saveFrame(SDL_Renderer* renderer, const char* file) {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0) return 0;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return 0;
    /* Read in output pixels, whatever the logical size. */
    SDL_Rect viewport;
    float sx, sy;
    SDL_RenderGetViewport(renderer, &viewport);
    SDL_RenderGetScale(renderer, &sx, &sy);
    /* A logical size works through the renderer's scale and viewport, and SDL_RenderReadPixels
       without a rectangle reads just the current viewport. Both are reset so that the whole output
       is read, with any bars beside the stage. */
    SDL_RenderSetScale(renderer, 1, 1);
    SDL_RenderSetViewport(renderer, NULL);
    const int ok =
        SDL_RenderReadPixels(renderer, NULL, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) == 0 &&
        SDL_SaveBMP(s, file) == 0;
    /* The scale goes back before the viewport, because SDL multiplies the viewport it is given by
       the scale in force. */
    SDL_RenderSetScale(renderer, sx, sy);
    SDL_RenderSetViewport(renderer, &viewport);
    SDL_FreeSurface(s);
    return ok;
}

/* Prints SDL's last error and gives main() its exit code, 1. Wrong arguments and an unusable trace
   end with 2 instead. */
static int fail(const char* what) {
    fprintf(stderr, "first_frame_floor: %s: %s\n", what, SDL_GetError());
    return 1;
}

/* Plays the records in file order up to the present, then holds if asked to, then takes everything
   down. The window record is what starts SDL, so hints that stand before it in the trace are set
   before SDL_Init, where they can still affect it. */
int main(int argc, char** argv) {
    int hold = 0;
    const char* capture = NULL;
    /* Options are name and value pairs from argv[2] on. A name that is not known is skipped
       together with its value. */
    for (int i = 2; i + 1 < argc; i += 2) {
        if (strcmp(argv[i], "--hold") == 0) hold = atoi(argv[i + 1]);
        if (strcmp(argv[i], "--capture") == 0) capture = argv[i + 1];
    }
    /* Program, trace and whole pairs make an even count: 2 without options, 4 with "--hold 500".
       An odd count means that the trace or an option's value is not there. */
    if (argc < 2 || argc % 2 != 0) {
        fprintf(stderr, "usage: first_frame_floor TRACE [--hold MS] [--capture FILE.bmp]\n");
        return 2;
    }
    FILE* in = fopen(argv[1], "rb");
    if (!in) {
        fprintf(stderr, "first_frame_floor: cannot read %s\n", argv[1]);
        return 2;
    }
    SDL_Window* window = NULL;
    SDL_Renderer* renderer = NULL;
    unsigned char* buf = NULL;
    size_t room = 0;
    int presented = 0;
    while (!presented) {
        unsigned char kind;
        uint32_t len;
        /* A record is one byte of kind, four bytes of payload length and the payload. If the file
           ends here, presented stays 0 and the message after the loop says so. */
        if (fread(&kind, 1, 1, in) != 1 || fread(&len, 4, 1, in) != 1) break;
        /* One buffer serves all records and grows to the largest, so a pointer into the payload
           holds only until the next record is read. */
        if (len > room) {
            room = len;
            buf = realloc(buf, room);
            if (!buf) return 1;
        }
        if (len && fread(buf, 1, len, in) != len) break;
        struct Reader r = {buf, buf + len, 0};
        SDL_Rect a, b;
        switch (kind) {
            case FF_HINT: {
                char* name = str(&r);
                char* value = str(&r);
                if (name && value) SDL_SetHint(name, value);
                free(name);
                free(value);
                break;
            }
            case FF_WINDOW: {
                char* title = str(&r);
                /* Declarators are evaluated from left to right, so the fields come out in file
                   order. Written as arguments of one call, the reads could happen in any order. */
                const int x = i32(&r), y = i32(&r), w = i32(&r), h = i32(&r);
                const Uint32 flags = u32(&r);
                if (SDL_Init(SDL_INIT_VIDEO) != 0) return fail("SDL_Init");
                window = SDL_CreateWindow(title ? title : "", x, y, w, h, flags);
                free(title);
                if (!window) return fail("SDL_CreateWindow");
                break;
            }
            case FF_SHOW_WINDOW:
                SDL_ShowWindow(window);
                break;
            case FF_RENDERER: {
                char* name = str(&r);
                const Uint32 flags = u32(&r);
                /* The trace names the render driver, and the index is looked up here because it
                   depends on the SDL build. If no driver has the name, -1 stays and SDL takes the
                   first one that supports the flags. */
                int index = -1;
                for (int i = 0; i < SDL_GetNumRenderDrivers() && name; ++i) {
                    SDL_RendererInfo info;
                    if (SDL_GetRenderDriverInfo(i, &info) == 0 && strcmp(info.name, name) == 0)
                        index = i;
                }
                free(name);
                renderer = SDL_CreateRenderer(window, index, flags);
                if (!renderer) return fail("SDL_CreateRenderer");
                break;
            }
            case FF_LOGICAL_SIZE: {
                const int w = i32(&r), h = i32(&r);
                SDL_RenderSetLogicalSize(renderer, w, h);
                break;
            }
            case FF_TEXT: {
                const uint32_t id = u32(&r);
                char* file = str(&r);
                /* wrapped is 0 for a text rendered without wrapping, else the wrap length plus 1:
                   1 means a wrap length of 0, which breaks lines only at the text's newlines, and
                   301 would mean 300 pixels. */
                const int size = i32(&r), align = i32(&r), wrapped = i32(&r);
                SDL_Color c;
                memcpy(&c, take(&r, 4), 4);
                char* text = str(&r);
                TTF_Font* f = file && text ? face(file, size) : NULL;
                SDL_Surface* s = NULL;
                if (f && wrapped) {
                    TTF_SetFontWrappedAlign(f, align);
                    s = TTF_RenderUTF8_Blended_Wrapped(f, text, c, (Uint32)(wrapped - 1));
                } else if (f) {
                    s = TTF_RenderUTF8_Blended(f, text, c);
                }
                if (s) {
                    keepTexture(id, SDL_CreateTextureFromSurface(renderer, s));
                    SDL_FreeSurface(s);
                }
                free(file);
                free(text);
                break;
            }
            case FF_PICTURE: {
                const uint32_t id = u32(&r);
                const int w = i32(&r), h = i32(&r);
                void* pixels = (void*)take(&r, (size_t)w * (size_t)h * 4);
                /* With a short record pixels points to the 64 zeros of take(), too few for the
                   surface to read. The check after the switch then reports it. */
                if (r.bad) break;
                /* The surface borrows the record's bytes and does not free them. The texture takes
                   its own copy before the buffer is filled again. */
                SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(pixels, w, h, 32, w * 4,
                                                                    SDL_PIXELFORMAT_ARGB8888);
                if (s) {
                    keepTexture(id, SDL_CreateTextureFromSurface(renderer, s));
                    SDL_FreeSurface(s);
                }
                break;
            }
            case FF_TEXTURE: {
                const uint32_t id = u32(&r), format = u32(&r);
                const int access = i32(&r), w = i32(&r), h = i32(&r);
                keepTexture(id, SDL_CreateTexture(renderer, format, access, w, h));
                break;
            }
            case FF_UPDATE: {
                SDL_Texture* t = texture(u32(&r));
                const SDL_Rect* area = rect(&r, &a);
                /* The recorder leaves out any padding between rows, so the pitch here is the bare
                   row length and not the pitch of the game's buffer. */
                const int row = i32(&r);
                const void* pixels = r.p;
                if (t && area) SDL_UpdateTexture(t, area, pixels, row);
                break;
            }
            case FF_DESTROY: {
                const uint32_t id = u32(&r);
                if (texture(id)) SDL_DestroyTexture(texture(id));
                /* An empty slot keeps the clean-up at the end from destroying the texture a second
                   time. */
                keepTexture(id, NULL);
                break;
            }
            case FF_TEXTURE_BLEND: {
                SDL_Texture* t = texture(u32(&r));
                SDL_SetTextureBlendMode(t, (SDL_BlendMode)u32(&r));
                break;
            }
            case FF_TEXTURE_SCALE: {
                SDL_Texture* t = texture(u32(&r));
                SDL_SetTextureScaleMode(t, (SDL_ScaleMode)u32(&r));
                break;
            }
            case FF_TEXTURE_ALPHA: {
                SDL_Texture* t = texture(u32(&r));
                SDL_SetTextureAlphaMod(t, byte(&r));
                break;
            }
            case FF_TEXTURE_COLOR: {
                SDL_Texture* t = texture(u32(&r));
                const Uint8 cr = byte(&r), cg = byte(&r), cb = byte(&r);
                SDL_SetTextureColorMod(t, cr, cg, cb);
                break;
            }
            case FF_TARGET:
                /* Id 0 gives NULL, which turns drawing back to the window. */
                SDL_SetRenderTarget(renderer, texture(u32(&r)));
                break;
            case FF_CLIP:
                SDL_RenderSetClipRect(renderer, rect(&r, &a));
                break;
            case FF_DRAW_BLEND:
                SDL_SetRenderDrawBlendMode(renderer, (SDL_BlendMode)u32(&r));
                break;
            case FF_DRAW_COLOR: {
                const Uint8 cr = byte(&r), cg = byte(&r), cb = byte(&r), ca = byte(&r);
                SDL_SetRenderDrawColor(renderer, cr, cg, cb, ca);
                break;
            }
            case FF_CLEAR:
                SDL_RenderClear(renderer);
                break;
            case FF_FILL_RECT:
                SDL_RenderFillRect(renderer, rect(&r, &a));
                break;
            case FF_COPY: {
                SDL_Texture* t = texture(u32(&r));
                const SDL_Rect* src = rect(&r, &a);
                const SDL_Rect* dst = rect(&r, &b);
                SDL_RenderCopy(renderer, t, src, dst);
                break;
            }
            case FF_COPY_F: {
                SDL_Texture* t = texture(u32(&r));
                const SDL_Rect* src = rect(&r, &a);
                /* The layout rect() reads, a flag and 16 bytes that are there in both cases, but
                   with floats. */
                const unsigned char has = byte(&r);
                SDL_FRect dst;
                memcpy(&dst, take(&r, sizeof dst), sizeof dst);
                SDL_RenderCopyF(renderer, t, src, has ? &dst : NULL);
                break;
            }
            case FF_GEOMETRY: {
                SDL_Texture* t = texture(u32(&r));
                const int nv = i32(&r);
                /* Vertices and indices are used where they lie in the record. An index count of 0
                   means the game passed none; with NULL SDL takes the vertices in order, three to
                   a triangle. */
                const SDL_Vertex* v = take(&r, sizeof(SDL_Vertex) * (size_t)(nv > 0 ? nv : 0));
                const int ni = i32(&r);
                const int* idx = ni > 0 ? take(&r, sizeof(int) * (size_t)ni) : NULL;
                if (!r.bad) SDL_RenderGeometry(renderer, t, v, nv, idx, ni);
                break;
            }
            case FF_PRESENT:
                /* The capture comes first because the back buffer's contents are undefined once it
                   has been presented. */
                if (capture && !saveFrame(renderer, capture)) return fail(capture);
                SDL_RenderPresent(renderer);
                SDL_Log("first frame presented, %u ms after SDL started", (unsigned)SDL_GetTicks());
                presented = 1;
                break;
            default:
                fprintf(stderr, "first_frame_floor: %s: unknown record %u\n", argv[1], kind);
                return 2;
        }
        /* Fields past the end were read as zeros, and the call may have been made with them. The
           run stops here, so such a frame is not presented as the game's. */
        if (r.bad) {
            fprintf(stderr, "first_frame_floor: %s: record %u is cut short\n", argv[1], kind);
            return 2;
        }
    }
    fclose(in);
    free(buf);
    if (!presented) {
        fprintf(stderr, "first_frame_floor: %s: the trace ends before its frame is presented\n",
                argv[1]);
        return 2;
    }
    if (hold > 0) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fail("SDL audio");
        SDL_AudioSpec want = {0}, have;
        want.freq = 44100;
        want.format = AUDIO_S16SYS;
        want.channels = 2;
        want.samples = 1024;
        want.callback = silence;
        /* The last 0 allows no changes: SDL converts if the device wants another format, and the
           callback is asked for the format above. */
        const SDL_AudioDeviceID device = SDL_OpenAudioDevice(NULL, 0, &want, &have, 0);
        if (!device) return fail("SDL_OpenAudioDevice");
        /* A device opens paused; the callback runs from here on. */
        SDL_PauseAudioDevice(device, 0);
        const Uint32 until = SDL_GetTicks() + (Uint32)hold;
        /* The macro compares by signed difference, so the deadline also holds when the 32-bit
           count of milliseconds wraps. */
        while (!SDL_TICKS_PASSED(SDL_GetTicks(), until)) {
            SDL_Event e;
            while (SDL_PollEvent(&e)) {
            }
            SDL_Delay(16);
        }
        SDL_CloseAudioDevice(device);
    }
    /* Textures go before their renderer: SDL_DestroyRenderer frees those that are left, and the
       pointers kept here would then dangle. */
    for (size_t i = 0; i < textureRoom; ++i)
        if (textures[i]) SDL_DestroyTexture(textures[i]);
    free(textures);
    for (size_t i = 0; i < faceCount; ++i) {
        TTF_CloseFont(faces[i].font);
        free(faces[i].file);
    }
    /* SDL_ttf is running only if a text record started it, and its fonts must be closed before it
       quits. */
    if (TTF_WasInit()) TTF_Quit();
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
