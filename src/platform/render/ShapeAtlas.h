#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "render/DrawList.h"
#include "render/StyleSheet.h"
#include "render/VectorShape.h"

// Where the atlas's pixels go: the window keeps one texture per page and copies each new raster
// into it. Pages are straight (not premultiplied) RGBA, rows top to bottom.
class AtlasTarget {
 public:
  virtual ~AtlasTarget() = default;
  // Gives `page` a clear texture `w` x `h` texels, replacing one it had; `drawn` pages are filled by
  // DrawTriangles instead of uploads.
  virtual void MakePage(int page, int w, int h, bool drawn) = 0;
  // Fills rows [y0, y1) of a drawn page with triangles in its texel coordinates, blended in order;
  // false when it cannot (the atlas then leaves those shapes to the frame's triangles).
  virtual bool DrawTriangles(int page, int y0, int y1, std::span<const DrawVertex> vertices,
                             std::span<const int> indices) = 0;
  // Frees a page no raster uses any more.
  virtual void DropPage(int page) = 0;
  virtual void Upload(int page, int x, int y, int w, int h, const std::uint8_t* rgba) = 0;
};

// Vector shapes rasterised once, at the scale they have on screen, into texture pages, so a frame
// draws one textured quad per shape instead of its triangles. A raster is keyed by the shapes, the
// widget look baked into its colours and its scale in texels per local unit; a shape whose scale
// changes every frame (a popup growing in) stays on triangles until it settles, and each frame
// rasterises at most a budget of texels, so nothing ever stalls a frame. When the pages are full
// every raster is dropped at the start of the next frame (never within one: its quads point into
// the pages) and they fill again, unless what is on screen would fill them anyway; then the
// newcomers stay on triangles. A new window scale drops every raster too.
//
// Several shapes drawn together (a sprite's) can share one raster: what overlaps inside it is
// composed once instead of blended every frame. Shared pages are small and made only when needed,
// so memory follows what is drawn: a raster larger than a quarter of one gets a texture of its
// own, exactly its size, and is uploaded a band of rows at a time (no copy of a whole picture is
// kept). Shapes too large for a page whose first shape is an opaque rectangle covering all the
// others (a backdrop) get a page of their own that the renderer fills with their triangles a band
// of rows a frame: the picture is the one the triangles drew, and it is solid, so a frame copies
// it without blending. Pages of their own share one budget of texels.
class ShapeAtlas {
 public:
  struct Quad {
    int page;
    Vec2 localMin, localMax;  // the rectangle the raster covers, in the shape's local units (y up)
    float u0, v0, u1, v1;     // its texels, as fractions of the page (v down)
    int texelW, texelH;
    bool solid = false;  // every texel of the quad is opaque
  };

  // Pages of their own hold at most `ownTexels` texels in all, none more than `maxSide` a side.
  ShapeAtlas(AtlasTarget& target, int pageSize = 512, int maxPages = 8, std::size_t maxEntries = 2048,
             int maxSide = 4096, std::int64_t ownTexels = std::int64_t{4} << 20);

  // Starts a frame; a changed pixel scale (window resized) drops every raster.
  void BeginFrame(float pixelScale);
  // The raster of `shapes` drawn in order, their colours multiplied by `tint` (its alpha fades each
  // triangle, so layers show through one another as the triangles' would) and then passed through
  // `look` (null: as they are), and the whole picture faded by `fade`, at `sx` by `sy` texels per
  // local unit; null while there is none (the caller draws triangles).
  const Quad* Get(std::span<const VectorShape> shapes, const StyleSheet::State* look, float sx, float sy,
                  MeshCache& meshes, Color tint = Color::White(), float fade = 1);
  const Quad* Get(const VectorShape& shape, const StyleSheet::State* look, float sx, float sy, MeshCache& meshes,
                  Color tint = Color::White(), float fade = 1) {
    return Get(std::span<const VectorShape>(&shape, 1), look, sx, sy, meshes, tint, fade);
  }

  int pageSize() const { return pageSize_; }
  std::int64_t rasterized() const { return rasterized_; }
  std::int64_t resets() const { return resets_; }
  std::size_t entries() const { return used_; }
  // Texels one frame may rasterise, and have the renderer draw into pages of their own.
  void SetBudget(std::int64_t texels, std::int64_t drawnTexels) {
    budget_ = texels;
    drawBudget_ = drawnTexels;
  }

