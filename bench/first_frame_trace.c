/* Writes what a program's first frame draws, as it draws it: loaded with LD_PRELOAD into the game
   (TENRING_FIRST_FRAME_TRACE names the file), it stands in front of the SDL and SDL_ttf calls a
   frame is made of, notes each one and hands it on unchanged. At the first present it writes the
   notes (first_frame_trace.h) and from then on only hands calls on.

   What is written is what the frame needs: the hints, the window and renderer, the texts with
   their font, size, colour and string, the textures, the state changes and the draws, in the
   order they came. A texture that no draw of the frame reads or renders into (a probe, a picture
   made ahead) is left out with everything done to it. */
#define _GNU_SOURCE
#include <SDL.h>
#include <SDL_ttf.h>
#include <dlfcn.h>
#include <pthread.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "first_frame_trace.h"

#define REAL(name) ((__typeof__(&name))real(#name))

static void* real(const char* name) {
    void* f = dlsym(RTLD_NEXT, name);
    if (!f) {
        fprintf(stderr, "first frame trace: no %s to hand on to\n", name);
        abort();
    }
    return f;
}

/* Guards the notes and the tables below. It is not recursive: code that already holds it must call
   begin() and not note(). */
static pthread_mutex_t lock = PTHREAD_MUTEX_INITIALIZER;
static int done;          /* the first present has been written */
static __thread int deep; /* inside a call already noted: what it calls itself is not */

/* ---- the notes: records in one buffer, each with the texture it concerns ---- */

struct Note {
    /* Where the payload lies in bytes. It is an offset and not a pointer because the buffer moves
       when it grows. */
    size_t at, len;
    int kind;
    unsigned texture; /* the texture the record makes, changes or reads; 0 for none */
};
static unsigned char* bytes;
static size_t used, room;
static struct Note* notes;
static size_t noteCount, noteRoom;
/* The record put() adds to. It points into notes, which begin() may move, so it holds until the
   next begin(). */
static struct Note* open_;

/* Appends to the open record, so begin() must have come first. When the buffer is full the room
   becomes twice the need plus 4096, which keeps reallocations few while pixels are copied: a first
   field of 4 bytes makes 4104. */
static void put(const void* p, size_t n) {
    if (used + n > room) {
        room = (used + n) * 2 + 4096;
        bytes = realloc(bytes, room);
        if (!bytes) abort();
    }
    memcpy(bytes + used, p, n);
    used += n;
    open_->len += n;
}
static void putU32(uint32_t v) {
    put(&v, 4);
}
static void putI32(int32_t v) {
    put(&v, 4);
}
/* The length, then the characters without their final zero, which the reader adds again. A null
   string is written like an empty one, with length 0. */
static void putStr(const char* s) {
    const uint32_t n = s ? (uint32_t)strlen(s) : 0;
    putU32(n);
    put(s ? s : "", n);
}
/* Takes 17 bytes with or without a rectangle, a flag and then the rectangle or zeros, so the
   fields after it stand at the same place in both cases. */
static void putRect(const SDL_Rect* r) {
    const unsigned char has = r != NULL;
    put(&has, 1);
    const SDL_Rect none = {0, 0, 0, 0};
    put(r ? r : &none, sizeof none);
}

/* Opens a record at the end of bytes; the caller holds the lock. The room for notes grows from 0
   to 256, then 768. */
static void begin(int kind, unsigned texture) {
    if (noteCount == noteRoom) {
        noteRoom = noteRoom * 2 + 256;
        notes = realloc(notes, noteRoom * sizeof *notes);
        if (!notes) abort();
    }
    open_ = &notes[noteCount++];
    open_->at = used;
    open_->len = 0;
    open_->kind = kind;
    open_->texture = texture;
}

/* ---- textures and fonts by address ---- */

struct Texture {
    /* NULL once the game has destroyed the texture. The entry itself stays, because keep() still
       needs its drawn mark for the texture's earlier notes. */
    SDL_Texture* t;
    unsigned id;
    /* Format and size are kept for SDL_UpdateTexture, which needs them to work out the row length
       and the area of a whole-texture update. */
    Uint32 format;
    int w, h;
    int drawn; /* read by a draw or rendered into */
};
static struct Texture* textures;
static size_t textureCount, textureRoom;

/* Searches from the newest entry, so if an address is listed twice the later texture is found.
   NULL for no texture and for one that is not in the table. */
