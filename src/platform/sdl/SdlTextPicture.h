#pragma once
// How the window draws a text field, as functions a test can measure with: the pixel size of the
// font, the picture SDL_ttf makes of the text and where that picture lands in the field's box.
#include <SDL.h>

#include <SDL_ttf.h>

#include "engine/Geometry.h"
#include "engine/TextField.h"

namespace tenring {

// The font's pixel size for a field drawn `unitScale` times its own size, at `pixelsPerUnit`.
int textPixelSize(const TextField& t, double unitScale, double pixelsPerUnit);

// The picture of the text: one line as it stands, or lines broken at each '\n' and aligned as
// the field says. Null when the font cannot render it; the caller frees it.
SDL_Surface* renderTextPicture(TTF_Font* font, const TextField& t, SDL_Color colour);

// Where a picture of texW x texH pixels made at `pixelSize` lies in the field's own units:
// aligned across its box as the field says and centred in its height.
Rect textPictureBox(const TextField& t, int pixelSize, int texW, int texH);

}  // namespace tenring
