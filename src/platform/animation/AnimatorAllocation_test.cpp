// Counts every operator new in the test program, to hold the animator to the rule that a running
// battle allocates nothing per tick. The replacement forwards to malloc, so other tests only pay
// for one relaxed increment.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "EngineFixture.h"
#include "animation/AnimationLibrary.h"
#include "animation/Animator.h"
#include "core/Scene.h"
#include "render/SpriteRenderer.h"

namespace {
// Constant-initialised, so allocations made while other globals are still being constructed
// already find a valid counter. Relaxed order is enough because the number orders no other memory;
// the tests only take the difference between two loads.
std::atomic<long> g_allocations{0};

// Asks malloc for at least one byte: malloc(0) may return null, while operator new must return a
// non-null pointer for size 0.
void* Allocate(std::size_t n) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* AllocateAligned(std::size_t n, std::align_val_t al) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  const std::size_t a = static_cast<std::size_t>(al);
  // aligned_alloc wants a size that is a multiple of the alignment, so the size is rounded up: 20
  // bytes at alignment 16 become (20 + 15) / 16 * 16 = 32.
  if (void* p = std::aligned_alloc(a, (n + a - 1) / a * a)) return p;
  throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t n) { return Allocate(n); }
void* operator new[](std::size_t n) { return Allocate(n); }
// The nothrow forms go through the same counting helper and turn its bad_alloc into null, so an
// allocation made this way is counted too.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  try {
    return Allocate(n);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
  try {
    return Allocate(n);
  } catch (...) {
    return nullptr;
  }
}
void* operator new(std::size_t n, std::align_val_t a) { return AllocateAligned(n, a); }
void* operator new[](std::size_t n, std::align_val_t a) { return AllocateAligned(n, a); }
void* operator new(std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
  try {
    return AllocateAligned(n, a);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
  try {
    return AllocateAligned(n, a);
  } catch (...) {
    return nullptr;
  }
}
// Memory from malloc and from aligned_alloc both goes back through free, so every form of delete
// can ignore its size and alignment. These must be replaced along with the news above, or a block
// could reach a deallocator that did not hand it out.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }

namespace {

// Answers the fixture clips' events without allocating, and drives its fighter through attacks,
// combos, hits and event-driven state changes on a fixed rhythm.
struct Busy_Fighter : Component {
  int marks = 0, tick = 0, offset = 0;
  Animator* animator = nullptr;
  void Mark(int v) { marks += v; }
  void Chain_Next() { animator->SetTrigger("Next"); }
  void Jump_Away() { animator->Play("Hurt"); }
  void Update() override {
    // Counts the fighter's own ticks, starting at its offset, so two fighters with different
    // offsets are at different points of the rhythm.
    const int t = tick++ + offset;
    if (t % 40 == 0) animator->SetTrigger("Attack");
    // Alternates the combo from one 40-tick round to the next: t = 50 gives (50 / 40) % 2 = 1, t =
    // 90 gives 0. It is set two ticks before the second Attack, so that trigger meets both values.
    if (t % 40 == 10) animator->SetInteger("Combo", (t / 40) % 2);
    if (t % 40 == 12) animator->SetTrigger("Attack");
    if (t % 97 == 0) animator->SetTrigger("Hit");
    if (t % 150 == 75) animator->Play("Chain");
    if (t % 150 == 120) animator->Play("Jump");
    if (t % 200 == 199) animator->Play("Knockdown");
  }
};

TEST(AnimatorAllocationTest, FiftyBusyFightersAllocateNothingPerTick) {
  // The operations are bound before the folder is loaded, because loading looks up the clips'
  // event calls among the bound names.
  Bindings::Bind<Busy_Fighter>("Busy_Fighter", "Mark", &Busy_Fighter::Mark);
  Bindings::Bind<Busy_Fighter>("Busy_Fighter", "Chain_Next", &Busy_Fighter::Chain_Next);
  Bindings::Bind<Busy_Fighter>("Busy_Fighter", "Jump_Away", &Busy_Fighter::Jump_Away);
  AnimationLibrary lib;
  lib.LoadFolder(std::string(STRIKELINE_TESTS_DIR) + "/fixtures/animation");
  const AnimatorController& controller = *lib.FindController("Fighter");

  EngineFixture fx;
  Scene& s = fx.scene();
  std::vector<Busy_Fighter*> fighters;
  for (int i = 0; i < 50; ++i) {
    GameObject* root = s.CreateObject("Fighter_" + std::to_string(i));
    auto* f = root->AddComponent<Busy_Fighter>();
    // Spreads the fighters over the rhythm, from 0 to 343 ticks ahead, so a single tick mixes many
    // states.
    f->offset = i * 7;
    GameObject* hit = s.CreateObject("Hit_Area", root);
    hit->SetActive(false);
    s.CreateObject("Arm_L", s.CreateObject("Torso", root));
    f->animator = root->AddComponent<Animator>(controller);
    fighters.push_back(f);
  }
  s.FinishCreation();

  auto totalMarks = [&] {
    long m = 0;
    for (auto* f : fighters) m += f->marks;
    return m;
  };
  // 240 ticks is more than the longest period in Update, 200, so each timed branch has been taken
  // before counting starts.
  fx.engine().RunTicks(240);  // warm-up: every path runs at least once
  const long marksBefore = totalMarks();
  const long before = g_allocations.load();
  fx.engine().RunTicks(600);
  const long allocations = g_allocations.load() - before;
  EXPECT_EQ(allocations, 0);
  EXPECT_GT(totalMarks(), marksBefore);  // events really fired while we counted
}

// A battle's enemies wait switched off until they spawn; their animators bind then, mid-fight.
TEST(AnimatorAllocationTest, AParkedFighterSwitchedOnMidFightAllocatesNothing) {
  Bindings::Bind<Busy_Fighter>("Busy_Fighter", "Mark", &Busy_Fighter::Mark);
  Bindings::Bind<Busy_Fighter>("Busy_Fighter", "Chain_Next", &Busy_Fighter::Chain_Next);
  Bindings::Bind<Busy_Fighter>("Busy_Fighter", "Jump_Away", &Busy_Fighter::Jump_Away);
  AnimationLibrary lib;
  lib.LoadFolder(std::string(STRIKELINE_TESTS_DIR) + "/fixtures/animation");
  EngineFixture fx;
  Scene& s = fx.scene();
  std::vector<GameObject*> pool;
  for (int i = 0; i < 4; ++i) {
    GameObject* root = s.CreateObject("Foe_" + std::to_string(i));
    auto* f = root->AddComponent<Busy_Fighter>();
    GameObject* hit = s.CreateObject("Hit_Area", root);
    hit->SetActive(false);
    s.CreateObject("Arm_L", s.CreateObject("Torso", root));
    f->animator = root->AddComponent<Animator>(*lib.FindController("Fighter"));
    // Switched off before FinishCreation, so that binding is left for the SetActive inside the
    // counted stretch.
    root->SetActive(false);
    pool.push_back(root);
  }
  s.FinishCreation();
  pool[0]->SetActive(true);  // one already fighting, so the walks have run once
  fx.engine().RunTicks(60);

  const long before = g_allocations.load();
  for (std::size_t i = 1; i < pool.size(); ++i) {
    pool[i]->SetActive(true);
    fx.engine().RunTicks(30);
  }
  EXPECT_EQ(g_allocations.load() - before, 0);
  // This fighter has offset 0, so its first Update sets Attack and Hit together (0 is a multiple
  // of both 40 and 97). Being in Slash and not in the default Idle shows that its transitions ran.
  EXPECT_EQ(pool.back()->GetComponent<Animator>()->CurrentState(), "Slash");  // bound and running
}

}  // namespace