static struct Texture* textureOf(SDL_Texture* t) {
    if (!t) return NULL;
    for (size_t i = textureCount; i-- > 0;)
        if (textures[i].t == t) return &textures[i];
    return NULL;
}
/* The id for a change of state. Unlike drawnWith() it does not mark the texture, so one that is
   set up but not drawn can still be left out. */
static unsigned idOf(SDL_Texture* t) {
    struct Texture* k = textureOf(t);
    return k ? k->id : 0;
}
/* The id for a draw or a render target. The mark keeps all the texture's records, those already
   noted included, since keep() is asked only at the end. */
static unsigned drawnWith(SDL_Texture* t) {
    struct Texture* k = textureOf(t);
    if (!k) return 0;
    k->drawn = 1;
    return k->id;
}
/* Enters a new texture. Entries are not removed, so ids count up from 1 without being used twice,
   and 0 is free to mean none. Growing the table moves it, which ends the life of pointers from
   textureOf(). */
static unsigned made(SDL_Texture* t, Uint32 format, int w, int h) {
    if (textureCount == textureRoom) {
        textureRoom = textureRoom * 2 + 64;
        textures = realloc(textures, textureRoom * sizeof *textures);
        if (!textures) abort();
    }
    struct Texture* k = &textures[textureCount++];
    k->t = t;
    k->id = (unsigned)textureCount;
    k->format = format;
    k->w = w;
    k->h = h;
    k->drawn = 0;
    return k->id;
}

struct Font {
    TTF_Font* f;
    char* file;
    int size, align;
};
/* Room for 16 fonts. A text in a font that is not listed here is written as pixels. */
static struct Font fonts[16];
static size_t fontCount;
static struct Font* fontOf(TTF_Font* f) {
    for (size_t i = 0; i < fontCount; ++i)
        if (fonts[i].f == f) return &fonts[i];
    return NULL;
}

/* The text a surface is the picture of, until a texture is made from it. */
struct Picture {
    SDL_Surface* s;
    /* A copy and not a pointer, because the game may give the font another size or alignment
       before it makes a texture from the surface. */
    struct Font font;
    int wrapped;
    SDL_Color colour;
    char* text;
};
static struct Picture pictures[64];
static size_t pictureCount;

/* Remembers which text s shows, until SDL_CreateTextureFromSurface asks. An address already listed
   gets the new text in place of the old one. With an unknown font or no slot left nothing is
   remembered, and the texture is then written as pixels. */
static void textPicture(SDL_Surface* s, TTF_Font* f, const char* text, SDL_Color c, int wrapped) {
    struct Font* font = fontOf(f);
    if (!s || !font) return;
    struct Picture* p = NULL;
    for (size_t i = 0; i < pictureCount && !p; ++i)
        if (pictures[i].s == s) p = &pictures[i];
    if (!p && pictureCount < sizeof pictures / sizeof *pictures) p = &pictures[pictureCount++];
    if (!p) return;
    /* A slot in use frees its old text. A new slot has a NULL s, which differs from the surface
       here. */
    if (p->s == s) free(p->text);
    p->s = s;
    p->font = *font;
    p->wrapped = wrapped;
    p->colour = c;
    p->text = strdup(text);
}
static struct Picture* pictureOf(SDL_Surface* s) {
    for (size_t i = 0; i < pictureCount; ++i)
        if (pictures[i].s == s) return &pictures[i];
    return NULL;
}

/* ---- writing at the first present ---- */

static int keep(const struct Note* n) {
    switch (n->kind) {
        case FF_TEXT:
        case FF_PICTURE:
        case FF_TEXTURE:
        case FF_UPDATE:
        case FF_DESTROY:
        case FF_TEXTURE_BLEND:
        case FF_TEXTURE_SCALE:
        case FF_TEXTURE_ALPHA:
        case FF_TEXTURE_COLOR:
            for (size_t i = 0; i < textureCount; ++i)
                if (textures[i].id == n->texture) return textures[i].drawn;
            return 0;
        default:
            return 1;
    }
}

/* Writes the kept notes in the form first_frame_floor.c reads: one byte of kind, four of payload
   length in the machine's byte order, then the payload. The caller holds the lock. If the file
   cannot be opened it says so on standard error and the game goes on. */
