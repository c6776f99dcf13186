/*
 * Keeps a scene's objects in numbered slots and takes them from creation through the tick walks to
 * removal. CreateObject fills a slot and queues the object, FinishCreation wakes what is queued,
 * and the Run methods visit components through Walk, in sorted lists. Enlist, ActiveChanged and
 * Unlist keep those lists in step with what exists and is switched on, and raise listsVersion_ so
 * that a walk in progress finds its place again. Destroy only marks and queues; DestroyNow frees
 * the object and its slot.
 */
#include "core/Scene.h"

#include <algorithm>
#include <atomic>

#include "core/Time.h"

Scene::Scene(std::string name, int buildIndex, SceneServices services)
    : name_(std::move(name)), buildIndex_(buildIndex), services_(services) {
  // Headroom so that a running battle never grows these lists.
  slots_.reserve(1024);
  freeSlots_.reserve(256);
  pendingAwake_.reserve(256);
  destroyQueue_.reserve(64);
  for (auto& l : lists_) l.reserve(2048);
  ContentChanged();
}

void Scene::ContentChanged() {
  // One count for every scene (a loading thread builds the next one): a stamp is never reused.
  static std::atomic<std::uint64_t> stamps{0};
  contentStamp_ = ++stamps;
}

Scene::~Scene() { Clear(); }

