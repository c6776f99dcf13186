/*
 * Keeps one process-wide table of operations, keyed by component type and name, and turns a name
 * from content into a call that can be made later. Resolve searches the target's components
 * through FindOn and stores the operation's address together with the object's handle. Making the
 * call checks that handle in the scene before the thunk runs, so operations must be bound before
 * calls to them are resolved.
 */
#include "core/Bindings.h"

#include <deque>
#include <stdexcept>

#include "core/GameObject.h"
#include "core/Scene.h"

std::vector<Bindings::Op>& Bindings::All() {
  static std::vector<Op> ops;
  return ops;
}

void Bindings::Add(Op op) {
  auto& all = All();
  for (auto& existing : all)
    if (existing.type == op.type && existing.name == op.name) {
      // Assigning in place keeps the entry's address, so calls already resolved to it run the new
      // function.
      existing = std::move(op);  // re-registration (tests) replaces
      return;
    }
  // Ops are referenced by address from resolved calls: reserve so they never move.
  if (all.capacity() == 0) all.reserve(2048);
  if (all.size() == all.capacity()) throw std::logic_error("too many bound operations");
  all.push_back(std::move(op));
}

bool Bindings::IsKnown(std::string_view name) {
  for (auto& op : All())
    if (op.name == name) return true;
  return false;
}

const Bindings::Op* Bindings::FindOn(const GameObject& target, std::string_view name, Component** component) {
  for (auto& c : target.components()) {
    // The component's exact dynamic type is compared, so an operation bound only for a base class
    // is not found on a derived component.
    const std::type_index t(typeid(*c));
    for (auto& op : All())
      if (op.type == t && op.name == name) {
        if (component) *component = c.get();
        return &op;
      }
  }
  return nullptr;
}

void Bindings::Clear() { All().clear(); }

BoundCall BoundCall::Resolve(GameObject& target, std::string_view name, BindingArg arg) {
  BoundCall call;
  call.op_ = Bindings::FindOn(target, name, &call.component_);
  if (!call.op_)
    throw std::invalid_argument("object \"" + target.name + "\" has no operation \"" + std::string(name) + "\"");
  call.owner_ = &target;
  call.scene_ = &target.scene();
  call.slot_ = target.handle().slot;
  call.generation_ = target.handle().generation;
  call.arg_ = arg;
  return call;
}

void BoundCall::operator()() const {
  if (!op_) return;
  // The target may have been destroyed since the call was bound.
  if (!scene_ || scene_->Resolve(ObjectHandle{slot_, generation_}) != owner_) return;
  op_->thunk(component_, op_->member, arg_);
}

const std::string& BoundCall::name() const {
  static const std::string empty;
  return op_ ? op_->name : empty;
}
