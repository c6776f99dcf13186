#pragma once
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "core/Component.h"

class GameObject;
class Scene;

// Operations that buttons and animation events call by name. Each class binds its operations
// once (in its Register function); content names them, and a name that no class bound is an
// error when the content loads, not a silent no-op in the middle of a fight.
//
//   Bindings::Bind<Monter_Controller>("Monter_Controller", "End_Skill", &Monter_Controller::End_Skill);
struct BindingArg {
  int i = 0;
};

class Bindings {
 public:
  using Thunk = void (*)(Component*, const void* memberFn, const BindingArg&);

  struct Op {
    std::type_index type{typeid(void)};
    std::string className;
    std::string name;
    bool takesInt = false;
    Thunk thunk = nullptr;
    // Storage for the member pointer (its size varies with the class; 16 bytes covers every ABI
    // we build for with single inheritance).
    alignas(void*) unsigned char member[16] = {};
  };

  // T is the class content names; the operation may be declared in one of its bases (B). The
  // call converts the component to B first and uses B's own member pointer, so an operation of a
  // second base class is called on the right subobject.
  template <class T, class B>
  static void Bind(std::string_view className, std::string_view name, void (B::*fn)()) {
    static_assert(std::is_base_of_v<B, T> && std::is_base_of_v<Component, T>);
    Op op = Make<T>(className, name, false);
    static_assert(sizeof(fn) <= sizeof(op.member));
    std::memcpy(op.member, &fn, sizeof(fn));
    op.thunk = [](Component* c, const void* m, const BindingArg&) {
      void (B::*f)();
      std::memcpy(&f, m, sizeof(f));
      B* self = static_cast<T*>(c);
      (self->*f)();
    };
    Add(std::move(op));
  }
  template <class T, class B>
  static void Bind(std::string_view className, std::string_view name, void (B::*fn)(int)) {
    static_assert(std::is_base_of_v<B, T> && std::is_base_of_v<Component, T>);
    Op op = Make<T>(className, name, true);
    static_assert(sizeof(fn) <= sizeof(op.member));
    std::memcpy(op.member, &fn, sizeof(fn));
    op.thunk = [](Component* c, const void* m, const BindingArg& a) {
      void (B::*f)(int);
      std::memcpy(&f, m, sizeof(f));
      B* self = static_cast<T*>(c);
      (self->*f)(a.i);
    };
    Add(std::move(op));
  }

  // Whether any class bound this name (content validation before objects exist).
  static bool IsKnown(std::string_view name);
  // The operation on the first component of `target` whose class bound `name`; null if none.
  static const Op* FindOn(const GameObject& target, std::string_view name, Component** component);
  static void Clear();

 private:
  template <class T>
  static Op Make(std::string_view className, std::string_view name, bool takesInt) {
    Op op;
    op.type = std::type_index(typeid(T));
    op.className = std::string(className);
    op.name = std::string(name);
    op.takesInt = takesInt;
    return op;
  }
  static void Add(Op op);
  static std::vector<Op>& All();
};

// A resolved call: a component and one of its bound operations, checked against the owner's
// handle so that a call to a destroyed object does nothing.
class BoundCall {
 public:
  BoundCall() = default;
  // Throws std::invalid_argument naming the object and the operation if it cannot be bound.
  static BoundCall Resolve(GameObject& target, std::string_view name, BindingArg arg = {});
  void operator()() const;
  bool IsBound() const { return op_ != nullptr; }
  const std::string& name() const;

 private:
  Component* component_ = nullptr;
  GameObject* owner_ = nullptr;
  std::uint32_t slot_ = 0, generation_ = 0;
  const Bindings::Op* op_ = nullptr;
  Scene* scene_ = nullptr;
  BindingArg arg_;
};
