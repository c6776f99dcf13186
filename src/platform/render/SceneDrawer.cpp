#include "render/SceneDrawer.h"

#include <algorithm>
#include <cmath>

#include "core/Scene.h"
#include "render/Camera.h"
#include "render/ShapeAtlas.h"
#include "render/ShapeRenderer.h"
#include "render/SpriteLibrary.h"
#include "render/SpriteRenderer.h"
#include "services/Log.h"
#include "services/Settings.h"
#include "ui/MenuFocus.h"
#include "ui/Stick.h"
#include "ui/UiWidgets.h"

namespace {
constexpr float kCanvasW = 1000, kCanvasH = 600;

std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
Color Mul(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

const VectorShape& PlainSquare() {
  static const VectorShape s = [] {
    VectorShape v;
    v.kind = VectorShape::Kind::RoundedRect;
    v.size = {1, 1};
    return v;
  }();
  return s;
}
const VectorShape& MissingPicture() {
  static const VectorShape s = [] {
    VectorShape v = PlainSquare();
    v.fill = Color::Magenta();
    return v;
  }();
  return s;
}
// Whether a mesh placed by `m` lies wholly outside the canvas. Scenery runs far past both edges
// and parked pool objects wait off screen: none of it is worth a triangle.
bool OffCanvas(const Mesh& mesh, const Affine2D& m) {
  const Vec2 corners[4] = {m.Apply(mesh.min), m.Apply({mesh.max.x, mesh.min.y}), m.Apply(mesh.max),
                           m.Apply({mesh.min.x, mesh.max.y})};
  float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
  for (const Vec2& c : corners) {
    x0 = std::min(x0, c.x);
    x1 = std::max(x1, c.x);
    y0 = std::min(y0, c.y);
    y1 = std::max(y1, c.y);
  }
  return x1 < 0 || y1 < 0 || x0 > kCanvasW || y0 > kCanvasH;
}
// One textured quad, its corners in the order of its texels' (u0, v0), (u1, v0), (u1, v1),
// (u0, v1), joined to the command before it when that draws from the same page the same way.
void PushQuad(DrawList& out, const Vec2 (&p)[4], float u0, float v0, float u1, float v1, const std::uint8_t (&rgba)[4],
              int page, bool solid) {
  const auto [r, g, b, a] = rgba;
  const int base = static_cast<int>(out.vertices.size());
  out.vertices.push_back({p[0].x, p[0].y, r, g, b, a, u0, v0});
  out.vertices.push_back({p[1].x, p[1].y, r, g, b, a, u1, v0});
  out.vertices.push_back({p[2].x, p[2].y, r, g, b, a, u1, v1});
  out.vertices.push_back({p[3].x, p[3].y, r, g, b, a, u0, v1});
  const int first = static_cast<int>(out.indices.size());
  out.indices.insert(out.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  if (!out.commands.empty() && out.commands.back().kind == DrawCommand::Kind::Atlas &&
      out.commands.back().page == page && out.commands.back().solid == solid)
    out.commands.back().count += 6;
  else
    out.commands.push_back({DrawCommand::Kind::Atlas, first, 6, page, solid});
}
}  // namespace

SceneDrawer::SceneDrawer(const StyleSheet& style) : style_(style) {
  world_.reserve(2048);
  renderers_.reserve(2048);
  ui_.reserve(512);
}

void SceneDrawer::Refresh(const Scene& scene) {
  if (scene.contentStamp() == foundStamp_) return;
  foundStamp_ = scene.contentStamp();
  camera_ = scene.FindComponent<Camera>();
  focus_ = MenuFocus::Of(scene);
  renderers_.clear();
  scene.ForEachObject([&](GameObject& o) {
    for (auto& c : o.components())
      if (c->kind() == ComponentKind::SpriteRenderer || c->kind() == ComponentKind::ShapeRenderer)
        renderers_.push_back(c.get());
  });
}

bool SceneDrawer::WorldItem::operator<(const WorldItem& o) const {
  if (layer != o.layer) return layer < o.layer;
  if (order != o.order) return order < o.order;
  if (group != o.group) return group < o.group;
  if (drawOrder != o.drawOrder) return drawOrder < o.drawOrder;
  return slot < o.slot;
}

Affine2D SceneDrawer::CameraMatrix(const Camera* cam) {
  const float ortho = cam ? cam->orthographicSize : 6.0f;
  const float aspect = cam ? cam->aspect : 5.0f / 3.0f;
  Vec3 c = cam ? cam->gameObject->position() : Vec3{};
  const float sx = kCanvasW / 2 / (ortho * aspect), sy = kCanvasH / 2 / ortho;
  return {sx, 0, 0, -sy, kCanvasW / 2 - c.x * sx, kCanvasH / 2 + c.y * sy};
}

int SceneDrawer::LayerOf(const std::string& layer) {
  const int i = style_.LayerIndex(layer);
  if (i >= 0) return i;
  if (std::find(warned_.begin(), warned_.end(), layer) == warned_.end()) {
    warned_.push_back(layer);
    Log::Line("drawing: unknown sorting layer \"" + layer + "\", drawn on \"Default\"");
  }
  return style_.LayerIndex("Default");
}

bool SceneDrawer::PrepareNext() {
  // Hidden renderers are visited in turn, a window of them a frame, so a scene with hundreds
  // waiting (pools, enemies not yet spawned) does not look up every one of their meshes each
  // frame once they are all made.
  const int n = hiddenSeen_++;
  if (n < prepareFrom_ || prepareLeft_ <= 0 || lookLeft_ <= 0) return false;
  --lookLeft_;
  preparedUpTo_ = n + 1;
  return true;
}

void SceneDrawer::Prepare(const VectorShape& shape, const Affine2D& m) {
  if (prepareLeft_ <= 0) return;
  const std::int64_t before = meshes_.builds();
  // At the scale it will be drawn, so the mesh made now is the one the frame asks for.
  meshes_.Get(shape, std::hypot(m.a, m.b) * pixelScale_, std::hypot(m.c, m.d) * pixelScale_);
  if (meshes_.builds() != before) --prepareLeft_;
}

void SceneDrawer::Build(const Scene& scene, DrawList& out, float pixelScale) {
  out.Clear();
  prepareLeft_ = kPreparedPerFrame;
  lookLeft_ = kLookedPerFrame;
  prepareFrom_ = preparedUpTo_ < hiddenSeen_ ? preparedUpTo_ : 0;
  preparedUpTo_ = prepareFrom_;
  hiddenSeen_ = 0;
  pixelScale_ = pixelScale;
  if (atlas_) atlas_->BeginFrame(pixelScale);
  out.clear = style_.background;
  Refresh(scene);
  DrawWorld(out);
  DrawUi(scene, out);
  batcher_.Merge(out);
}

bool SceneDrawer::AppendRaster(std::span<const VectorShape> shapes, const Affine2D& m, Color tint,
                               const StyleSheet::State* look, DrawList& out, Color under, float fade) {
  const float sx = std::hypot(m.a, m.b) * pixelScale_, sy = std::hypot(m.c, m.d) * pixelScale_;
  if (sx <= 0 || sy <= 0) return false;
  const ShapeAtlas::Quad* q = atlas_->Get(shapes, look, sx, sy, meshes_, under, fade);
  if (!q) return false;
  Vec2 p[4] = {m.Apply({q->localMin.x, q->localMax.y}), m.Apply(q->localMax), m.Apply({q->localMax.x, q->localMin.y}),
               m.Apply(q->localMin)};
  float x0 = p[0].x, x1 = x0, y0 = p[0].y, y1 = y0;
  for (const Vec2& c : p) {
    x0 = std::min(x0, c.x);
    x1 = std::max(x1, c.x);
    y0 = std::min(y0, c.y);
    y1 = std::max(y1, c.y);
  }
  if (x1 < 0 || y1 < 0 || x0 > kCanvasW || y0 > kCanvasH) return true;
  if (m.b == 0 && m.c == 0 && m.a > 0 && m.d < 0) {
    // Upright and unflipped: land on whole output pixels, texel for pixel, so the raster is
    // copied, not resampled (its scale was rounded to a step when it was made).
    const float left = std::round(p[0].x * pixelScale_) / pixelScale_,
                top = std::round(p[0].y * pixelScale_) / pixelScale_;
    float right = p[1].x, bottom = p[3].y;
    const float tw = static_cast<float>(q->texelW), th = static_cast<float>(q->texelH);
    if (std::fabs((right - p[0].x) * pixelScale_ - tw) < 1.5f &&
        std::fabs((bottom - p[0].y) * pixelScale_ - th) < 1.5f) {
      right = left + tw / pixelScale_;
      bottom = top + th / pixelScale_;
    } else {
      right += left - p[0].x;
      bottom += top - p[0].y;
    }
    p[0] = {left, top};
    p[1] = {right, top};
    p[2] = {right, bottom};
    p[3] = {left, bottom};
  }
  const std::uint8_t rgba[4] = {Byte(tint.r), Byte(tint.g), Byte(tint.b), Byte(tint.a)};
  PushQuad(out, p, q->u0, q->v0, q->u1, q->v1, rgba, q->page, q->solid && rgba[3] == 255);
  return true;
}

void SceneDrawer::AppendShape(const VectorShape& shape, const Affine2D& m, Color tint, const StyleSheet::State* look,
                              DrawList& out) {
  if (tint.a <= 0) return;
  if (atlas_) {
    // A look changes colours in a way a tint cannot follow: a tinted shape under a look (a
    // coloured button disabled) gets a raster of its own, tinted and faded before the look
    // triangle by triangle, as its triangles are drawn.
    const bool coloured = tint.r != 1 || tint.g != 1 || tint.b != 1, under = look && coloured;
    const std::span<const VectorShape> one(&shape, 1);
    // Where a tinted copy costs more than a plain one, a shape that keeps its tint gets a raster
    // in its colours and fade; until it has one (or while the tint changes) the plain raster is
    // tinted as it is drawn.
    if (!under && bakeTints_ && (coloured || tint.a < 1) &&
        AppendRaster(one, m, Color::White(), look, out, {tint.r, tint.g, tint.b, 1}, tint.a))
      return;
    if (AppendRaster(one, m, under ? Color::White() : tint, look, out, under ? tint : Color::White())) return;
  }
  AppendMesh(meshes_.Get(shape, std::hypot(m.a, m.b) * pixelScale_, std::hypot(m.c, m.d) * pixelScale_), m, tint, look,
             out);
}

void SceneDrawer::AppendShapes(std::span<const VectorShape> shapes, const Affine2D& m, Color tint, DrawList& out) {
  if (tint.a <= 0) return;
  // Faded, the shapes show through one another; one raster faded as a whole would not.
  if (atlas_ && shapes.size() > 1 && tint.a >= 1) {
    if (bakeTints_ && (tint.r != 1 || tint.g != 1 || tint.b != 1) &&
        AppendRaster(shapes, m, Color::White(), nullptr, out, tint))
      return;
    if (AppendRaster(shapes, m, tint, nullptr, out)) return;
  }
  for (const VectorShape& shape : shapes) AppendShape(shape, m, tint, nullptr, out);
}

void SceneDrawer::AppendMesh(const Mesh& mesh, const Affine2D& m, Color tint, const StyleSheet::State* look,
                             DrawList& out) {
  if (mesh.indices.empty() || tint.a <= 0 || OffCanvas(mesh, m)) return;
  const int base = static_cast<int>(out.vertices.size());
  for (const auto& v : mesh.vertices) {
    const Vec2 p = m.Apply(v.pos);
    Color c = Mul(v.color, tint);
    if (look) c = look->Apply(c);
    out.vertices.push_back({p.x, p.y, Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a), 0, 0});
  }
  const int first = static_cast<int>(out.indices.size());
  for (int i : mesh.indices) out.indices.push_back(base + i);
  if (!out.commands.empty() && out.commands.back().kind == DrawCommand::Kind::Triangles)
    out.commands.back().count += static_cast<int>(mesh.indices.size());
  else
    out.commands.push_back({DrawCommand::Kind::Triangles, first, static_cast<int>(mesh.indices.size())});
}

void SceneDrawer::DrawWorld(DrawList& out) {
  world_.clear();
  const Affine2D view = CameraMatrix(camera_);
  for (const Component* c : renderers_) {
    const GameObject& o = *c->gameObject;
    if (c->kind() == ComponentKind::SpriteRenderer) {
      auto* s = static_cast<const SpriteRenderer*>(c);
      if (!s->IsActiveAndEnabled()) {
        if (PrepareNext() && !s->sprite.empty())
          if (const auto* shapes = SpriteLibrary::Get().Find(s->sprite)) {
            const Affine2D ms = view * o.WorldMatrix() * Affine2D{s->size.x, 0, 0, s->size.y, 0, 0};
            for (const VectorShape& shape : *shapes) Prepare(shape, ms);
          }
        continue;
      }
      world_.push_back({LayerOf(s->sortingLayer), s->sortingOrder, o.handle().slot, 0, o.handle().slot, s});
    } else {
      auto* r = static_cast<const ShapeRenderer*>(c);
      if (!r->IsActiveAndEnabled()) {
        if (PrepareNext()) Prepare(r->shape, view * o.WorldMatrix());
        continue;
      }
      const std::uint32_t group = r->group ? r->group->handle().slot : o.handle().slot;
      world_.push_back({LayerOf(r->sortingLayer), r->sortingOrder, group, r->drawOrder, o.handle().slot, r});
    }
  }
  std::sort(world_.begin(), world_.end());
  for (const WorldItem& it : world_) {
    const GameObject& o = *it.component->gameObject;
    const Affine2D m = view * o.WorldMatrix();
    if (it.component->kind() == ComponentKind::ShapeRenderer) {
      auto* r = static_cast<const ShapeRenderer*>(it.component);
      AppendShape(r->shape, m, r->color, nullptr, out);
      continue;
    }
    auto* s = static_cast<const SpriteRenderer*>(it.component);
    Affine2D scale{s->flipX ? -s->size.x : s->size.x, 0, 0, s->size.y, 0, 0};
    const Affine2D ms = m * scale;
    if (s->sprite.empty()) {
      AppendShape(PlainSquare(), ms, s->color, nullptr, out);
    } else if (const auto* shapes = SpriteLibrary::Get().Find(s->sprite)) {
      AppendShapes(*shapes, ms, s->color, out);
    } else {
      if (std::find(warned_.begin(), warned_.end(), s->sprite) == warned_.end()) {
        warned_.push_back(s->sprite);
        Log::Line("drawing: no sprite named \"" + s->sprite + "\" (on \"" + o.name + "\")");
      }
      AppendShape(MissingPicture(), ms, Color::White(), nullptr, out);
    }
  }
}

SceneDrawer::UiState SceneDrawer::StateOf(const GameObject& o) const {
  // A button's look reaches everything under it: its label dims and sinks with it.
  for (const GameObject* p = &o; p; p = p->parent())
    if (auto* b = p->GetComponent<Button>()) {
      if (!b->interactable) return {style_.disabled, true};
      if (b->pressed()) return {style_.pressed, true};
      return {};
    }
  return {};
}

void SceneDrawer::AppendPart(const VectorShape& shape, const Affine2D& m, Color tint, const StyleSheet::State* look,
                             DrawList& out) {
  if (tint.a <= 0) return;
  Tessellate(shape, partMesh_,
             CurveSegments(shape, std::hypot(m.a, m.b) * pixelScale_, std::hypot(m.c, m.d) * pixelScale_));
  AppendMesh(partMesh_, m, tint, look, out);
}

bool SceneDrawer::AppendSlices(const VectorShape& full, const Affine2D& mf, float cut, Color tint,
                               const StyleSheet::State* look, DrawList& out) {
  // A bar's fill is its full shape with the right end moved in by `cut`: its middle is the same
  // in every column, so the full shape's raster, its left part and its right end drawn `cut` to
  // the left, is the shorter shape, texel for pixel, with no raster per width.
  if (!atlas_ || tint.a <= 0 || full.kind != VectorShape::Kind::RoundedRect || full.rotation != 0 || mf.b != 0 ||
      mf.c != 0 || mf.a <= 0 || mf.d >= 0 || full.radius > full.size.y / 2)
    return false;
  // In its colours, as AppendShape would have it (a look's tint goes under it, or a bake).
  const bool under = look && (tint.r != 1 || tint.g != 1 || tint.b != 1), baked = under || bakeTints_;
  const ShapeAtlas::Quad* q =
      atlas_->Get(std::span<const VectorShape>(&full, 1), look, mf.a * pixelScale_, -mf.d * pixelScale_, meshes_,
                  under   ? tint
                  : baked ? Color{tint.r, tint.g, tint.b, 1}
                          : Color::White(),
                  under || !baked ? 1 : tint.a);
  if (!q) return false;
  const float texels = static_cast<float>(q->texelW) / (q->localMax.x - q->localMin.x);  // a local unit
  // The end: its round corner and outline, and a texel or two of their smoothing.
  const float capLocal = full.size.y / 2 + full.outlineWidth;
  const int rightFrom =
      static_cast<int>(std::floor((full.offset.x + full.size.x / 2 - capLocal - q->localMin.x) * texels)) - 2;
  const int shift = static_cast<int>(std::lround(cut * texels));
  const int leftEnd = rightFrom - shift;
  if (shift <= 0 || leftEnd < static_cast<int>(std::ceil((capLocal + full.size.y / 2) * texels)) + 2) return false;
  const float ps = pixelScale_;
  const float left = std::round((mf.tx + q->localMin.x * mf.a) * ps) / ps,
              top = std::round((mf.ty + q->localMax.y * mf.d) * ps) / ps;
  const float bottom = top + static_cast<float>(q->texelH) / ps;
  if (left > kCanvasW || top > kCanvasH || bottom < 0) return true;
  const Color quadTint = baked ? Color::White() : tint;
  const std::uint8_t rgba[4] = {Byte(quadTint.r), Byte(quadTint.g), Byte(quadTint.b), Byte(quadTint.a)};
  const float du = (q->u1 - q->u0) / static_cast<float>(q->texelW);
  auto piece = [&](int from, int to, int at) {
    const float x0 = left + static_cast<float>(at) / ps, x1 = x0 + static_cast<float>(to - from) / ps;
    const Vec2 corners[4] = {{x0, top}, {x1, top}, {x1, bottom}, {x0, bottom}};
    PushQuad(out, corners, q->u0 + static_cast<float>(from) * du, q->v0, q->u0 + static_cast<float>(to) * du, q->v1,
             rgba, q->page, false);
  };
  piece(0, leftEnd, 0);
  piece(rightFrom, q->texelW, leftEnd);
  return true;
}

void SceneDrawer::AppendStyled(const StyleSheet::Shape& shape, const Widget& w, Vec2 size, Vec2 leftTop, Color tint,
                               const UiState& st, DrawList& out, bool part, float fullWidth) {
  if (size.x <= 0 || size.y <= 0) return;
  tint.a *= w.opacity;
  const Widget::Rect r = w.CanvasRect();
  const Vec3 ls = w.gameObject->lossyScale();
  const float k = st.changed ? st.look.scale : 1.0f;
  const Vec2 off = st.changed ? st.look.offset : Vec2{0, 0};
  // Centre of the drawn part (a bar's fill is left-aligned inside the widget's rectangle).
  const float cx = r.x + r.w / 2, cy = r.y + r.h / 2;
  const float px = (leftTop.x + size.x / 2 - w.size.x / 2) * ls.x * k,
              py = (leftTop.y + size.y / 2 - w.size.y / 2) * ls.y * k;
  const Affine2D m{ls.x * k, 0, 0, -ls.y * k, cx + px + off.x, cy + py + off.y};
  // A part's full shape, `cut` wider, centred that much further right.
  fullWidth = std::max(fullWidth, size.x);
  const float cut = fullWidth - size.x;
  Affine2D mf = m;
  mf.tx += cut / 2 * ls.x * k;
  const StyleSheet::State* look = st.changed ? &st.look : nullptr;
  if (shape.HasShadow()) {
    scratch_ = shape.Body(size);
    scratch_.fill = shape.shadowColor;
    scratch_.outline = shape.shadowColor;
    scratch_.shade = 0;
    // The shadow stays on the ground when a button sinks in.
    Affine2D ms = m;
    ms.tx += shape.shadowOffset.x - off.x;
    ms.ty += shape.shadowOffset.y - off.y;
    if (!part) {
      AppendShape(scratch_, ms, {1, 1, 1, tint.a}, look, out);
    } else {
      fullShadow_ = shape.Body({fullWidth, size.y});
      fullShadow_.fill = fullShadow_.outline = shape.shadowColor;
      fullShadow_.shade = 0;
      Affine2D mfs = mf;
      mfs.tx += shape.shadowOffset.x - off.x;
      mfs.ty += shape.shadowOffset.y - off.y;
      if (!AppendSlices(fullShadow_, mfs, cut, {1, 1, 1, tint.a}, look, out))
        AppendPart(scratch_, ms, {1, 1, 1, tint.a}, look, out);
    }
  }
  if (part) {
    if (!AppendSlices(shape.Body({fullWidth, size.y}), mf, cut, tint, look, out))
      AppendPart(shape.Body(size), m, tint, look, out);
    if (shape.HasGloss() && !AppendSlices(shape.Gloss({fullWidth, size.y}), mf, cut, {1, 1, 1, tint.a}, look, out))
      AppendPart(shape.Gloss(size), m, {1, 1, 1, tint.a}, look, out);
    return;
  }
  AppendShape(shape.Body(size), m, tint, look, out);
  if (shape.HasGloss()) AppendShape(shape.Gloss(size), m, {1, 1, 1, tint.a}, look, out);
}

void SceneDrawer::AppendText(const std::string& text, const void* key, const Widget& w, float size, Color color,
                             Text::Align align, bool bold, bool outline, const UiState& st, DrawList& out) {
  color.a *= w.opacity;
  if (text.empty() || color.a <= 0) return;
  const Widget::Rect r = w.CanvasRect();
  const Vec3 ls = w.gameObject->lossyScale();
  const float k = (st.changed ? st.look.scale : 1.0f) * std::min(std::fabs(ls.x), std::fabs(ls.y));
  const Vec2 off = st.changed ? st.look.offset : Vec2{0, 0};
  if (st.changed) color = st.look.Apply(color);
  // The player's text size scales every text; the window's renderer fits it to its box.
  const float px = size * k * static_cast<float>(Settings::Current().textSize) / 100.0f;
  if (px < 1) return;
  DrawText t{&text, key, r.x + off.x, r.y + off.y,        r.w,
             r.h,   px,  color,       style_.textOutline, outline ? std::max(1.0f, px * style_.textOutlineRatio) : 0.0f,
             align, bold};
  if (st.changed) t.outlineColor = st.look.Apply(t.outlineColor);
  t.outlineColor.a *= color.a;
  out.commands.push_back({DrawCommand::Kind::Text, static_cast<int>(out.texts.size()), 0});
  out.texts.push_back(t);
}

void SceneDrawer::DrawUi(const Scene& scene, DrawList& out) {
  uiOrder_.Collect(scene, ui_);
  // The menu focus glows just behind the focused button, whatever its place in the tree.
  const Image* glow = focus_ ? focus_->Glow() : nullptr;
  const GameObject* glowBefore = glow ? focus_->GlowBefore() : nullptr;
  for (GameObject* o : ui_) {
    if (o == glowBefore)
      AppendStyled(style_.ShapeOrDefault(glow->shape), *glow, glow->size, {0, 0}, glow->color, {}, out);
    const UiState st = StateOf(*o);
    const Image* image = o->GetComponent<Image>();
    const Text* ownText = o->GetComponent<Text>();
    for (auto& c : o->components()) {
      if (!c->enabled) continue;
      switch (c->kind()) {
        case ComponentKind::Image: {
          auto* i = static_cast<const Image*>(c.get());
          const float fill = std::clamp(i->fillAmount, 0.0f, 1.0f);
          AppendStyled(style_.ShapeOrDefault(i->shape), *i, {i->size.x * fill, i->size.y}, {0, 0}, i->color, st, out,
                       fill < 1, i->size.x);
          break;
        }
        case ComponentKind::Slider: {
          auto* s = static_cast<const Slider*>(c.get());
          const StyleSheet::Shape& bar = style_.ShapeOrDefault("bar");
          AppendStyled(bar, *s, s->size, {0, 0}, s->backColor, st, out);
          const float inset = std::min(4.0f, s->size.y / 4);
          const float fw = (s->size.x - 2 * inset) * std::clamp(s->Normalized(), 0.0f, 1.0f);
          if (fw > 0.5f)
            AppendStyled(bar, *s, {fw, s->size.y - 2 * inset}, {inset, inset}, s->fillColor, st, out, true,
                         s->size.x - 2 * inset);
          break;
        }
        case ComponentKind::Stick: {
          auto* k = static_cast<const Stick*>(c.get());
          AppendStyled(style_.ShapeOrDefault("stick_base"), *k, k->size, {0, 0}, Color::White(), st, out);
          const float kr = std::min(k->size.x, k->size.y) * 0.42f;
          const Vec2 knob = k->knob();
          const Vec2 at{k->size.x / 2 - kr / 2 + knob.x * k->size.x / 2 * 0.6f,
                        k->size.y / 2 - kr / 2 - knob.y * k->size.y / 2 * 0.6f};
          AppendStyled(style_.ShapeOrDefault("stick_knob"), *k, {kr, kr}, at, Color::White(), st, out);
          break;
        }
        case ComponentKind::Button: {
          auto* b = static_cast<const Button*>(c.get());
          if (!image) AppendStyled(style_.ShapeOrDefault("button"), *b, b->size, {0, 0}, Color::White(), st, out);
          if (!b->label.empty() && !ownText && !o->GetComponentInChildren<Text>())
            AppendText(b->label, b, *b, style_.FontSize("button"), style_.PaletteColor("cream"), Text::Align::Center,
                       true, true, st, out);
          break;
        }
        case ComponentKind::Text: {
          auto* t = static_cast<const Text*>(c.get());
          AppendText(t->text(), t, *t, t->fontSize, t->color, t->align, t->bold, t->outline, st, out);
          break;
        }
        default:
          break;
      }
    }
  }
}