static void writeNotes(void) {
    const char* file = getenv("TENRING_FIRST_FRAME_TRACE");
    FILE* out = file ? fopen(file, "wb") : NULL;
    if (!out) {
        fprintf(stderr, "first frame trace: cannot write %s\n", file ? file : "(unnamed)");
        return;
    }
    size_t kept = 0;
    for (size_t i = 0; i < noteCount; ++i) {
        const struct Note* n = &notes[i];
        if (!keep(n)) continue;
        const unsigned char kind = (unsigned char)n->kind;
        const uint32_t len = (uint32_t)n->len;
        fwrite(&kind, 1, 1, out);
        fwrite(&len, 4, 1, out);
        fwrite(bytes + n->at, 1, n->len, out);
        ++kept;
    }
    if (fclose(out) != 0) fprintf(stderr, "first frame trace: cannot write %s\n", file);
    fprintf(stderr, "first frame trace: %zu of %zu calls written to %s\n", kept, noteCount, file);
}

/* Each stand-in hands the call on, then notes it when it is the game's own and the frame is not
   over: note() opens a record under the lock, noted() closes it. */
#define NOTING (!done && deep == 0)
/* Keeps the lock until noted(), so that the fields of records from two threads do not mix. Nothing
   between the two may take the lock again. */
static void note(int kind, unsigned texture) {
    pthread_mutex_lock(&lock);
    begin(kind, texture);
}
static void noted(void) {
    pthread_mutex_unlock(&lock);
}

SDL_bool SDL_SetHint(const char* name, const char* value) {
    ++deep;
    const SDL_bool r = REAL(SDL_SetHint)(name, value);
    --deep;
    if (NOTING) {
        note(FF_HINT, 0);
        putStr(name);
        putStr(value);
        noted();
    }
    return r;
}

SDL_Window* SDL_CreateWindow(const char* title, int x, int y, int w, int h, Uint32 flags) {
    ++deep;
    SDL_Window* r = REAL(SDL_CreateWindow)(title, x, y, w, h, flags);
    --deep;
    /* A window that could not be made is not noted. The pointer is not written either: the replay
       has a single window. */
    if (NOTING && r) {
        note(FF_WINDOW, 0);
        putStr(title);
        putI32(x), putI32(y), putI32(w), putI32(h);
        putU32(flags);
        noted();
    }
    return r;
}

void SDL_ShowWindow(SDL_Window* window) {
    ++deep;
    REAL(SDL_ShowWindow)(window);
    --deep;
    if (NOTING) {
        note(FF_SHOW_WINDOW, 0);
        noted();
    }
}

SDL_Renderer* SDL_CreateRenderer(SDL_Window* window, int index, Uint32 flags) {
    ++deep;
    SDL_Renderer* r = REAL(SDL_CreateRenderer)(window, index, flags);
    --deep;
    SDL_RendererInfo info;
    /* The driver's name is written and not the index, which depends on the SDL build and may be
       -1, leaving the choice to SDL. */
    if (NOTING && r && SDL_GetRendererInfo(r, &info) == 0) {
        note(FF_RENDERER, 0);
        putStr(info.name);
        putU32(flags);
        noted();
    }
    return r;
}

int SDL_RenderSetLogicalSize(SDL_Renderer* renderer, int w, int h) {
    ++deep;
    const int r = REAL(SDL_RenderSetLogicalSize)(renderer, w, h);
    --deep;
    if (NOTING) {
        note(FF_LOGICAL_SIZE, 0);
        putI32(w);
        putI32(h);
        noted();
    }
    return r;
}

TTF_Font* TTF_OpenFont(const char* file, int ptsize) {
    ++deep;
    TTF_Font* f = REAL(TTF_OpenFont)(file, ptsize);
    --deep;
    /* Fonts are followed whatever NOTING says, since an entry makes no record by itself. A known
       address gets the new file and size. Left is the alignment SDL_ttf gives a newly opened font. */
    if (f) {
        pthread_mutex_lock(&lock);
        struct Font* known = fontOf(f);
        if (!known && fontCount < sizeof fonts / sizeof *fonts) known = &fonts[fontCount++];
        if (known) {
            known->f = f;
            known->file = strdup(file);
            known->size = ptsize;
            known->align = TTF_WRAPPED_ALIGN_LEFT;
        }
        pthread_mutex_unlock(&lock);
    }
    return f;
}

