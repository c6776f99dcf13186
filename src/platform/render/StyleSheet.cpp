/*
 * Turns a style file into lookup tables and derives drawable shapes and state colours from them.
 * Load runs in a fixed order: the palette comes first because ReadColor resolves "@name"
 * references against it while shapes, text and background are read. Values are checked during
 * loading, so the later lookups and the Body, Gloss and Apply calculations do not check them
 * again. Get keeps one loaded sheet for the whole program.
 */
#include "render/StyleSheet.h"

#include <algorithm>
#include <stdexcept>

namespace {
// Missing keys take neutral values, so an empty object gives a state that changes nothing. Scale
// must stay above 0, while brightness, saturation and alpha may reach it.
StyleSheet::State ReadState(const ContentNode& n) {
  StyleSheet::State s;
  s.brightness = n.Float("brightness", 1);
  s.saturation = n.Float("saturation", 1);
  s.alpha = n.Float("alpha", 1);
  s.scale = n.Float("scale", 1);
  if (n.Has("offset")) s.offset = n["offset"].ToVec2();
  if (s.brightness < 0 || s.brightness > 2) n["brightness"].Fail("brightness must be between 0 and 2");
  if (s.saturation < 0 || s.saturation > 1) n["saturation"].Fail("saturation must be between 0 and 1");
  if (s.alpha < 0 || s.alpha > 1) n["alpha"].Fail("alpha must be between 0 and 1");
  if (s.scale <= 0 || s.scale > 2) n["scale"].Fail("scale must be above 0 and at most 2");
  return s;
}
}  // namespace

Color StyleSheet::State::Apply(Color c) const {
  // The weights add up to 1, so a pure grey is unchanged by saturation. With saturation 0.5 and
  // brightness 1, the colour (1, 0.5, 0) has grey 0.5925 and becomes about (0.796, 0.546, 0.296):
  // each channel moves halfway to grey.
  const float grey = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
  auto ch = [&](float v) { return std::clamp((grey + (v - grey) * saturation) * brightness, 0.0f, 1.0f); };
  return {ch(c.r), ch(c.g), ch(c.b), c.a * alpha};
}

VectorShape StyleSheet::Shape::Body(Vec2 size) const {
  VectorShape v;
  v.kind = kind;
  v.size = size;
  // A corner cannot exceed half the shorter side: radius 12 on a 40 by 16 body becomes 8.
  v.radius = std::min({radius, size.x / 2, size.y / 2});
  v.fill = fill;
  v.shade = shade;
  v.outline = outline;
  v.outlineWidth = outlineWidth;
  return v;
}

VectorShape StyleSheet::Shape::Gloss(Vec2 size) const {
  // A softer band inset from the edge over the upper part: reads as light on a rounded surface.
  // On a large panel an inset wider than the corner turned the band into a square-cornered box
  // halfway down the content, so the inset stays within the corner and the band within a button's
  // height of the top.
  VectorShape v;
  v.kind = kind == VectorShape::Kind::Ellipse ? VectorShape::Kind::Ellipse : VectorShape::Kind::RoundedRect;
  // For a 200 by 60 rounded rectangle of radius 12, the inset is 4.8 and the band 27, giving a
  // 190.4 by 22.2 gloss with radius 7.2, centred 14.1 above the middle; its top edge is then 4.8
  // below the body's. At 600 by 400 the corner limit cuts the inset from 32 to 6 and the band
  // stops at 48.
  float inset = std::max(3.0f, std::min(size.x, size.y) * 0.08f);
  if (v.kind == VectorShape::Kind::RoundedRect) inset = std::min(inset, std::max(3.0f, radius * 0.5f));
  const float band = v.kind == VectorShape::Kind::Ellipse ? size.y * 0.45f : std::min(size.y * 0.45f, 48.0f);
  v.size = {std::max(1.0f, size.x - 2 * inset), std::max(1.0f, band - inset)};
  v.radius = std::min({std::max(0.0f, radius - inset), v.size.x / 2, v.size.y / 2});
  v.offset = {0, size.y / 2 - inset - v.size.y / 2};
  v.fill = {1, 1, 1, gloss};
  return v;
}

// A string starting with "@" is looked up in the palette without that sign, and an unknown name
// fails at the node that used it. Everything else goes to ToColor.
Color StyleSheet::ReadColor(const ContentNode& n) const {
  if (n.json().is_string()) {
    const std::string s = n.String();
    if (!s.empty() && s[0] == '@') {
      auto it = palette_.find(std::string_view(s).substr(1));
      if (it == palette_.end()) n.Fail("no palette colour named \"" + s.substr(1) + "\"");
      return it->second;
    }
  }
  return n.ToColor();
}

