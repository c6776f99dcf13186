#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "render/StyleSheet.h"
#include "render/VectorShape.h"

// Where the atlas's pixels go: the window keeps one texture per page and copies each new raster
// into it. Pages are square, `ShapeAtlas::pageSize()` texels a side, straight (not premultiplied)
// RGBA, rows top to bottom.
class AtlasTarget {
 public:
  virtual ~AtlasTarget() = default;
  virtual void Upload(int page, int x, int y, int w, int h, const std::uint8_t* rgba) = 0;
};

// Vector shapes rasterised once, at the scale they have on screen, into texture pages, so a frame
// draws one textured quad per shape instead of its triangles. A raster is keyed by the shape, the
// widget look baked into its colours and its scale in texels per local unit; a shape whose scale
// changes every frame (a popup growing in) stays on triangles until it settles, and each frame
// rasterises at most a budget of texels, so nothing ever stalls a frame. When the pages are full
// every raster is dropped and they fill again; a new window scale does the same.
class ShapeAtlas {
 public:
  struct Quad {
    int page;
    Vec2 localMin, localMax;  // the rectangle the raster covers, in the shape's local units (y up)
    float u0, v0, u1, v1;     // its texels, as fractions of the page (v down)
    int texelW, texelH;
  };

  ShapeAtlas(AtlasTarget& target, int pageSize = 1024, int maxPages = 4, std::size_t maxEntries = 2048);

  // Starts a frame; a changed pixel scale (window resized) drops every raster.
  void BeginFrame(float pixelScale);
  // The raster of `shape`, its colours passed through `look` (null: as they are), at `sx` by `sy`
  // texels per local unit; null while there is none (the caller draws triangles then).
  const Quad* Get(const VectorShape& shape, const StyleSheet::State* look, float sx, float sy, MeshCache& meshes);

  int pageSize() const { return pageSize_; }
  std::int64_t rasterized() const { return rasterized_; }
  std::int64_t resets() const { return resets_; }
  std::size_t entries() const { return entries_.size(); }
  // Texels one frame may rasterise.
  void SetBudget(std::int64_t texels) { budget_ = texels; }

 private:
  struct Key {
    VectorShape shape;
    float brightness = 1, saturation = 1, alpha = 1;
    int qx = 0, qy = 0;  // log2 of the scale in 1/512 steps
    bool operator==(const Key&) const = default;
  };
  struct Entry {
    Key key;
    Quad quad{};
    bool ready = false;
    std::int64_t lastFrame = -1, firstFrame = -1;
  };
  struct Shelf {
    int y, h, x;
  };
  using Map = std::unordered_multimap<std::uint64_t, Entry>;

  void Reset();
  bool Allocate(int w, int h, int* page, int* x, int* y);
  bool Rasterize(Entry& e, const Mesh& mesh, float sx, float sy);

  AtlasTarget& target_;
  int pageSize_, maxPages_;
  std::size_t maxEntries_;
  Map entries_;
  std::vector<std::vector<Shelf>> shelves_;  // per page
  int pagesUsed_ = 0;
  float pixelScale_ = 0;
  std::int64_t frame_ = 0;
  // 200k texels take 5 to 7 ms on a desktop core: a new screen's first frames stay inside a 60 Hz frame.
  std::int64_t budget_ = 200000, spent_ = 0;
  std::int64_t rasterized_ = 0, resets_ = 0;
  Key probe_;
  std::vector<float> samples_;        // one band of 4 samples a texel, premultiplied RGBA
  std::vector<std::uint8_t> pixels_;  // the finished raster
};
