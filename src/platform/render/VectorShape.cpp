#include "render/VectorShape.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr float kPi = 3.14159265358979f;

// How far, in pixels, a flat side may stray from the true curve: well under what the eye sees
// as a corner, even on a large disc.
constexpr float kCurveError = 0.2f;
constexpr int kMinSegments = 12, kMaxSegments = 96;

std::uint64_t MixWord(std::uint64_t x) {
  x += 0x9e3779b97f4a7c15ull;
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
  return x ^ (x >> 31);
}

// The boundary of a convex shape, counter-clockwise, grown outwards by `grow`, its curves in
// `segments` steps a full turn.
void ConvexRing(const VectorShape& s, float grow, int segments, std::vector<Vec2>& ring) {
  ring.clear();
  const float hw = s.size.x / 2 + grow, hh = s.size.y / 2 + grow;
  switch (s.kind) {
    case VectorShape::Kind::Ellipse: {
      const int n = std::max(segments, kMinSegments);
      for (int i = 0; i < n; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(n);
        ring.push_back({hw * std::cos(a), hh * std::sin(a)});
      }
      break;
    }
    case VectorShape::Kind::Capsule:
    case VectorShape::Kind::RoundedRect: {
      float r;
      if (s.kind == VectorShape::Kind::Capsule) {
        r = std::min(hw, hh);  // round ends along the long side
      } else {
        r = std::min({s.radius + grow, hw, hh});
        r = std::max(r, 0.0f);
      }
      // A square corner is one point, not several on top of each other.
      const int quarter = r > 0 ? std::max(2, segments / 4) : 0;
      const Vec2 centres[4] = {{hw - r, hh - r}, {-(hw - r), hh - r}, {-(hw - r), -(hh - r)}, {hw - r, -(hh - r)}};
      for (int c = 0; c < 4; ++c) {
        if (quarter == 0) {
          ring.push_back(centres[c]);
          continue;
        }
        for (int i = 0; i <= quarter; ++i) {
          const float a = kPi / 2 * (static_cast<float>(c) + static_cast<float>(i) / static_cast<float>(quarter));
          ring.push_back({centres[c].x + r * std::cos(a), centres[c].y + r * std::sin(a)});
        }
      }
      break;
    }
    case VectorShape::Kind::Polygon:
      break;
  }
}

float SignedArea(const std::vector<Vec2>& p) {
  float a = 0;
  for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) a += p[j].x * p[i].y - p[i].x * p[j].y;
  return a / 2;
}

// Moves every vertex of a counter-clockwise polygon outwards by `d` along its corner's bisector,
// capping the miter so sharp corners do not spike.
void GrowPolygon(const std::vector<Vec2>& in, float d, std::vector<Vec2>& out) {
  out.clear();
  const std::size_t n = in.size();
  for (std::size_t i = 0; i < n; ++i) {
    const Vec2 prev = in[(i + n - 1) % n], cur = in[i], next = in[(i + 1) % n];
    auto normal = [](Vec2 a, Vec2 b) {
      Vec2 e = b - a;
      float len = std::sqrt(e.x * e.x + e.y * e.y);
      if (len <= 0) return Vec2{0, 0};
      return Vec2{e.y / len, -e.x / len};  // right of the edge = outside for counter-clockwise
    };
    Vec2 n1 = normal(prev, cur), n2 = normal(cur, next);
    Vec2 m = n1 + n2;
    float ml = std::sqrt(m.x * m.x + m.y * m.y);
    if (ml < 1e-6f) {
      out.push_back(cur + n1 * d);
      continue;
    }
    m = m * (1.0f / ml);
    float cosHalf = m.x * n1.x + m.y * n1.y;
    float scale = d / std::max(cosHalf, 0.35f);
    out.push_back(cur + m * scale);
  }
}

bool PointInTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  auto cross = [](Vec2 o, Vec2 u, Vec2 v) { return (u.x - o.x) * (v.y - o.y) - (u.y - o.y) * (v.x - o.x); };
  const float d1 = cross(a, b, p), d2 = cross(b, c, p), d3 = cross(c, a, p);
  return d1 >= 0 && d2 >= 0 && d3 >= 0;
}

