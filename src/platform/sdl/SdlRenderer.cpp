#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlTextPicture.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#endif

namespace tenring {
namespace {

// Mesa keeps some allocations for the life of the process. SDL unloads the GL libraries when its
// last window goes, after which the leak checker can no longer tell whose they were; kept loaded,
// the leak suppressions of the build (cmake/SanitizerDefaults.cpp) name and pass over them.
void keepGraphicsDriversLoaded() {
#if defined(__SANITIZE_ADDRESS__)
    static const bool once = [] {
        for (const char* lib :
             {"libEGL.so.1", "libEGL_mesa.so.0", "libGL.so.1", "libGLX.so.0", "libGLX_mesa.so.0",
              "libGLESv2.so.2", "libglapi.so.0", "libGLdispatch.so.0",
              "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
            dlopen(lib, RTLD_LAZY | RTLD_NODELETE);
        return true;
    }();
    (void)once;
#endif
}

// Text textures not drawn for this many frames are let go (a running clock makes a new one a tick).
constexpr uint64_t kTextKeepFrames = 300;

uint8_t scaled(uint8_t v, double alpha) {
    return uint8_t(std::clamp(std::lround(double(v) * alpha), 0L, 255L));
}

uint32_t packed(const Color& c) {
    return uint32_t(c.r) << 24 | uint32_t(c.g) << 16 | uint32_t(c.b) << 8 | c.a;
}

std::optional<SDL_Rect> intersect(const SDL_Rect& a, const std::optional<SDL_Rect>& b) {
    if (!b) return a;
    SDL_Rect out;
    if (!SDL_IntersectRect(&a, &*b, &out)) return SDL_Rect{0, 0, 0, 0};
    return out;
}

// The object's matrix to the stage, grown about its origin to its least drawn size.
Matrix drawnMatrix(const DisplayObject& o, const Matrix& m) {
    if (o.minDrawnSize <= 0) return m;
    const Rect box = o.contentBounds();
    const double across = std::sqrt(std::abs(m.a * m.d - m.b * m.c)) * std::min(box.w, box.h);
    if (across <= 0 || across >= o.minDrawnSize) return m;
    const double k = o.minDrawnSize / across;
    return m * Matrix{k, 0, 0, k, 0, 0};
}

// Calls fn(text, matrix to the stage, grid) for every text of `o` a render would draw were it all
// on the stage: shown, in no mask, not wholly transparent; `grid` is how much finer than the
// screen a smooth object's texts are drawn (`within` the one in force above `o`).
template <class Fn>
void eachShownText(DisplayObject& o, const Matrix& parent, double alpha, int grid, const Fn& fn,
                   int within = 1) {
    if (!o.visible || o.isMask) return;
    const double a = alpha * o.alpha;
    if (a <= 0) return;
    const Matrix m = drawnMatrix(o, parent * o.localMatrix());
    if (o.smooth) within = grid;
    if (o.text && !o.text->text.empty()) fn(*o.text, m, within);
    for (const auto& c : o.children()) eachShownText(*c, m, a, grid, fn, within);
    if (o.adornment && o.adornment->visible) eachShownText(*o.adornment, m, a, grid, fn, within);
}

}  // namespace

SDL_Renderer* createSdlRenderer(SDL_Window* window, const std::vector<std::string>& drivers,
                                bool vsync) {
    keepGraphicsDriversLoaded();
    const int count = SDL_GetNumRenderDrivers();
    for (const auto& name : drivers) {
        for (int i = 0; i < count; ++i) {
            SDL_RendererInfo info;
            if (SDL_GetRenderDriverInfo(i, &info) != 0 || name != info.name) continue;
            Uint32 flags = SDL_RENDERER_TARGETTEXTURE;
            flags |= name == "software" ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED;
            if (vsync) flags |= SDL_RENDERER_PRESENTVSYNC;
            if (SDL_Renderer* r = SDL_CreateRenderer(window, i, flags)) return r;
        }
    }
    return nullptr;
}

std::vector<std::string> preferredRenderDrivers() {
    std::vector<std::string> out;
    if (const char* env = std::getenv("TENRING_RENDERER"); env && *env) out.emplace_back(env);
    for (const char* d : {"opengl", "opengles2", "software"})
        if (std::find(out.begin(), out.end(), d) == out.end()) out.emplace_back(d);
    return out;
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : renderer_(renderer) {
    multiplyAlpha_ = SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_SRC_ALPHA,
                                                SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ZERO,
                                                SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    premultiplied_ = SDL_ComposeCustomBlendMode(
        SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
        SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    SDL_RendererInfo info;
    software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && std::string(info.name) == "software";
    if (!software_ && info.max_texture_width > 0 && info.max_texture_height > 0)
        maxTexture_ = std::min(info.max_texture_width, info.max_texture_height);
    // The software renderer refuses custom blend modes; ask a scratch texture.
    if (SDL_Texture* probe = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                               SDL_TEXTUREACCESS_TARGET, 1, 1)) {
        customBlend_ = SDL_SetTextureBlendMode(probe, multiplyAlpha_) == 0 &&
                       SDL_SetTextureBlendMode(probe, premultiplied_) == 0;
        SDL_DestroyTexture(probe);
    }
}

SdlRenderer::~SdlRenderer() {
    resetCaches();
}

void SdlRenderer::resetCaches() {
    for (auto& [key, t] : texts_)
        if (t.texture) SDL_DestroyTexture(t.texture);
    texts_.clear();
    dropTargets();
}

void SdlRenderer::dropKept(const std::function<bool(const KeptPicture&)>& gone) {
    auto drop = [&](const KeptPicture& k) {
        if (gone && !gone(k)) return false;
        if (k.picture) SDL_DestroyTexture(k.picture);
        return true;
    };
    std::erase_if(kept_, [&](const auto& entry) { return drop(entry.second); });
    std::erase_if(spares_, drop);
}

bool SdlRenderer::Sent::operator==(const Sent& o) const {
    auto sameClip = [](const std::optional<SDL_Rect>& a, const std::optional<SDL_Rect>& b) {
        return a.has_value() == b.has_value() &&
               (!a || (a->x == b->x && a->y == b->y && a->w == b->w && a->h == b->h));
    };
    auto sameVertex = [](const SDL_Vertex& a, const SDL_Vertex& b) {
        return a.position.x == b.position.x && a.position.y == b.position.y &&
               a.color.r == b.color.r && a.color.g == b.color.g && a.color.b == b.color.b &&
               a.color.a == b.color.a && a.tex_coord.x == b.tex_coord.x &&
               a.tex_coord.y == b.tex_coord.y;
    };
    return texture == o.texture && setsClip == o.setsClip && sameClip(clip, o.clip) &&
           indices == o.indices &&
           std::equal(vertices.begin(), vertices.end(), o.vertices.begin(), o.vertices.end(),
                      sameVertex);
}

void SdlRenderer::replay(const std::vector<Sent>& sent) {
    for (const Sent& c : sent) {
        if (c.setsClip) {
            SDL_RenderSetClipRect(renderer_, c.clip ? &*c.clip : nullptr);
            continue;
        }
        if (!c.texture) sent_ += c.vertices.size();
        SDL_RenderGeometry(renderer_, c.texture, c.vertices.data(), int(c.vertices.size()),
                           c.indices.empty() ? nullptr : c.indices.data(), int(c.indices.size()));
    }
}

void SdlRenderer::dropTargets() {
    dropKept();
    for (auto& t : targets_) {
        if (t.content) SDL_DestroyTexture(t.content);
        if (t.mask) SDL_DestroyTexture(t.mask);
    }
    targets_.clear();
    for (SDL_Texture* tex : {fine_.content, fine_.mask, fine_.half})
        if (tex) SDL_DestroyTexture(tex);
    fine_ = {};
}

void SdlRenderer::render(DisplayObject& stage, DisplayObject* above) {
    ++frame_;
    sent_ = 0;
    maskTexturePasses_ = 0;
    float sx = 1, sy = 1;
    SDL_RenderGetScale(renderer_, &sx, &sy);
    screenPixels_ = sx > 0 ? sx : 1;
    const int tw = int(std::ceil(kStageWidth * screenPixels_));
    const int th = int(std::ceil(kStageHeight * screenPixels_));
    if (tw != targetW_ || th != targetH_) {
        dropTargets();
        targetW_ = tw;
        targetH_ = th;
    }

    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    view_ = Matrix{};
    unitPixels_ = screenPixels_;
    area_ = {0, 0, kStageWidth, kStageHeight};
    clip_.reset();
    maskDepth_ = 0;
    drawObject(stage, Matrix{}, 1, false);
    if (above) drawObject(*above, Matrix{}, 1, false);
    flush();
    ahead_.reset();  // what this frame did not draw was made for nothing

    dropKept([&](const KeptPicture& k) { return k.lastUsed + kTextKeepFrames < frame_; });
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (it->second.lastUsed + kTextKeepFrames < frame_) {
            // A kept picture may name the texture; a new one could be made at its address.
            if (SDL_Texture* gone = it->second.texture) {
                dropKept([&](const KeptPicture& k) {
                    return std::any_of(k.sent.begin(), k.sent.end(),
                                       [&](const Sent& c) { return c.texture == gone; });
                });
                SDL_DestroyTexture(gone);
            }
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
}

void SdlRenderer::drawObject(DisplayObject& o, const Matrix& parent, double alpha, bool asMask,
                             bool inside) {
    if (!o.visible) return;
    if (o.isMask && !asMask) return;
    // A mask's coverage is its shapes' own opacity; the object's alpha does not weaken it.
    const double a = asMask ? 1.0 : alpha * o.alpha;
    if (a <= 0) return;
    const Matrix m = drawnMatrix(o, parent * o.localMatrix());
    if (!inside) {
        // What lies wholly off the target (a parked panel) is neither transformed nor sent; a
        // margin of two pixels keeps smoothed edges.
        BoundsBuilder bb;
        addDrawnBounds(bb, o, m, asMask);
        if (!bb.any()) return;
        const double pad = 2 / unitPixels_;
        const Rect b{bb.minX - pad, bb.minY - pad, bb.maxX - bb.minX + 2 * pad,
                     bb.maxY - bb.minY + 2 * pad};
        if (!b.overlaps(area_)) return;
        inside = b.x >= area_.x && b.y >= area_.y && b.right() <= area_.right() &&
                 b.bottom() <= area_.bottom();
    }
    if (DisplayObject* mask = o.mask(); (mask || o.smooth) && !asMask) {
        drawMasked(o, m, a, mask);
        return;
    }
    drawContent(o, m, a, asMask, inside);
}

void SdlRenderer::addDrawnBounds(BoundsBuilder& bb, DisplayObject& o, const Matrix& m,
                                 bool asMask) {
    const Matrix vm = view_ * m;
    for (const Shape& s : o.shapes) {
        Rect r = s.bounds();
        if (s.stroke) {
            // Stroke segments reach past their corners by up to half a width times the root of 2.
            const double w = s.stroke->width;
            r = {r.x - w, r.y - w, r.w + 2 * w, r.h + 2 * w};
        }
        bb.add(vm.apply(r));
    }
    if (o.text && !o.text->text.empty()) {
        // Measured, not rendered: a text off the stage never has its glyphs drawn.
        const int pixelSize = textPixelSize(*o.text, vm);
        int w = 0, h = 0;
        if (textSize(*o.text, pixelSize, w, h)) {
            Point p[4];
            textQuad(*o.text, vm, pixelSize, w, h, p);
            for (const Point& q : p) bb.add(q);
        }
    }
    for (const auto& c : o.children()) {
        if (!c->visible || (c->isMask && !asMask)) continue;
        addDrawnBounds(bb, *c, drawnMatrix(*c, m * c->localMatrix()), asMask);
    }
    if (o.adornment && !asMask && o.adornment->visible)
        addDrawnBounds(bb, *o.adornment, m * o.adornment->localMatrix(), false);
}

void SdlRenderer::drawContent(DisplayObject& o, const Matrix& m, double a, bool asMask,
                              bool inside) {
    const std::optional<SDL_Rect> previous = clip_;
    if (o.clip) {
        pushClip(m.apply(*o.clip));
        if (clip_->w <= 0 || clip_->h <= 0) {
            popClip(previous);
            return;
        }
    }
    const Matrix vm = view_ * m;
    if (!o.shapes.empty()) flushTexts();  // what is drawn later lies on top
    for (const Shape& s : o.shapes) {
        std::optional<Shape> widened;
        if (fineGrid_ > 1 && s.kind == ShapeKind::Ring && !s.stroke && s.r > s.r2) {
            // On a finer grid a ring line keeps at least a screen pixel's width, about its middle.
            const double least = fineGrid_ / std::sqrt(std::abs(vm.a * vm.d - vm.b * vm.c));
            if (s.r - s.r2 < least) {
                // A shape of its own: a copy would share the cached mesh of the thin one.
                const double middle = (s.r + s.r2) / 2;
                widened.emplace();
                widened->kind = ShapeKind::Ring;
                widened->x = s.x, widened->y = s.y, widened->fill = s.fill;
                widened->r = middle + least / 2;
                widened->r2 = std::max(0.0, middle - least / 2);
            }
        }
        for (const Vertex& v : (widened ? *widened : s).mesh().vertices) {
            const Point p = vm.apply(Point{v.x, v.y});
            batch_.push_back({{float(p.x), float(p.y)},
                              {v.color.r, v.color.g, v.color.b, scaled(v.color.a, a)},
                              {0, 0}});
        }
    }
    if (o.text) drawText(*o.text, m, a);
    for (const auto& c : o.children()) drawObject(*c, m, a, asMask, inside);
    if (o.adornment && !asMask) drawObject(*o.adornment, m, a, false);
    if (o.clip) popClip(previous);
}

void SdlRenderer::pushClip(const Rect& stageRect) {
    const Rect r = view_.apply(stageRect);
    const int x0 = int(std::floor(r.x)), y0 = int(std::floor(r.y));
    const SDL_Rect rect{x0, y0, int(std::ceil(r.right())) - x0, int(std::ceil(r.bottom())) - y0};
    clip_ = intersect(rect, clip_);
    applyClip();
}

void SdlRenderer::popClip(std::optional<SDL_Rect> previous) {
    clip_ = previous;
    applyClip();
}

void SdlRenderer::applyClip() {
    flush();
    if (recording_)
        recording_->push_back({nullptr, {}, {}, true, clip_});
    else
        SDL_RenderSetClipRect(renderer_, clip_ ? &*clip_ : nullptr);
}

void SdlRenderer::flush() {
    flushShapes();
    flushTexts();
}

void SdlRenderer::flushTexts() {
    if (quads_.empty()) return;
    if (recording_) {
        recording_->push_back({quadTexture_, quads_, quadCorners_, false, {}});
        quads_.clear();
        quadCorners_.clear();
        quadTexture_ = nullptr;
        return;
    }
    SDL_RenderGeometry(renderer_, quadTexture_, quads_.data(), int(quads_.size()),
                       quadCorners_.data(), int(quadCorners_.size()));
    quads_.clear();
    quadCorners_.clear();
    quadTexture_ = nullptr;
}

void SdlRenderer::flushShapes() {
    if (batch_.empty()) return;
    if (recording_) {
        recording_->push_back({nullptr, batch_, {}, false, {}});
        batch_.clear();
        return;
    }
    sent_ += batch_.size();
    if (software_) {
        // SDL's software renderer takes two triangles in a row that share two corners and span an
        // upright rectangle for that rectangle, which turns a fan about a turned square's centre
        // into boxes. An empty triangle far off the stage between every two keeps them apart.
        std::vector<SDL_Vertex> apart;
        apart.reserve(batch_.size() * 2);
        const SDL_Vertex none{{-1e5f, -1e5f}, {0, 0, 0, 0}, {0, 0}};
        for (size_t i = 0; i + 2 < batch_.size(); i += 3) {
            apart.insert(apart.end(), batch_.begin() + long(i), batch_.begin() + long(i) + 3);
            apart.insert(apart.end(), 3, none);
        }
        batch_.swap(apart);
    }
    SDL_RenderGeometry(renderer_, nullptr, batch_.data(), int(batch_.size()), nullptr, 0);
    batch_.clear();
}

void SdlRenderer::useFonts(std::string regular, std::string bold) {
    SdlFonts::useFiles(std::move(regular), std::move(bold));
}

TTF_Font* SdlRenderer::font(int pixelSize, bool bold) {
    if (!fonts_) fonts_ = std::make_unique<SdlFonts>();
    return fonts_->font(pixelSize, bold);
}

const SdlRenderer::TextTexture* SdlRenderer::textTexture(const TextField& t, int pixelSize) {
    const TextKey key = keyOf(t, pixelSize);
    auto it = texts_.find(key);
    if (it != texts_.end() && it->second.rendered) {
        it->second.lastUsed = frame_;
        return it->second.texture ? &it->second : nullptr;
    }
    TextTexture out;
    out.lastUsed = frame_;
    out.rendered = true;
    // Made ahead (before the renderer stood), or made now.
    SDL_Surface* s = takeAhead(key);
    if (!s)
        if (TTF_Font* f = font(pixelSize, t.bold)) {
            s = renderTextPicture(f, t, SDL_Color{t.color.r, t.color.g, t.color.b, 255});
            ++picturesMade_;
        }
    if (s) {
        out.texture = SDL_CreateTextureFromSurface(renderer_, s);
        out.w = s->w;
        out.h = s->h;
        SDL_FreeSurface(s);
        if (out.texture) {
            SDL_SetTextureBlendMode(out.texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(out.texture, SDL_ScaleModeLinear);
        }
    }
    auto& slot = texts_[key] = out;
    return slot.texture ? &slot : nullptr;
}

int SdlRenderer::pixelSizeAt(const TextField& t, const Matrix& vm, double pixelsPerUnit) {
    return tenring::textPixelSize(t, std::sqrt(std::abs(vm.a * vm.d - vm.b * vm.c)), pixelsPerUnit);
}

int SdlRenderer::textPixelSize(const TextField& t, const Matrix& vm) const {
    return pixelSizeAt(t, vm, unitPixels_);
}

SdlRenderer::TextKey SdlRenderer::keyOf(const TextField& t, int pixelSize) {
    return {t.text, pixelSize, t.bold, packed(t.color), int(t.align)};
}

bool SdlRenderer::textSize(const TextField& t, int pixelSize, int& w, int& h) {
    const TextKey key = keyOf(t, pixelSize);
    if (auto it = texts_.find(key); it != texts_.end()) {
        TextTexture& known = it->second;
        w = known.w, h = known.h;
        if (!known.rendered) known.lastUsed = frame_;
        return !known.rendered || known.texture != nullptr;
    }
    if (const SDL_Surface* made = ahead_ ? lookAhead(key) : nullptr) {
        w = made->w, h = made->h;
        texts_[key] = TextTexture{nullptr, w, h, frame_, false};
        return true;
    }
    // One line is measured without rendering it (the font sizes a line as it renders it).
    if (t.text.find('\n') == std::string::npos)
        if (TTF_Font* f = font(pixelSize, t.bold))
            if (TTF_SizeUTF8(f, t.text.c_str(), &w, &h) == 0) {
                texts_[key] = TextTexture{nullptr, w, h, frame_, false};
                return true;
            }
    const TextTexture* tex = textTexture(t, pixelSize);
    if (!tex) return false;
    w = tex->w, h = tex->h;
    return true;
}

void SdlRenderer::textQuad(const TextField& t, const Matrix& vm, int pixelSize, int texW, int texH,
                           Point (&p)[4]) const {
    const Rect box = textPictureBox(t, pixelSize, texW, texH);
    const double x0 = box.x, y0 = box.y, lw = box.w, lh = box.h;
    p[0] = vm.apply(Point{x0, y0}), p[1] = vm.apply(Point{x0 + lw, y0});
    p[2] = vm.apply(Point{x0 + lw, y0 + lh}), p[3] = vm.apply(Point{x0, y0 + lh});
    if (vm.b == 0 && vm.c == 0 && vm.a > 0 && vm.d > 0) {
        // Upright text: snap to whole pixels, one texel to one pixel, so glyphs stay sharp.
        const double px = 1 / unitPixels_;
        const double sx = std::round(p[0].x / px) * px, sy = std::round(p[0].y / px) * px;
        const double w = texW * px, h = texH * px;
        p[0] = {sx, sy}, p[1] = {sx + w, sy}, p[2] = {sx + w, sy + h}, p[3] = {sx, sy + h};
    }
}

void SdlRenderer::prepare(DisplayObject& tree) {
    // The units render() starts the stage with.
    float sx = 1, sy = 1;
    SDL_RenderGetScale(renderer_, &sx, &sy);
    view_ = Matrix{};
    unitPixels_ = sx > 0 ? sx : 1;
    eachShownText(tree, Matrix{}, 1, customBlend_ ? kSmoothGrid : 1,
                  [&](const TextField& t, const Matrix& m, int grid) {
                      if (grid == 1) {
                          textTexture(t, textPixelSize(t, m));
                          return;
                      }
                      // On a smooth object's finer grid, at that grid's pixel size (as
                      // drawMasked sets it, for a view small enough to take the finest grid).
                      const double px = unitPixels_;
                      const Matrix fine{std::ceil(kStageWidth * px) / kStageWidth * grid,   0, 0,
                                        std::ceil(kStageHeight * px) / kStageHeight * grid, 0, 0};
                      textTexture(t, pixelSizeAt(t, fine * m, 1));
                  });
    if (!prepared_ && !fine_.content && customBlend_ && holdsSmooth(tree))
        prepared_ = tree.shared_from_this();
}

bool SdlRenderer::holdsSmooth(const DisplayObject& o) {
    if (o.smooth) return true;
    for (const auto& c : o.children())
        if (holdsSmooth(*c)) return true;
    return false;
}

void SdlRenderer::drawPrepared() {
    const std::shared_ptr<DisplayObject> tree = std::move(prepared_);
    if (!tree || fine_.content) return;
    std::vector<const DisplayObject*> keptBefore;
    for (const auto& [o, k] : kept_) keptBefore.push_back(o);
#if defined(__EMSCRIPTEN__)
    // A browser shows what is drawn on its canvas, presented or not: drawn into a target there.
    float sx = 1, sy = 1;
    SDL_RenderGetScale(renderer_, &sx, &sy);
    SDL_Texture* scratch =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                          std::max(1, targetW_), std::max(1, targetH_));
    if (!scratch) return;
    SDL_SetRenderTarget(renderer_, scratch);
    SDL_RenderSetScale(renderer_, sx, sy);
    render(*tree);
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_DestroyTexture(scratch);
#else
    // Drawn on the back buffer, as a frame is (a target of another kind would have the driver
    // ready the drawing for that kind instead); the next frame shown draws over all of it.
    render(*tree);
    // The driver draws when it is asked for pixels: now, not in the next frame shown.
    uint32_t pixel = 0;
    const SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(renderer_, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
#endif
    // The tree goes; the pictures kept of it wait for a view that draws the same.
    std::erase_if(kept_, [&](auto& k) {
        const bool ours =
            std::find(keptBefore.begin(), keptBefore.end(), k.first) == keptBefore.end();
        if (ours && k.second.picture) spares_.push_back(std::move(k.second));
        return ours;
    });
}

std::unique_ptr<SdlRenderer::TextsAhead> SdlRenderer::makeAhead(DisplayObject& tree,
                                                                double pixelsPerUnit) {
    auto ahead = std::make_unique<TextsAhead>();
    eachShownText(tree, Matrix{}, 1, 1, [&](const TextField& t, const Matrix& m, int) {
        const int pixelSize = pixelSizeAt(t, m, pixelsPerUnit);
        const TextKey key = keyOf(t, pixelSize);
        if (ahead->pictures.count(key)) return;
        if (TTF_Font* f = ahead->fonts->font(pixelSize, t.bold))
            if (SDL_Surface* s =
                    renderTextPicture(f, t, SDL_Color{t.color.r, t.color.g, t.color.b, 255}))
                ahead->pictures.emplace(key, s);
    });
    return ahead;
}

SdlRenderer::TextsAhead::~TextsAhead() {
    for (auto& [key, s] : pictures) SDL_FreeSurface(s);
}

void SdlRenderer::useAhead(std::unique_ptr<TextsAhead> ahead) {
    if (!ahead) return;
    if (!fonts_) fonts_ = std::move(ahead->fonts);
    ahead_ = std::move(ahead);
}

const SDL_Surface* SdlRenderer::lookAhead(const TextKey& key) const {
    auto it = ahead_->pictures.find(key);
    return it == ahead_->pictures.end() ? nullptr : it->second;
}

SDL_Surface* SdlRenderer::takeAhead(const TextKey& key) {
    if (!ahead_) return nullptr;
    auto it = ahead_->pictures.find(key);
    if (it == ahead_->pictures.end()) return nullptr;
    SDL_Surface* s = it->second;
    ahead_->pictures.erase(it);
    return s;
}

void SdlRenderer::drawText(const TextField& t, const Matrix& m, double a) {
    if (t.text.empty()) return;
    const Matrix vm = view_ * m;
    const int pixelSize = textPixelSize(t, vm);
    const TextTexture* tex = textTexture(t, pixelSize);
    if (!tex) return;
    Point p[4];
    textQuad(t, vm, pixelSize, tex->w, tex->h, p);
    // Texts in a row with one texture (the rings' numbers) go in one call; the software renderer
    // would take two quads side by side for one box, so it draws them one by one.
    flushShapes();
    if (quadTexture_ != tex->texture || software_) flushTexts();
    quadTexture_ = tex->texture;
    const uint8_t alpha = scaled(t.color.a, a);
    const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const int first = int(quads_.size());
    for (int i = 0; i < 4; ++i)
        quads_.push_back(
            {{float(p[i].x), float(p[i].y)}, {255, 255, 255, alpha}, {uv[i][0], uv[i][1]}});
    for (int k : {0, 1, 2, 0, 2, 3}) quadCorners_.push_back(first + k);
}

}  // namespace tenring
