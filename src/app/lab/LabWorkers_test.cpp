/*
 * Checks the worker pool with small jobs in place of battles. The first test shows that jobs don't
 * see each other's changes and that ids match outcomes; the second, that a throw and a killed
 * process both surface as Failure with the right id.
 */
#include "app/lab/LabWorkers.h"

#include <gtest/gtest.h>

#include <csignal>
#include <map>

namespace {
int g_touched = 0;  // a process-wide value, as the game keeps them
}

TEST(LabWorkers, EveryJobStartsFromTheStateItWasForkedFromAndComesBackWithItsId) {
  // Three places for eight jobs, so the loop below has to collect some before it can start the
  // rest.
  LabWorkers workers(3);
  // Each job bumps the process-wide value: were jobs sharing a process, later ones would see 2, 3...
  auto job = [](int gold) {
    return [gold] {
      LabBattle::Outcome o;
      o.finished = true;
      o.gold = gold;
      // Raises the child's own copy from 0 to 1.
      o.balls = ++g_touched;
      return o;
    };
  };
  std::map<std::uint32_t, LabBattle::Outcome> got;
  for (std::uint32_t id = 0; id < 8; ++id) {
    if (!workers.HasRoom()) {
      const auto d = workers.WaitOne();
      got[d.id] = d.outcome;
    }
    workers.Start(id, job(100 + static_cast<int>(id)));
  }
  while (!workers.Idle()) {
    const auto d = workers.WaitOne();
    got[d.id] = d.outcome;
  }
  ASSERT_EQ(got.size(), 8u);
  for (const auto& [id, o] : got) {
    EXPECT_EQ(o.gold, 100 + static_cast<int>(id));
    EXPECT_EQ(o.balls, 1);
  }
  // The parent's copy was never touched.
  EXPECT_EQ(g_touched, 0);
}

TEST(LabWorkers, AJobThatThrowsOrDiesIsAFailureOfThatJobNeverAnOutcome) {
  LabWorkers workers(2);
  workers.Start(7, []() -> LabBattle::Outcome { throw std::runtime_error("the battle layout has no object"); });
  try {
    workers.WaitOne();
    ADD_FAILURE() << "a throwing job reported an outcome";
  } catch (const LabWorkers::Failure& f) {
    EXPECT_EQ(f.id, 7u);
    EXPECT_STREQ(f.what(), "the battle layout has no object");
  }
  workers.Start(9, []() -> LabBattle::Outcome {
    // SIGKILL cannot be caught, so the child leaves no record and the reason comes from its exit
    // status.
    std::raise(SIGKILL);
    return {};
  });
  try {
    workers.WaitOne();
    ADD_FAILURE() << "a killed job reported an outcome";
  } catch (const LabWorkers::Failure& f) {
    EXPECT_EQ(f.id, 9u);
    EXPECT_NE(std::string(f.what()).find("killed by signal 9"), std::string::npos) << f.what();
  }
  // Failed jobs gave their places back as well.
  EXPECT_TRUE(workers.Idle());
}
