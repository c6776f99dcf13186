#include "render/ShapeAtlas.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr int kPad = 2;    // transparent texels around each raster: no neighbour bleeds in when filtered
constexpr int kBand = 16;  // texel rows rasterised at a time, which bounds the sample buffer
// Four samples a texel on a rotated grid: smooth edges at a quarter of the cost of a 4 x 4 grid.
constexpr float kSampleX[4] = {0.375f, 0.875f, 0.125f, 0.625f};
constexpr float kSampleY[4] = {0.125f, 0.375f, 0.625f, 0.875f};

int QuantizedLog2(float s) { return static_cast<int>(std::lround(std::log2(std::max(s, 1e-6f)) * 512.0f)); }

std::uint64_t KeyHash(const VectorShape& shape, const StyleSheet::State* look, int qx, int qy) {
  std::uint64_t h = shape.Hash();
  auto mix = [&h](std::uint64_t v) { h = (h ^ v) * 1099511628211ull; };
  mix(static_cast<std::uint32_t>(qx));
  mix(static_cast<std::uint32_t>(qy));
  if (look) {
    std::uint32_t bits[3];
    std::memcpy(&bits[0], &look->brightness, 4);
    std::memcpy(&bits[1], &look->saturation, 4);
    std::memcpy(&bits[2], &look->alpha, 4);
    for (auto b : bits) mix(b);
  }
  return h;
}

std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

ShapeAtlas::ShapeAtlas(AtlasTarget& target, int pageSize, int maxPages, std::size_t maxEntries)
    : target_(target), pageSize_(pageSize), maxPages_(maxPages), maxEntries_(maxEntries) {
  entries_.reserve(maxEntries_);
  shelves_.resize(static_cast<std::size_t>(maxPages_));
  for (auto& s : shelves_) s.reserve(64);
}

void ShapeAtlas::BeginFrame(float pixelScale) {
  ++frame_;
  spent_ = 0;
  if (pixelScale != pixelScale_) {
    pixelScale_ = pixelScale;
    Reset();
  }
}

void ShapeAtlas::Reset() {
  ++resets_;
  for (auto& [h, e] : entries_) e.ready = false;
  for (auto& s : shelves_) s.clear();
  pagesUsed_ = 0;
}

bool ShapeAtlas::Allocate(int w, int h, int* page, int* x, int* y) {
  for (int p = 0; p < maxPages_; ++p) {
    auto& shelves = shelves_[static_cast<std::size_t>(p)];
    // The first shelf tall enough without wasting more than half its height.
    for (Shelf& s : shelves)
      if (s.h >= h && s.h <= h * 2 + 4 && s.x + w <= pageSize_) {
        *page = p;
        *x = s.x;
        *y = s.y;
        s.x += w;
        return true;
      }
    const int top = shelves.empty() ? 0 : shelves.back().y + shelves.back().h;
    if (top + h <= pageSize_) {
      shelves.push_back({top, h, w});
      *page = p;
      *x = 0;
      *y = top;
      pagesUsed_ = std::max(pagesUsed_, p + 1);
      return true;
    }
  }
  return false;
}

