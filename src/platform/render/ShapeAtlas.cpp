#include "render/ShapeAtlas.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr int kPad = 2;         // transparent texels around each raster: no neighbour bleeds in when filtered
constexpr int kBand = 16;       // texel rows uploaded at a time
constexpr int kSampleRows = 4;  // texel rows sampled at a time, which bounds the sample buffer
// Four samples a texel on a rotated grid: smooth edges at a quarter of the cost of a 4 x 4 grid.
constexpr float kSampleX[4] = {0.375f, 0.875f, 0.125f, 0.625f};
constexpr float kSampleY[4] = {0.125f, 0.375f, 0.625f, 0.875f};

int QuantizedLog2(float s) { return static_cast<int>(std::lround(std::log2(std::max(s, 1e-6f)) * 512.0f)); }

// Two independent digests of what a raster shows: its shapes, scale and look. An entry is known by
// both together (128 bits), so it keeps no copy of the shapes and a new one allocates nothing.
struct Digest {
  std::uint64_t hash, check;
};

std::uint64_t Mix(std::uint64_t x) {
  x ^= x >> 33;
  x *= 0xff51afd7ed558ccdull;
  x ^= x >> 33;
  x *= 0xc4ceb9fe1a85ec53ull;
  return x ^ (x >> 33);
}

Digest KeyDigest(std::span<const VectorShape> shapes, float bright, float sat, float alpha, Color tint, float fade,
                 int qx, int qy) {
  std::uint64_t h = 1469598103934665603ull, c = 0x9e3779b97f4a7c15ull;
  auto mix = [&](std::uint64_t v) {
    h = (h ^ v) * 1099511628211ull;
    c = Mix(c ^ v) + 0x9e3779b97f4a7c15ull;
  };
  for (const VectorShape& s : shapes) mix(s.Hash());
  mix(shapes.size());
  mix(static_cast<std::uint32_t>(qx));
  mix(static_cast<std::uint32_t>(qy));
  std::uint32_t bits[8];
  std::memcpy(&bits[0], &bright, 4);
  std::memcpy(&bits[1], &sat, 4);
  std::memcpy(&bits[2], &alpha, 4);
  std::memcpy(&bits[3], &tint.r, 4);
  std::memcpy(&bits[4], &tint.g, 4);
  std::memcpy(&bits[5], &tint.b, 4);
  std::memcpy(&bits[6], &tint.a, 4);
  std::memcpy(&bits[7], &fade, 4);
  for (auto v : bits) mix(v);
  return {h, c};
}

std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Clear texels of rows [r0, r1) take the colour of a neighbour, so filtering at the rim never
// darkens the edge. Rows next to the range must be final: they are read, not written.
void Dilate(std::vector<std::uint8_t>& pixels, int w, int h, int r0, int r1) {
  for (int ty = r0; ty < r1; ++ty)
    for (int tx = 0; tx < w; ++tx) {
      std::uint8_t* px = &pixels[(static_cast<std::size_t>(ty) * w + static_cast<std::size_t>(tx)) * 4];
      if (px[3] != 0) continue;
      const int nx[4] = {tx + 1, tx - 1, tx, tx}, ny[4] = {ty, ty, ty + 1, ty - 1};
      for (int k = 0; k < 4; ++k) {
        if (nx[k] < 0 || ny[k] < 0 || nx[k] >= w || ny[k] >= h) continue;
        const std::uint8_t* n = &pixels[(static_cast<std::size_t>(ny[k]) * w + static_cast<std::size_t>(nx[k])) * 4];
        if (n[3] == 0) continue;
        std::memcpy(px, n, 3);
        break;
      }
    }
}

