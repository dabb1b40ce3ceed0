// The tests and benchmarks draw text with the fonts the build copied into its data folder (the
// game itself is told where its data lies when it starts).
#include "platform/sdl/SdlRenderer.h"

namespace {
const bool kFonts = [] {
    tenring::SdlRenderer::useFonts(TENRING_FONT, TENRING_FONT_BOLD);
    return true;
}();
}  // namespace
