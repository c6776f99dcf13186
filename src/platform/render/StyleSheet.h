#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/Content.h"
#include "render/VectorShape.h"

// The one look every screen shares: palette, font sizes, the shapes of panels and buttons, and
// how pressed and disabled things look. Loaded from assets/style/style.json; colours may name a
// palette entry as "@gold".
class StyleSheet {
 public:
  // A look for a widget rectangle: a body with an optional drop shadow below it and a gloss band
  // across its upper part.
  struct Shape {
    VectorShape::Kind kind = VectorShape::Kind::RoundedRect;
    float radius = 12;  // canvas pixels; capsules and ellipses ignore it
    Color fill = Color::White();
    float shade = 0;
    Color outline = Color::Black();
    float outlineWidth = 0;
    Vec2 shadowOffset{0, 0};  // canvas pixels, y down
    Color shadowColor{0, 0, 0, 0};
    float gloss = 0;  // alpha of the white band on the upper half
    // The body of a rectangle of `size` canvas pixels, y up, centred.
    VectorShape Body(Vec2 size) const;
    bool HasShadow() const { return shadowColor.a > 0 && (shadowOffset.x != 0 || shadowOffset.y != 0); }
    bool HasGloss() const { return gloss > 0; }
    VectorShape Gloss(Vec2 size) const;
  };
  // How a widget's state changes its look: colours scaled by brightness, pulled towards grey by
  // (1 - saturation), faded by alpha; moved and scaled about its centre.
  struct State {
    float brightness = 1, saturation = 1, alpha = 1, scale = 1;
    Vec2 offset{0, 0};
    Color Apply(Color c) const;
  };

  static StyleSheet Load(const std::string& path);
  // The game's style sheet, read on first use.
  static const StyleSheet& Get();

  Color PaletteColor(std::string_view name) const;  // throws std::out_of_range with the name
  float FontSize(std::string_view name) const;      // likewise
  const Shape* FindShape(std::string_view name) const;
  const Shape& ShapeOrDefault(std::string_view name) const;
  int LayerIndex(std::string_view sortingLayer) const;  // -1 if unknown
  const std::vector<std::string>& sortingLayers() const { return layers_; }

  State pressed, disabled;
  Color textOutline = Color::Black();
  float textOutlineRatio = 0.08f;          // outline thickness as a fraction of the font size
  Color background{0.1f, 0.1f, 0.15f, 1};  // letterbox bars and the clear colour

 private:
  Color ReadColor(const ContentNode& n) const;
  std::map<std::string, Color, std::less<>> palette_;
  std::map<std::string, float, std::less<>> fonts_;
  std::map<std::string, Shape, std::less<>> shapes_;
  std::vector<std::string> layers_;
};
