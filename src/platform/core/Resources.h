#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Content.h"
#include "core/Math.h"

class GameObject;
class Scene;
struct SceneServices;

// Builds a component from its content description; registered per component type name.
using ComponentBuilder = void (*)(GameObject& object, const ContentNode& node);

class ComponentFactory {
 public:
  static void Register(std::string type, ComponentBuilder builder);
  static ComponentBuilder Find(std::string_view type);
};

// A template: an object tree described in assets/templates/*.json, copied into the scene by
// Instantiate. A file holds {"templates": [ {...}, ... ]}; each entry has a "name" and may carry
// "tag", "active", "position", "rotation", "scale", "components" ([{"type": ..., fields}]) and
// "children" (object trees, or {"template": "Other"} to include another template).
struct Template {
  std::string name;
  std::string file;
  std::string path;
  // Read from its file's text the first time the template is used (Resources::Body), so a start
  // parses only what its first scene builds.
  mutable nlohmann::json body;
  mutable std::shared_ptr<const std::string> text;  // the file's text while the body is unread
  std::size_t begin = 0, end = 0;                   // where the body is in it
  mutable bool checked = false;                     // its names have been looked up
};

class Resources {
 public:
  // Reads every template file of a folder (non-recursive). Content errors throw ContentError.
  void LoadFolder(const std::string& dir);
  void Add(std::string name, nlohmann::json body, std::string file = "<code>", std::string path = "");
  const Template* Find(std::string_view name) const;
  bool Has(std::string_view name) const { return Find(name) != nullptr; }
  std::vector<std::string> Names() const;

  // Creates a copy of the template in the scene at a world position; Awake runs once the whole
  // tree exists. Throws ContentError if the template is unknown or its content is bad.
  GameObject* Instantiate(Scene& scene, std::string_view name, Vec3 position, GameObject* parent = nullptr);
  // Builds every template in a scratch scene so that a bad field, an unknown component type or a
  // missing referenced template stops the game at start-up, not in the middle of a fight.
  void ValidateAll(const SceneServices& services);
  // The check of names, without building anything: every component type is known and every
  // included template exists. A template gets it the first time it is used; this runs it on all.
  // Building every template (ValidateAll, the content test) also checks each component's fields.
  void CheckReferences() const;
  // The template's body, read and its names checked on first use.
  const nlohmann::json& Body(const Template& t) const;

 private:
  GameObject* Build(Scene& scene, const Template& t, const ContentNode& node, GameObject* parent, int depth);
  void CheckNode(const ContentNode& node, int depth) const;
  void LoadFile(const std::string& file);
  std::map<std::string, Template, std::less<>> templates_;
};
