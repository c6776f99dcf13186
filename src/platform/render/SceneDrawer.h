#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/Transform.h"
#include "render/DrawList.h"
#include "render/StyleSheet.h"
#include "render/VectorShape.h"
#include "ui/UiOrder.h"

class Camera;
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

  // World to canvas for a camera (null: a default camera at the origin).
  static Affine2D CameraMatrix(const Camera* camera);
  // `shape` with the colour of `tint` folded into its own colours, when its triangles come out
  // the same as the shape's triangles tinted; false when they would not (its shading clips a
  // channel the tint darkens).
  static bool TintInto(const VectorShape& shape, Color tint, VectorShape& out);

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

  void DrawWorld(const Scene& scene, DrawList& out);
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
  // False when there is no raster (yet): the caller draws the shapes.
  bool AppendRaster(std::span<const VectorShape> shapes, const Affine2D& m, Color tint, const StyleSheet::State* look,
                    DrawList& out);
  void AppendMesh(const Mesh& mesh, const Affine2D& m, Color tint, const StyleSheet::State* look, DrawList& out);
  // `part`: a bar's fill, whose size changes as it drains or fills, often in steps a few frames
  // apart: it is tessellated into scratch storage each frame (a few dozen triangles) instead of
  // filling the mesh cache and the atlas with a shape per width.
  void AppendStyled(const StyleSheet::Shape& shape, const Widget& w, Vec2 size, Vec2 leftTopOffset, Color tint,
                    const UiState& st, DrawList& out, bool part = false);
  void AppendPart(const VectorShape& shape, const Affine2D& m, Color tint, const StyleSheet::State* look,
                  DrawList& out);
  void AppendText(const std::string& text, const void* key, const Widget& w, float size, Color color, Text::Align align,
                  bool bold, bool outline, const UiState& st, DrawList& out);
  UiState StateOf(const GameObject& o) const;
  int LayerOf(const std::string& layer);

  const StyleSheet& style_;
  MeshCache meshes_;
  ShapeAtlas* atlas_ = nullptr;
  float pixelScale_ = 1;
  int prepareLeft_ = 0;
  int lookLeft_ = 0;
  int hiddenSeen_ = 0, prepareFrom_ = 0, preparedUpTo_ = 0;  // the window of hidden renderers
  UiOrder uiOrder_;
  std::vector<WorldItem> world_;
  std::vector<GameObject*> ui_;
  std::vector<std::string> warned_;  // unknown names, reported once each
  VectorShape scratch_;
  VectorShape tinted_;
  MeshBuffer partMesh_;
};