int TTF_SetFontSize(TTF_Font* font, int ptsize) {
    ++deep;
    const int r = REAL(TTF_SetFontSize)(font, ptsize);
    --deep;
    pthread_mutex_lock(&lock);
    struct Font* known = fontOf(font);
    /* A size that was refused leaves the font as it was, and so the table too. */
    if (known && r == 0) known->size = ptsize;
    pthread_mutex_unlock(&lock);
    return r;
}

void TTF_SetFontWrappedAlign(TTF_Font* font, int align) {
    ++deep;
    REAL(TTF_SetFontWrappedAlign)(font, align);
    --deep;
    pthread_mutex_lock(&lock);
    struct Font* known = fontOf(font);
    if (known) known->align = align;
    pthread_mutex_unlock(&lock);
}

SDL_Surface* TTF_RenderUTF8_Blended(TTF_Font* font, const char* text, SDL_Color fg) {
    /* Read before deep goes up: true when the game itself makes the call. */
    const int outer = deep == 0;
    ++deep;
    SDL_Surface* s = REAL(TTF_RenderUTF8_Blended)(font, text, fg);
    --deep;
    if (outer && !done) {
        /* No record is made yet. The text becomes one when a texture is made from the surface. */
        pthread_mutex_lock(&lock);
        textPicture(s, font, text, fg, 0);
        pthread_mutex_unlock(&lock);
    }
    return s;
}

SDL_Surface* TTF_RenderUTF8_Blended_Wrapped(TTF_Font* font, const char* text, SDL_Color fg,
                                            Uint32 wrapLength) {
    const int outer = deep == 0;
    ++deep;
    SDL_Surface* s = REAL(TTF_RenderUTF8_Blended_Wrapped)(font, text, fg, wrapLength);
    --deep;
    if (outer && !done) {
        pthread_mutex_lock(&lock);
        /* The game breaks lines only at the text's own '\n' (a wrap length of 0). */
        textPicture(s, font, text, fg, 1 + (int)wrapLength);
        pthread_mutex_unlock(&lock);
    }
    return s;
}

SDL_Texture* SDL_CreateTextureFromSurface(SDL_Renderer* renderer, SDL_Surface* surface) {
    ++deep;
    SDL_Texture* t = REAL(SDL_CreateTextureFromSurface)(renderer, surface);
    --deep;
    if (!NOTING || !t) return t;
    pthread_mutex_lock(&lock);
    Uint32 format = 0;
    int access = 0, w = 0, h = 0;
    /* Asked of the texture, because the renderer may choose another format than the surface has. */
    SDL_QueryTexture(t, &format, &access, &w, &h);
    const unsigned id = made(t, format, w, h);
    struct Picture* p = pictureOf(surface);
    /* Let go here because note() takes the lock again. */
    pthread_mutex_unlock(&lock);
    /* A text is written as font file, size and string, so the replay renders it anew and does that
       work too. Other surfaces are written as pixels. */
    if (p) {
        note(FF_TEXT, id);
        putU32(id);
        putStr(p->font.file);
        putI32(p->font.size);
        putI32(p->font.align);
        putI32(p->wrapped);
        put(&p->colour, 4);
        putStr(p->text);
        free(p->text);
        /* The slot is emptied because the surface's address can come back for a picture that is
           not this text. */
        p->text = NULL;
        p->s = NULL;
        noted();
        return t;
    }
    /* One fixed format spares the record a format field. The conversion makes a new surface and
       leaves the game's own alone. */
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) return t;
    note(FF_PICTURE, id);
    putU32(id);
    putI32(argb->w);
    putI32(argb->h);
    /* Copied row by row, as the pitch can be wider than the pixels. A 10 by 3 picture makes 12
       bytes of id and size and 120 of pixels, 132 in all. */
    for (int y = 0; y < argb->h; ++y)
        put((const unsigned char*)argb->pixels + (size_t)y * (size_t)argb->pitch,
            (size_t)argb->w * 4);
    noted();
    SDL_FreeSurface(argb);
    return t;
}

SDL_Texture* SDL_CreateTexture(SDL_Renderer* renderer, Uint32 format, int access, int w, int h) {
    ++deep;
    SDL_Texture* t = REAL(SDL_CreateTexture)(renderer, format, access, w, h);
    --deep;
    if (!NOTING || !t) return t;
    pthread_mutex_lock(&lock);
    const unsigned id = made(t, format, w, h);
    pthread_mutex_unlock(&lock);
    note(FF_TEXTURE, id);
    putU32(id);
    putU32(format);
    putI32(access), putI32(w), putI32(h);
    noted();
    return t;
}

