// `strikeline export` and `strikeline import` as a player or a script runs them: their exit
// codes and messages, and an import killed at any moment, which leaves the old profile or the
// new one and never a mix of the two.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include "AppRun.h"
#include "ScratchDrive.h"
#include "app/App.h"
#include "profile/ProfileKeys.h"
#include "profile/Progress_Transfer.h"
#include "services/KeyValueStore.h"

namespace fs = std::filesystem;

namespace {

// A set-up profile whose balances and counters all hold `n`.
void MakeProfile(const std::string& path, std::int32_t n) {
  auto store = KeyValueStore::Open(path);
  for (const ProfileKeys::KeyInfo& k : ProfileKeys::AllKeys())
    if (k.kind == KeyValueStore::Kind::Int) store->SetInt(k.name, k.HasRange() ? k.lo : n);
  store->SetInt(ProfileKeys::kFirstSaveGame, 1);
  ASSERT_TRUE(store->Flush());
}

TEST(ProgressTransferCommand, ExitCodesAndMessages) {
  TempDir dir;
  const std::string from = dir.File("from.db"), to = dir.File("to.db"), file = dir.File("move.progress");
  const std::string junk = dir.File("junk.progress"), missing = dir.File("missing.progress");
  MakeProfile(from, 7);
  std::ofstream(junk) << "not progress";
  struct Case {
    std::vector<std::string> args;
    int code;
    std::string out;
    std::string err;
  };
  const std::vector<Case> cases = {
      {{"export", file, "--profile", from}, 0, "exported", ""},
      {{"import", file, "--profile", to}, 0, "imported", ""},
      {{"import", file, "--profile", to}, 0, "the previous profile was kept as " + to + ".before-import-", ""},
      {{"import", junk, "--profile", to}, 5, "", "import refused: it is not a Strikeline progress file"},
      {{"import", missing, "--profile", to}, 4, "", "cannot read"},
      {{"export", file, "--profile", dir.File("nobody.db")}, 4, "", "there is no profile at"},
      {{"export", from, "--profile", from}, 4, "", "is the profile itself"},
      {{"export", from + "-wal", "--profile", from}, 4, "", "is the profile itself"},
      {{"export", "--profile", from}, 2, "", "export needs the progress file"},
      {{"import", file, junk, "--profile", to}, 2, "", "import takes one file"},
      {{"import", file, "--seed", "1", "--profile", to}, 2, "", "import takes only --profile"},
      {{"export", file, "--profile", ""}, 2, "", "--profile needs a file path"},
  };
  for (const Case& c : cases) {
    const AppRun r = RunStrikeline(c.args);
    std::string line;
    for (const auto& a : c.args) line += a + " ";
    EXPECT_EQ(r.code, c.code) << line << "\n" << r.err;
    EXPECT_NE(r.out.find(c.out), std::string::npos) << line << "\n" << r.out;
    EXPECT_NE(r.err.find(c.err), std::string::npos) << line << "\n" << r.err;
  }
  // The refused import left the imported profile in place and told so.
  auto store = KeyValueStore::Open(to);
  EXPECT_EQ(store->GetInt(ProfileKeys::kGold).value_or(-1), 7);
  EXPECT_FALSE(fs::exists(dir.File("nobody.db")));
  EXPECT_EQ(KeyValueStore::Open(from)->GetInt(ProfileKeys::kGold).value_or(-1), 7)
      << "the export overwrote its profile";
}

TEST(ProgressTransferCommand, AKilledImportLeavesTheOldProfileOrTheNewOne) {
  TempDir dir;
  const std::string profile = dir.File("profile.db");
  const std::string a = dir.File("a.progress"), b = dir.File("b.progress");
  MakeProfile(dir.File("a.db"), 1111);
  MakeProfile(dir.File("b.db"), 2222);
  ASSERT_TRUE(Progress_Transfer::Export(dir.File("a.db"), a).ok());
  ASSERT_TRUE(Progress_Transfer::Export(dir.File("b.db"), b).ok());
  MakeProfile(profile, 1111);

  std::mt19937 rng(20261225);
  int seen[2] = {0, 0};
  int imports = 0;
  for (int round = 0; round < 24; ++round) {
    int done[2];
    ASSERT_EQ(pipe(done), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Imports the other file, over and over, until killed; says so after each one.
      close(done[0]);
      for (int i = 0;; ++i) {
        Progress_Transfer::Import(profile, i % 2 ? a : b);
        if (write(done[1], "x", 1) != 1) _exit(1);
      }
    }
    close(done[1]);
    // After one to four whole imports, somewhere inside the next ones: the moment follows the
    // pace of the imports, however slow the machine (a sanitizer build, a loaded one) makes them.
    const int whole = std::uniform_int_distribution<int>(1, 4)(rng);
    auto last = std::chrono::steady_clock::now();
    std::chrono::steady_clock::duration pace{};
    char byte;
    for (int i = 0; i < whole; ++i) {
      ASSERT_EQ(read(done[0], &byte, 1), 1);
      const auto now = std::chrono::steady_clock::now();
      pace = now - last;
      last = now;
    }
    const auto us = std::chrono::duration_cast<std::chrono::microseconds>(pace).count();
    std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<long>(0, 2 * us)(rng)));
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    close(done[0]);

    auto store = KeyValueStore::Open(profile);
    ASSERT_EQ(store->notice(), "") << "round " << round << ": the profile was unreadable";
    const std::int32_t gold = store->GetInt(ProfileKeys::kGold).value_or(-1);
    ASSERT_TRUE(gold == 1111 || gold == 2222) << "round " << round << ": " << gold;
    for (const ProfileKeys::KeyInfo& k : ProfileKeys::AllKeys())
      if (k.tally) {
        ASSERT_EQ(store->GetInt(k.name).value_or(-1), gold) << "round " << round << ": " << k.name;
      }
    EXPECT_EQ(store->StoredKeys(), store->All().size());
    ++seen[gold == 2222];
  }
  imports = static_cast<int>(dir.Matching("profile.db.before-import-").size());
  // The kills must fall inside the stream of imports, on both sides of its renames.
  EXPECT_GE(imports, 24);
  EXPECT_GT(seen[0], 0);
  EXPECT_GT(seen[1], 0);
}

}  // namespace