const ShapeAtlas::Quad* ShapeAtlas::Get(const VectorShape& shape, const StyleSheet::State* look, float sx, float sy,
                                        MeshCache& meshes) {
  const int qx = QuantizedLog2(sx), qy = QuantizedLog2(sy);
  const std::uint64_t h = KeyHash(shape, look, qx, qy);
  const float bright = look ? look->brightness : 1, sat = look ? look->saturation : 1, alpha = look ? look->alpha : 1;
  Entry* found = nullptr;
  auto range = entries_.equal_range(h);
  for (auto it = range.first; it != range.second; ++it) {
    const Key& k = it->second.key;
    if (k.qx == qx && k.qy == qy && k.brightness == bright && k.saturation == sat && k.alpha == alpha &&
        k.shape == shape) {
      found = &it->second;
      break;
    }
  }
  if (!found) {
    Map::iterator at;
    if (entries_.size() < maxEntries_) {
      at = entries_.emplace(h, Entry{});
    } else {
      // The entry seen longest ago gives up its place (its texels stay unused until a reset).
      auto oldest = entries_.begin();
      for (auto it = entries_.begin(); it != entries_.end(); ++it)
        if (it->second.lastFrame < oldest->second.lastFrame) oldest = it;
      auto node = entries_.extract(oldest);
      node.key() = h;
      at = entries_.insert(std::move(node));
    }
    found = &at->second;
    found->key.shape = shape;
    found->key.brightness = bright;
    found->key.saturation = sat;
    found->key.alpha = alpha;
    found->key.qx = qx;
    found->key.qy = qy;
    found->ready = false;
    found->firstFrame = frame_;
  }
  Entry& e = *found;
  e.lastFrame = frame_;
  if (e.ready) return &e.quad;
  // Only a shape drawn at this scale in an earlier frame too is worth its texels.
  if (e.firstFrame == frame_) return nullptr;
  const float rx = std::exp2(static_cast<float>(qx) / 512.0f), ry = std::exp2(static_cast<float>(qy) / 512.0f);
  const Mesh& mesh = meshes.Get(shape);
  if (mesh.indices.empty()) return nullptr;
  const int w = static_cast<int>(std::ceil((mesh.max.x - mesh.min.x) * rx)) + 2 * kPad;
  const int hh = static_cast<int>(std::ceil((mesh.max.y - mesh.min.y) * ry)) + 2 * kPad;
  if (w > pageSize_ || hh > pageSize_) return nullptr;  // larger than a page: triangles
  if (spent_ > 0 && spent_ + static_cast<std::int64_t>(w) * hh > budget_) return nullptr;  // next frame
  int page, x, y;
  if (!Allocate(w, hh, &page, &x, &y)) {
    Reset();
    return nullptr;
  }
  spent_ += static_cast<std::int64_t>(w) * hh;
  look = (bright != 1 || sat != 1 || alpha != 1) ? look : nullptr;
  // Texel (0, 0) is the top left corner of the padded bounds.
  const float ox = mesh.min.x - kPad / rx, oy = mesh.max.y + kPad / ry;
  samples_.resize(static_cast<std::size_t>(w) * kBand * 16);
  pixels_.resize(static_cast<std::size_t>(w) * hh * 4);
  for (int by = 0; by < hh; by += kBand) {
    const int rows = std::min(kBand, hh - by);
    std::fill(samples_.begin(), samples_.end(), 0.0f);
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
      Vec2 p[3];
      Color c[3];
      for (int k = 0; k < 3; ++k) {
        const auto& v = mesh.vertices[static_cast<std::size_t>(mesh.indices[t + static_cast<std::size_t>(k)])];
        p[k] = {(v.pos.x - ox) * rx, (oy - v.pos.y) * ry};
        c[k] = look ? look->Apply(v.color) : v.color;
      }
      const float area = (p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[1].y - p[0].y) * (p[2].x - p[0].x);
      if (std::fabs(area) < 1e-9f) continue;
      const float top = std::min({p[0].y, p[1].y, p[2].y}), bottom = std::max({p[0].y, p[1].y, p[2].y});
      const int r0 = std::max(by, static_cast<int>(std::floor(top))),
                r1 = std::min(by + rows, static_cast<int>(std::ceil(bottom)));
      for (int ty = r0; ty < r1; ++ty)
        for (int s = 0; s < 4; ++s) {
          const float py = static_cast<float>(ty) + kSampleY[s];
          float xl = 1e30f, xr = -1e30f;
          int crossings = 0;
          for (int k = 0; k < 3; ++k) {
            // Each edge is walked from its upper end, so the two triangles sharing it agree exactly
            // on where it crosses a row, and half-open spans cover every sample once.
            Vec2 a = p[k], b = p[(k + 1) % 3];
            if (a.y > b.y || (a.y == b.y && a.x > b.x)) std::swap(a, b);
            if (py < a.y || py >= b.y) continue;
            const float x = a.x + (py - a.y) * (b.x - a.x) / (b.y - a.y);
            xl = std::min(xl, x);
            xr = std::max(xr, x);
            ++crossings;
          }
          if (crossings < 2) continue;
          const int x0 = std::max(0, static_cast<int>(std::ceil(xl - kSampleX[s]))),
                    x1 = std::min(w, static_cast<int>(std::ceil(xr - kSampleX[s])));
          float* row = &samples_[(static_cast<std::size_t>(ty - by) * w) * 16 + static_cast<std::size_t>(s) * 4];
          for (int tx = x0; tx < x1; ++tx) {
            const float qx2 = static_cast<float>(tx) + kSampleX[s];
            // Barycentric weights: vertex colours blend as the triangle filler blends them.
            const float w0 = ((p[1].x - qx2) * (p[2].y - py) - (p[1].y - py) * (p[2].x - qx2)) / area;
            const float w1 = ((p[2].x - qx2) * (p[0].y - py) - (p[2].y - py) * (p[0].x - qx2)) / area;
            const float w2 = 1 - w0 - w1;
            const float a = std::clamp(w0 * c[0].a + w1 * c[1].a + w2 * c[2].a, 0.0f, 1.0f);
            const float r = w0 * c[0].r + w1 * c[1].r + w2 * c[2].r;
            const float g = w0 * c[0].g + w1 * c[1].g + w2 * c[2].g;
            const float bl = w0 * c[0].b + w1 * c[1].b + w2 * c[2].b;
            float* d = row + static_cast<std::size_t>(tx) * 16;
            d[0] = r * a + d[0] * (1 - a);
            d[1] = g * a + d[1] * (1 - a);
            d[2] = bl * a + d[2] * (1 - a);
            d[3] = a + d[3] * (1 - a);
          }
        }
    }
    for (int r = 0; r < rows; ++r)
      for (int tx = 0; tx < w; ++tx) {
        const float* d = &samples_[(static_cast<std::size_t>(r) * w + static_cast<std::size_t>(tx)) * 16];
        float acc[4] = {0, 0, 0, 0};
        for (int s = 0; s < 4; ++s)
          for (int ch = 0; ch < 4; ++ch) acc[ch] += d[s * 4 + ch];
        const float a = acc[3] / 4;
        std::uint8_t* out = &pixels_[(static_cast<std::size_t>(by + r) * w + static_cast<std::size_t>(tx)) * 4];
        if (a <= 0) {
          std::memset(out, 0, 4);
          continue;
        }
        out[0] = Byte(acc[0] / 4 / a);
        out[1] = Byte(acc[1] / 4 / a);
        out[2] = Byte(acc[2] / 4 / a);
        out[3] = Byte(a);
      }
  }
  // Clear texels take the colour of a neighbour, so filtering at the rim never darkens the edge.
  for (int ty = 0; ty < hh; ++ty)
    for (int tx = 0; tx < w; ++tx) {
      std::uint8_t* px = &pixels_[(static_cast<std::size_t>(ty) * w + static_cast<std::size_t>(tx)) * 4];
      if (px[3] != 0) continue;
      const int nx[4] = {tx + 1, tx - 1, tx, tx}, ny[4] = {ty, ty, ty + 1, ty - 1};
      for (int k = 0; k < 4; ++k) {
        if (nx[k] < 0 || ny[k] < 0 || nx[k] >= w || ny[k] >= hh) continue;
        const std::uint8_t* n = &pixels_[(static_cast<std::size_t>(ny[k]) * w + static_cast<std::size_t>(nx[k])) * 4];
        if (n[3] == 0) continue;
        std::memcpy(px, n, 3);
        break;
      }
    }
  target_.Upload(page, x, y, w, hh, pixels_.data());
  ++rasterized_;
  // The quad stops a texel inside the padding: filtering at its edge then blends clear texels of
  // this raster only, never whatever lies next to it on the page.
  const float inv = 1.0f / static_cast<float>(pageSize_);
  e.quad = {page,
            {ox + 1 / rx, oy - static_cast<float>(hh - 1) / ry},
            {ox + static_cast<float>(w - 1) / rx, oy - 1 / ry},
            static_cast<float>(x + 1) * inv,
            static_cast<float>(y + 1) * inv,
            static_cast<float>(x + w - 1) * inv,
            static_cast<float>(y + hh - 1) * inv,
            w - 2,
            hh - 2};
  e.ready = true;
  return &e.quad;
}
