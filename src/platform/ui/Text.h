#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "ui/Widget.h"

// A text widget. Setting the same string again changes nothing, so the renderer's cached glyph
// texture stays valid; `revision` tells it when to rebuild.
class Text : public Widget {
 public:
  static constexpr ComponentKind kKind = ComponentKind::Text;
  using KindClass = Text;
  enum class Align { Left, Center, Right };

  Text() { text_.reserve(48); }
  const std::string& text() const { return text_; }
  void SetText(std::string_view s) {
    if (s == text_) return;
    text_.assign(s.data(), s.size());
    ++revision_;
  }
  std::uint32_t revision() const { return revision_; }

  float fontSize = 24;
  Color color = Color::White();
  Align align = Align::Center;
  bool bold = false;
  bool outline = true;  // dark rim for readability over busy backgrounds

 private:
  std::string text_;
  std::uint32_t revision_ = 0;
};