int SDL_UpdateTexture(SDL_Texture* texture, const SDL_Rect* rect, const void* pixels, int pitch) {
    ++deep;
    const int r = REAL(SDL_UpdateTexture)(texture, rect, pixels, pitch);
    --deep;
    if (!NOTING) return r;
    pthread_mutex_lock(&lock);
    const struct Texture* k = textureOf(texture);
    /* Copied out under the lock, because the table moves when it grows. An id of 0 marks a texture
       it does not list. */
    const struct Texture known = k ? *k : (struct Texture){0};
    pthread_mutex_unlock(&lock);
    if (!known.id) return r;
    /* No rectangle means the whole texture. It is written out in full because the replay updates
       only with a rectangle. */
    const SDL_Rect whole = {0, 0, known.w, known.h};
    const SDL_Rect* area = rect ? rect : &whole;
    /* The bare row without padding: 100 pixels of 4 bytes give 400, even if the game's pitch is
       1024. The replay uses this figure as its pitch. */
    const size_t row = (size_t)area->w * SDL_BYTESPERPIXEL(known.format);
    note(FF_UPDATE, known.id);
    putU32(known.id);
    putRect(area);
    putI32((int)row);
    for (int y = 0; y < area->h; ++y)
        put((const unsigned char*)pixels + (size_t)y * (size_t)pitch, row);
    noted();
    return r;
}

void SDL_DestroyTexture(SDL_Texture* texture) {
    if (NOTING) {
        const unsigned id = idOf(texture);
        if (id) {
            note(FF_DESTROY, id);
            putU32(id);
            noted();
        }
        /* The address may come back for another texture. */
        pthread_mutex_lock(&lock);
        struct Texture* k = textureOf(texture);
        if (k) k->t = NULL;
        pthread_mutex_unlock(&lock);
    }
    ++deep;
    REAL(SDL_DestroyTexture)(texture);
    --deep;
}

int SDL_SetTextureBlendMode(SDL_Texture* texture, SDL_BlendMode mode) {
    ++deep;
    const int r = REAL(SDL_SetTextureBlendMode)(texture, mode);
    --deep;
    /* An id of 0, for a texture not in the table or a call that is not to be noted, makes no
       record. */
    const unsigned id = NOTING ? idOf(texture) : 0;
    if (id) {
        note(FF_TEXTURE_BLEND, id);
        putU32(id);
        putU32((uint32_t)mode);
        noted();
    }
    return r;
}

int SDL_SetTextureScaleMode(SDL_Texture* texture, SDL_ScaleMode mode) {
    ++deep;
    const int r = REAL(SDL_SetTextureScaleMode)(texture, mode);
    --deep;
    const unsigned id = NOTING ? idOf(texture) : 0;
    if (id) {
        note(FF_TEXTURE_SCALE, id);
        putU32(id);
        putU32((uint32_t)mode);
        noted();
    }
    return r;
}

int SDL_SetTextureAlphaMod(SDL_Texture* texture, Uint8 alpha) {
    ++deep;
    const int r = REAL(SDL_SetTextureAlphaMod)(texture, alpha);
    --deep;
    const unsigned id = NOTING ? idOf(texture) : 0;
    if (id) {
        note(FF_TEXTURE_ALPHA, id);
        putU32(id);
        put(&alpha, 1);
        noted();
    }
    return r;
}

int SDL_SetTextureColorMod(SDL_Texture* texture, Uint8 r, Uint8 g, Uint8 b) {
    ++deep;
    const int rc = REAL(SDL_SetTextureColorMod)(texture, r, g, b);
    --deep;
    const unsigned id = NOTING ? idOf(texture) : 0;
    if (id) {
        note(FF_TEXTURE_COLOR, id);
        putU32(id);
        const Uint8 rgb[3] = {r, g, b};
        put(rgb, 3);
        noted();
    }
    return rc;
}

int SDL_SetRenderTarget(SDL_Renderer* renderer, SDL_Texture* texture) {
    ++deep;
    const int r = REAL(SDL_SetRenderTarget)(renderer, texture);
    --deep;
    if (NOTING) {
        note(FF_TARGET, 0);
        /* The id goes into the payload while the note's own texture stays 0, so keep() does not
           drop the record. Rendering into a texture marks it as drawn. Going back to the window
           passes NULL and is written as 0. */
        putU32(drawnWith(texture));
        noted();
    }
    return r;
}

