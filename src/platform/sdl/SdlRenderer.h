#pragma once
#include <SDL.h>

#include <SDL_ttf.h>
#include <algorithm>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/DisplayObject.h"
#include "platform/sdl/SdlFonts.h"

namespace tenring {

// Creates a renderer for the window, trying the named drivers in order ("opengl", "opengles2",
// "software"); null when none works. Target textures are required: masks draw into them.
SDL_Renderer* createSdlRenderer(SDL_Window* window, const std::vector<std::string>& drivers,
                                bool vsync);
// The drivers to try: TENRING_RENDERER (a driver name) when set, then OpenGL, GLES 2, software.
std::vector<std::string> preferredRenderDrivers();

// Draws the display tree with SDL_Renderer: shape meshes through SDL_RenderGeometry, text through
// SDL2_ttf, clip rectangles and masks. The renderer's logical size is the stage (1334 x 750).
class SdlRenderer {
  public:
    explicit SdlRenderer(SDL_Renderer* renderer);
    ~SdlRenderer();
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // The font files every renderer draws text with (the regular and the bold face), set once at
    // start from the game's data folder.
    static void useFonts(std::string regular, std::string bold);

    // Clears to black (the letterbox bars) and draws the stage; the caller presents.
    // `above`, when given, is drawn over the stage as a tree of its own.
    void render(DisplayObject& stage, DisplayObject* above = nullptr);
    // Makes the pictures of the texts `tree` would show on the stage (its parent at the stage's
    // origin), kept as if drawn now: for a screen about to show, so that its first frame makes
    // none.
    void prepare(DisplayObject& tree);
    // While no smooth object has been drawn at the screen's size, the first tree prepared that
    // holds one is kept until drawPrepared(): drawn once where nothing shows, it makes the finer
    // grid's targets and has the driver ready every kind of drawing its screen uses, so that the
    // first frame that shows it does neither; the pictures of its smooth views are kept for a
    // while, for views that draw the same.
    void drawPrepared();
    class TextsAhead;
    // Makes, without a renderer (on another thread while SDL makes it), the pictures of the texts
    // `tree` would show on a stage drawn at `pixelsPerUnit` pixels a unit, and the fonts for them.
    static std::unique_ptr<TextsAhead> makeAhead(DisplayObject& tree, double pixelsPerUnit);
    // Takes them over: a text drawn next that was made ahead is not made again, and the render
    // after this lets go of the rest.
    void useAhead(std::unique_ptr<TextsAhead> ahead);
    // Forgets every texture: after SDL_RENDER_TARGETS_RESET or SDL_RENDER_DEVICE_RESET.
    void resetCaches();

    SDL_Renderer* sdl() const { return renderer_; }
    // Masks multiply by a custom blend mode (OpenGL, GLES) instead of erasing on the CPU
    // (software).
    bool blendMasks() const { return customBlend_; }
    // Texts whose picture was made and is kept (a text only measured has none).
    size_t cachedTexts() const {
        return size_t(std::count_if(texts_.begin(), texts_.end(),
                                    [](const auto& t) { return t.second.rendered; }));
    }
    // Text pictures this renderer has made itself with the font (not those it was handed).
    size_t picturesMade() const { return picturesMade_; }
    // Shape triangles sent to SDL by the last render (what lies off the stage is not).
    size_t sentTriangles() const { return sent_ / 3; }
    // Masks the last render drew through a mask texture (a convex opaque one needs none).
    size_t maskTexturePasses() const { return maskTexturePasses_; }

  private:
    struct TextKey {
        std::string text;
        int pixelSize;
        bool bold;
        uint32_t rgba;
        int align;
        auto tie() const { return std::tie(text, pixelSize, bold, rgba, align); }
        bool operator<(const TextKey& o) const { return tie() < o.tie(); }
    };
    // A text's picture, or only its size while it has been measured and not drawn (a text off the
    // stage is measured every frame: the font is asked once).
    struct TextTexture {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        uint64_t lastUsed = 0;
        bool rendered = false;  // made, or tried: texture is null when it could not be
    };
    struct Target {
        SDL_Texture* content = nullptr;
        SDL_Texture* mask = nullptr;
    };
    // The textures of a smooth object's finer grid, at least w x h pixels; `half` holds the grid
    // halved once on the way down.
    struct FineTarget {
        SDL_Texture* content = nullptr;
        SDL_Texture* mask = nullptr;
        SDL_Texture* half = nullptr;
        int w = 0, h = 0;
    };
    // A call to SDL as a smooth object's drawing makes it: a mesh (with its texture, or none), or
    // a change of the clip rectangle.
    struct Sent {
        SDL_Texture* texture = nullptr;
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
        bool setsClip = false;
        std::optional<SDL_Rect> clip;
        bool operator==(const Sent& o) const;
    };
    // The picture a smooth object left on the screen's grid (its region of the target, colours
    // premultiplied), kept with what made it: drawn again only when what it would send differs.
    struct KeptPicture {
        std::vector<Sent> sent;
        std::vector<SDL_FPoint> outline;  // the convex mask's, cleared outside; none unmasked
        SDL_Rect region{}, drawn{};
        SDL_Texture* picture = nullptr;
        uint64_t lastUsed = 0;
    };
    // How many times finer than the screen, on each axis, a smooth object is drawn: 16 samples a
    // pixel, brought down in two halvings through the one intermediate grid `half` (a finer grid
    // would need a second, as a halving cannot read the texture it writes).
    static constexpr int kSmoothGrid = 4;

