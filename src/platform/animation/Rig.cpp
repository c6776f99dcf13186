/*
 * Reads rigs and skins from JSON and turns them into bone objects and shape renderers. LoadFile
 * checks rigs at once, then either makes each skin straight away or parks it in pending_; FindSkin
 * later moves a parked skin into skins_ by way of Resolve and AddSkin. Rig::Build creates the
 * objects from a definition, and ApplySkin copies a skin's shapes into the renderers. Bones, parts
 * and shapes are matched by index throughout, so their order must stay the same in the definition,
 * the skin and the built rig.
 */
#include "animation/Rig.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "core/ContentScan.h"
#include "core/GameObject.h"
#include "core/Scene.h"
#include "render/ShapeRenderer.h"

// LoadFile also calls this on a half-filled list, where -1 means "not listed so far".
int RigDefinition::BoneIndex(std::string_view n) const {
  for (std::size_t i = 0; i < bones.size(); ++i)
    if (bones[i].name == n) return static_cast<int>(i);
  return -1;
}

void RigLibrary::LoadFolder(const std::string& dir) {
  namespace fs = std::filesystem;
  if (!fs::is_directory(dir)) throw ContentError(dir, "", "rig folder not found");
  std::vector<fs::path> files;
  for (auto& e : fs::directory_iterator(dir))
    if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
  // Directory order is unspecified, and a skin needs its rig and base read before it, so sorting
  // fixes the order across files.
  std::sort(files.begin(), files.end());
  for (auto& f : files) LoadFile(f.string());
}

void RigLibrary::LoadFile(const std::string& path) {
  auto text = std::make_shared<const std::string>(ReadContentText(path));
  nlohmann::json doc = ParseContentText(path, *text);
  ContentNode root(doc, path);
  // Skins wait as text until first asked for; the scan finds each one's place in the file.
  std::vector<ScannedEntry> scanned;
  // With an empty list, each parked skin keeps its parsed JSON instead of a range of the text.
  if (!lazy_ || !root.Has("skins") || !ScanContentList(*text, "skins", scanned)) scanned.clear();
  if (root.Has("rigs")) {
    ContentNode rigs = root["rigs"];
    for (std::size_t i = 0; i < rigs.Size(); ++i) {
      ContentNode r = rigs.At(i);
      RigDefinition def;
      def.name = r.String("name");
      def.file = path;
      if (rigs_.count(def.name)) r["name"].Fail("rig \"" + def.name + "\" is defined twice");
      ContentNode bones = r["bones"];
      for (std::size_t b = 0; b < bones.Size(); ++b) {
        ContentNode bn = bones.At(b);
        RigDefinition::Bone bone;
        bone.name = bn.String("name");
        if (def.BoneIndex(bone.name) >= 0) bn["name"].Fail("bone \"" + bone.name + "\" is listed twice");
        const std::string parent = bn.String("parent", "");
        if (!parent.empty()) {
          // The bone itself is not in the list yet, so naming itself as parent fails just like
          // naming a later bone.
          bone.parent = def.BoneIndex(parent);
          if (bone.parent < 0) bn["parent"].Fail("parent bone \"" + parent + "\" must be listed before its children");
        }
        if (bn.Has("position")) bone.position = bn["position"].ToVec2();
        bone.rotation = bn.Float("rotation", 0);
        def.bones.push_back(std::move(bone));
      }
      ContentNode parts = r["parts"];
      for (std::size_t p = 0; p < parts.Size(); ++p) {
        ContentNode pn = parts.At(p);
        RigDefinition::Part part;
        part.name = pn.String("name");
        for (auto& other : def.parts)
          if (other.name == part.name) pn["name"].Fail("part \"" + part.name + "\" is listed twice");
        const std::string bone = pn.String("bone");
        part.bone = def.BoneIndex(bone);
        if (part.bone < 0) pn["bone"].Fail("no bone named \"" + bone + "\"");
        // Without an order, parts draw as listed: the third one gets 2.
        part.order = pn.Int("order", static_cast<int>(p));
        def.parts.push_back(std::move(part));
      }
      // Stored only after its bones and parts have passed, so a failing rig leaves no entry
      // behind.
      rigs_[def.name] = std::move(def);
    }
  }
  if (root.Has("skins")) {
    ContentNode skins = root["skins"];
    for (std::size_t i = 0; i < skins.Size(); ++i) {
      ContentNode s = skins.At(i);
      const std::string name = s.String("name");
      const std::string at = "/skins/" + std::to_string(i);
      if (!lazy_) {
        if (skins_.count(name)) s["name"].Fail("skin \"" + name + "\" is defined twice");
        AddSkin(s, at);
        continue;
      }
      // A skin leaves pending_ when it is made, so both maps must be searched for duplicates.
      if (skins_.count(name) || pending_.count(name)) s["name"].Fail("skin \"" + name + "\" is defined twice");
      // The scanned range is used only if the scan agrees with the parser on the count and on this
      // name; otherwise begin and end could cut out another entry.
      if (scanned.size() == skins.Size() && scanned[i].name == name)
        pending_[name] = {path, at, nlohmann::json(), text, scanned[i].begin, scanned[i].end, order_++};
      else
        pending_[name] = {path, at, std::move(const_cast<nlohmann::json&>(s.json())), nullptr, 0, 0, order_++};
    }
  }
}