// Ear clipping of a simple counter-clockwise polygon; indices are relative to `base`.
void Triangulate(const std::vector<Vec2>& p, int base, std::vector<int>& indices) {
  thread_local std::vector<int> idx;
  idx.resize(p.size());
  for (std::size_t i = 0; i < p.size(); ++i) idx[i] = static_cast<int>(i);
  std::size_t guard = 0;
  while (idx.size() > 3 && guard++ < p.size() * p.size()) {
    bool clipped = false;
    for (std::size_t i = 0; i < idx.size(); ++i) {
      const int ia = idx[(i + idx.size() - 1) % idx.size()], ib = idx[i], ic = idx[(i + 1) % idx.size()];
      const Vec2 a = p[ia], b = p[ib], c = p[ic];
      if ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x) <= 0) continue;  // reflex corner
      bool inside = false;
      for (int k : idx)
        if (k != ia && k != ib && k != ic && PointInTriangle(p[k], a, b, c)) {
          inside = true;
          break;
        }
      if (inside) continue;
      indices.insert(indices.end(), {base + ia, base + ib, base + ic});
      idx.erase(idx.begin() + static_cast<long>(i));
      clipped = true;
      break;
    }
    if (!clipped) break;  // self-intersecting input: draw what could be clipped
  }
  if (idx.size() == 3) indices.insert(indices.end(), {base + idx[0], base + idx[1], base + idx[2]});
}

Color Shaded(Color c, float shade, float y, float top, float bottom) {
  if (shade == 0 || top == bottom) return c;
  const float t = (y - bottom) / (top - bottom);  // 1 at the top, 0 at the bottom
  const float k = 1.0f + shade * (2 * t - 1);
  return {std::clamp(c.r * k, 0.0f, 1.0f), std::clamp(c.g * k, 0.0f, 1.0f), std::clamp(c.b * k, 0.0f, 1.0f), c.a};
}

void AppendFilled(const std::vector<Vec2>& ring, bool convex, Color color, float shade, float top, float bottom,
                  MeshBuffer& out) {
  if (ring.size() < 3) return;
  const int base = static_cast<int>(out.vertices.size());
  if (convex) {
    Vec2 centre{0, 0};
    for (Vec2 v : ring) centre = centre + v;
    centre = centre * (1.0f / static_cast<float>(ring.size()));
    out.vertices.push_back({centre, Shaded(color, shade, centre.y, top, bottom)});
    for (Vec2 v : ring) out.vertices.push_back({v, Shaded(color, shade, v.y, top, bottom)});
    const int n = static_cast<int>(ring.size());
    for (int i = 0; i < n; ++i) out.indices.insert(out.indices.end(), {base, base + 1 + i, base + 1 + (i + 1) % n});
  } else {
    for (Vec2 v : ring) out.vertices.push_back({v, Shaded(color, shade, v.y, top, bottom)});
    Triangulate(ring, base, out.indices);
  }
}

}  // namespace

const char* ShapeKindName(VectorShape::Kind kind) {
  switch (kind) {
    case VectorShape::Kind::Ellipse:
      return "ellipse";
    case VectorShape::Kind::Capsule:
      return "capsule";
    case VectorShape::Kind::RoundedRect:
      return "rounded_rect";
    case VectorShape::Kind::Polygon:
      return "polygon";
  }
  return "?";
}

void VectorShape::Digests(std::uint64_t* hash, std::uint64_t* check) const {
  // Two chains over the shape's 32-bit words, each step a bijection of its state, each finished by
  // a strong mixer; they differ in how they step, so a pair of shapes that collide in one almost
  // surely differ in the other. Both in one pass: this runs for every shape drawn, every frame.
  std::uint64_t h = 0xcbf29ce484222325ull, c = 0x9e3779b97f4a7c15ull;
  auto word = [&](std::uint64_t w) {
    h = (h ^ w) * 0x100000001b3ull;
    c = (c ^ w) * 0xff51afd7ed558ccdull;
    c ^= c >> 32;
  };
  auto mix = [&](const void* data, std::size_t n) {
    for (std::size_t i = 0; i < n; i += 4) {
      std::uint32_t w = 0;
      std::memcpy(&w, static_cast<const unsigned char*>(data) + i, 4);
      word(w);
    }
  };
  static_assert(sizeof(Kind) == 4 && sizeof(Vec2) == 8 && sizeof(Color) == 16, "shapes are mixed as 32-bit words");
  mix(&kind, sizeof kind);
  mix(&size, sizeof size);
  mix(&radius, sizeof radius);
  for (const Vec2& p : points) mix(&p, sizeof p);
  word(points.size());
  mix(&offset, sizeof offset);
  mix(&rotation, sizeof rotation);
  mix(&fill, sizeof fill);
  mix(&outline, sizeof outline);
  mix(&outlineWidth, sizeof outlineWidth);
  mix(&shade, sizeof shade);
  *hash = MixWord(h);
  *check = MixWord(c ^ 0x2545f4914f6cdd1dull);
}

