/*
 * Loads template lists from JSON files and builds object trees from them. LoadFile keeps the
 * entries of a well-formed file as slices of its text, and Body parses and checks a slice when it
 * is first asked for. Instantiate, ValidateAll and nested includes all go through Body and then
 * Build, which calls itself for children and included templates. Component types are looked up in
 * a registry that has to be filled before the templates naming them are used.
 */
#include "core/Resources.h"

#include <algorithm>
#include <filesystem>

#include "core/ContentScan.h"
#include "core/GameObject.h"
#include "core/Scene.h"

namespace {
std::map<std::string, ComponentBuilder, std::less<>>& Builders() {
  // Created on the first call, so registering from another file's static initialiser works in
  // whatever order those run. The transparent comparison lets Find search with a string_view
  // without making a string.
  static std::map<std::string, ComponentBuilder, std::less<>> builders;
  return builders;
}
}  // namespace

// Registering a type again replaces its builder.
void ComponentFactory::Register(std::string type, ComponentBuilder builder) { Builders()[std::move(type)] = builder; }

ComponentBuilder ComponentFactory::Find(std::string_view type) {
  auto it = Builders().find(type);
  return it == Builders().end() ? nullptr : it->second;
}

void Resources::LoadFolder(const std::string& dir) {
  namespace fs = std::filesystem;
  if (!fs::is_directory(dir)) throw ContentError(dir, "", "template folder not found");
  std::vector<fs::path> files;
  for (auto& e : fs::directory_iterator(dir))
    if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
  // Directory order is unspecified. Sorting fixes which file is blamed for a repeated name: if
  // a.json and b.json both define "A", it is b.json.
  std::sort(files.begin(), files.end());
  for (auto& f : files) LoadFile(f.string());
}

void Resources::LoadFile(const std::string& file) {
  // Shared by all the entries of the file, and freed when the last of them has been parsed or
  // dropped.
  auto text = std::make_shared<const std::string>(ReadContentText(file));
  std::vector<ScannedEntry> entries;
  if (ScanContentList(*text, "templates", entries)) {
    // Well-formed: each entry stays text until it is used.
    for (std::size_t i = 0; i < entries.size(); ++i) {
      const ScannedEntry& e = entries[i];
      const std::string at = "/templates/" + std::to_string(i);
      // Names are unique across all loaded files, not just within one. Entries registered before
      // the failure stay.
      if (Has(e.name)) throw ContentError(file, at + "/name", "template \"" + e.name + "\" is defined twice");
      Template t{e.name, file, at, nlohmann::json(), text, e.begin, e.end, false};
      templates_[e.name] = std::move(t);
    }
    return;
  }
  // Anything the scan does not take is parsed whole, which says exactly what is wrong.
  nlohmann::json doc = ParseContentText(file, *text);
  ContentNode root(doc, file);
  ContentNode list = root["templates"];
  for (std::size_t i = 0; i < list.Size(); ++i) {
    ContentNode entry = list.At(i);
    std::string name = entry.String("name");
    if (Has(name)) entry["name"].Fail("template \"" + name + "\" is defined twice");
    // The body moves out of the file's document, which goes when the file is done.
    Add(name, std::move(const_cast<nlohmann::json&>(entry.json())), file, "/templates/" + std::to_string(i));
  }
}

// Changes only the mutable fields, so it can be called through the const pointer that Find
// returns. The reference points into the stored template.
const nlohmann::json& Resources::Body(const Template& t) const {
  if (t.text) {
    t.body = ParseContentText(t.file, std::string_view(*t.text).substr(t.begin, t.end - t.begin));
    // Dropped only after the parse succeeded; text being null is what marks the body as read.
    t.text.reset();
  }
  if (!t.checked) {
    CheckNode(ContentNode(t.body, t.file, t.path), 0);
    // Not reached when the check throws, so a template with a bad name fails again on each use
    // instead of passing the second time.
    t.checked = true;
  }
  return t.body;
}

// Takes a body that is already parsed, hence the null text. Unlike LoadFile, it replaces a
// template of the same name.
void Resources::Add(std::string name, nlohmann::json body, std::string file, std::string path) {
  Template t{name, std::move(file), std::move(path), std::move(body), nullptr, 0, 0, false};
  templates_[std::move(name)] = std::move(t);
}

const Template* Resources::Find(std::string_view name) const {
  auto it = templates_.find(name);
  // Map nodes do not move, so the pointer stays good while other templates are added.
  return it == templates_.end() ? nullptr : &it->second;
}

std::vector<std::string> Resources::Names() const {
  std::vector<std::string> names;
  for (auto& [n, t] : templates_) names.push_back(n);
  return names;
}

