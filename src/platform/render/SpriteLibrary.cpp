/*
 * Fills one map from sprite names to shape lists and hands out pointers into it. Get loads the
 * sprites folder on its first call, LoadFolder passes each .json file to LoadFile, and as the
 * files share the map, a name repeated in another file fails just like one repeated within a file.
 */
#include "render/SpriteLibrary.h"

#include <algorithm>
#include <filesystem>

void SpriteLibrary::LoadFile(const std::string& path) {
  nlohmann::json doc = LoadContentFile(path);
  ContentNode root(doc, path);
  ContentNode list = root["sprites"];
  for (std::size_t i = 0; i < list.Size(); ++i) {
    ContentNode s = list.At(i);
    const std::string name = s.String("name");
    if (name.empty()) s["name"].Fail("a sprite needs a name");
    if (sprites_.count(name)) s["name"].Fail("sprite \"" + name + "\" is defined twice");
    ContentNode shapes = s["shapes"];
    std::vector<VectorShape> out;
    for (std::size_t k = 0; k < shapes.Size(); ++k) out.push_back(ReadVectorShape(shapes.At(k)));
    if (out.empty()) shapes.Fail("a sprite needs at least one shape");
    sprites_[name] = std::move(out);
  }
}

void SpriteLibrary::LoadFolder(const std::string& dir) {
  namespace fs = std::filesystem;
  if (!fs::is_directory(dir)) throw ContentError(dir, "", "sprite folder not found");
  std::vector<fs::path> files;
  for (auto& e : fs::directory_iterator(dir))
    if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
  // Directory iteration has no specified order; sorting fixes which of two clashing files gets the
  // error.
  std::sort(files.begin(), files.end());
  for (auto& f : files) LoadFile(f.string());
}

// Null means an unknown name. The map's transparent comparison lets a string_view search without
// building a string.
const std::vector<VectorShape>* SpriteLibrary::Find(std::string_view name) const {
  auto it = sprites_.find(name);
  return it == sprites_.end() ? nullptr : &it->second;
}

SpriteLibrary& SpriteLibrary::Get() {
  static SpriteLibrary lib = [] {
    SpriteLibrary l;
    l.LoadFolder(AssetsDir() + "/sprites");
    return l;
  }();
  return lib;
}