std::uint64_t VectorShape::Hash() const {
  std::uint64_t h, c;
  Digests(&h, &c);
  return h;
}

VectorShape ReadVectorShape(const ContentNode& n) {
  VectorShape s;
  const std::string kind = n.String("shape");
  bool found = false;
  for (auto k : {VectorShape::Kind::Ellipse, VectorShape::Kind::Capsule, VectorShape::Kind::RoundedRect,
                 VectorShape::Kind::Polygon})
    if (kind == ShapeKindName(k)) {
      s.kind = k;
      found = true;
    }
  if (!found) n["shape"].Fail("shape must be ellipse, capsule, rounded_rect or polygon, not \"" + kind + "\"");
  if (s.kind == VectorShape::Kind::Polygon) {
    ContentNode pts = n["points"];
    if (pts.Size() < 3) pts.Fail("a polygon needs at least three points");
    for (std::size_t i = 0; i < pts.Size(); ++i) s.points.push_back(pts.At(i).ToVec2());
    if (std::fabs(SignedArea(s.points)) < 1e-6f) pts.Fail("the polygon has no area");
  } else {
    s.size = n["size"].ToVec2();
    if (s.size.x <= 0 || s.size.y <= 0) n["size"].Fail("width and height must be positive");
  }
  s.radius = n.Float("radius", 0);
  if (s.radius < 0) n["radius"].Fail("radius must not be negative");
  if (n.Has("offset")) s.offset = n["offset"].ToVec2();
  s.rotation = n.Float("rotation", 0);
  if (n.Has("fill")) s.fill = n["fill"].ToColor();
  if (n.Has("outline")) s.outline = n["outline"].ToColor();
  s.outlineWidth = n.Float("outlineWidth", 0);
  if (s.outlineWidth < 0) n["outlineWidth"].Fail("outline width must not be negative");
  s.shade = n.Float("shade", 0);
  if (s.shade < 0 || s.shade > 1) n["shade"].Fail("shade must be between 0 and 1");
  return s;
}

int CurveSegments(const VectorShape& s, float sx, float sy) {
  float r = 0;  // the radius of the shape's curves, in pixels
  const float ow = s.outlineWidth > 0 && s.outline.a > 0 ? s.outlineWidth : 0;
  const float hw = s.size.x / 2 + ow, hh = s.size.y / 2 + ow;
  const float most = std::max(std::fabs(sx), std::fabs(sy));
  switch (s.kind) {
    case VectorShape::Kind::Ellipse:
      // Turned, its axes no longer lie along the owner's.
      r = s.rotation == 0 ? std::max(hw * std::fabs(sx), hh * std::fabs(sy)) : std::max(hw, hh) * most;
      break;
    case VectorShape::Kind::Capsule:
      r = std::min(hw, hh) * most;
      break;
    case VectorShape::Kind::RoundedRect:
      r = std::max(0.0f, std::min({s.radius + ow, hw, hh})) * most;
      break;
    case VectorShape::Kind::Polygon:
      return 0;
  }
  if (!(r > 0)) return 0;
  // A chord of a circle of radius r over an angle a strays r (1 - cos(a / 2)) from the arc.
  const float step = r <= kCurveError ? kPi : 2 * std::acos(1 - kCurveError / r);
  const int n = static_cast<int>(std::ceil(2 * kPi / step));
  // Whole levels, each half again the one before (and in fours: a rounded rectangle's corners
  // share them), so a part squashed or stretched by its animation keeps one or two meshes.
  for (int level : {12, 16, 24, 32, 48, 64})
    if (n <= level) return level;
  return kMaxSegments;
}

