/*
 * Holds any small callable of a given signature in a fixed buffer, without the heap. The
 * constructor builds the callable in storage_ and keeps two function pointers that still know its
 * type: one calls it, the other moves or destroys it. Both are set together and cleared together,
 * and null means empty.
 */
#pragma once
#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

// A move-only callable stored inside the object itself: delayed calls and events are queued every
// frame, and std::function would reach for the heap as soon as a lambda captures a few pointers.
template <class Signature, std::size_t Capacity = 48>
class InplaceFunction;

template <class R, class... Args, std::size_t Capacity>
class InplaceFunction<R(Args...), Capacity> {
 public:
  InplaceFunction() = default;
  InplaceFunction(std::nullptr_t) {}

  // Leaves out InplaceFunction itself; otherwise a non-const object would match this template
  // better than the deleted copy constructor and be wrapped inside another.
  template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, InplaceFunction>>>
  InplaceFunction(F&& f) {  // NOLINT: implicit by design, like std::function
    using Fn = std::decay_t<F>;
    // With 8-byte pointers, a lambda capturing six of them fills the default 48 bytes and a
    // seventh stops the build.
    static_assert(sizeof(Fn) <= Capacity, "callable too large for InplaceFunction; capture less");
    static_assert(alignof(Fn) <= alignof(std::max_align_t), "over-aligned callable");
    new (storage_) Fn(std::forward<F>(f));
    invoke_ = [](void* s, Args... a) -> R { return (*static_cast<Fn*>(s))(std::forward<Args>(a)...); };
    manage_ = [](void* dst, void* src, bool destroyOnly) {
      if (destroyOnly) {
        static_cast<Fn*>(src)->~Fn();
      } else {
        // A move also ends the source object, so the caller must then mark the source empty.
        new (dst) Fn(std::move(*static_cast<Fn*>(src)));
        static_cast<Fn*>(src)->~Fn();
      }
    };
  }

  InplaceFunction(InplaceFunction&& o) noexcept { MoveFrom(o); }
  InplaceFunction& operator=(InplaceFunction&& o) noexcept {
    if (this != &o) {
      // The old callable has to be destroyed before another is built over its bytes.
      Reset();
      MoveFrom(o);
    }
    return *this;
  }
  InplaceFunction(const InplaceFunction&) = delete;
  InplaceFunction& operator=(const InplaceFunction&) = delete;
  ~InplaceFunction() { Reset(); }

  explicit operator bool() const { return invoke_ != nullptr; }
  // Must not be called while empty, as invoke_ is null then; test with operator bool first.
  R operator()(Args... a) { return invoke_(storage_, std::forward<Args>(a)...); }

  void Reset() {
    if (manage_) manage_(nullptr, storage_, true);
    invoke_ = nullptr;
    manage_ = nullptr;
  }

 private:
  // Expects this object to hold nothing. An empty source leaves it empty.
  void MoveFrom(InplaceFunction& o) {
    if (o.manage_) {
      o.manage_(storage_, o.storage_, false);
      invoke_ = o.invoke_;
      manage_ = o.manage_;
      o.invoke_ = nullptr;
      o.manage_ = nullptr;
    }
  }

  alignas(std::max_align_t) unsigned char storage_[Capacity];
  R (*invoke_)(void*, Args...) = nullptr;
  void (*manage_)(void*, void*, bool) = nullptr;
};
