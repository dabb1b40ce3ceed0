// The renderer's masked drawing: the layers' and the finer grid's targets, a mask's outline, and
// the smooth close-up kept between frames.
#include "platform/sdl/SdlRenderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace tenring {

SdlRenderer::Target& SdlRenderer::target(size_t depth, bool withMask) {
    if (targets_.size() <= depth) targets_.resize(depth + 1);
    Target& t = targets_[depth];
    auto make = [&] {
        SDL_Texture* tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_TARGET, targetW_, targetH_);
        if (tex) SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
        return tex;
    };
    if (!t.content) t.content = make();
    if (withMask && !t.mask) t.mask = make();
    return t;
}

SdlRenderer::FineTarget SdlRenderer::fineTarget(int w, int h, bool withHalf, bool withMask) {
    if (w > fine_.w || h > fine_.h) {
        // Grown in steps, so a view that moves or shakes by a pixel makes no new textures.
        const int fw = std::min(maxTexture_, std::max(fine_.w, (w + 63) / 64 * 64));
        const int fh = std::min(maxTexture_, std::max(fine_.h, (h + 63) / 64 * 64));
        for (SDL_Texture* tex : {fine_.content, fine_.mask, fine_.half})
            if (tex) SDL_DestroyTexture(tex);
        fine_ = {nullptr, nullptr, nullptr, fw, fh};
    }
    auto make = [&](int tw, int th) {
        SDL_Texture* tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_TARGET, tw, th);
        if (tex) SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
        return tex;
    };
    if (!fine_.content) fine_.content = make(fine_.w, fine_.h);
    if (withHalf && !fine_.half) fine_.half = make((fine_.w + 1) / 2, (fine_.h + 1) / 2);
    if (withMask && !fine_.mask) fine_.mask = make(fine_.w, fine_.h);
    return fine_;
}

bool SdlRenderer::convexOutline(DisplayObject& mask, const Matrix& parent,
                                std::vector<SDL_FPoint>& out) const {
    // One opaque fill of a shape that is convex whatever the transform; nothing else drawn.
    if (!mask.visible || mask.clip || !mask.children().empty() || mask.shapes.size() != 1 ||
        (mask.text && !mask.text->text.empty()))
        return false;
    const Shape& s = mask.shapes.front();
    const bool convexKind = s.kind == ShapeKind::Rect || s.kind == ShapeKind::RoundRect ||
                            s.kind == ShapeKind::Circle || s.kind == ShapeKind::Ellipse;
    if (!convexKind || s.stroke) return false;
    const std::vector<Vertex>& v = s.mesh().vertices;
    const size_t n = v.size() / 3;
    if (n < 3 || v.size() % 3 != 0) return false;
    // The mesh must be a fan about one centre, each triangle going on where the last ended.
    auto same = [](const Vertex& p, const Vertex& q) { return p.x == q.x && p.y == q.y; };
    for (size_t i = 0; i < n; ++i) {
        if (!same(v[3 * i], v[0]) || !same(v[3 * i + 2], v[3 * ((i + 1) % n) + 1])) return false;
        for (size_t k = 0; k < 3; ++k)
            if (v[3 * i + k].color.a != 255) return false;
    }
    // The corners where the mask pass would put them, repeats dropped.
    const Matrix vm = view_ * (parent * mask.localMatrix());
    out.clear();
    for (size_t i = 0; i < n; ++i) {
        const Point p = vm.apply(Point{v[3 * i + 1].x, v[3 * i + 1].y});
        const SDL_FPoint f{float(p.x), float(p.y)};
        if (out.empty() || f.x != out.back().x || f.y != out.back().y) out.push_back(f);
    }
    while (out.size() > 1 && out.front().x == out.back().x && out.front().y == out.back().y)
        out.pop_back();
    if (out.size() < 3) return false;
    // Convex after rounding too: every corner turns the same way, by at most 120 degrees (so that
    // the cleared wedge beyond a corner reaches at least half as far as the band beyond an edge),
    // and the fan's centre lies inside every edge (so that the fan covers the outline, no more).
    const Point fanCentre = vm.apply(Point{v[0].x, v[0].y});
    const SDL_FPoint centre{float(fanCentre.x), float(fanCentre.y)};
    auto cross = [](SDL_FPoint a, SDL_FPoint b, SDL_FPoint d) {
        return (double(b.x) - a.x) * (double(d.y) - b.y) -
               (double(b.y) - a.y) * (double(d.x) - b.x);
    };
    const size_t k = out.size();
    int turn = 0;
    for (size_t i = 0; i < k; ++i) {
        const SDL_FPoint a = out[i], b = out[(i + 1) % k], d = out[(i + 2) % k];
        const double cr = cross(a, b, d);
        const double dot =
            (double(b.x) - a.x) * (double(d.x) - b.x) + (double(b.y) - a.y) * (double(d.y) - b.y);
        if (dot < 0 && 3 * dot * dot >= cr * cr) return false;
        const int sign = cr > 0 ? 1 : cr < 0 ? -1 : 0;
        if (sign != 0 && turn != 0 && sign != turn) return false;
        if (sign != 0) turn = sign;
    }
    if (turn == 0) return false;
    for (size_t i = 0; i < k; ++i)
        if (cross(out[i], out[(i + 1) % k], centre) * turn <= 0) return false;
    return true;
}