void Tessellate(const VectorShape& s, MeshBuffer& out, int segments) {
  out.vertices.clear();
  out.indices.clear();
  // Scratch kept between calls: rebuilding a mesh in the cache's recycled storage allocates nothing.
  thread_local std::vector<Vec2> ring, grown;
  ring.clear();
  grown.clear();
  bool convex = true;
  if (s.kind == VectorShape::Kind::Polygon) {
    ring.assign(s.points.begin(), s.points.end());
    if (SignedArea(ring) < 0) std::reverse(ring.begin(), ring.end());
    for (std::size_t i = 0; i < ring.size() && convex; ++i) {
      Vec2 a = ring[i], b = ring[(i + 1) % ring.size()], c = ring[(i + 2) % ring.size()];
      if ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x) < 0) convex = false;
    }
  } else {
    ConvexRing(s, 0, segments, ring);
  }
  float top = -1e30f, bottom = 1e30f;
  for (Vec2 v : ring) {
    top = std::max(top, v.y);
    bottom = std::min(bottom, v.y);
  }
  if (s.outlineWidth > 0 && s.outline.a > 0) {
    if (s.kind == VectorShape::Kind::Polygon)
      GrowPolygon(ring, s.outlineWidth, grown);
    else
      ConvexRing(s, s.outlineWidth, segments, grown);
  }
  // Sized once: a mesh made in new storage costs one allocation a vector, not one per doubling.
  auto vertices = [convex](const std::vector<Vec2>& r) { return r.size() < 3 ? 0 : r.size() + (convex ? 1 : 0); };
  auto indices = [convex](const std::vector<Vec2>& r) {
    return r.size() < 3 ? 0 : 3 * (convex ? r.size() : r.size() - 2);
  };
  out.vertices.reserve(vertices(ring) + vertices(grown));
  out.indices.reserve(indices(ring) + indices(grown));
  if (!grown.empty()) AppendFilled(grown, convex, s.outline, 0, top, bottom, out);
  AppendFilled(ring, convex, s.fill, s.shade, top, bottom, out);

  if (s.rotation != 0 || s.offset.x != 0 || s.offset.y != 0) {
    const float rad = s.rotation * kPi / 180;
    const float cs = std::cos(rad), sn = std::sin(rad);
    for (auto& v : out.vertices)
      v.pos = {cs * v.pos.x - sn * v.pos.y + s.offset.x, sn * v.pos.x + cs * v.pos.y + s.offset.y};
  }
  out.min = out.max = out.vertices.empty() ? Vec2{0, 0} : out.vertices.front().pos;
  for (const auto& v : out.vertices) {
    out.min = {std::min(out.min.x, v.pos.x), std::min(out.min.y, v.pos.y)};
    out.max = {std::max(out.max.x, v.pos.x), std::max(out.max.y, v.pos.y)};
  }
}

MeshCache::MeshCache(std::size_t capacity, std::size_t vertices, std::size_t indices)
    : maxVertices_(std::max<std::size_t>(vertices, 1)), maxIndices_(std::max<std::size_t>(indices, 3)) {
  entries_.resize(std::max<std::size_t>(capacity, 1));
  std::size_t slots = 16;
  while (slots < 2 * entries_.size()) slots *= 2;
  slots_.assign(slots, -1);
  // Only reserved: the pages are touched as meshes fill them.
  vertices_.reserve(maxVertices_);
  indices_.reserve(maxIndices_);
  ages_.reserve(entries_.size());
  // Room for the largest curve (its outline and its fill at the most segments) and for polygons
  // of a few hundred points.
  scratch_.vertices.reserve(1024);
  scratch_.indices.reserve(3072);
}

Mesh MeshCache::View(const Entry& e) const {
  return {std::span<const MeshVertex>(vertices_.data() + e.firstVertex, e.vertexCount),
          std::span<const int>(indices_.data() + e.firstIndex, e.indexCount), e.min, e.max};
}

void MeshCache::Clear() {
  used_ = 0;
  vertices_.clear();
  indices_.clear();
  std::fill(slots_.begin(), slots_.end(), -1);
}