// Blends one triangle (its corners in texels, and its vertices, whose colours are tinted and then
// passed through `look`) into the samples of the `rows` texel rows from `sy` of a raster `w`
// texels wide: four samples a texel, sixteen floats.
void SampleTriangle(const Vec2 (&p)[3], const MeshVertex* const (&v)[3], Color tint, const StyleSheet::State* look,
                    int sy, int rows, int w, float* samples) {
  const float top = std::min({p[0].y, p[1].y, p[2].y}), bottom = std::max({p[0].y, p[1].y, p[2].y});
  const int r0 = std::max(sy, static_cast<int>(std::floor(top))),
            r1 = std::min(sy + rows, static_cast<int>(std::ceil(bottom)));
  if (r0 >= r1) return;
  const float area = (p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[1].y - p[0].y) * (p[2].x - p[0].x);
  if (std::fabs(area) < 1e-9f) return;
  Color c[3];
  for (int k = 0; k < 3; ++k) {
    const Color& vc = v[k]->color;
    const Color tinted{vc.r * tint.r, vc.g * tint.g, vc.b * tint.b, vc.a * tint.a};
    c[k] = look ? look->Apply(tinted) : tinted;
  }
  // Colours are linear over the triangle, as the triangle filler blends them: a plane per
  // channel, stepped along each span.
  float base[4], dx[4], dy[4];
  for (int ch = 0; ch < 4; ++ch) {
    auto at = [&](int k) {
      const Color& cv = c[k];
      return ch == 0 ? cv.r : ch == 1 ? cv.g : ch == 2 ? cv.b : cv.a;
    };
    const float d1 = at(1) - at(0), d2 = at(2) - at(0);
    dx[ch] = (d1 * (p[2].y - p[0].y) - d2 * (p[1].y - p[0].y)) / area;
    dy[ch] = (d2 * (p[1].x - p[0].x) - d1 * (p[2].x - p[0].x)) / area;
    base[ch] = at(0) - dx[ch] * p[0].x - dy[ch] * p[0].y;
  }
  for (int ty = r0; ty < r1; ++ty)
    for (int s = 0; s < 4; ++s) {
      const float py = static_cast<float>(ty) + kSampleY[s];
      float xl = 1e30f, xr = -1e30f;
      int crossings = 0;
      for (int k = 0; k < 3; ++k) {
        // Each edge is walked from its upper end, so the two triangles sharing it agree
        // exactly on where it crosses a row, and half-open spans cover every sample once.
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
      if (x0 >= x1) continue;
      float* d = &samples[(static_cast<std::size_t>(ty - sy) * w + static_cast<std::size_t>(x0)) * 16 +
                          static_cast<std::size_t>(s) * 4];
      const float sx0 = static_cast<float>(x0) + kSampleX[s];
      float r = base[0] + dx[0] * sx0 + dy[0] * py, g = base[1] + dx[1] * sx0 + dy[1] * py,
            bl = base[2] + dx[2] * sx0 + dy[2] * py, al = base[3] + dx[3] * sx0 + dy[3] * py;
      for (int tx = x0; tx < x1; ++tx, d += 16) {
        const float a = std::clamp(al, 0.0f, 1.0f), keep = 1 - a;
        d[0] = r * a + d[0] * keep;
        d[1] = g * a + d[1] * keep;
        d[2] = bl * a + d[2] * keep;
        d[3] = a + d[3] * keep;
        r += dx[0];
        g += dx[1];
        bl += dx[2];
        al += dx[3];
      }
    }
}

}  // namespace

ShapeAtlas::ShapeAtlas(AtlasTarget& target, int pageSize, int maxPages, std::size_t maxEntries, int maxSide,
                       std::int64_t ownTexels)
    : target_(target),
      pageSize_(pageSize),
      maxPages_(maxPages),
      maxEntries_(maxEntries),
      maxSide_(maxSide),
      ownTexels_(ownTexels) {
  // Every entry and the index over them, made once: a new raster's entry allocates nothing.
  pool_.resize(std::max<std::size_t>(maxEntries_, 1));
  std::size_t slots = 4;
  while (slots < pool_.size() * 2) slots *= 2;
  index_.assign(slots, -1);
  shelves_.resize(static_cast<std::size_t>(maxPages_));
  made_.resize(static_cast<std::size_t>(maxPages_), false);
  for (auto& s : shelves_) s.reserve(64);
  owned_.reserve(32);
  // Staging for a raster as wide as a page, made once.
  pixels_.reserve(static_cast<std::size_t>(pageSize_) * 4 * (2 * kBand + 1));
  samples_.reserve(static_cast<std::size_t>(pageSize_) * kSampleRows * 16);
}