GameObject* Scene::CreateObject(std::string name, GameObject* parent) {
  std::uint32_t slot;
  if (!freeSlots_.empty()) {
    // The slot freed last is reused first. Its generation has moved on: after slot 5 has been
    // freed once, its next object gets {5, 2}, and an old handle {5, 1} no longer resolves.
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    slot = static_cast<std::uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  auto obj = std::make_unique<GameObject>(*this, std::move(name));
  GameObject* raw = obj.get();
  raw->handle_ = {slot, slots_[slot].generation};
  slots_[slot].object = std::move(obj);
  if (parent) raw->SetParent(parent);
  pendingAwake_.push_back(raw);
  ContentChanged();
  return raw;
}

void Scene::AwakeObject(GameObject& o) { o.awakePending_ = false; }

void Scene::FinishCreation() {
  if (holdAwake_) return;
  // Clear the pending marks first so that anything Awake creates is handled by a later call.
  std::vector<GameObject*> batch;
  batch.swap(pendingAwake_);
  pendingAwake_.reserve(batch.capacity());
  for (auto* o : batch) AwakeObject(*o);
  // Two passes, so that every Awake of the batch has run before the first enable hook. The second
  // pass tests each object again because an Awake may have destroyed it or switched it off.
  for (auto* o : batch) {
    if (o->destroyPending_ || !o->activeInHierarchy()) continue;
    // Indexed, with the size read each time, because a hook may add components and make the vector
    // move.
    for (std::size_t i = 0; i < o->components_.size(); ++i) {
      Component* c = o->components_[i].get();
      if (!c->awoken_) {
        c->awoken_ = true;
        c->Awake();
      }
    }
  }
  for (auto* o : batch) {
    if (o->destroyPending_ || !o->activeInHierarchy()) continue;
    for (std::size_t i = 0; i < o->components_.size(); ++i) {
      Component* c = o->components_[i].get();
      if (c->enabled) c->NotifyEnable();
    }
  }
}

void Scene::Destroy(GameObject* object) {
  if (!object || object->destroyPending_) return;
  // Mark the whole subtree so look-ups and handles stop seeing it at once.
  struct Marker {
    static void Mark(GameObject* o) {
      o->destroyPending_ = true;
      for (auto* c : o->children_) Mark(c);
    }
  };
  Marker::Mark(object);
  ++destroyCount_;
  ContentChanged();
  destroyQueue_.push_back(object);
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
  for (auto& s : slots_)
    if (s.object && !s.object->destroyPending_ && s.object->tag == tag && s.object->activeInHierarchy())
      return s.object.get();
  return nullptr;
}

GameObject* Scene::Find(std::string_view name) const {
  for (auto& s : slots_)
    if (s.object && !s.object->destroyPending_ && s.object->name == name && s.object->activeInHierarchy())
      return s.object.get();
  return nullptr;
}

GameObject* Scene::FindAnyByName(std::string_view name) const {
  for (auto& s : slots_)
    if (s.object && !s.object->destroyPending_ && s.object->name == name) return s.object.get();
  return nullptr;
}

namespace {
bool Runs(const GameObject& o) { return !o.IsDestroyed() && o.activeInHierarchy(); }

// The slot fills the high half, so keys sort by object, then by place: slot 2, place 1 gives
// 8589934593. One object's entries run from Key(slot, 0) up to but not including Key(slot + 1, 0).
constexpr std::uint64_t Key(std::uint32_t slot, std::size_t place) {
  return static_cast<std::uint64_t>(slot) << 32 | static_cast<std::uint64_t>(place);
}
}  // namespace

void Scene::Enlist(GameObject& o, Component& c, std::size_t place) {
  const std::uint64_t key = Key(o.handle_.slot, place);
  auto add = [&](List which) {
    auto& l = lists_[which];
    auto at = std::upper_bound(l.begin(), l.end(), key, [](std::uint64_t k, const Entry& e) { return k < e.key; });
    l.insert(at, Entry{key, &c, &o});
  };
  if (!c.started_) {
    if (o.activeInHierarchy_)
      add(kStartList);
    else
      o.startParked_ = true;
  }
  // A component joins its tick lists before it has started; the update walks test started_ and
  // pass it over until then. On an inactive object it is only counted in parked_, to be listed
  // when the object is switched on.
  for (List which : kTickLists) {
    if (!(c.phases_ & PhaseOf(which))) continue;
    if (o.activeInHierarchy_) {
      add(which);
    } else {
      o.tickParked_ = true;
      ++parked_[which];
      KeepRoom(which);
    }
  }
  ++listsVersion_;
}

std::uint8_t Scene::PhaseOf(List which) {
  return which == kUpdateList       ? Component::kUpdate
         : which == kLateUpdateList ? Component::kLateUpdate
                                    : Component::kAnimate;
}

void Scene::KeepRoom(List which) {
  // Parked entries come back without growing the list mid-battle.
  auto& l = lists_[which];
  // With 1500 entries listed, 600 parked and room for 2048, the 2100 needed do not fit, so room
  // for 4200 is reserved.
  if (l.size() + parked_[which] > l.capacity()) l.reserve(2 * (l.size() + parked_[which]));
}

bool Scene::ParkTicks(GameObject& o, bool park) {
  bool changed = false;
  const std::uint64_t from = Key(o.handle_.slot, 0), to = Key(o.handle_.slot + 1, 0);
  for (List which : kTickLists) {
    auto& l = lists_[which];
    auto lo = std::lower_bound(l.begin(), l.end(), from, [](const Entry& e, std::uint64_t k) { return e.key < k; });
    if (park) {
      auto hi = std::lower_bound(lo, l.end(), to, [](const Entry& e, std::uint64_t k) { return e.key < k; });
      if (lo == hi) continue;
      // Parked entries are not stored, only counted: unparking builds them again from components_
      // and phases_.
      parked_[which] += static_cast<std::size_t>(hi - lo);
      l.erase(lo, hi);
      KeepRoom(which);
      changed = true;
    } else {
      // Back where they were: in place order, at the object's slot.
      std::size_t at = static_cast<std::size_t>(lo - l.begin());
      for (std::size_t k = 0; k < o.components_.size(); ++k) {
        Component& c = *o.components_[k];
        if (!(c.phases_ & PhaseOf(which))) continue;
        l.insert(l.begin() + static_cast<std::ptrdiff_t>(at++), Entry{Key(o.handle_.slot, k), &c, &o});
        --parked_[which];
        changed = true;
      }
    }
  }
  o.tickParked_ = park;
  return changed;
}

void Scene::ActiveChanged(GameObject& o) {
  if (clearing_) return;
  // Active while parked brings the entries back; inactive while not parked takes them out.
  // Otherwise the flags differ and ParkTicks is not called, since unparking twice would list the
  // components twice.
  bool changed = o.activeInHierarchy_ == o.tickParked_ && ParkTicks(o, !o.activeInHierarchy_);
  auto& l = lists_[kStartList];
  const std::uint64_t from = Key(o.handle_.slot, 0), to = Key(o.handle_.slot + 1, 0);
  auto lo = std::lower_bound(l.begin(), l.end(), from, [](const Entry& e, std::uint64_t k) { return e.key < k; });
  if (!o.activeInHierarchy_) {
    auto hi = std::lower_bound(lo, l.end(), to, [](const Entry& e, std::uint64_t k) { return e.key < k; });
    if (lo != hi) {
      l.erase(lo, hi);
      o.startParked_ = true;
      changed = true;
    }
  } else if (o.startParked_) {
    o.startParked_ = false;
    // Its entries go back where they were: in place order, at the object's slot.
    std::size_t at = static_cast<std::size_t>(lo - l.begin());
    for (std::size_t k = 0; k < o.components_.size(); ++k) {
      Component& c = *o.components_[k];
      // Started components left this list for good; put back, they would have Start run a second
      // time.
      if (c.started_) continue;
      l.insert(l.begin() + static_cast<std::ptrdiff_t>(at++), Entry{Key(o.handle_.slot, k), &c, &o});
    }
    changed = true;
  }
  if (changed) ++listsVersion_;
}

void Scene::Unlist(List which, std::size_t at) {
  lists_[which].erase(lists_[which].begin() + static_cast<std::ptrdiff_t>(at));
  ++listsVersion_;
}

void Scene::Unlist(const GameObject& o) {
  if (clearing_) return;  // the lists go whole once everything is gone
  // A parked object has no tick entries to erase, but its components are still counted; without
  // this parked_ would stay too high and KeepRoom would reserve for objects that are gone.
  if (o.tickParked_)
    for (List which : kTickLists)
      for (auto& c : o.components_)
        if (c->phases_ & PhaseOf(which)) --parked_[which];
  const std::uint64_t from = Key(o.handle_.slot, 0), to = Key(o.handle_.slot + 1, 0);
  for (auto& l : lists_) {
    auto lo = std::lower_bound(l.begin(), l.end(), from, [](const Entry& e, std::uint64_t k) { return e.key < k; });
    auto hi = std::lower_bound(lo, l.end(), to, [](const Entry& e, std::uint64_t k) { return e.key < k; });
    l.erase(lo, hi);
  }
  ++listsVersion_;
}

template <class ObjectRuns, class Visit>
void Scene::Walk(List which, std::uint64_t endSlot, ObjectRuns&& objectRuns, Visit&& visit) {
  std::vector<Entry>& l = lists_[which];
  const std::uint64_t end = Key(static_cast<std::uint32_t>(endSlot), 0);
  // An object's entries lie side by side, and nothing runs between those of one that does not
  // run: the first of them decides for all (the hidden panels of a scene cost a look each).
  const GameObject* idle = nullptr;
  for (std::size_t i = 0; i < l.size() && l[i].key < end;) {
    // A copy, because the visit may insert, erase or reallocate and leave a reference dangling.
    const Entry e = l[i];
    if (e.object == idle || !objectRuns(*e.object)) {
      idle = e.object;
      ++i;
      continue;
    }
    const std::uint64_t version = listsVersion_;
    visit(e, i);
    if (listsVersion_ == version) {
      ++i;
    } else {
      // Picks up by key, not by index: if the entry at index 4 removed itself, its successor now
      // sits at 4, and stepping to 5 would skip it. The search works whether or not the visited
      // entry is still listed.
      i = static_cast<std::size_t>(
          std::upper_bound(l.begin(), l.end(), e.key, [](std::uint64_t k, const Entry& x) { return k < x.key; }) -
          l.begin());
    }
  }
}

void Scene::RunStartAndUpdate() {
  const std::size_t n = slots_.size();
  const std::int64_t frame = Time::frameCount;
  // Whether an object runs is decided once for all its components, as it always was: a Start
  // that switches its own object off does not keep the next component from starting.
  const GameObject* decided = nullptr;
  bool runs = false;
  // An object made in the current frame is left out here and in both update walks, so its Start
  // comes in a later frame.
  auto startable = [&](const GameObject& o) {
    if (&o != decided) {
      decided = &o;
      runs = !o.awakePending_ && o.createdFrame_ != frame && Runs(o);
    }
    return runs;
  };
  Walk(kStartList, n, startable, [&](const Entry& e, std::size_t at) {
    Component* c = e.component;
    if (!c->enabled) return;
    // Marked and unlisted before the hook runs: the index holds only until a hook touches the
    // list, and Start must not find its own component still waiting. A disabled component stays
    // listed for the next tick.
    c->started_ = true;
    Unlist(kStartList, at);
    c->Start();
  });
  auto ticking = [frame](const GameObject& o) { return !o.awakePending_ && o.createdFrame_ != frame && Runs(o); };
  Walk(kUpdateList, n, ticking, [&](const Entry& e, std::size_t) {
    GameObject* o = e.object;
    Component* c = e.component;
    if (!o->awakePending_ && o->createdFrame_ != frame && c->enabled && c->started_ && Runs(*o)) c->Update();
  });
}

void Scene::RunAnimate() {
  // Unlike the update walks, this asks neither for started_ nor for an earlier frame of creation,
  // so a new object can be animated in the tick that made it, once awake.
  Walk(
      kAnimateList, slots_.size(), [](const GameObject& o) { return !o.awakePending_ && Runs(o); },
      [&](const Entry& e, std::size_t) {
        GameObject* o = e.object;
        Component* c = e.component;
        if (!o->awakePending_ && c->enabled && Runs(*o)) c->OnAnimate();
      });
}

void Scene::RunLateUpdate() {
  const std::int64_t frame = Time::frameCount;
  auto ticking = [frame](const GameObject& o) { return !o.awakePending_ && o.createdFrame_ != frame && Runs(o); };
  Walk(kLateUpdateList, slots_.size(), ticking, [&](const Entry& e, std::size_t) {
    GameObject* o = e.object;
    Component* c = e.component;
    if (!o->awakePending_ && o->createdFrame_ != frame && c->enabled && c->started_ && Runs(*o)) c->LateUpdate();
  });
}

void Scene::DestroyNow(GameObject* o) {
  // Children first, so that a parent's OnDestroy still finds nothing half-gone below it.
  while (!o->children_.empty()) {
    GameObject* ch = o->children_.back();
    // Unhooked before the recursion, so the child does not erase itself from this vector while the
    // loop is using it.
    o->children_.pop_back();
    ch->parent_ = nullptr;
    DestroyNow(ch);
  }
  const bool wasActive = o->activeSelf_;
  // OnDestroy goes only to components that had their Awake, so a scene that never woke can be
  // dropped without running a hook.
  for (auto& c : o->components_)
    if (c->awoken_) {
      if (wasActive && c->enabled && !clearing_) c->NotifyDisable();
      c->OnDestroy();
    }
  if (o->parent_) {
    auto& sib = o->parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), o), sib.end());
    o->parent_ = nullptr;
  }
  if (o->awakePending_)
    pendingAwake_.erase(std::remove(pendingAwake_.begin(), pendingAwake_.end(), o), pendingAwake_.end());
  Unlist(*o);
  const std::uint32_t slot = o->handle_.slot;
  // The object is moved out first, so its destructor runs with the slot already empty and its
  // handles stale.
  auto holder = std::move(slots_[slot].object);
  slots_[slot].generation++;
  freeSlots_.push_back(slot);
  holder.reset();
}