int SDL_RenderSetClipRect(SDL_Renderer* renderer, const SDL_Rect* rect) {
    ++deep;
    const int r = REAL(SDL_RenderSetClipRect)(renderer, rect);
    --deep;
    if (NOTING) {
        note(FF_CLIP, 0);
        /* No rectangle switches clipping off; the flag carries that to the replay. */
        putRect(rect);
        noted();
    }
    return r;
}

int SDL_SetRenderDrawBlendMode(SDL_Renderer* renderer, SDL_BlendMode mode) {
    ++deep;
    const int r = REAL(SDL_SetRenderDrawBlendMode)(renderer, mode);
    --deep;
    if (NOTING) {
        note(FF_DRAW_BLEND, 0);
        putU32((uint32_t)mode);
        noted();
    }
    return r;
}

int SDL_SetRenderDrawColor(SDL_Renderer* renderer, Uint8 r, Uint8 g, Uint8 b, Uint8 a) {
    ++deep;
    const int rc = REAL(SDL_SetRenderDrawColor)(renderer, r, g, b, a);
    --deep;
    if (NOTING) {
        note(FF_DRAW_COLOR, 0);
        const Uint8 rgba[4] = {r, g, b, a};
        put(rgba, 4);
        noted();
    }
    return rc;
}

int SDL_RenderClear(SDL_Renderer* renderer) {
    ++deep;
    const int r = REAL(SDL_RenderClear)(renderer);
    --deep;
    if (NOTING) {
        note(FF_CLEAR, 0);
        noted();
    }
    return r;
}

int SDL_RenderFillRect(SDL_Renderer* renderer, const SDL_Rect* rect) {
    ++deep;
    const int r = REAL(SDL_RenderFillRect)(renderer, rect);
    --deep;
    if (NOTING) {
        note(FF_FILL_RECT, 0);
        putRect(rect);
        noted();
    }
    return r;
}

int SDL_RenderCopy(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* src,
                   const SDL_Rect* dst) {
    ++deep;
    const int r = REAL(SDL_RenderCopy)(renderer, texture, src, dst);
    --deep;
    if (NOTING) {
        note(FF_COPY, 0);
        /* A texture that is not in the table is written as 0, which the replay takes as no
           texture. */
        putU32(drawnWith(texture));
        putRect(src);
        putRect(dst);
        noted();
    }
    return r;
}

int SDL_RenderCopyF(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* src,
                    const SDL_FRect* dst) {
    ++deep;
    const int r = REAL(SDL_RenderCopyF)(renderer, texture, src, dst);
    --deep;
    if (NOTING) {
        note(FF_COPY_F, 0);
        putU32(drawnWith(texture));
        putRect(src);
        /* The 17 bytes of putRect(), a flag and then the rectangle or zeros, but with floats. */
        const unsigned char has = dst != NULL;
        put(&has, 1);
        const SDL_FRect none = {0, 0, 0, 0};
        put(dst ? dst : &none, sizeof none);
        noted();
    }
    return r;
}

int SDL_RenderGeometry(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Vertex* vertices,
                       int numVertices, const int* indices, int numIndices) {
    ++deep;
    const int r =
        REAL(SDL_RenderGeometry)(renderer, texture, vertices, numVertices, indices, numIndices);
    --deep;
    if (NOTING) {
        note(FF_GEOMETRY, 0);
        putU32(drawnWith(texture));
        putI32(numVertices);
        /* A quad of 4 vertices of 20 bytes and 6 indices makes 4 + 4 + 80 + 4 + 24 = 116 bytes of
           payload. */
        put(vertices, sizeof *vertices * (size_t)numVertices);
        /* Without indices the count is written as 0, whatever the game passed, so the reader does
           not look for any. */
        putI32(indices ? numIndices : 0);
        if (indices) put(indices, sizeof *indices * (size_t)numIndices);
        noted();
    }
    return r;
}

void SDL_RenderPresent(SDL_Renderer* renderer) {
    if (NOTING) {
        pthread_mutex_lock(&lock);
        /* begin() and not note(), because the lock is already held and stays held until done is
           set. The record has no payload and is the last in the file; the replay stops at it. */
        begin(FF_PRESENT, 0);
        writeNotes();
        done = 1;
        pthread_mutex_unlock(&lock);
    }
    ++deep;
    REAL(SDL_RenderPresent)(renderer);
    --deep;
}