void ShapeAtlas::BeginFrame(float pixelScale) {
  ++frame_;
  spent_ = drawn_ = 0;
  if (pixelScale != pixelScale_) {
    pixelScale_ = pixelScale;
    Reset();
  } else if (resetDue_) {
    Reset();
  }
}

bool ShapeAtlas::SeenBefore(std::uint64_t hash) {
  Seen* set = &seen_[static_cast<std::size_t>((hash >> 17) & 255) * 4];
  Seen* oldest = set;
  for (int i = 0; i < 4; ++i) {
    Seen& s = set[i];
    if (s.frame >= 0 && s.hash == hash) {
      if (s.frame != frame_) s.streak = s.frame == frame_ - 1 ? s.streak + 1 : 1;
      s.frame = frame_;
      return s.streak >= 3;
    }
    if (s.frame < oldest->frame) oldest = &s;
  }
  *oldest = {hash, frame_, 1};
  return false;
}

void ShapeAtlas::Reset() {
  ++resets_;
  resetDue_ = false;
  for (std::size_t i = 0; i < used_; ++i) {
    Entry& e = pool_[i];
    e.ready = false;
    e.own = -1;
  }
  for (auto& s : shelves_) s.clear();
  for (std::size_t i = 0; i < owned_.size(); ++i)
    if (owned_[i].entry) {
      target_.DropPage(maxPages_ + static_cast<int>(i));
      owned_[i] = {};
    }
  job_ = {};
  pagesUsed_ = 0;
}

ShapeAtlas::Entry* ShapeAtlas::Find(std::uint64_t hash, std::uint64_t check) {
  const std::size_t mask = index_.size() - 1;
  for (std::size_t i = hash & mask; index_[i] >= 0; i = (i + 1) & mask) {
    Entry& e = pool_[static_cast<std::size_t>(index_[i])];
    if (e.hash == hash && e.check == check) return &e;
  }
  return nullptr;
}

void ShapeAtlas::Link(Entry& e) {
  const std::size_t mask = index_.size() - 1;
  std::size_t i = e.hash & mask;
  while (index_[i] >= 0) i = (i + 1) & mask;
  index_[i] = static_cast<std::int32_t>(&e - pool_.data());
}

void ShapeAtlas::Unlink(Entry& e) {
  const std::size_t mask = index_.size() - 1;
  const auto at = static_cast<std::int32_t>(&e - pool_.data());
  std::size_t i = e.hash & mask;
  while (index_[i] != at) i = (i + 1) & mask;
  // Later entries of the same run move back into the gap, so no search stops short of them.
  for (std::size_t j = (i + 1) & mask; index_[j] >= 0; j = (j + 1) & mask) {
    const std::size_t home = pool_[static_cast<std::size_t>(index_[j])].hash & mask;
    const bool between = i <= j ? (i < home && home <= j) : (i < home || home <= j);
    if (between) continue;
    index_[i] = index_[j];
    i = j;
  }
  index_[i] = -1;
}

bool ShapeAtlas::ResetFreesRoom(std::int64_t texels) const {
  // Rasters drawn in this frame or the last are what a reset would have to make again. When they
  // and the newcomer would fill the pages anyway (shelves waste about a quarter), a reset only
  // starts a cycle of filling and clearing them every few frames; the newcomer stays on triangles.
  std::int64_t live = texels;
  for (std::size_t i = 0; i < used_; ++i)
    if (const Entry& e = pool_[i]; e.ready && e.own < 0 && e.lastFrame >= frame_ - 1)
      live += static_cast<std::int64_t>(e.quad.texelW + 2) * (e.quad.texelH + 2);  // its whole raster
  const std::int64_t room = static_cast<std::int64_t>(maxPages_) * pageSize_ * pageSize_;
  return live * 4 <= room * 3;
}