StyleSheet StyleSheet::Load(const std::string& path) {
  nlohmann::json doc = LoadContentFile(path);
  ContentNode root(doc, path);
  StyleSheet st;
  ContentNode pal = root["palette"];
  if (!pal.IsObject()) pal.Fail("expected an object of named colours");
  // Entries are converted directly, not through ReadColor, so one palette colour is not resolved
  // through another.
  for (auto& [k, v] : pal.json().items()) st.palette_[k] = pal[k].ToColor();

  ContentNode fonts = root["fonts"];
  if (!fonts.IsObject()) fonts.Fail("expected an object of named font sizes");
  for (auto& [k, v] : fonts.json().items()) {
    const float size = fonts[k].Float();
    if (size < 6 || size > 200) fonts[k].Fail("font size must be between 6 and 200");
    st.fonts_[k] = size;
  }

  ContentNode shapes = root["shapes"];
  if (!shapes.IsObject()) shapes.Fail("expected an object of named shapes");
  for (auto& [k, v] : shapes.json().items()) {
    ContentNode n = shapes[k];
    Shape s;
    const std::string kind = n.String("shape", "rounded_rect");
    if (kind == "rounded_rect")
      s.kind = VectorShape::Kind::RoundedRect;
    else if (kind == "capsule")
      s.kind = VectorShape::Kind::Capsule;
    else if (kind == "ellipse")
      s.kind = VectorShape::Kind::Ellipse;
    else
      n["shape"].Fail("a widget shape is rounded_rect, capsule or ellipse");
    // Passing the current value as the fallback keeps the default from the Shape declaration when
    // the key is absent.
    s.radius = n.Float("radius", s.radius);
    if (s.radius < 0) n["radius"].Fail("radius must not be negative");
    s.fill = st.ReadColor(n["fill"]);
    s.shade = n.Float("shade", 0);
    if (s.shade < 0 || s.shade > 1) n["shade"].Fail("shade must be between 0 and 1");
    if (n.Has("outline")) s.outline = st.ReadColor(n["outline"]);
    s.outlineWidth = n.Float("outlineWidth", 0);
    if (s.outlineWidth < 0) n["outlineWidth"].Fail("outline width must not be negative");
    if (n.Has("shadowOffset")) s.shadowOffset = n["shadowOffset"].ToVec2();
    if (n.Has("shadowColor")) s.shadowColor = st.ReadColor(n["shadowColor"]);
    s.gloss = n.Float("gloss", 0);
    if (s.gloss < 0 || s.gloss > 1) n["gloss"].Fail("gloss must be between 0 and 1");
    st.shapes_[k] = s;
  }
  // ShapeOrDefault dereferences the "panel" entry without checking that it exists, so a sheet
  // lacking it must not get past here.
  for (const char* required : {"panel", "button"})
    if (!st.FindShape(required)) shapes.Fail(std::string("the \"") + required + "\" shape is required");

  ContentNode states = root["states"];
  st.pressed = ReadState(states["pressed"]);
  st.disabled = ReadState(states["disabled"]);

  ContentNode text = root["text"];
  st.textOutline = st.ReadColor(text["outline"]);
  st.textOutlineRatio = text.Float("outlineRatio", st.textOutlineRatio);
  if (st.textOutlineRatio < 0 || st.textOutlineRatio > 0.3f) text["outlineRatio"].Fail("must be between 0 and 0.3");
  if (root.Has("background")) st.background = st.ReadColor(root["background"]);

  ContentNode layers = root["sortingLayers"];
  // The position in this list becomes the layer's index, so reordering the file changes what
  // LayerIndex returns.
  for (std::size_t i = 0; i < layers.Size(); ++i) st.layers_.push_back(layers.At(i).String());
  // Sprite and shape renderers start out on "Default", so that name has to resolve.
  if (std::find(st.layers_.begin(), st.layers_.end(), "Default") == st.layers_.end())
    layers.Fail("the \"Default\" sorting layer must be listed");
  return st;
}

const StyleSheet& StyleSheet::Get() {
  // Initialised once, even with concurrent first calls. If Load throws, nothing is kept and the
  // next call tries again.
  static const StyleSheet sheet = Load(AssetsDir() + "/style/style.json");
  return sheet;
}

// Unlike FindShape, which returns null, this and FontSize throw on an unknown name.
Color StyleSheet::PaletteColor(std::string_view name) const {
  auto it = palette_.find(name);
  if (it == palette_.end()) throw std::out_of_range("no palette colour named \"" + std::string(name) + "\"");
  return it->second;
}

float StyleSheet::FontSize(std::string_view name) const {
  auto it = fonts_.find(name);
  if (it == fonts_.end()) throw std::out_of_range("no font size named \"" + std::string(name) + "\"");
  return it->second;
}

const StyleSheet::Shape* StyleSheet::FindShape(std::string_view name) const {
  auto it = shapes_.find(name);
  return it == shapes_.end() ? nullptr : &it->second;
}

const StyleSheet::Shape& StyleSheet::ShapeOrDefault(std::string_view name) const {
  const Shape* s = FindShape(name);
  return s ? *s : shapes_.find("panel")->second;
}

// Returns the first match, so a layer listed twice takes its earlier position.
int StyleSheet::LayerIndex(std::string_view layer) const {
  for (std::size_t i = 0; i < layers_.size(); ++i)
    if (layers_[i] == layer) return static_cast<int>(i);
  return -1;
}
