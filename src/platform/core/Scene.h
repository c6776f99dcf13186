#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/GameObject.h"
#include "core/SceneServices.h"

// The objects of one loaded scene. Objects live in slots so that handles can be checked for
// staleness; destruction is deferred to the end of the tick.
class Scene {
 public:
  Scene(std::string name, int buildIndex, SceneServices services = {});
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }
  const SceneServices& services() const { return services_; }

  // Creates an object. Its Awake runs when FinishCreation is called for it (scene builders and
  // template instantiation do that once the whole tree is wired), or at once if `awakeNow`.
  GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
  // Runs Awake/OnEnable for every object created since the last call that is active.
  void FinishCreation();
  // A scene built beside the running one must not wake yet: its Awake calls would find the
  // running scene's objects and put bodies into the shared physics world. While held,
  // FinishCreation waits; the first call after the hold is lifted wakes everything created.
  void HoldAwake(bool hold) { holdAwake_ = hold; }

  void Destroy(GameObject* object);
  GameObject* Resolve(ObjectHandle handle) const;
  // Goes up whenever objects are marked for destruction: something holding many handles
  // checks them again only when this has moved.
  std::uint64_t destroyCount() const { return destroyCount_; }
  // Goes up whenever an object is switched on or off (its own flag, not its parent's).
  std::uint64_t switchCount() const { return switchCount_; }
  // Changes whenever an object is made, gains a component, changes parent or is marked for
  // destruction, and no two scenes share one: what a walk found among the scene's objects and
  // components (which there are, their order, which are roots) holds while it stays the same.
  std::uint64_t contentStamp() const { return contentStamp_; }

  // Look-ups. FindWithTag and Find see active objects only; FindAnyByName sees every object.
  GameObject* FindWithTag(std::string_view tag) const;
  GameObject* Find(std::string_view name) const;
  GameObject* FindAnyByName(std::string_view name) const;

  template <class T>
  T* FindComponent() const {
    for (auto& s : slots_)
      if (s.object && !s.object->destroyPending_)
        if (auto* c = s.object->GetComponent<T>()) return c;
    return nullptr;
  }
  template <class Fn>
  void ForEachObject(Fn&& fn) const {
    for (auto& s : slots_)
      if (s.object && !s.object->destroyPending_) fn(*s.object);
  }

  // Tick phases, called by the engine in order.
  void RunStartAndUpdate();
  void RunAnimate();
  void RunLateUpdate();
  void FlushDestroyed();
  void BroadcastApplicationPause(bool paused);
  // Destroys every object at once (scene unload).
  void Clear();

  std::size_t ObjectCount() const { return slots_.size() - freeSlots_.size(); }

 private:
  friend class GameObject;
  struct Slot {
    std::unique_ptr<GameObject> object;
    std::uint32_t generation = 1;
  };
  void AwakeObject(GameObject& o);
  void ContentChanged();
  void DestroyNow(GameObject* o);

  // The components each tick walk visits, in the order the walk takes them: by the object's slot,
  // then by the component's place on the object. A tick then costs what runs, not what exists.
  // Components that have not started wait in their own list until they do.
  struct Entry {
    std::uint64_t key;  // slot << 32 | place on the object
    Component* component;
    GameObject* object;
  };
  enum List { kStartList, kUpdateList, kLateUpdateList, kAnimateList, kListCount };
  static constexpr List kTickLists[] = {kUpdateList, kLateUpdateList, kAnimateList};
  static std::uint8_t PhaseOf(List tickList);
  void Enlist(GameObject& o, Component& c, std::size_t place);
  // An object switched off takes its entries out of the tick walks, so a walk costs what is
  // switched on (a battle's pools and hidden screens wait off), and puts them back when switched
  // on. Returns whether a list changed.
  bool ParkTicks(GameObject& o, bool park);
  void KeepRoom(List tickList);
  // An object switched off takes its components that never started out of the start walk (a
  // scene's hidden panels would be looked at every tick), and brings them back when switched on.
  void ActiveChanged(GameObject& o);
  void Unlist(const GameObject& o);
  void Unlist(List list, std::size_t at);
  // Visits the list's entries below `endSlot` in order, those of objects that `objectRuns`. A
  // visit may add or remove entries (a hook that builds or starts something): the walk carries on
  // after the entry it was at.
  template <class ObjectRuns, class Visit>
  void Walk(List list, std::uint64_t endSlot, ObjectRuns&& objectRuns, Visit&& visit);

  std::string name_;
  int buildIndex_;
  SceneServices services_;
  std::vector<Slot> slots_;
  std::vector<std::uint32_t> freeSlots_;
  std::vector<GameObject*> pendingAwake_;
  std::vector<GameObject*> destroyQueue_;
  std::array<std::vector<Entry>, kListCount> lists_;
  std::array<std::size_t, kListCount> parked_{};  // entries kept out of each list
  std::uint64_t listsVersion_ = 0;
  std::uint64_t destroyCount_ = 0;
  std::uint64_t switchCount_ = 0;
  std::uint64_t contentStamp_ = 0;
  bool clearing_ = false;
  bool holdAwake_ = false;
};

// Inline: animators check every object they pose, every tick.
inline GameObject* Scene::Resolve(ObjectHandle h) const {
  if (h.slot >= slots_.size()) return nullptr;
  const Slot& s = slots_[h.slot];
  if (s.generation != h.generation || !s.object || s.object->destroyPending_) return nullptr;
  return s.object.get();
}