bool ShapeAtlas::Allocate(int w, int h, int* page, int* x, int* y) {
  for (int p = 0; p < maxPages_; ++p) {
    auto& shelves = shelves_[static_cast<std::size_t>(p)];
    bool found = false;
    // The first shelf tall enough without wasting more than half its height.
    for (Shelf& s : shelves)
      if (s.h >= h && s.h <= h * 2 + 4 && s.x + w <= pageSize_) {
        *x = s.x;
        *y = s.y;
        s.x += w;
        found = true;
        break;
      }
    const int top = shelves.empty() ? 0 : shelves.back().y + shelves.back().h;
    if (!found && top + h <= pageSize_) {
      shelves.push_back({top, h, w});
      *x = 0;
      *y = top;
      found = true;
    }
    if (!found) continue;
    *page = p;
    pagesUsed_ = std::max(pagesUsed_, p + 1);
    if (!made_[static_cast<std::size_t>(p)]) {
      target_.MakePage(p, pageSize_, pageSize_, false);
      made_[static_cast<std::size_t>(p)] = true;
    }
    return true;
  }
  return false;
}

int ShapeAtlas::AllocateOwn(std::int64_t texels) {
  std::int64_t used = 0;
  for (const OwnPage& o : owned_) used += o.texels;
  // Pages not drawn this frame give way, the one seen longest ago first.
  while (used + texels > ownTexels_) {
    int oldest = -1;
    for (std::size_t i = 0; i < owned_.size(); ++i) {
      const Entry* e = owned_[i].entry;
      if (e && e->lastFrame < frame_ &&
          (oldest < 0 || e->lastFrame < owned_[static_cast<std::size_t>(oldest)].entry->lastFrame))
        oldest = static_cast<int>(i);
    }
    if (oldest < 0) return -1;
    used -= owned_[static_cast<std::size_t>(oldest)].texels;
    ReleaseOwn(*owned_[static_cast<std::size_t>(oldest)].entry);
  }
  for (std::size_t i = 0; i < owned_.size(); ++i)
    if (!owned_[i].entry) return static_cast<int>(i);
  owned_.push_back({});
  return static_cast<int>(owned_.size()) - 1;
}

void ShapeAtlas::ReleaseOwn(Entry& e) {
  if (e.own < 0) return;
  target_.DropPage(maxPages_ + e.own);
  owned_[static_cast<std::size_t>(e.own)] = {};
  if (job_.entry == &e) job_ = {};
  e.own = -1;
  e.ready = false;
}

bool ShapeAtlas::Bounds(std::span<const VectorShape> shapes, float rx, float ry, MeshCache& meshes, Vec2* min,
                        Vec2* max) {
  bool any = false;
  for (const VectorShape& s : shapes) {
    const Mesh& mesh = meshes.Get(s, rx, ry);
    if (mesh.indices.empty()) continue;
    if (!any) {
      *min = mesh.min;
      *max = mesh.max;
      any = true;
    }
    min->x = std::min(min->x, mesh.min.x);
    min->y = std::min(min->y, mesh.min.y);
    max->x = std::max(max->x, mesh.max.x);
    max->y = std::max(max->y, mesh.max.y);
  }
  return any && max->x > min->x && max->y > min->y;
}

