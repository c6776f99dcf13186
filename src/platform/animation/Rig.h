#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Component.h"
#include "render/VectorShape.h"

class ShapeRenderer;

// A fighter's skeleton: bones in parent order (a parent comes before its children) and the parts
// that ride on them. Bones become child objects named after the bone, so anything that poses
// them (the animator) just sets child transforms.
struct RigDefinition {
  struct Bone {
    std::string name;
    int parent = -1;  // index into bones, -1 for the rig root
    Vec2 position;
    float rotation = 0;
  };
  struct Part {
    std::string name;
    int bone = 0;
    int order = 0;  // back to front within the rig
  };
  std::string name;
  std::string file;
  std::vector<Bone> bones;
  std::vector<Part> parts;
  int BoneIndex(std::string_view name) const;
};

// A skin: a shape and colours for every part of one rig (indexed like the rig's parts).
struct SkinDefinition {
  std::string name;
  std::string rig;
  std::vector<VectorShape> parts;
};

// Every rig and skin of assets/rigs/*.json. A file holds {"rigs": [...], "skins": [...]}; a skin
// may start from a "base" skin and change only some parts. Every skin must give every part.
class RigLibrary {
 public:
  void LoadFolder(const std::string& dir);
  void LoadFile(const std::string& path);
  const RigDefinition* FindRig(std::string_view name) const;
  const SkinDefinition* FindSkin(std::string_view name) const;
  std::vector<std::string> SkinNames() const;
  // The library of the game's assets, loaded on first use. Its skins are made when first asked
  // for (FindSkin): a bad one stops there, and the content test asks for every one.
  static RigLibrary& Get();

 private:
  // A skin read but not made yet: where it is, its place in the reading order and its entry,
  // kept as the file's text where the file could be scanned (a fraction of the parsed size).
  struct PendingSkin {
    std::string file, at;
    nlohmann::json source;
    std::shared_ptr<const std::string> text;  // the file's text, shared by its skins
    std::size_t begin = 0, end = 0;           // the entry in it
    std::size_t order = 0;
  };
  void AddSkin(const ContentNode& skin, const std::string& at) const;
  const SkinDefinition* Resolve(std::string_view name) const;
  std::map<std::string, RigDefinition, std::less<>> rigs_;
  mutable std::map<std::string, SkinDefinition, std::less<>> skins_;
  mutable std::map<std::string, nlohmann::json, std::less<>> skinSources_;  // resolved part JSON, for bases
  mutable std::map<std::string, PendingSkin, std::less<>> pending_;
  std::size_t order_ = 0;
  bool lazy_ = false;
};

// The rig on a fighter's root object. Content: {"type": "Rig", "rig": "fighter", "skin": "hero",
// "layer": "Characters", "order": 0}.
class Rig : public Component {
 public:
  Rig() { phases_ = 0; }  // no per-tick hooks
  // Creates the bone objects and their part renderers under `root`.
  static Rig* Build(GameObject& root, const RigDefinition& rig, const SkinDefinition& skin, const std::string& layer,
                    int order);

  // Swaps every part's shape and colours. Throws std::invalid_argument for an unknown skin or a
  // skin of another rig, leaving the current one on.
  void ApplySkin(std::string_view skinName);
  void ApplySkin(const SkinDefinition& skin);
  const std::string& skin() const { return skin_; }
  const RigDefinition& definition() const { return *rig_; }
  GameObject* Bone(std::string_view name) const;
  ShapeRenderer* Part(std::string_view name) const;
  const std::vector<ShapeRenderer*>& parts() const { return parts_; }

 private:
  const RigDefinition* rig_ = nullptr;
  std::string skin_;
  std::vector<GameObject*> bones_;
  std::vector<ShapeRenderer*> parts_;
};
