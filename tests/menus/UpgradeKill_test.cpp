// Level-ups streamed by a script while the process is killed at random moments: whatever the
// moment, the profile holds levels that were paid for in full, never a raised level without its
// price taken (or a price taken without its level).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>

#include "progression/UpgradeRules.h"
#include "services/KeyValueStore.h"

namespace fs = std::filesystem;

namespace {

constexpr std::int32_t kGold = 50000000;
constexpr std::int32_t kGem = 1000000;

// Runs the program on a script. With `killAfterMs` >= 0 it is killed that long after the stream
// has begun (the hub's first log line says the upgrade panel is open), wherever it is by then.
int RunKilled(const std::string& profile, const std::string& script, int killAfterMs) {
  int out[2];
  if (pipe(out) != 0) return -1;
  const pid_t pid = fork();
  if (pid == 0) {
    const int devnull = ::open("/dev/null", O_WRONLY);
    dup2(killAfterMs >= 0 ? out[1] : devnull, 1);
    dup2(devnull, 2);
    close(out[0]);
    execl(STRIKELINE_BIN, STRIKELINE_BIN, "--headless", "--profile", profile.c_str(), "--script", script.c_str(),
          static_cast<char*>(nullptr));
    _exit(127);
  }
  close(out[1]);
  if (killAfterMs >= 0) {
    std::string seen;
    char buf[256];
    ssize_t n = 0;
    while (seen.find("Open animation") == std::string::npos && (n = read(out[0], buf, sizeof buf)) > 0)
      seen.append(buf, static_cast<std::size_t>(n));
    std::this_thread::sleep_for(std::chrono::milliseconds(killAfterMs));
    kill(pid, SIGKILL);
  }
  close(out[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  return status;
}

TEST(UpgradeKill, AKilledLevelUpStreamNeverLeavesALevelUnpaid) {
  const fs::path dir = fs::temp_directory_path() / ("strikeline-kill-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string setup = (dir / "setup.txt").string(), stream = (dir / "stream.txt").string();
  std::ofstream(setup) << "profile set GOLD " << kGold << "\nprofile set GEM " << kGem << "\n";
  {
    std::ofstream s(stream);
    s << "tap Open_Upgrade_Canvas_Button\nwait 0.3\n";
    for (int i = 0; i < 400; ++i)
      s << "tap upgrade_Ablity_Level_Up_Button[" << (i % 2) << "]\n"
        << (i % 5 == 0 ? "tap upgrade_Button_Array[1]\ntap gear_Armor_Level_Up_Button[0]\ntap upgrade_Button_Array[0]\n"
                       : "")
        << "frames 1\n";
  }

  std::mt19937 rng(20261224);
  // The kill moments are drawn across the first stretch of the stream. A slow machine (a loaded
  // sanitizer run) may not reach the first level-up in that time, so the stretch grows with each
  // round that found nothing raised yet.
  int window = 400;
  int raisedSomewhere = 0;
  for (int round = 0; round < 12; ++round) {
    char name[32];
    std::snprintf(name, sizeof name, "p%d.db", round);
    const std::string profile = (dir / name).string();
    ASSERT_EQ(RunKilled(profile, setup, -1), 0);
    RunKilled(profile, stream, std::uniform_int_distribution<int>(0, window)(rng));

    auto store = KeyValueStore::Open(profile);
    const std::int32_t attack = store->GetInt("ATTACK_LEVEL").value_or(-1);
    const std::int32_t health = store->GetInt("HP_LEVEL").value_or(-1);
    const std::int32_t armour = store->GetInt("ARMOR_LEVEL").value_or(-1);
    std::int64_t gold = store->GetInt("GOLD").value_or(-1), gems = store->GetInt("GEM").value_or(-1);
    for (std::int32_t L = 1; L < attack; ++L) gold += UpgradeRules::AttackHealthPrice(L);
    for (std::int32_t L = 1; L < health; ++L) gold += UpgradeRules::AttackHealthPrice(L);
    for (std::int32_t L = 1; L < armour; ++L) {
      gold += UpgradeRules::GearGoldPrice(L);
      gems += UpgradeRules::GearGemPrice(L);
    }
    EXPECT_EQ(gold, kGold) << "round " << round << ": attack " << attack << ", health " << health << ", armour "
                           << armour;
    EXPECT_EQ(gems, kGem) << "round " << round << ": armour " << armour;
    if (attack > 1)
      ++raisedSomewhere;
    else if (raisedSomewhere == 0)
      window = std::min(window * 2, 6400);
  }
  // The moments must fall inside the stream, or the test proves nothing.
  EXPECT_GT(raisedSomewhere, 0);
  fs::remove_all(dir);
}

}  // namespace