 private:
  struct Entry {
    std::uint64_t hash = 0, check = 0;  // the digests of what it shows
    Quad quad{};
    bool ready = false;
    bool refused = false;  // the target could not draw its page: triangles for good
    int own = -1;          // the page of its own, as an index into owned_
    std::int64_t lastFrame = -1;
  };
  struct Shelf {
    int y, h, x;
  };
  // A raster being built: texel (0, 0) is the top left corner at local (ox, oy).
  struct Job {
    Entry* entry = nullptr;
    const StyleSheet::State* look = nullptr;
    Color tint = Color::White();
    float fade = 1;
    float ox = 0, oy = 0, rx = 1, ry = 1;
    int w = 0, h = 0, page = 0, x = 0, y = 0;
    int pageW = 0, pageH = 0;  // the size of its page, in texels
    int done = 0;              // rows
  };
  struct OwnPage {
    Entry* entry = nullptr;
    std::int64_t texels = 0;
  };
  // Rasters asked for lately, by key: only one asked for in each of the two frames before gets an
  // entry, so a shape whose scale changes every frame or two (a growing or pulsing effect) costs no
  // entry, no mesh and no texels.
  struct Seen {
    std::uint64_t hash = 0;
    std::int64_t frame = -1;
    int streak = 0;  // frames in a row it was asked for, up to `frame`
  };

  // Whether `hash` was asked for in the two frames before this one; notes that it is in this one.
  bool SeenBefore(std::uint64_t hash);
  Entry* Find(std::uint64_t hash, std::uint64_t check);
  void Link(Entry& e);
  void Unlink(Entry& e);
  void Reset();
  // Whether clearing the pages would leave room for `texels` more beside what is on screen.
  bool ResetFreesRoom(std::int64_t texels) const;
  bool Allocate(int w, int h, int* page, int* x, int* y);
  int AllocateOwn(std::int64_t texels);
  void ReleaseOwn(Entry& e);
  // Bounds of the shapes' meshes at `rx` by `ry` texels per local unit.
  bool Bounds(std::span<const VectorShape> shapes, float rx, float ry, MeshCache& meshes, Vec2* min, Vec2* max);
  static bool CoversAsOpaqueRect(const VectorShape& s, const Mesh& mesh, Vec2 min, Vec2 max);
  // Rasterises the whole of a raster on a shared page and uploads it.
  void Rasterize(const Job& job, std::span<const VectorShape> shapes, MeshCache& meshes);
  // Has the target draw the next rows of the page of its own being built.
  void DrawOwn();

  AtlasTarget& target_;
  int pageSize_, maxPages_;
  std::size_t maxEntries_;
  int maxSide_;
  std::int64_t ownTexels_;
  std::vector<Entry> pool_;  // maxEntries_ of them; the first used_ are in use
  std::size_t used_ = 0;
  std::vector<std::int32_t> index_;          // pool_ positions by hash, open addressing; -1 is a free slot
  std::array<Seen, 1024> seen_{};            // four ways of 256 sets
  std::vector<std::vector<Shelf>> shelves_;  // per page
  std::vector<bool> made_;                   // per shared page: its texture exists
  std::vector<OwnPage> owned_;               // pages of their own, numbered from maxPages_
  int pagesUsed_ = 0;
  float pixelScale_ = 0;
  std::int64_t frame_ = 0;
  bool resetDue_ = false;          // the pages are cleared when the next frame begins
  std::int64_t fullChecked_ = -1;  // the frame a full page last weighed a reset
  // 200k texels take 5 to 7 ms on a desktop core: a new screen's first frames stay inside a 60 Hz frame.
  std::int64_t budget_ = 200000, spent_ = 0;
  std::int64_t drawBudget_ = 600000, drawn_ = 0;
  std::int64_t rasterized_ = 0, resets_ = 0;
  Job job_;                           // a page of its own, drawn over several frames
  std::vector<float> samples_;        // one band of 4 samples a texel, premultiplied RGBA
  std::vector<std::uint8_t> pixels_;  // finished rows waiting for upload: two bands and a row
  std::vector<DrawVertex> vertices_;  // a page of its own's triangles, in its texels
  std::vector<int> indices_;
};