// Clears, on the current target within `region`, every pixel the convex outline does not cover.
// The cleared triangles and the fan of the outline together make one mesh without gaps or
// overlaps (a band beyond each edge, a wedge beyond each corner, on the very corners of the fan),
// so every pixel centre is the rasterizer's either to the fan or to the clearing: what stays is
// what a mask pass would have kept, bit for bit.
void SdlRenderer::clearOutside(const std::vector<SDL_FPoint>& outline, const SDL_Rect& region) {
    const size_t n = outline.size();
    double minX = region.x, minY = region.y, maxX = region.x + region.w, maxY = region.y + region.h;
    double cx = 0, cy = 0;
    for (const SDL_FPoint& p : outline) {
        minX = std::min(minX, double(p.x)), maxX = std::max(maxX, double(p.x));
        minY = std::min(minY, double(p.y)), maxY = std::max(maxY, double(p.y));
        cx += p.x, cy += p.y;
    }
    cx /= double(n), cy /= double(n);
    // Far enough that the bands and the wedges cover every pixel of the region off the outline.
    const double far = 2 * std::hypot(maxX - minX, maxY - minY) + 16;
    // Corner i pushed out along the outward normal of edge i (to corner i + 1) and of edge i - 1;
    // each point is made once, so that neighbouring triangles share their corners exactly.
    std::vector<SDL_FPoint> ahead(n), behind(n);
    for (size_t i = 0; i < n; ++i) {
        const SDL_FPoint a = outline[i], b = outline[(i + 1) % n];
        double nx = double(b.y) - a.y, ny = -(double(b.x) - a.x);
        const double len = std::hypot(nx, ny);
        nx /= len, ny /= len;
        if (nx * (a.x - cx) + ny * (a.y - cy) < 0) nx = -nx, ny = -ny;
        ahead[i] = {float(a.x + far * nx), float(a.y + far * ny)};
        behind[(i + 1) % n] = {float(b.x + far * nx), float(b.y + far * ny)};
    }
    std::vector<SDL_Vertex> tris;
    tris.reserve(n * 9);
    auto tri = [&](SDL_FPoint p, SDL_FPoint q, SDL_FPoint r) {
        for (const SDL_FPoint& c : {p, q, r}) tris.push_back({c, {0, 0, 0, 0}, {0, 0}});
    };
    for (size_t i = 0; i < n; ++i) {
        const size_t j = (i + 1) % n;
        tri(outline[i], outline[j], behind[j]);  // the band beyond edge i
        tri(outline[i], behind[j], ahead[i]);
        tri(outline[i], behind[i], ahead[i]);  // the wedge beyond corner i
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_RenderGeometry(renderer_, nullptr, tris.data(), int(tris.size()), nullptr, 0);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

// The masked subtree is drawn into a target texture on the stage's pixel grid and its alpha
// multiplied by the mask's coverage (drawn into a second texture; a convex opaque mask covers all
// or nothing of a pixel, so what it leaves out is cleared instead), then the texture
// (premultiplied by then) is laid over the current target. Every step works only on the region
// where the mask and the content meet (the rest of the texture is neither cleared nor read):
// outside it the mask covers nothing, and inside it each pixel comes out as a pass over the whole
// stage would make it. A smooth object goes the same way without a mask, and is drawn on a grid
// finer by a power of two, masked there, and halved down onto the stage's grid.
void SdlRenderer::drawMasked(DisplayObject& o, const Matrix& m, double a, DisplayObject* mask) {
    const Matrix previousView = view_;
    const double previousUnit = unitPixels_;
    const Rect previousArea = area_;
    const Matrix stageGrid{targetW_ / kStageWidth, 0, 0, targetH_ / kStageHeight, 0, 0};
    const Matrix maskParent = mask && mask->parent() ? mask->parent()->stageMatrix() : Matrix{};
    view_ = stageGrid;
    unitPixels_ = 1;
    BoundsBuilder maskBounds, contentBounds;
    if (mask) addDrawnBounds(maskBounds, *mask, maskParent * mask->localMatrix(), true);
    addDrawnBounds(contentBounds, o, m, false);
    view_ = previousView;
    unitPixels_ = previousUnit;
    if ((mask && !maskBounds.any()) || !contentBounds.any()) return;
    if (!mask) maskBounds = contentBounds;
    // The region drawn: the overlap with a margin for smoothed edges, and one pixel more than is
    // laid over, so that the smoothing of the last row laid over reads drawn pixels only.
    constexpr int kPad = 3;
    const SDL_Rect region = [&] {
        const int x0 =
            std::max(0, int(std::floor(std::max(maskBounds.minX, contentBounds.minX))) - kPad);
        const int y0 =
            std::max(0, int(std::floor(std::max(maskBounds.minY, contentBounds.minY))) - kPad);
        const int x1 = std::min(
            targetW_, int(std::ceil(std::min(maskBounds.maxX, contentBounds.maxX))) + kPad);
        const int y1 = std::min(
            targetH_, int(std::ceil(std::min(maskBounds.maxY, contentBounds.maxY))) + kPad);
        return SDL_Rect{x0, y0, x1 - x0, y1 - y0};
    }();
    if (region.w <= 2 || region.h <= 2) return;
    SDL_Rect shown{region.x + 1, region.y + 1, region.w - 2, region.h - 2};
    if (region.x == 0) shown.x = 0, shown.w += 1;
    if (region.y == 0) shown.y = 0, shown.h += 1;
    if (region.x + region.w == targetW_) shown.w += 1;
    if (region.y + region.h == targetH_) shown.h += 1;

    // The finer grid needs the multiplying blend (the halving keeps colours premultiplied); a
    // smooth object inside another is drawn on its grid.
    int fine = 1;
    if (o.smooth && customBlend_ && fineGrid_ == 1)
        while (fine < kSmoothGrid && region.w * fine * 2 <= maxTexture_ &&
               region.h * fine * 2 <= maxTexture_)
            fine *= 2;
    if (!mask && fine == 1) {
        drawContent(o, m, a, false);
        return;
    }
    // Stage units to the pixels of the grid the content is drawn on.
    const Matrix grid = fine == 1 ? stageGrid
                                  : Matrix{double(fine),
                                           0,
                                           0,
                                           double(fine),
                                           -double(region.x) * fine,
                                           -double(region.y) * fine} *
                                        stageGrid;
    const SDL_Rect drawn = fine == 1 ? region : SDL_Rect{0, 0, region.w * fine, region.h * fine};

    flush();
    view_ = grid;
    std::vector<SDL_FPoint> outline;
    const bool convex = !mask || (customBlend_ && convexOutline(*mask, maskParent, outline));
    view_ = previousView;
    // A copy: a mask nested in the content adds a deeper target, which may move the list.
    const Target t = target(maskDepth_, !convex && fine == 1);
    const FineTarget f = fine == 1 ? FineTarget{} : fineTarget(drawn.w, drawn.h, fine > 2, !convex);
    if (!t.content || (!convex && fine == 1 && !t.mask) ||
        (fine > 1 && (!f.content || (!convex && !f.mask) || (fine > 2 && !f.half)))) {
        // no targets on this device: draw unmasked rather than nothing
        drawContent(o, m, a, false);
        return;
    }
    SDL_Texture* const content = fine == 1 ? t.content : f.content;
    SDL_Texture* const coverage = fine == 1 ? t.mask : f.mask;
    ++maskDepth_;
    const int previousGrid = fineGrid_;
    fineGrid_ = fine;
    SDL_Texture* const previousTarget = SDL_GetRenderTarget(renderer_);
    const std::optional<SDL_Rect> previousClip = clip_;

    auto begin = [&](SDL_Texture* tex, const SDL_Rect& r) {
        SDL_SetRenderTarget(renderer_, tex);
        SDL_RenderSetClipRect(renderer_, &r);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
        SDL_RenderFillRect(renderer_, &r);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    };
    view_ = grid;
    unitPixels_ = 1;
    area_ = {double(drawn.x), double(drawn.y), double(drawn.w), double(drawn.h)};
    clip_ = drawn;

    // A smooth view's picture is kept while what it would send stays the same (a panel passing
    // over a still close-up): the finer grid is the costliest drawing of a frame.
    KeptPicture* kept = nullptr;
    bool unchanged = false;
    std::vector<Sent> sent;
    if (fine > 1 && convex && !maskedBelow(o)) {
        recording_ = &sent;
        drawContent(o, m, a, false);
        flush();
        recording_ = nullptr;
        kept = &kept_[&o];
        auto same = [](const SDL_Rect& p, const SDL_Rect& q) {
            return p.x == q.x && p.y == q.y && p.w == q.w && p.h == q.h;
        };
        auto samePoint = [](const SDL_FPoint& p, const SDL_FPoint& q) {
            return p.x == q.x && p.y == q.y;
        };
        auto shows = [&](const KeptPicture& k) {
            return k.picture && same(k.region, region) && same(k.drawn, drawn) &&
                   std::equal(outline.begin(), outline.end(), k.outline.begin(), k.outline.end(),
                              samePoint) &&
                   k.sent == sent;
        };
        // A view first drawn here may have been drawn, the same, on a screen made ahead.
        if (!kept->picture)
            if (auto spare = std::find_if(spares_.begin(), spares_.end(), shows);
                spare != spares_.end()) {
                *kept = std::move(*spare);
                spares_.erase(spare);
            }
        kept->lastUsed = frame_;
        unchanged = shows(*kept);
    }
    // Back to the target and the view this object is laid on.
    auto restore = [&] {
        fineGrid_ = previousGrid;
        SDL_SetRenderTarget(renderer_, previousTarget);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        view_ = previousView;
        unitPixels_ = previousUnit;
        area_ = previousArea;
        clip_ = previousClip;
        applyClip();
    };
    if (unchanged) {
        restore();
        compositeKept(*kept, shown);
        --maskDepth_;
        return;
    }

    begin(content, drawn);
    if (kept) {
        replay(sent);
    } else {
        drawContent(o, m, a, false);
        flush();
    }

    if (!mask) {
    } else if (convex) {
        clearOutside(outline, drawn);
    } else {
        ++maskTexturePasses_;
        begin(coverage, drawn);
        drawObject(*mask, maskParent, 1, true);
        flush();
        if (customBlend_) {
            SDL_SetRenderTarget(renderer_, content);
            SDL_RenderSetClipRect(renderer_, &drawn);
            SDL_SetTextureBlendMode(coverage, multiplyAlpha_);
            SDL_RenderCopy(renderer_, coverage, &drawn, &drawn);
        } else {
            eraseOutsideMask(content, coverage, drawn);
        }
    }
    if (fine > 1) {
        // Each halving lands every pixel's centre on the corner of four finer pixels, so the
        // linear filter takes their plain mean: the whole chain is a box filter `fine` pixels
        // wide.
        // A picture that is kept is halved into straight, not copied there afterwards.
        const bool intoKept = kept && pictureFor(*kept, region);
        SDL_Texture* const last = intoKept ? kept->picture : t.content;
        const SDL_Rect lastRect = intoKept ? SDL_Rect{0, 0, region.w, region.h} : region;
        SDL_Texture* from = content;
        SDL_Rect fromRect = drawn;
        for (int k = fine / 2; k >= 1; k /= 2) {
            SDL_Texture* into = k == 1 ? last : f.half;
            const SDL_Rect intoRect =
                k == 1 ? lastRect : SDL_Rect{0, 0, region.w * k, region.h * k};
            SDL_SetRenderTarget(renderer_, into);
            SDL_RenderSetClipRect(renderer_, &intoRect);
            SDL_SetTextureBlendMode(from, SDL_BLENDMODE_NONE);
            SDL_RenderCopy(renderer_, from, &fromRect, &intoRect);
            from = into;
            fromRect = intoRect;
        }
    }
    if (kept) {
        if (kept->picture) {
            kept->sent = std::move(sent);
            kept->outline = std::move(outline);
            kept->region = region;
            kept->drawn = drawn;
        } else {
            kept_.erase(&o);
            kept = nullptr;
        }
    }
    restore();
    const double unitX = kStageWidth / targetW_, unitY = kStageHeight / targetH_;
    const Rect dst =
        view_.apply(Rect{shown.x * unitX, shown.y * unitY, shown.w * unitX, shown.h * unitY});
    if (kept && kept->picture) {
        compositeKept(*kept, shown);
    } else {
        const SDL_FRect fdst{float(dst.x), float(dst.y), float(dst.w), float(dst.h)};
        SDL_SetTextureBlendMode(t.content, customBlend_ ? premultiplied_ : SDL_BLENDMODE_BLEND);
        SDL_RenderCopyF(renderer_, t.content, &shown, &fdst);
    }
    --maskDepth_;
}

bool SdlRenderer::maskedBelow(const DisplayObject& o) {
    for (const auto& c : o.children())
        if (c->visible && !c->isMask && (c->mask() || maskedBelow(*c))) return true;
    return o.adornment && o.adornment->visible &&
           (o.adornment->mask() || maskedBelow(*o.adornment));
}

bool SdlRenderer::pictureFor(KeptPicture& k, const SDL_Rect& region) {
    int w = 0, h = 0;
    if (k.picture) SDL_QueryTexture(k.picture, nullptr, nullptr, &w, &h);
    if (!k.picture || w != region.w || h != region.h) {
        if (k.picture) SDL_DestroyTexture(k.picture);
        k.picture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                      region.w, region.h);
        if (k.picture) SDL_SetTextureScaleMode(k.picture, SDL_ScaleModeLinear);
    }
    return k.picture != nullptr;
}

void SdlRenderer::compositeKept(const KeptPicture& k, const SDL_Rect& shown) {
    const double unitX = kStageWidth / targetW_, unitY = kStageHeight / targetH_;
    const Rect dst =
        view_.apply(Rect{shown.x * unitX, shown.y * unitY, shown.w * unitX, shown.h * unitY});
    const SDL_FRect fdst{float(dst.x), float(dst.y), float(dst.w), float(dst.h)};
    const SDL_Rect from{shown.x - k.region.x, shown.y - k.region.y, shown.w, shown.h};
    SDL_SetTextureBlendMode(k.picture, premultiplied_);
    SDL_RenderCopyF(renderer_, k.picture, &from, &fdst);
}

// Without custom blend modes: erase what lies outside the mask's coverage on the CPU, and turn the
// premultiplied colours back into straight ones for the ordinary blend.
void SdlRenderer::eraseOutsideMask(SDL_Texture* content, SDL_Texture* mask,
                                   const SDL_Rect& region) {
    const int w = region.w, h = region.h;
    std::vector<uint32_t> c(size_t(w) * size_t(h)), k(size_t(w) * size_t(h));
    SDL_SetRenderTarget(renderer_, mask);
    SDL_RenderReadPixels(renderer_, &region, SDL_PIXELFORMAT_ARGB8888, k.data(), w * 4);
    SDL_SetRenderTarget(renderer_, content);
    SDL_RenderReadPixels(renderer_, &region, SDL_PIXELFORMAT_ARGB8888, c.data(), w * 4);
    for (size_t i = 0; i < c.size(); ++i) {
        const uint32_t px = c[i];
        const uint32_t ca = px >> 24, cov = k[i] >> 24;
        const uint32_t outA = ca * cov / 255;
        if (outA == 0 || ca == 0) {
            c[i] = 0;
            continue;
        }
        auto straight = [&](uint32_t v) { return std::min<uint32_t>(255, v * 255 / ca); };
        c[i] = outA << 24 | straight(px >> 16 & 0xff) << 16 | straight(px >> 8 & 0xff) << 8 |
               straight(px & 0xff);
    }
    SDL_UpdateTexture(content, &region, c.data(), w * 4);
}

}  // namespace tenring
