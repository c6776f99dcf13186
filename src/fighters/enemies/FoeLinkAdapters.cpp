/*
 * Walks an object's components in order and returns the first enabled one that implements the
 * requested interface, passing over disabled matches.
 */
#include "fighters/enemies/FoeLinkAdapters.h"

#include "core/GameObject.h"

namespace {

template <class Link>
Link* FindDirect(GameObject* o) {
  if (!o) return nullptr;
  for (auto& c : o->components())
    if (auto* l = dynamic_cast<Link*>(c.get()); l && c->enabled) return l;
  return nullptr;
}

}  // namespace

FoeBattle* ResolveFoeBattle(GameObject* o) { return FindDirect<FoeBattle>(o); }
FoeTarget* ResolveFoeTarget(GameObject* o) { return FindDirect<FoeTarget>(o); }
