#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/Transform.h"
#include "render/DrawBatcher.h"
#include "render/DrawList.h"
#include "render/StyleSheet.h"
#include "render/VectorShape.h"
#include "ui/UiOrder.h"

class Camera;
class MenuFocus;
class ShapeAtlas;
class Component;
class GameObject;
class Scene;
class Widget;

// Lays out one frame of a scene: the world pass (sprites and shapes by sorting layer, order,
// group and creation, seen through the scene's camera) and then the UI pass on the canvas, in
// the order hit testing uses. It needs no window, so tests and benchmarks run it headless.
class SceneDrawer {
 public:
  explicit SceneDrawer(const StyleSheet& style);
  // `pixelScale` is how many output pixels one canvas pixel covers: shapes are rasterised at it.
  void Build(const Scene& scene, DrawList& out, float pixelScale = 1);
  MeshCache& meshes() { return meshes_; }
  const MeshCache& meshes() const { return meshes_; }
  // With an atlas, shapes are drawn as textured quads once they are rasterised; without one (tests,
  // headless) always as triangles.
  void SetAtlas(ShapeAtlas* atlas) { atlas_ = atlas; }
  // For a renderer that copies a picture as it stands for half what it takes to tint or fade it
  // (SDL's software blitter): shapes that keep a tint get rasters in their colours.
  void SetBakeTints(bool on) { bakeTints_ = on; }

  // World to canvas for a camera (null: a default camera at the origin).
  static Affine2D CameraMatrix(const Camera* camera);

 private:
  struct WorldItem {
    int layer, order;
    std::uint32_t group;
    int drawOrder;
    std::uint32_t slot;
    const Component* component;
    bool operator<(const WorldItem& o) const;
  };
  struct UiState {
    StyleSheet::State look;
    bool changed = false;
  };

  // Finds again what the frame walks look for when the scene's content has changed since.
  void Refresh(const Scene& scene);
  void DrawWorld(DrawList& out);
  // Objects that wait switched off (a battle's enemies until they spawn, pooled effects) get
  // their meshes made a few a frame before they are first shown, so showing them neither
  // tessellates nor allocates mid-fight.
  void Prepare(const VectorShape& shape, const Affine2D& m);
  // Whether the next hidden renderer of the walk gets its meshes made (looked up) this frame.
  bool PrepareNext();
  static constexpr int kPreparedPerFrame = 8;
  static constexpr int kLookedPerFrame = 48;
  void DrawUi(const Scene& scene, DrawList& out);
  void AppendShape(const VectorShape& shape, const Affine2D& m, Color tint, const StyleSheet::State* look,
                   DrawList& out);
  // A sprite's shapes as one raster where they can be, else one by one.
  void AppendShapes(std::span<const VectorShape> shapes, const Affine2D& m, Color tint, DrawList& out);
  // False when there is no raster (yet): the caller draws the shapes. `under` tints and fades the
  // raster's triangles before `look` (the quad's `tint` can only follow it); `fade` fades the raster
  // as a whole.
  bool AppendRaster(std::span<const VectorShape> shapes, const Affine2D& m, Color tint, const StyleSheet::State* look,
                    DrawList& out, Color under = Color::White(), float fade = 1);
  void AppendMesh(const Mesh& mesh, const Affine2D& m, Color tint, const StyleSheet::State* look, DrawList& out);
  // `part`: a bar's fill, whose size changes as it drains or fills, often in steps a few frames
  // apart: it is tessellated into scratch storage each frame (a few dozen triangles) instead of
  // filling the mesh cache and the atlas with a shape per width.
  // `fullWidth`: a part's width when full; it is drawn from that shape's raster where it can be.
  void AppendStyled(const StyleSheet::Shape& shape, const Widget& w, Vec2 size, Vec2 leftTopOffset, Color tint,
                    const UiState& st, DrawList& out, bool part = false, float fullWidth = 0);
  // A part `cut` narrower than `full` (placed by `mf`), as two pieces of the full shape's raster:
  // false when there is none (yet) or the part is too short to hold both of its ends.
  bool AppendSlices(const VectorShape& full, const Affine2D& mf, float cut, Color tint, const StyleSheet::State* look,
                    DrawList& out);
  void AppendPart(const VectorShape& shape, const Affine2D& m, Color tint, const StyleSheet::State* look,
                  DrawList& out);
  void AppendText(const std::string& text, const void* key, const Widget& w, float size, Color color, Text::Align align,
                  bool bold, bool outline, const UiState& st, DrawList& out);
  UiState StateOf(const GameObject& o) const;
  int LayerOf(const std::string& layer);

  const StyleSheet& style_;
  MeshCache meshes_;
  DrawBatcher batcher_;
  ShapeAtlas* atlas_ = nullptr;
  bool bakeTints_ = false;
  float pixelScale_ = 1;
  int prepareLeft_ = 0;
  int lookLeft_ = 0;
  int hiddenSeen_ = 0, prepareFrom_ = 0, preparedUpTo_ = 0;  // the window of hidden renderers
  UiOrder uiOrder_;
  // What the scene held when its content was last looked at: a frame walks only its renderers
  // (a hub holds a thousand objects for its hidden panels, and a few dozen are drawn).
  std::uint64_t foundStamp_ = 0;
  const Camera* camera_ = nullptr;
  const MenuFocus* focus_ = nullptr;
  std::vector<const Component*> renderers_;  // sprites and shapes, in the order of their objects
  std::vector<WorldItem> world_;
  std::vector<GameObject*> ui_;
  std::vector<std::string> warned_;  // unknown names, reported once each
  VectorShape scratch_;
  VectorShape fullShadow_;  // a part's shadow as long as the part when full
  MeshBuffer partMesh_;
};
