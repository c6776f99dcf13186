#pragma once
#include <stdexcept>
#include <string>

#include "core/GameObject.h"
#include "core/Scene.h"

// Look-ups for scene builders: a layout that lacks an object the scene wires is a content
// mistake, reported by name when the scene is built rather than as a dead button later.
namespace scene_lookup {

inline GameObject* Require(Scene& scene, const std::string& name) {
  GameObject* o = scene.FindAnyByName(name);
  if (!o) throw std::runtime_error("the " + scene.name() + " layout has no object \"" + name + "\"");
  return o;
}

template <class T>
T* RequireOn(Scene& scene, const std::string& name) {
  T* c = Require(scene, name)->GetComponent<T>();
  if (!c) throw std::runtime_error("the " + scene.name() + " layout's \"" + name + "\" lacks the expected component");
  return c;
}

inline std::string Indexed(const char* field, std::size_t i) {
  return std::string(field) + "[" + std::to_string(i) + "]";
}

}  // namespace scene_lookup
