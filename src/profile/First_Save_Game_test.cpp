/*
 * Runs the First_Save_Game component against a test store and compares everything stored with a
 * starting profile written out by hand. Launch stands for one start of the app; calling it twice
 * on the same fixture gives a second start over the same stored profile. Dump reads the store back
 * as pairs, and Sorted brings the expected list into the same order. The cases cover the key
 * table, a fresh profile, a profile already set up and one whose marker went bad.
 */
#include "profile/First_Save_Game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "EngineFixture.h"
#include "core/GameObject.h"
#include "core/Scene.h"
#include "profile/ProfileKeys.h"
#include "profile/Profile_Store.h"

namespace {

using Pair = std::pair<std::string, int>;

// The starting profile, written out by hand in the order the first run writes it.
const std::vector<Pair> kFirstRun = {
    {"LEVEL_STORY", 1},
    {"LEVEL_INFINITY", 1},
    {"ARENA", 1},
    {"CHECK_SAVE_TIME_VIDEO_ADS", 0},
    {"CHECK_SAVE_TIME_PER_DAY", 0},
    {"SOLAN_WATCH_SPIN_PER_DAY", 0},
    {"QUEST_1", 1},
    {"QUEST_2", 1},
    {"QUEST_3", 1},
    {"QUEST_4", 1},
    {"QUEST_5", 1},
    {"QUEST_6", 1},
    {"QUEST_7", 1},
    {"QUEST_8", 1},
    {"QUEST_9", 1},
    {"QUEST_10", 1},
    {"QUEST_11", 1},
    {"QUEST_12", 1},
    {"Q_KILL_MONTERS", 0},
    {"Q_TAPS", 0},
    {"Q_DEATH", 0},
    {"Q_KILL_BOSS_ARENA", 0},
    {"Q_HIGHTES_POWER", 0},
    {"Q_SIGN_IN_EVERY_DAY", 0},
    {"Q_WIN_TORNAMENTS", 0},
    {"CHARACTER_LEVEL_TRANSFORM", 0},
    {"WISH_LEVEL", 0},
    {"WISH_BALL_LEVEL", 0},
    {"ATTACK_LEVEL", 1},
    {"HP_LEVEL", 1},
    {"SUPER_KAI_O", 0},
    {"MASTER_KAI_O", 0},
    {"GOD_KAI_O", 0},
    {"SKILL_1", 1},
    {"SKILL_2", 1},
    {"SKILL_3", 1},
    {"ARMOR_LEVEL", 1},
    {"BRACER_LEVEL", 1},
    {"BOOTS_LEVEL", 1},
    {"EARRING_LEVEL", 1},
    {"GEM", 100},
    {"BALL", 200},
    {"GOLD", 3000},
    {"W_VIDEO_FREE_1", 0},
    {"W_VIDEO_FREE_2", 0},
    {"W_VIDEO_FREE_3", 0},
    {"W_VIDEO_FREE_4", 0},
    {"W_VIDEO_FREE_5", 0},
    {"W_VIDEO_FREE_6", 0},
    {"W_VIDEO_FREE_7", 0},
    {"SPIN_FREE_GIFT_1", 0},
    {"SPIN_FREE_GIFT_2", 0},
    {"SPIN_FREE_GIFT_3", 0},
    {"SPIN_FREE_GIFT_4", 0},
    {"SPIN_FREE_GIFT_5", 0},
    {"SPIN_FREE_GIFT_6", 0},
    {"SPIN_FREE_GIFT_7", 0},
    {"WATCH_VIDEO", 0},
    {"SPIN_VALUE", 0},
    {"FIRST_SAVE_GAME", 1},
};

// Reports a non-integer entry as a failure but still lists it, so the comparison that follows
// shows the whole profile.
std::vector<Pair> Dump(const KeyValueStore& store) {
  std::vector<Pair> out;
  for (const auto& e : store.All()) {
    EXPECT_EQ(e.kind, KeyValueStore::Kind::Int) << e.key;
    out.emplace_back(e.key, e.intValue);
  }
  return out;
}

// The store lists its entries by key, while kFirstRun is in write order, so expected lists pass
// through here before they are compared with a Dump.
std::vector<Pair> Sorted(std::vector<Pair> v) {
  std::sort(v.begin(), v.end());
  return v;
}

// The tests read the component's field as soon as this returns, so Awake must have run by the end
// of FinishCreation.
First_Save_Game* Launch(EngineFixture& fx) {
  auto* c = fx.scene().CreateObject("First_Save_Game")->AddComponent<First_Save_Game>();
  fx.scene().FinishCreation();
  return c;
}

TEST(FirstSaveGameTest, TheKeyTableListsTheFirstRunInWriteOrderWithTheMarkerLast) {
  std::vector<Pair> table;
  for (const auto& k : ProfileKeys::FirstRunKeys()) {
    EXPECT_EQ(k.kind, KeyValueStore::Kind::Int) << k.name;
    table.emplace_back(std::string(k.name), k.firstRunValue);
  }
  // Vector equality checks the order as well as the values. This is the one place where write
  // order is tested, since the store dumps are compared sorted.
  EXPECT_EQ(table, kFirstRun);

  // The keys written later by their owners are known, with the daily-spin moment the only text.
  for (std::string_view name :
       {"SET_FIRST_SAVE_TIME", "MUTE_MUSIC", "SOUND_MUSIC", "TOTAL_BALL", "TOTAL_POINT", "LIKE"}) {
    const auto* k = ProfileKeys::Find(name);
    // Stops the test here on a missing key, before the pointer is used below.
    ASSERT_NE(k, nullptr) << name;
    EXPECT_FALSE(k->firstRun) << name;
    EXPECT_EQ(k->kind, KeyValueStore::Kind::Int) << name;
  }
  const auto* date = ProfileKeys::Find("DATE_SPIN_PER_DAY");
  ASSERT_NE(date, nullptr);
  EXPECT_EQ(date->kind, KeyValueStore::Kind::Text);
  // Keys are case-sensitive and exact.
  EXPECT_EQ(ProfileKeys::Find("gold"), nullptr);
  // A trailing blank makes a different key; nothing is trimmed.
  EXPECT_EQ(ProfileKeys::Find("GOLD "), nullptr);
}

TEST(FirstSaveGameTest, AFreshProfileGetsEveryStartingValueInOneSave) {
  EngineFixture fx;
  First_Save_Game* first = Launch(fx);
  EXPECT_EQ(first->first_Save_Game, 1);
  EXPECT_EQ(Dump(fx.store()), Sorted(kFirstRun));
  // Exactly one flush: a save in the middle could leave some values stored without the marker.
  EXPECT_EQ(fx.store().CommittedFlushes(), 1);
  EXPECT_EQ(fx.store().DirtyCount(), 0u);

  // Keys that nobody writes at first run read as nothing until their owner writes them.
  for (std::string_view name :
       {"MUTE_MUSIC", "SOUND_MUSIC", "TOTAL_BALL", "TOTAL_POINT", "LIKE", "SET_FIRST_SAVE_TIME"}) {
    EXPECT_FALSE(Profile_Store::HasKey(name)) << name;
    EXPECT_EQ(Profile_Store::GetInt(name), 0) << name;
  }
  // A text key that was never written reads as an empty string.
  EXPECT_EQ(Profile_Store::GetString("DATE_SPIN_PER_DAY"), "");
}

TEST(FirstSaveGameTest, ALaterLaunchWritesNothing) {
  EngineFixture fx;
  Launch(fx);
  // 40 and 9 differ from the starting 3000 and 1, so a second reset could not go unnoticed.
  Profile_Store::SetInt("GOLD", 40);
  Profile_Store::SetInt("ATTACK_LEVEL", 9);
  Profile_Store::Save();
  // Taken after the test's own Save, so any further flush comes from the second launch.
  const auto flushes = fx.store().CommittedFlushes();

  First_Save_Game* again = Launch(fx);
  EXPECT_EQ(again->first_Save_Game, 1);
  EXPECT_EQ(fx.store().CommittedFlushes(), flushes);
  EXPECT_EQ(fx.store().DirtyCount(), 0u);
  EXPECT_EQ(Profile_Store::GetInt("GOLD"), 40);
  EXPECT_EQ(Profile_Store::GetInt("ATTACK_LEVEL"), 9);
}

TEST(FirstSaveGameTest, AMarkerOfZeroOrLessMeansNeverInitialisedAndResetsEverything) {
  // Awake returns early only for a marker above 0, so these cover the boundary, the value just
  // below it and the far end of the range.
  for (int marker : {0, -1, INT32_MIN}) {
    SCOPED_TRACE(marker);
    // A new fixture for each marker, so one round's profile does not reach the next.
    EngineFixture fx;
    Launch(fx);
    // A profile that was played: every starting key moved away from its first value.
    for (const auto& [key, value] : kFirstRun) Profile_Store::SetInt(key, value + 7);
    // Must follow the loop, which has just moved the marker itself to 8 and would make the launch
    // return early.
    Profile_Store::SetInt("FIRST_SAVE_GAME", marker);
    Profile_Store::SetInt("MUTE_MUSIC", 1);
    Profile_Store::Save();

    First_Save_Game* again = Launch(fx);
    // Also shows that a copy of the old profile could be kept: without one, Awake returns before
    // writing and the field stays at the bad marker.
    EXPECT_EQ(again->first_Save_Game, 1);
    std::vector<Pair> expected = kFirstRun;
    expected.emplace_back("MUTE_MUSIC", 1);  // not a starting key: left as it was
    EXPECT_EQ(Dump(fx.store()), Sorted(expected));
    EXPECT_EQ(fx.store().DirtyCount(), 0u);
  }
}

}  // namespace