const ShapeAtlas::Quad* ShapeAtlas::Get(std::span<const VectorShape> shapes, const StyleSheet::State* look, float sx,
                                        float sy, MeshCache& meshes, Color tint, float fade) {
  if (shapes.empty()) return nullptr;
  const int qx = QuantizedLog2(sx), qy = QuantizedLog2(sy);
  const float bright = look ? look->brightness : 1, sat = look ? look->saturation : 1, alpha = look ? look->alpha : 1;
  const Digest d = KeyDigest(shapes, bright, sat, alpha, tint, fade, qx, qy);
  Entry* found = Find(d.hash, d.check);
  if (!found) {
    // Only a shape drawn at this scale for a few frames is worth an entry and its texels.
    if (!SeenBefore(d.hash)) return nullptr;
    if (used_ < pool_.size()) {
      found = &pool_[used_++];
    } else {
      // The entry seen longest ago gives up its place (its texels stay unused until a reset).
      // One drawn this frame keeps its place: its quad is in the frame, and its page with it.
      for (Entry& e : pool_)
        if (&e != job_.entry && e.lastFrame < frame_ && (!found || e.lastFrame < found->lastFrame)) found = &e;
      if (!found) return nullptr;
      ReleaseOwn(*found);
      Unlink(*found);
    }
    *found = Entry{};
    found->hash = d.hash;
    found->check = d.check;
    Link(*found);
  }
  Entry& e = *found;
  e.lastFrame = frame_;
  if (e.ready) return &e.quad;
  if (e.refused) return nullptr;
  if (job_.entry == &e) {
    DrawOwn();
    return e.ready ? &e.quad : nullptr;
  }
  const float rx = std::exp2(static_cast<float>(qx) / 512.0f), ry = std::exp2(static_cast<float>(qy) / 512.0f);
  Vec2 min, max;
  if (!Bounds(shapes, rx, ry, meshes, &min, &max)) return nullptr;
  const int w = static_cast<int>(std::ceil((max.x - min.x) * rx)) + 2 * kPad;
  const int hh = static_cast<int>(std::ceil((max.y - min.y) * ry)) + 2 * kPad;
  Job job;
  job.entry = &e;
  job.look = (bright != 1 || sat != 1 || alpha != 1) ? look : nullptr;
  job.tint = tint;
  job.fade = fade;
  const std::int64_t area = static_cast<std::int64_t>(w) * hh;
  const bool fits = w <= pageSize_ && hh <= pageSize_;
  // A raster larger than a quarter of a shared page would leave most of a shelf empty beside it;
  // it gets a texture of its own, exactly its size.
  const bool shared = fits && area * 4 <= static_cast<std::int64_t>(pageSize_) * pageSize_;
  const bool backdrop =
      !fits && !job.look && fade == 1 && CoversAsOpaqueRect(shapes[0], meshes.Get(shapes[0], rx, ry), min, max);
  // Larger than two pages a side, anything but a backdrop stays triangles: rasterising it would
  // stall a frame.
  const int most = std::min(2 * pageSize_, maxSide_);
  if (fits || (!backdrop && w <= most && hh <= most)) {
    if (spent_ > 0 && spent_ + area > budget_) return nullptr;  // next frame
    job.w = w;
    job.h = hh;
    job.rx = rx;
    job.ry = ry;
    job.ox = min.x - kPad / rx;
    job.oy = max.y + kPad / ry;
    if (!shared) {
      const int own = AllocateOwn(area);
      if (own < 0) return nullptr;
      owned_[static_cast<std::size_t>(own)] = {&e, area};
      e.own = own;
      job.page = maxPages_ + own;
      job.pageW = w;
      job.pageH = hh;
      target_.MakePage(job.page, w, hh, false);
      Rasterize(job, shapes, meshes);
      return &e.quad;
    }
    int page, x, y;
    if (!Allocate(w, hh, &page, &x, &y)) {
      // The quads handed out this frame still point into the pages, so they are cleared, if at
      // all, when the next frame begins.
      if (fullChecked_ != frame_) {
        fullChecked_ = frame_;
        resetDue_ = resetDue_ || ResetFreesRoom(static_cast<std::int64_t>(w) * hh);
      }
      return nullptr;
    }
    job.page = page;
    job.x = x;
    job.y = y;
    job.pageW = job.pageH = pageSize_;
    Rasterize(job, shapes, meshes);
    return &e.quad;
  }
  // Too large for a shared page, a backdrop gets a texture of its own, exactly as large as its
  // bounds (no padding), covered edge to edge by its base, that the renderer draws a band a frame.
  if (job_.entry || !backdrop) return nullptr;
  const int ow = std::max(1, static_cast<int>(std::lround((max.x - min.x) * rx)));
  const int oh = std::max(1, static_cast<int>(std::lround((max.y - min.y) * ry)));
  if (ow > maxSide_ || oh > maxSide_) return nullptr;
  const int own = AllocateOwn(static_cast<std::int64_t>(ow) * oh);
  if (own < 0) return nullptr;
  owned_[static_cast<std::size_t>(own)] = {&e, static_cast<std::int64_t>(ow) * oh};
  e.own = own;
  job.page = maxPages_ + own;
  job.w = ow;
  job.h = oh;
  job.rx = static_cast<float>(ow) / (max.x - min.x);
  job.ry = static_cast<float>(oh) / (max.y - min.y);
  job.ox = min.x;
  job.oy = max.y;
  target_.MakePage(job.page, ow, oh, true);
  // The triangles in texel coordinates, once; each frame draws the next rows of them.
  vertices_.clear();
  indices_.clear();
  for (const VectorShape& shape : shapes) {
    const Mesh& mesh = meshes.Get(shape, rx, ry);
    const int base = static_cast<int>(vertices_.size());
    for (const auto& v : mesh.vertices)
      vertices_.push_back({(v.pos.x - job.ox) * job.rx, (job.oy - v.pos.y) * job.ry, Byte(v.color.r * tint.r),
                           Byte(v.color.g * tint.g), Byte(v.color.b * tint.b), Byte(v.color.a * tint.a), 0, 0});
    for (int i : mesh.indices) indices_.push_back(base + i);
  }
  job_ = job;
  DrawOwn();
  return e.ready ? &e.quad : nullptr;
}