void Scene::FlushDestroyed() {
  // Destroying can queue more destroys (OnDestroy may destroy others): loop until empty.
  while (!destroyQueue_.empty()) {
    GameObject* o = destroyQueue_.back();
    destroyQueue_.pop_back();
    // A root whose parent is already gone was destroyed with it.
    bool alive = false;
    const std::uint32_t slot = o->handle_.slot;
    if (slot < slots_.size() && slots_[slot].object.get() == o) alive = true;
    if (alive) DestroyNow(o);
  }
}

void Scene::BroadcastApplicationPause(bool paused) {
  const std::size_t n = slots_.size();
  for (std::size_t i = 0; i < n; ++i) {
    GameObject* o = slots_[i].object.get();
    if (!o || !Runs(*o)) continue;
    for (std::size_t k = 0; k < o->components_.size(); ++k)
      if (o->components_[k]->enabled) o->components_[k]->OnApplicationPause(paused);
  }
}

void Scene::Clear() {
  clearing_ = true;
  ++destroyCount_;
  ContentChanged();
  // All are marked before the first hook runs, so an OnDestroy that looks for one of these objects
  // does not find it, and a Destroy on it is ignored.
  for (auto& s : slots_)
    if (s.object) {
      s.object->destroyPending_ = true;
    }
  // Roots only; DestroyNow takes the children along.
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    GameObject* o = slots_[i].object.get();
    if (o && !o->parent_) DestroyNow(o);
  }
  // Takes what the first pass left, such as an object that an OnDestroy hook made in a slot
  // already passed.
  for (std::size_t i = 0; i < slots_.size(); ++i)
    if (slots_[i].object) DestroyNow(slots_[i].object.get());
  destroyQueue_.clear();
  pendingAwake_.clear();
  // Unlist does nothing while clearing_ is set, so until here the entries still point at freed
  // objects.
  for (auto& l : lists_) l.clear();
  parked_ = {};
  ++listsVersion_;
  clearing_ = false;
}