void MeshCache::Reindex() {
  std::fill(slots_.begin(), slots_.end(), -1);
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = 0; i < used_; ++i) {
    std::size_t at = entries_[i].hash & mask;
    while (slots_[at] >= 0) at = (at + 1) & mask;
    slots_[at] = static_cast<std::int32_t>(i);
  }
}

void MeshCache::Evict(bool all) {
  ++evictions_;
  std::size_t keep = 0;
  if (!all && used_ > 1) {
    ages_.clear();
    for (std::size_t i = 0; i < used_; ++i) ages_.push_back(entries_[i].lastUsed);
    auto mid = ages_.begin() + static_cast<std::ptrdiff_t>(used_ / 2);
    std::nth_element(ages_.begin(), mid, ages_.end());
    const std::uint64_t oldestKept = *mid;  // every entry's lastUsed differs
    auto end = std::remove_if(entries_.begin(), entries_.begin() + static_cast<std::ptrdiff_t>(used_),
                              [&](const Entry& e) { return e.lastUsed < oldestKept; });
    keep = static_cast<std::size_t>(end - entries_.begin());
  }
  used_ = keep;
  // Packed down in storage order, each range moves towards the front only: nothing is overwritten
  // before it has moved.
  std::sort(entries_.begin(), entries_.begin() + static_cast<std::ptrdiff_t>(used_),
            [](const Entry& a, const Entry& b) { return a.firstVertex < b.firstVertex; });
  std::size_t v = 0, ix = 0;
  for (std::size_t i = 0; i < used_; ++i) {
    Entry& e = entries_[i];
    std::copy_n(vertices_.begin() + e.firstVertex, e.vertexCount, vertices_.begin() + static_cast<std::ptrdiff_t>(v));
    std::copy_n(indices_.begin() + e.firstIndex, e.indexCount, indices_.begin() + static_cast<std::ptrdiff_t>(ix));
    e.firstVertex = static_cast<std::uint32_t>(v);
    e.firstIndex = static_cast<std::uint32_t>(ix);
    v += e.vertexCount;
    ix += e.indexCount;
  }
  vertices_.resize(v);
  indices_.resize(ix);
  Reindex();
}

Mesh MeshCache::Get(const VectorShape& shape, float sx, float sy) {
  const int segments = CurveSegments(shape, sx, sy);
  const std::uint64_t level = static_cast<std::uint64_t>(segments) * 0x9e3779b97f4a7c15ull;
  std::uint64_t h, c;
  shape.Digests(&h, &c);
  h ^= level;
  c += level;
  const std::size_t mask = slots_.size() - 1;
  std::size_t at = h & mask;
  for (; slots_[at] >= 0; at = (at + 1) & mask) {
    Entry& e = entries_[static_cast<std::size_t>(slots_[at])];
    if (e.hash == h && e.check == c) {
      e.lastUsed = ++clock_;
      return View(e);
    }
  }
  ++builds_;
  Tessellate(shape, scratch_, segments);
  const std::size_t nv = scratch_.vertices.size(), ni = scratch_.indices.size();
  // Larger than the whole cache: handed out from the scratch storage, not kept.
  if (nv > maxVertices_ || ni > maxIndices_) return scratch_;
  if (used_ == entries_.size() || vertices_.size() + nv > maxVertices_ || indices_.size() + ni > maxIndices_) {
    Evict(false);
    if (vertices_.size() + nv > maxVertices_ || indices_.size() + ni > maxIndices_) Evict(true);
    at = h & mask;
    while (slots_[at] >= 0) at = (at + 1) & mask;
  }
  Entry& e = entries_[used_];
  slots_[at] = static_cast<std::int32_t>(used_);
  ++used_;
  e.hash = h;
  e.check = c;
  e.firstVertex = static_cast<std::uint32_t>(vertices_.size());
  e.vertexCount = static_cast<std::uint32_t>(nv);
  e.firstIndex = static_cast<std::uint32_t>(indices_.size());
  e.indexCount = static_cast<std::uint32_t>(ni);
  e.min = scratch_.min;
  e.max = scratch_.max;
  e.lastUsed = ++clock_;
  vertices_.insert(vertices_.end(), scratch_.vertices.begin(), scratch_.vertices.end());
  indices_.insert(indices_.end(), scratch_.indices.begin(), scratch_.indices.end());
  return View(e);
}