// Makes one skin from its entry. The base must already be in skinSources_; callers see to that by
// reading order or through Resolve. Results are stored at the very end, so an entry that fails is
// not recorded.
void RigLibrary::AddSkin(const ContentNode& s, const std::string& at) const {
  SkinDefinition skin;
  skin.name = s.String("name");
  // Start from the base skin's parts and lay this skin's changes over them, field by field.
  nlohmann::json partsJson = nlohmann::json::object();
  if (s.Has("base")) {
    const std::string base = s.String("base");
    auto it = skinSources_.find(base);
    if (it == skinSources_.end()) s["base"].Fail("base skin \"" + base + "\" must be defined first");
    // A copy, so the changes below don't reach the base. It already includes whatever the base
    // took from its own base.
    partsJson = it->second;
    skin.rig = skins_.at(base).rig;
  }
  skin.rig = s.String("rig", skin.rig);
  const RigDefinition* rig = FindRig(skin.rig);
  if (!rig) (s.Has("rig") ? s["rig"] : s).Fail("no rig named \"" + skin.rig + "\" (define rigs before skins)");
  if (s.Has("parts")) {
    ContentNode own = s["parts"];
    if (!own.IsObject()) own.Fail("expected an object of parts by name");
    for (auto& [k, v] : own.json().items()) {
      bool known = false;
      for (auto& p : rig->parts) known = known || p.name == k;
      if (!known) own[k].Fail("rig \"" + rig->name + "\" has no part \"" + k + "\"");
      // A merge patch keeps fields the skin doesn't mention: {"size": [2, 1]} over {"shape":
      // "ellipse", "size": [1, 1]} changes only the size. Arrays are replaced whole, and a null
      // removes the field.
      if (partsJson.contains(k))
        partsJson[k].merge_patch(v);
      else
        partsJson[k] = v;
    }
  }
  ContentNode resolved(partsJson, s.file(), at + "/parts");
  // Walking the rig's parts, not the JSON's keys, gives skin.parts the index order ApplySkin
  // relies on.
  for (auto& p : rig->parts) {
    if (!resolved.Has(p.name)) resolved.Fail("skin \"" + skin.name + "\" gives no shape for part \"" + p.name + "\"");
    skin.parts.push_back(ReadVectorShape(resolved[p.name]));
  }
  // Moved only now, once the shapes have been read from it.
  skinSources_[skin.name] = std::move(partsJson);
  skins_[skin.name] = std::move(skin);
}

const SkinDefinition* RigLibrary::Resolve(std::string_view n) const {
  const std::string name(n);  // `n` may be a key of the entry erased here
  auto it = pending_.find(name);
  if (it == pending_.end()) return nullptr;
  // Taken out of the map before the skin is made, so the recursive call below can change pending_
  // without touching this entry.
  PendingSkin p = std::move(it->second);
  pending_.erase(it);
  // Parses just this skin's slice of the file; a null text means source already holds the parsed
  // entry.
  if (p.text) p.source = ParseContentText(p.file, std::string_view(*p.text).substr(p.begin, p.end - p.begin));
  ContentNode s(p.source, p.file, p.at);
  // A base defined before this skin is made first; one defined after it is the same error it
  // always was.
  if (s.Has("base")) {
    const std::string base = s.String("base");
    auto b = pending_.find(base);
    // Each recursive step goes to a strictly smaller order, so a chain of bases must end.
    if (b != pending_.end() && b->second.order < p.order) Resolve(base);
  }
  AddSkin(s, p.at);
  // Map entries don't move when others are added, so the pointer stays good as more skins are
  // made.
  return &skins_.at(name);
}

