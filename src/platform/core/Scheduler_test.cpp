/*
 * Drives the scheduler through a whole engine, advancing game time and checking which calls and
 * tasks have run by then. Timed checks stop a few ticks to either side of a deadline, so they
 * don't hang on rounding. The last test covers the random source: its ranges, scripted draws and
 * seeding.
 */
#include "core/Scheduler.h"

#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "core/Time.h"
#include "services/Random.h"

namespace {

TEST(SchedulerTest, DelayedCallsRunOnGameTimeInDueOrderAndWaitWhilePaused) {
  EngineFixture fx;
  GameObject* owner = fx.scene().CreateObject("Owner");
  fx.scene().FinishCreation();
  std::vector<int> ran;
  Invoke(owner, 0.5f, [&] { ran.push_back(2); });
  Invoke(owner, 0.25f, [&] { ran.push_back(1); });
  Invoke(owner, 0.5f, [&] { ran.push_back(3); });  // same due time: scheduling order

  fx.engine().RunSeconds(0.2);
  EXPECT_TRUE(ran.empty());
  Time::timeScale = 0;  // paused: nothing moves however long it lasts
  fx.engine().RunSeconds(5);
  EXPECT_TRUE(ran.empty());
  Time::timeScale = 1;
  // Game time reaches about 0.3 s, past the call at 0.25 s but short of the two at 0.5 s; the next
  // 0.25 s takes it to about 0.55 s.
  fx.engine().RunSeconds(0.1);
  EXPECT_EQ(ran, (std::vector<int>{1}));
  fx.engine().RunSeconds(0.25);
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
}

TEST(SchedulerTest, CallsOfADestroyedOwnerAreDroppedAndNamedCallsCanBeCancelled) {
  EngineFixture fx;
  GameObject* a = fx.scene().CreateObject("A");
  GameObject* b = fx.scene().CreateObject("B");
  fx.scene().FinishCreation();
  int ranA = 0, ranB = 0, ranNamed = 0;
  Invoke(a, 0.1f, [&] { ++ranA; });
  Invoke(b, 0.1f, [&] { ++ranB; });
  Invoke(
      b, 0.1f, [&] { ++ranNamed; }, "Shake");
  EXPECT_TRUE(fx.engine().scheduler().IsInvoking(b, "Shake"));
  fx.engine().scheduler().CancelInvoke(b, "Shake");
  EXPECT_FALSE(fx.engine().scheduler().IsInvoking(b, "Shake"));
  // The call stays queued, but when it falls due the owner's handle no longer resolves, so it is
  // discarded unrun.
  Destroy(a);
  fx.engine().RunSeconds(0.5);
  EXPECT_EQ(ranA, 0);
  EXPECT_EQ(ranB, 1);
  EXPECT_EQ(ranNamed, 0);
}

// The counter marks how far the body got: 1 after the frame wait, 2 after the half second. The
// last condition reads it through the component, which has to outlive the task.
struct Looper : Component {
  int frames = 0;
  bool finished = false;
  Task Run() {
    co_await NextFrame{};
    ++frames;
    co_await WaitSeconds{0.5f};
    ++frames;
    co_await WaitUntil{[this] { return frames >= 2 && Time::frameCount > 100; }};
    finished = true;
  }
};

TEST(SchedulerTest, TasksResumeAfterAFrameAfterSecondsAndWhenAConditionHolds) {
  EngineFixture fx;
  GameObject* o = fx.scene().CreateObject("Task");
  auto* looper = o->AddComponent<Looper>();
  fx.scene().FinishCreation();
  fx.engine().scheduler().StartTask(o, looper->Run());
  fx.engine().Tick();  // runs to the first wait
  EXPECT_EQ(looper->frames, 0);
  fx.engine().Tick();
  EXPECT_EQ(looper->frames, 1);
  // 0.45 s is short of the 0.5 s wait, which counts from the tick that resumed the task; another
  // 0.1 s passes it.
  fx.engine().RunSeconds(0.45);
  EXPECT_EQ(looper->frames, 1);
  fx.engine().RunSeconds(0.1);
  EXPECT_EQ(looper->frames, 2);
  EXPECT_FALSE(looper->finished);
  fx.engine().RunTicks(100);
  EXPECT_TRUE(looper->finished);
  EXPECT_EQ(fx.engine().scheduler().RunningTasks(), 0u);
}

TEST(SchedulerTest, ATaskStopsWithItsOwner) {
  EngineFixture fx;
  GameObject* o = fx.scene().CreateObject("Task");
  auto* looper = o->AddComponent<Looper>();
  fx.scene().FinishCreation();
  fx.engine().scheduler().StartTask(o, looper->Run());
  fx.engine().Tick();
  // The task is parked at its first wait, so frames stays 0 if it is dropped before resuming.
  o->SetActive(false);
  fx.engine().RunTicks(3);
  EXPECT_EQ(looper->frames, 0);
  EXPECT_EQ(fx.engine().scheduler().RunningTasks(), 0u);
}

TEST(RandomTest, DrawsStayInTheirRangesAndTestsCanScriptThem) {
  EngineFixture fx;
  Random::Seed(7);
  bool sawLow = false, sawHigh = false;
  for (int i = 0; i < 2000; ++i) {
    const int v = Random::Int(1, 3);
    ASSERT_GE(v, 1);
    ASSERT_LE(v, 3);
    sawLow |= v == 1;
    sawHigh |= v == 3;
    const float f = Random::Float(0.5f, 1.5f);
    ASSERT_GE(f, 0.5f);
    ASSERT_LE(f, 1.5f);
    // Range leaves out its upper end, unlike Int.
    ASSERT_LT(Random::Range(0, 4), 4);
  }
  EXPECT_TRUE(sawLow && sawHigh);  // both ends are included

  Random::ScriptInts({3, 1});
  Random::ScriptFloats({0.75f});
  EXPECT_EQ(Random::Int(1, 3), 3);
  EXPECT_EQ(Random::Int(1, 3), 1);
  EXPECT_EQ(Random::Float(0, 1), 0.75f);
  // 9 lies outside 1 to 3, so the draw throws instead of handing it out.
  Random::ScriptInts({9});
  EXPECT_THROW(Random::Int(1, 3), std::logic_error);  // a script that cannot happen is a test bug

  Random::Seed(42);
  const int first = Random::Int(0, 1000000);
  Random::Seed(42);
  EXPECT_EQ(Random::Int(0, 1000000), first);  // reproducible from the seed
}

}  // namespace
