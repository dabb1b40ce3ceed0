#pragma once
#include <SDL_ttf.h>

#include <string>

namespace tenring {

// The two faces every text is drawn with (regular and bold) through SDL2_ttf, opened when first
// asked for, each set to the size asked for last: a face holds the font's tables, so one per size
// would hold them again for every size on the screen. SDL2_ttf is started as this is made and
// this one's share of it ends as it goes. Used from one thread at a time.
class SdlFonts {
  public:
    SdlFonts();
    ~SdlFonts();
    SdlFonts(const SdlFonts&) = delete;
    SdlFonts& operator=(const SdlFonts&) = delete;

    // The font files, set once at start from the game's data folder.
    static void useFiles(std::string regular, std::string bold);

    // The face at `pixelSize`, or null (with a warning in the log) when it cannot be had.
    TTF_Font* font(int pixelSize, bool bold);

  private:
    struct Face {
        TTF_Font* font = nullptr;
        int size = 0;
        bool tried = false;
    };
    Face faces_[2];  // regular, bold
};

}  // namespace tenring
