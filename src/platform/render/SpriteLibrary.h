#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "render/VectorShape.h"

// The pictures sprite renderers name: each is a few vector shapes in a unit box (-0.5..0.5),
// stretched to the renderer's size. Read from assets/sprites/*.json: {"sprites": [{"name",
// "shapes": [...]}]}. An empty sprite name is a plain square, tinted by the renderer's colour.
class SpriteLibrary {
 public:
  void LoadFile(const std::string& path);
  void LoadFolder(const std::string& dir);
  const std::vector<VectorShape>* Find(std::string_view name) const;
  static SpriteLibrary& Get();

 private:
  std::map<std::string, std::vector<VectorShape>, std::less<>> sprites_;
};