const RigDefinition* RigLibrary::FindRig(std::string_view n) const {
  auto it = rigs_.find(n);
  return it == rigs_.end() ? nullptr : &it->second;
}

// The first request for a parked skin does the parsing and can throw ContentError; null means the
// name is neither made nor parked.
const SkinDefinition* RigLibrary::FindSkin(std::string_view n) const {
  auto it = skins_.find(n);
  return it == skins_.end() ? Resolve(n) : &it->second;
}

// Lists parked skins without making them. The two maps are sorted separately, so the joined list
// needs its own sort.
std::vector<std::string> RigLibrary::SkinNames() const {
  std::vector<std::string> out;
  for (auto& [n, s] : skins_) out.push_back(n);
  for (auto& [n, p] : pending_) out.push_back(n);
  std::sort(out.begin(), out.end());
  return out;
}

RigLibrary& RigLibrary::Get() {
  // Runs once, on the first call. The flag has to be set before LoadFolder, because LoadFile reads
  // it for each skin.
  static RigLibrary lib = [] {
    RigLibrary l;
    l.lazy_ = true;  // a start makes only the skins its scene shows; the content test makes all
    l.LoadFolder(AssetsDir() + "/rigs");
    return l;
  }();
  return lib;
}

// The Rig keeps a pointer to `def`, which must outlive it; `skin` is only read during the call.
Rig* Rig::Build(GameObject& root, const RigDefinition& def, const SkinDefinition& skin, const std::string& layer,
                int order) {
  Rig* rig = root.AddComponent<Rig>();
  rig->rig_ = &def;
  Scene& scene = root.scene();
  for (auto& b : def.bones) {
    // Parents come first in the list, so the parent's object is already in bones_; -1 hangs the
    // bone on the root.
    GameObject* parent = b.parent < 0 ? &root : rig->bones_[static_cast<std::size_t>(b.parent)];
    GameObject* bone = scene.CreateObject(b.name, parent);
    bone->transform.localPosition = {b.position.x, b.position.y, 0};
    bone->transform.localRotation = b.rotation;
    rig->bones_.push_back(bone);
  }
  for (auto& p : def.parts) {
    GameObject* bone = rig->bones_[static_cast<std::size_t>(p.bone)];
    auto* r = bone->AddComponent<ShapeRenderer>();
    r->sortingLayer = layer;
    // The same for every part of the rig, while drawOrder takes each part's own place within it.
    r->sortingOrder = order;
    r->drawOrder = p.order;
    r->group = &root;
    rig->parts_.push_back(r);
  }
  // Must follow the loop above, since ApplySkin compares the skin's part count with parts_.
  rig->ApplySkin(skin);
  return rig;
}

void Rig::ApplySkin(std::string_view name) {
  const SkinDefinition* s = RigLibrary::Get().FindSkin(name);
  if (!s) throw std::invalid_argument("no skin named \"" + std::string(name) + "\"");
  ApplySkin(*s);
}

void Rig::ApplySkin(const SkinDefinition& s) {
  // Both checks come before the first copy, so a rejected skin can't be left half applied.
  if (s.rig != rig_->name || s.parts.size() != parts_.size())
    throw std::invalid_argument("skin \"" + s.name + "\" is for rig \"" + s.rig + "\", not \"" + rig_->name + "\"");
  for (std::size_t i = 0; i < parts_.size(); ++i) parts_[i]->shape = s.parts[i];
  skin_ = s.name;
}

GameObject* Rig::Bone(std::string_view n) const {
  const int i = rig_->BoneIndex(n);
  return i < 0 ? nullptr : bones_[static_cast<std::size_t>(i)];
}

// Build adds one renderer per part in definition order, so an index into rig_->parts also fits
// parts_.
ShapeRenderer* Rig::Part(std::string_view n) const {
  for (std::size_t i = 0; i < rig_->parts.size(); ++i)
    if (rig_->parts[i].name == n) return parts_[i];
  return nullptr;
}