bool ShapeAtlas::CoversAsOpaqueRect(const VectorShape& s, const Mesh& mesh, Vec2 min, Vec2 max) {
  const bool opaque = s.fill.a >= 1 && (s.outlineWidth <= 0 || s.outline.a >= 1);
  const bool square = s.kind == VectorShape::Kind::RoundedRect && s.radius <= 0 && std::fmod(s.rotation, 90.0f) == 0;
  constexpr float kEps = 1e-5f;
  return opaque && square && !mesh.indices.empty() && std::fabs(mesh.min.x - min.x) < kEps &&
         std::fabs(mesh.min.y - min.y) < kEps && std::fabs(mesh.max.x - max.x) < kEps &&
         std::fabs(mesh.max.y - max.y) < kEps;
}

void ShapeAtlas::DrawOwn() {
  Job& job = job_;
  Entry& e = *job.entry;
  // The renderer fills these, not this code: they have a budget of their own.
  if (drawn_ >= drawBudget_) return;  // next frame
  const int rows = std::clamp(static_cast<int>((drawBudget_ - drawn_) / job.w), 16, job.h - job.done);
  if (!target_.DrawTriangles(job.page, job.done, job.done + rows, vertices_, indices_)) {
    ReleaseOwn(e);
    e.refused = true;
    return;
  }
  drawn_ += static_cast<std::int64_t>(rows) * job.w;
  job.done += rows;
  if (job.done < job.h) return;
  e.quad = {job.page,
            {job.ox, job.oy - static_cast<float>(job.h) / job.ry},
            {job.ox + static_cast<float>(job.w) / job.rx, job.oy},
            0,
            0,
            1,
            1,
            job.w,
            job.h,
            true};
  e.ready = true;
  ++rasterized_;
  job_ = {};
}