    // `inside`: the parent's drawing lies wholly inside the target, so this object's does too.
    void drawObject(DisplayObject& o, const Matrix& parent, double alpha, bool asMask,
                    bool inside = false);
    void drawContent(DisplayObject& o, const Matrix& m, double alpha, bool asMask,
                     bool inside = false);
    // Through a target texture: masked by `mask` when given, and on a finer grid when smooth.
    void drawMasked(DisplayObject& o, const Matrix& m, double alpha, DisplayObject* mask);
    void drawText(const TextField& t, const Matrix& m, double alpha);
    static bool holdsSmooth(const DisplayObject& o);
    // The pixel size a text is drawn at under `vm` (the field to the current target's units).
    int textPixelSize(const TextField& t, const Matrix& vm) const;
    static int pixelSizeAt(const TextField& t, const Matrix& vm, double pixelsPerUnit);
    static TextKey keyOf(const TextField& t, int pixelSize);
    // The size of the text's texture, measured without rendering it where the font can tell.
    bool textSize(const TextField& t, int pixelSize, int& w, int& h);
    // Where a texture of texW x texH pixels of the text lands, in the current target's units.
    void textQuad(const TextField& t, const Matrix& vm, int pixelSize, int texW, int texH,
                  Point (&p)[4]) const;
    // Grows `bb` by what drawing `o` with matrix `m` would cover, in the current target's units.
    void addDrawnBounds(BoundsBuilder& bb, DisplayObject& o, const Matrix& m, bool asMask);
    void pushClip(const Rect& stageRect);
    void popClip(std::optional<SDL_Rect> previous);
    void applyClip();
    // Sends what waits: the shape triangles or the text quads (never both at once).
    void flush();
    void flushShapes();
    void flushTexts();
    TTF_Font* font(int pixelSize, bool bold);
    // The picture made ahead for the key: only looked at, or taken (the caller frees it).
    const SDL_Surface* lookAhead(const TextKey& key) const;
    SDL_Surface* takeAhead(const TextKey& key);
    const TextTexture* textTexture(const TextField& t, int pixelSize);
    Target& target(size_t depth, bool withMask);
    FineTarget fineTarget(int w, int h, bool withHalf, bool withMask);
    // The corners, in the current target's units, of a mask that is one opaque convex fill whose
    // fan covers exactly what a mask pass would keep; false for any other mask.
    bool convexOutline(DisplayObject& mask, const Matrix& parent,
                       std::vector<SDL_FPoint>& out) const;
    void clearOutside(const std::vector<SDL_FPoint>& outline, const SDL_Rect& region);
    void dropTargets();
    // Lets go of the kept pictures, in use or spare, that `gone` picks (every one when empty).
    void dropKept(const std::function<bool(const KeptPicture&)>& gone = {});
    // Sends the calls recorded for a smooth object, in order.
    void replay(const std::vector<Sent>& sent);
    // Whether a mask lies below `o` (its drawing then leaves the target it draws on).
    static bool maskedBelow(const DisplayObject& o);
    // Makes the kept picture a texture of the region's size (kept when it has it already); false
    // when the device makes none.
    bool pictureFor(KeptPicture& k, const SDL_Rect& region);
    // Lays the kept picture's `shown` part (in the target's pixels) over what is drawn.
    void compositeKept(const KeptPicture& k, const SDL_Rect& shown);
    void eraseOutsideMask(SDL_Texture* content, SDL_Texture* mask, const SDL_Rect& region);

    SDL_Renderer* renderer_;
    bool customBlend_ = false;
    bool software_ = false;
    SDL_BlendMode multiplyAlpha_{}, premultiplied_{};
    Matrix view_;                    // stage units to the current target's units
    double unitPixels_ = 1;          // pixels per unit of the current target
    double screenPixels_ = 1;        // pixels per stage unit on the screen
    int targetW_ = 0, targetH_ = 0;  // the stage in pixels: the grid mask passes draw on
    Rect area_;                      // the current target, in its own units
    size_t maskDepth_ = 0;
    std::optional<SDL_Rect> clip_;
    std::vector<SDL_Vertex> batch_;
    SDL_Texture* quadTexture_ = nullptr;  // the texture of the text quads waiting
    std::vector<SDL_Vertex> quads_;
    std::vector<int> quadCorners_;
    std::unique_ptr<SdlFonts> fonts_;  // opened with the first text, or taken from TextsAhead
    std::unique_ptr<TextsAhead> ahead_;
    std::map<TextKey, TextTexture> texts_;
    // Kept pictures of smooth objects, by object (a new object at a freed address is told apart by
    // what it sends). Let go when a text texture they may name goes.
    std::map<const DisplayObject*, KeptPicture> kept_;
    std::vector<KeptPicture> spares_;  // kept of a tree drawn ahead, for a view that draws the same
    std::vector<Sent>* recording_ = nullptr;   // while set, calls are recorded instead of sent
    std::shared_ptr<DisplayObject> prepared_;  // to be drawn where nothing shows (drawPrepared)
    std::vector<Target> targets_;
    FineTarget fine_;
    int fineGrid_ = 1;       // how much finer than the screen the current target is drawn
    int maxTexture_ = 4096;  // the largest texture side the device makes
    uint64_t frame_ = 0;
    size_t sent_ = 0;  // shape vertices sent this frame
    size_t maskTexturePasses_ = 0;
    size_t picturesMade_ = 0;
};

// Pictures of texts made before the renderer stood (SdlRenderer::makeAhead).
class SdlRenderer::TextsAhead {
  public:
    ~TextsAhead();  // frees the pictures no render took

  private:
    friend class SdlRenderer;
    std::unique_ptr<SdlFonts> fonts = std::make_unique<SdlFonts>();
    std::map<TextKey, SDL_Surface*> pictures;
};

}  // namespace tenring