GameObject* Resources::Build(Scene& scene, const Template& t, const ContentNode& node, GameObject* parent, int depth) {
  // Children and includes both add a level. A template with itself as a child uses two per round,
  // one for the child entry and one for the include, and is stopped at level 33.
  if (depth > 32) node.Fail("templates include each other too deeply (a cycle?)");
  if (node.Has("template")) {
    const std::string other = node.String("template");
    const Template* inc = Find(other);
    if (!inc) node["template"].Fail("unknown template \"" + other + "\"");
    ContentNode incNode(Body(*inc), inc->file, inc->path);
    // The copy is built from the included template's own node, so an error inside it names that
    // template's file and place. Of the including entry, just name, position and active are read.
    GameObject* o = Build(scene, *inc, incNode, parent, depth + 1);
    // The including entry may rename and place the copy.
    if (node.Has("name")) o->name = node.String("name");
    if (node.Has("position")) o->transform.localPosition = node["position"].ToVec3();
    if (node.Has("active")) o->SetActive(node["active"].Bool());
    return o;
  }
  GameObject* o = scene.CreateObject(node.String("name", "Object"), parent);
  o->tag = node.String("tag", "Untagged");
  if (node.Has("position")) o->transform.localPosition = node["position"].ToVec3();
  if (node.Has("rotation")) o->transform.localRotation = node["rotation"].Float();
  if (node.Has("scale")) {
    ContentNode s = node["scale"];
    // A scale of 2 gives (2, 2, 1), and [2, 3] gives (2, 3, 1); a list of three keeps its own z.
    if (s.json().is_number()) {
      float k = s.Float();
      o->transform.localScale = {k, k, 1};
    } else {
      o->transform.localScale = s.ToVec3();
      if (!s.json().is_array() || s.json().size() == 2) o->transform.localScale.z = 1;
    }
  }
  if (node.Has("components")) {
    ContentNode comps = node["components"];
    for (std::size_t i = 0; i < comps.Size(); ++i) {
      ContentNode c = comps.At(i);
      const std::string type = c.String("type");
      ComponentBuilder b = ComponentFactory::Find(type);
      if (!b) c["type"].Fail("unknown component type \"" + type + "\"");
      // Components are built in the order listed and before the children, so a builder sees the
      // object's tag and transform but not yet its children.
      b(*o, c);
    }
  }
  if (node.Has("children")) {
    ContentNode kids = node["children"];
    for (std::size_t i = 0; i < kids.Size(); ++i) Build(scene, t, kids.At(i), o, depth + 1);
  }
  // Switched last, when the whole subtree exists, so the cached active state reaches all of it.
  if (node.Has("active") && !node.Has("template")) o->SetActive(node["active"].Bool());
  return o;
}

GameObject* Resources::Instantiate(Scene& scene, std::string_view name, Vec3 position, GameObject* parent) {
  const Template* t = Find(name);
  if (!t) throw ContentError("<resources>", std::string(name), "no template named \"" + std::string(name) + "\"");
  ContentNode node(Body(*t), t->file, t->path);
  GameObject* o = Build(scene, *t, node, parent, 0);
  // Replaces the position the template gives its root, and is a world position even under a
  // parent. It is set before creation is finished, so it is in place for whatever that sets off.
  o->SetPosition(position);
  scene.FinishCreation();
  return o;
}

void Resources::ValidateAll(const SceneServices& services) {
  Scene scratch("<validation>", -1, services);
  for (auto& [n, t] : templates_) {
    ContentNode node(Body(t), t.file, t.path);
    GameObject* o = Build(scratch, t, node, nullptr, 0);
    // Removed before the next template is built, so the scratch scene holds one tree at a time.
    scratch.Destroy(o);
    scratch.FlushDestroyed();
  }
}

void Resources::CheckNode(const ContentNode& node, int depth) const {
  // Only children add levels here, since an include ends the descent; templates that include each
  // other in a circle are caught by Build instead.
  if (depth > 32) node.Fail("templates include each other too deeply (a cycle?)");
  if (node.Has("template")) {
    const std::string other = node.String("template");
    if (!Find(other)) node["template"].Fail("unknown template \"" + other + "\"");
    return;  // the included template is checked on its own
  }
  if (node.Has("components")) {
    ContentNode comps = node["components"];
    for (std::size_t i = 0; i < comps.Size(); ++i) {
      ContentNode c = comps.At(i);
      const std::string type = c.String("type");
      if (!ComponentFactory::Find(type)) c["type"].Fail("unknown component type \"" + type + "\"");
    }
  }
  if (node.Has("children")) {
    ContentNode kids = node["children"];
    for (std::size_t i = 0; i < kids.Size(); ++i) CheckNode(kids.At(i), depth + 1);
  }
}

void Resources::CheckReferences() const {
  for (auto& [n, t] : templates_) {
    t.checked = false;  // looked at again, whatever was looked at before
    // Also parses the bodies still kept as text. The first bad name throws and ends the walk,
    // leaving later templates unchecked.
    Body(t);
  }
}