void ShapeAtlas::Rasterize(const Job& job, std::span<const VectorShape> shapes, MeshCache& meshes) {
  const int w = job.w, hh = job.h, end = hh;
  const float ox = job.ox, oy = job.oy, rx = job.rx, ry = job.ry;
  const StyleSheet::State* look = job.look;
  // The raster is uploaded a band at a time, each once the band below it is resolved (dilation
  // reads a row either side), so what is held is two bands and a row, never the whole picture:
  // row 0 is the row above the band being finished, then that band, then the next one.
  const std::size_t rowBytes = static_cast<std::size_t>(w) * 4;
  pixels_.resize(rowBytes * (2 * kBand + 1));
  samples_.resize(static_cast<std::size_t>(w) * kSampleRows * 16);
  std::fill(pixels_.begin(), pixels_.begin() + static_cast<std::ptrdiff_t>(rowBytes), std::uint8_t{0});
  auto finish = [&](int first, int rows, bool last) {
    std::uint8_t* band = &pixels_[rowBytes];
    if (last)
      std::fill(band + rowBytes * static_cast<std::size_t>(rows), band + rowBytes * (rows + 1), std::uint8_t{0});
    Dilate(pixels_, w, rows + 2, 1, rows + 1);
    target_.Upload(job.page, job.x, job.y + first, w, rows, band);
    if (last) return;
    // Its last row is the next band's row above; the next band moves into its place.
    std::memcpy(pixels_.data(), band + rowBytes * static_cast<std::size_t>(rows - 1), rowBytes);
    std::memmove(band, band + rowBytes * kBand, rowBytes * kBand);
  };
  int pending = -1;  // first row of the band resolved but not yet uploaded
  for (int by = 0; by < end; by += kBand) {
    const int rows = std::min(kBand, end - by);
    std::uint8_t* resolved = &pixels_[rowBytes * (pending < 0 ? 1 : 1 + kBand)];
    // The band's samples are taken a few rows at a time: the float samples are by far the largest
    // buffer, and a triangle outside those rows costs only its bounds.
    for (int sy = by; sy < by + rows; sy += kSampleRows) {
      const int srows = std::min(kSampleRows, by + rows - sy);
      std::fill(samples_.begin(), samples_.begin() + static_cast<std::ptrdiff_t>(w) * srows * 16, 0.0f);
      for (const VectorShape& shape : shapes) {
        const Mesh& mesh = meshes.Get(shape, rx, ry);
        for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
          const MeshVertex* v[3];
          Vec2 p[3];
          for (int k = 0; k < 3; ++k) {
            v[k] = &mesh.vertices[static_cast<std::size_t>(mesh.indices[t + static_cast<std::size_t>(k)])];
            p[k] = {(v[k]->pos.x - ox) * rx, (oy - v[k]->pos.y) * ry};
          }
          SampleTriangle(p, v, job.tint, look, sy, srows, w, samples_.data());
        }
      }
      for (int r = 0; r < srows; ++r)
        for (int tx = 0; tx < w; ++tx) {
          const float* d = &samples_[(static_cast<std::size_t>(r) * w + static_cast<std::size_t>(tx)) * 16];
          float acc[4] = {0, 0, 0, 0};
          for (int s = 0; s < 4; ++s)
            for (int ch = 0; ch < 4; ++ch) acc[ch] += d[s * 4 + ch];
          const float a = acc[3] / 4;
          std::uint8_t* out =
              resolved + rowBytes * static_cast<std::size_t>(sy - by + r) + static_cast<std::size_t>(tx) * 4;
          if (a <= 0) {
            std::memset(out, 0, 4);
            continue;
          }
          out[0] = Byte(acc[0] / 4 / a);
          out[1] = Byte(acc[1] / 4 / a);
          out[2] = Byte(acc[2] / 4 / a);
          out[3] = Byte(a * job.fade);
        }
    }
    if (pending >= 0) finish(pending, kBand, false);
    pending = by;
  }
  finish(pending, end - pending, true);
  spent_ += static_cast<std::int64_t>(w) * hh;
  ++rasterized_;
  // Staging kept for the next raster is what a shared page's width needs; a wider one's goes.
  const std::size_t keep = static_cast<std::size_t>(pageSize_);
  if (static_cast<std::size_t>(w) > keep) {
    pixels_.resize(keep * 4 * (2 * kBand + 1));
    pixels_.shrink_to_fit();
    samples_.resize(keep * kSampleRows * 16);
    samples_.shrink_to_fit();
  }
  // The quad stops a texel inside the padding: filtering at its edge then blends clear texels of
  // this raster only, never whatever lies next to it on the page.
  const float iu = 1.0f / static_cast<float>(job.pageW), iv = 1.0f / static_cast<float>(job.pageH);
  Entry& e = *job.entry;
  e.quad = {job.page,
            {ox + 1 / rx, oy - static_cast<float>(hh - 1) / ry},
            {ox + static_cast<float>(w - 1) / rx, oy - 1 / ry},
            static_cast<float>(job.x + 1) * iu,
            static_cast<float>(job.y + 1) * iv,
            static_cast<float>(job.x + w - 1) * iu,
            static_cast<float>(job.y + hh - 1) * iv,
            w - 2,
            hh - 2,
            false};
  e.ready = true;
}
