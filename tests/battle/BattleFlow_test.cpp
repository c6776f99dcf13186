// Whole battles on the real "Play" scene with fixture fighters: spawning, level ends, the boss
// entrance, infinity runs, pause, and what the result step writes.
#include <gtest/gtest.h>

#include <utility>

#include "animation/Animator.h"
#include "audio/AudioClip.h"
#include "audio/AudioModel.h"
#include "audio/AudioSource.h"
#include "battle/BattleHarness.h"
#include "battle/StatTotals.h"
#include "core/Time.h"
#include "fighters/player/Player_Controller.h"
#include "profile/ProfileKeys.h"
#include "progression/Upgrade_Controller.h"
#include "render/SpriteRenderer.h"
#include "services/Random.h"
#include "ui/Button.h"
#include "ui/Text.h"

namespace {

// Drives battles from the start to the written result and checks the controller's counters, the
// texts on screen and the stored profile. A battle stands halted until EndEntry; then members move
// from the waiting list to the field and back as they die, and the last death either raises the
// level or calls the boss. Two seconds later the result step pays the earnings and writes the
// profile, or an infinity run sets up its next level. Tests stop a tick short of such a moment, or
// go slightly past it where float sums make the exact tick uncertain.
constexpr int kStory = 1, kInfinity = 2, kArena = 3;

// The result of the lookup is used at once, so the name must belong to an object in the scene that
// carries a Text.
std::string TextOf(BattleHarness& h, const char* name) { return h.Object(name)->GetComponent<Text>()->text(); }
// Asks for the state in the hierarchy, so an object under a hidden parent counts as hidden too.
bool Shown(BattleHarness& h, const char* name) { return h.Object(name)->activeInHierarchy(); }

TEST(BattleStart, StorySetsUpTheLevelAndStandsStillUntilTheEntryEnds) {
  BattleHarness h;
  h.Start(kStory, 17);
  GameController& gc = h.gc();
  EXPECT_EQ(h.player().setUps, 1);
  EXPECT_EQ(gc.choose_Level_Game, 17);
  // A chapter has 15 levels: level 17 is the second level of chapter 2, since 17 - 15 = 2.
  EXPECT_EQ(TextOf(h, "set_level_Game_Text"), "Lv: 2-2");
  EXPECT_EQ(gc.total_Enemy_Need_Spawned, 20);
  EXPECT_EQ(gc.x_Enemy_Health, 1.5f);
  EXPECT_EQ(gc.backGround_Sprite_RenDer[1]->sprite, gc.backGround_Sprites[1]);
  ASSERT_EQ(gc.chua_Spawm_Enemy_Object.size(), 6u);
  // Members 1-2 from slot 1, 3-4 from slot 2, then slots 3 and 4; each on its own layer.
  const std::string expected[6] = {gc.name_Enemy_Load_1[2], gc.name_Enemy_Load_1[2], gc.name_Enemy_Load_1[3],
                                   gc.name_Enemy_Load_1[3], gc.name_Enemy_Load_2[1], gc.name_Enemy_Load_3[1]};
  for (int i = 0; i < 6; ++i) {
    GameObject* m = gc.start_Enemy_Object[static_cast<std::size_t>(i)];
    EXPECT_EQ(m->name, expected[i]);
    // All six members exist from the start but stay inactive until their turn to spawn.
    EXPECT_FALSE(m->activeSelf());
    auto* e = m->GetComponent<Fixture_Enemy>();
    EXPECT_EQ(e->layer, "Enemy_" + std::to_string(i + 1));
    EXPECT_EQ(e->healthFactor, 1.5f);
  }
  EXPECT_EQ(gc.earn_Gold_Text[0]->text(), "0");

  h.Seconds(10);  // halted: nothing comes
  EXPECT_EQ(gc.current_Enemy_Spawm, 0);
  h.EndEntry();
  // Three seconds of 1/60 s steps, summed in float, land a hair either side of 3.
  h.Ticks(178);
  EXPECT_EQ(gc.current_Enemy_Spawm, 0) << "the first enemy comes 3 s after the battle moves";
  // 178 + 3 = 181 ticks, one past the nominal 180, so the spawn has happened whichever side of 3 s
  // the sum falls.
  h.Ticks(3);
  EXPECT_EQ(gc.current_Enemy_Spawm, 1);
  GameObject* first = gc.da_Spawm_Enemy_Object.at(0);
  EXPECT_TRUE(first->activeSelf());
  EXPECT_FLOAT_EQ(first->position().x, gc.player_Obj->position().x + 15);
}

TEST(BattleSpawning, SixAtMostAndAFreedSlotFillsInTheSameFrame) {
  BattleHarness h;
  h.Start(kStory, 1);
  GameController& gc = h.gc();
  h.EndEntry();
  h.Seconds(60);
  // No enemy dies during this minute, so the field stays at its limit of six although the level
  // calls for 20.
  EXPECT_EQ(gc.current_Enemy_Alive, 6);
  EXPECT_EQ(gc.current_Enemy_Spawm, 6);
  EXPECT_TRUE(gc.chua_Spawm_Enemy_Object.empty());
  // Because the timer has already passed its limit, a freed slot is filled on the next tick
  // without another wait of 3 s.
  EXPECT_GT(gc.time_Spawm_Enemy, gc.time_Need_Spawm_Enemy) << "the timer keeps running while the field is full";

  h.KillEnemy(2);
  EXPECT_EQ(gc.current_Enemy_Alive, 5);
  EXPECT_EQ(gc.kill_Monter_Quest, 1);
  ASSERT_EQ(gc.chua_Spawm_Enemy_Object.size(), 1u);
  GameObject* parked = gc.chua_Spawm_Enemy_Object[0];
  EXPECT_FALSE(parked->activeSelf());
  // A dead member is not destroyed but switched off and parked 100 ahead of the player, back in
  // the waiting list.
  EXPECT_FLOAT_EQ(parked->position().x, gc.player_Obj->position().x + 100);
  h.Ticks(1);
  EXPECT_EQ(gc.current_Enemy_Alive, 6);
  // This counts every spawn of the level, so it goes to 7 while only six are alive.
  EXPECT_EQ(gc.current_Enemy_Spawm, 7);
  EXPECT_EQ(gc.da_Spawm_Enemy_Object.back(), parked) << "a dead member is drawn again";
}

TEST(BattleOutcome, StoryLevelWonTwoSecondsAfterTheLastDeathAndWrittenOnce) {
  BattleHarness h;
  h.Start(kStory, 7, {{"LEVEL_STORY", 7}, {"Q_KILL_MONTERS", 40}, {"Q_DEATH", 3}});
  // The installed function returns 10, which becomes the +10% on gold and balls in the result
  // below.
  StatTotals::Install({nullptr, [] { return 10.0f; }});
  GameController& gc = h.gc();
  h.EndEntry();
  h.KillEnemies(19);
  EXPECT_EQ(gc.choose_Level_Game, 7);
  h.KillEnemies(1);
  EXPECT_EQ(gc.choose_Level_Game, 8) << "level 7 has no boss: the last death raises the level once";
  EXPECT_TRUE(gc.isLost_Win);
  EXPECT_TRUE(gc.is_Win_Game);
  // One tick short of the 2 s wait, so the next single tick must bring the result.
  h.Ticks(119);
  // The worked example: 1200 gold and 45 balls collected (every coin has landed by now).
  gc.earn_Gold_Value = 1200;
  gc.earn_Ball_Value = 45;
  EXPECT_FALSE(Shown(h, "win_Lost_Game_Canvas"));
  // The running level is already 8, but the profile keeps 7 until the result step writes it.
  EXPECT_EQ(h.Stored("LEVEL_STORY"), 7);
  const std::int64_t flushes = h.store().CommittedFlushes();
  h.Ticks(1);
  EXPECT_TRUE(Shown(h, "win_Lost_Game_Canvas"));
  EXPECT_EQ(h.store().CommittedFlushes(), flushes + 1) << "the result lands in one batch";
  // Nothing may be left waiting for a later flush, or a program closed at this point would lose
  // part of the result.
  EXPECT_EQ(h.store().DirtyCount(), 0u);
  EXPECT_FALSE(Shown(h, "ui_Game_Canvas"));
  EXPECT_EQ(TextOf(h, "win_Level_Text"), "Level: 1-7");
  // The bonus line and the 100 gems belong to a level won for the first time, here level 7 with a
  // stored progress of 7.
  EXPECT_EQ(TextOf(h, "new_Level_Story_Infi_Add"), "Bonus");
  EXPECT_EQ(TextOf(h, "phan_Tram_Extra_Resources_Text[0]"), "+10%");
  EXPECT_EQ(TextOf(h, "phan_Tram_Extra_Resources_Text[1]"), "+10%");
  // 1200 * 1.1 = 1320; the balls come to 49.5 and are cut to 49, not rounded up.
  EXPECT_EQ(TextOf(h, "earn_Gold_Text[1]"), "+1320");
  EXPECT_EQ(TextOf(h, "earn_Ball_Text[1]"), "+49");
  EXPECT_EQ(TextOf(h, "earn_Gem_Text"), "+100");
  EXPECT_EQ(h.Stored("LEVEL_STORY"), 8);
  // The profile starts with 3000 gold, 200 balls and 100 gems, and the earnings are added to
  // these.
  EXPECT_EQ(h.Stored("GOLD"), 3000 + 1320);
  EXPECT_EQ(h.Stored("BALL"), 200 + 49);
  EXPECT_EQ(h.Stored("GEM"), 100 + 100);
  // The 20 kills of this level are added to the stored 40, while a win leaves the count of deaths
  // alone.
  EXPECT_EQ(h.Stored("Q_KILL_MONTERS"), 60);
  EXPECT_EQ(h.Stored("Q_DEATH"), 3);
  auto* banner = h.Object("win_Lost_Banner_Ani")->GetComponent<Animator>();
  h.Ticks(1);
  // By this tick the banner may be playing its win clip or already holding its end, so either
  // state is right.
  EXPECT_TRUE(banner->IsInState("Win") || banner->IsInState("Win_Hold"));
  auto* sound = h.Object("GameController")->GetComponent<AudioSource>();
  ASSERT_NE(sound->lastPlayed(), nullptr);
  EXPECT_EQ(sound->lastPlayed()->name, "win_tune");
}

TEST(BattleOutcome, ResultWritesForEachModeAndOutcome) {
  struct Case {
    const char* what;
    // Infinity and arena rows pass 0 because those modes take their level from the profile.
    int mode, level;
    std::vector<std::pair<std::string, int>> profile;
    bool won;
    int collectedGold, collectedBalls;
    const char* levelLine;
    // Empty where the result shows no progress to report.
    const char* progressLine;
    int gold, balls, gems;  // earnings paid
    const char* key;
    int keyAfter;
  } cases[] = {
      {"story loss pays what was collected",
       kStory,
       5,
       {{"LEVEL_STORY", 9}},
       false,
       300,
       12,
       "Level: 1-5",
       "",
       300,
       12,
       0,
       "LEVEL_STORY",
       9},
      {"a story loss above the stored progress unlocks nothing and pays no bonus",
       kStory,
       12,
       {{"LEVEL_STORY", 11}},
       false,
       40,
       3,
       "Level: 1-12",
       "",
       40,
       3,
       0,
       "LEVEL_STORY",
       11},
      {"a replayed story win pays no gems",
       kStory,
       4,
       {{"LEVEL_STORY", 9}},
       true,
       80,
       0,
       "Level: 1-4",
       "",
       80,
       0,
       0,
       "LEVEL_STORY",
       9},
      {"infinity loss gains three levels",
       kInfinity,
       0,
       {{"LEVEL_INFINITY", 17}},
       false,
       10,
       10,
       "Level: 2-5",
       "+3 Levels",
       10,
       10,
       180,
       "LEVEL_INFINITY",
       20},
      {"infinity loss on the stored level",
       kInfinity,
       0,
       {{"LEVEL_INFINITY", 20}},
       false,
       10,
       10,
       "Level: 2-5",
       "",
       10,
       10,
       0,
       "LEVEL_INFINITY",
       20},
      {"infinity one level",
       kInfinity,
       0,
       {{"LEVEL_INFINITY", 19}},
       false,
       0,
       0,
       "Level: 2-5",
       "+1 Level",
       0,
       0,
       60,
       "LEVEL_INFINITY",
       20},
      {"arena win pays exactly the reward",
       kArena,
       0,
       {{"ARENA", 1}},
       true,
       77,
       5,
       "Arena Lv. 1",
       "",
       1000,
       105,
       210,
       "ARENA",
       2},
      {"arena loss pays nothing", kArena, 0, {{"ARENA", 1}}, false, 77, 5, "Arena Lv. 1", "", 0, 0, 0, "ARENA", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BattleHarness h;
    h.Start(c.mode, c.level, c.profile);
    GameController& gc = h.gc();
    // Progress is counted from the stored level: from 17 to 20 is three levels at 60 gems each,
    // 180 in all.
    if (c.mode == kInfinity) gc.choose_Level_Game = 20;  // the run reached level 20
    // The deciding death raises the level before the result step runs, so a win has to do the same
    // here. The level line still names the level played: 4 becomes 5, and the text says 1-4.
    if (c.won) ++gc.choose_Level_Game;
    gc.is_Win_Game = c.won;
    gc.isLost_Win = true;
    gc.earn_Gold_Value = c.collectedGold;
    gc.earn_Ball_Value = c.collectedBalls;
    // Read before the result step, so the checks below compare changes and do not depend on the
    // harness's starting values.
    const int deaths = h.Stored("Q_DEATH"), arenaWins = h.Stored("Q_KILL_BOSS_ARENA");
    const int tournaments = h.Stored("Q_WIN_TORNAMENTS");
    // Called directly, without the 2 s wait or any fighting, so the collected amounts set above
    // are exactly what it works with.
    gc.CheckWin();
    EXPECT_EQ(TextOf(h, "win_Level_Text"), c.levelLine);
    EXPECT_EQ(TextOf(h, "new_Level_Story_Infi_Add"), c.progressLine);
    EXPECT_EQ(TextOf(h, "phan_Tram_Extra_Resources_Text[0]"), "+0%");
    // The result step replaces the collected amounts by what is paid: an arena win turns 77 gold
    // into 1000, an arena loss turns it into 0.
    EXPECT_EQ(gc.earn_Gold_Value, c.gold);
    EXPECT_EQ(gc.earn_Ball_Value, c.balls);
    EXPECT_EQ(gc.earn_Gem_Value, c.gems);
    EXPECT_EQ(h.Stored("GOLD"), 3000 + c.gold);
    EXPECT_EQ(h.Stored("BALL"), 200 + c.balls);
    EXPECT_EQ(h.Stored("GEM"), 100 + c.gems);
    EXPECT_EQ(h.Stored(c.key), c.keyAfter);
    // Every lost battle counts as a death, in infinity and arena too.
    EXPECT_EQ(h.Stored("Q_DEATH"), deaths + (c.won ? 0 : 1));
    EXPECT_EQ(h.Stored("Q_KILL_BOSS_ARENA"), arenaWins + (c.won && c.mode == kArena ? 1 : 0));
    EXPECT_EQ(h.Stored("Q_WIN_TORNAMENTS"), tournaments + (c.won && c.mode == kArena ? 1 : 0));
  }
}

// The last enemy's death and the fighter's are both under way when the second one begins (a
// ball already in flight): whichever outcome was decided first stands, and the result step
// writes the profile once, also after the scheduled win has come due.
TEST(BattleOutcome, TheResultIsWrittenOnceWhicheverDeathComesFirst) {
  struct Case {
    const char* what;
    bool fighterFallsFirst;
  } cases[] = {{"the fighter falls while the last enemy is dying", true},
               {"the fighter falls after the last enemy's death was booked", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BattleHarness h;
    // The real fighter needs health to stand in the fight at all.
    struct Totals {
      // The total is static, so it must be set before the battle starts and cleared afterwards, or
      // it would reach the next case.
      Totals() { Upgrade_Controller::static_Total_Hp_Value = 2575; }
      ~Totals() { Upgrade_Controller::static_Total_Hp_Value = 0; }
    } totals;
    h.Start(kStory, 2, {{"LEVEL_STORY", 2}, {"Q_DEATH", 3}}, /*realFighter=*/true);
    GameController& gc = h.gc();
    auto* fighter = gc.player_Obj->GetComponent<Player_Controller>();
    ASSERT_NE(fighter, nullptr);
    h.EndEntry();
    // The 20th member may need a moment to spawn, and KillEnemy needs a living one, hence the loop
    // that follows.
    h.KillEnemies(19);
    while (gc.current_Enemy_Alive == 0) h.Ticks(1);  // the level's last enemy is in play
    if (c.fighterFallsFirst) {
      // This only begins the death; End_Death_Player below completes it. The kill in between must
      // no longer turn the loss into a win.
      fighter->Add_Death_Player_Ani();
      h.KillEnemy();
    } else {
      h.KillEnemy();
      fighter->Add_Death_Player_Ani();
    }
    const std::int64_t flushes = h.store().CommittedFlushes();
    fighter->End_Death_Player();
    h.Seconds(0.1);
    // This has to be the final amount already: the 3 s that follow take in the moment a booked win
    // comes due, and it must not pay again.
    const std::int32_t gold = h.Stored("GOLD");
    h.Seconds(3);  // past the 2 s of a scheduled win
    EXPECT_EQ(gc.is_Win_Game, !c.fighterFallsFirst);
    // The outcome decided first shows in the profile: a loss takes the deaths from 3 to 4 and
    // keeps level 2, a win keeps 3 deaths and stores level 3.
    EXPECT_EQ(h.Stored("Q_DEATH"), c.fighterFallsFirst ? 4 : 3);
    EXPECT_EQ(h.Stored("LEVEL_STORY"), c.fighterFallsFirst ? 2 : 3);
    EXPECT_EQ(h.Stored("GOLD"), gold) << "paid a second time";
    EXPECT_EQ(h.store().CommittedFlushes(), flushes + 1) << "the result lands once";
  }
}

TEST(BattleBoss, EntersThreeSecondsAfterTheLastDeathEighteenAhead) {
  BattleHarness h;
  h.Start(kStory, 3);
  GameController& gc = h.gc();
  h.EndEntry();
  h.KillEnemies(20);
  EXPECT_TRUE(gc.is_Have_Boss);
  EXPECT_EQ(gc.choose_Level_Game, 3) << "a boss level moves on only with its boss";
  EXPECT_EQ(gc.this_Name_Boss, gc.total_Name_Boss[0]);
  auto* bar = h.Object("boss_Hp_Slider_Ani")->GetComponent<Animator>();
  // The boss bar gets its trigger after 1 s, which is tick 60, so after 59 ticks it is still
  // hidden.
  h.Ticks(59);
  EXPECT_TRUE(bar->IsInState("Hidden"));
  h.Ticks(1);
  h.Ticks(1);  // the trigger set at 1 s is taken by the bar's next step
  EXPECT_TRUE(bar->IsInState("Slide_In"));
  // 59 + 1 + 1 + 118 = 179 ticks since the last death; the boss comes on tick 180, after 3 s.
  h.Ticks(118);
  EXPECT_EQ(gc.boss_Object, nullptr);
  h.Ticks(1);
  ASSERT_NE(gc.boss_Object, nullptr);
  EXPECT_EQ(gc.boss_Object->name, gc.total_Name_Boss[0]);
  EXPECT_TRUE(gc.boss_Object->activeSelf());
  EXPECT_FLOAT_EQ(gc.boss_Object->position().x, gc.player_Obj->position().x + 18);
  // The boss joins the same field list as the ordinary enemies.
  EXPECT_EQ(gc.da_Spawm_Enemy_Object.back(), gc.boss_Object);
  EXPECT_EQ(gc.Boss_Dame, 3 * gc.enemy_Dame);
  EXPECT_EQ(gc.Boss_Dame, 102);

  Random::ScriptInts({1, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 1});  // 13 gold, 2 balls
  h.Boss()->Die();
  h.Ticks(1);
  // Now the level goes from 3 to 4, which the last ordinary death had left undone.
  EXPECT_EQ(gc.choose_Level_Game, 4);
  EXPECT_TRUE(gc.isLost_Win);
  h.Ticks(120);
  EXPECT_TRUE(Shown(h, "win_Lost_Game_Canvas"));
  EXPECT_EQ(h.Stored("LEVEL_STORY"), 4);
}

TEST(BattleInfinity, MovesOnLevelByLevelAndStopsAtTheChaptersBoss) {
  BattleHarness h;
  h.Start(kInfinity, 1, {{"LEVEL_INFINITY", 14}});
  GameController& gc = h.gc();
  EXPECT_EQ(gc.total_Enemy_Need_Spawned, 10);
  h.EndEntry();
  h.KillEnemies(10);  // level 14: no boss
  EXPECT_EQ(gc.choose_Level_Game, 15);
  EXPECT_FALSE(gc.isLost_Win);
  // The 2 s wait ends in the next level instead of a result: the same scene carries on, with its
  // spawn and death counts back at 0.
  h.Ticks(120);
  EXPECT_EQ(TextOf(h, "set_level_Game_Text"), "Lv: 1-15");
  EXPECT_EQ(gc.current_Enemy_Spawm, 0);
  EXPECT_EQ(gc.total_Enemy_Death, 0);
  EXPECT_EQ(gc.enemy_Dame, 209);
  EXPECT_EQ(gc.gold_Per_Enemy, 171);
  h.KillEnemies(10);  // level 15: the chapter's boss
  ASSERT_TRUE(gc.is_Have_Boss);
  // The boss enters after 3 s; the extra 0.1 s covers the rounding of the summed steps.
  h.Seconds(3.1);
  ASSERT_NE(h.Boss(), nullptr);
  h.Boss()->Die();
  EXPECT_TRUE(gc.isLost_Win) << "the chapter's last boss ends the run";
  h.Seconds(2.1);
  EXPECT_TRUE(Shown(h, "win_Lost_Game_Canvas"));
  // Started at 14 with levels 14 and 15 beaten, the run stores 16 and pays 2 * 60 = 120 gems.
  EXPECT_EQ(h.Stored("LEVEL_INFINITY"), 16);
  EXPECT_EQ(h.Stored("GEM"), 100 + 120);
  // The text names the last level beaten, 15, although the stored progress has moved on to 16.
  EXPECT_EQ(TextOf(h, "win_Level_Text"), "Level: 1-15");
}

TEST(BattleInfinity, AMidChapterBossLeadsToTheNextLevel) {
  BattleHarness h;
  // Level 13 has a boss too, but it is not the last level of its chapter, so the run must go on.
  h.Start(kInfinity, 1, {{"LEVEL_INFINITY", 13}});
  GameController& gc = h.gc();
  h.EndEntry();
  h.KillEnemies(10);
  h.Seconds(3.1);
  ASSERT_NE(h.Boss(), nullptr);
  h.Boss()->Die();
  // The flag would halt the battle, and the next level could not start.
  EXPECT_FALSE(gc.isLost_Win);
  h.Seconds(2.1);
  EXPECT_EQ(gc.choose_Level_Game, 14);
  EXPECT_EQ(TextOf(h, "set_level_Game_Text"), "Lv: 1-14");
  EXPECT_FALSE(Shown(h, "win_Lost_Game_Canvas"));
  EXPECT_EQ(gc.total_Enemy_Need_Spawned, 10);
}

TEST(BattleArena, OneBossNoOrdinaryEnemiesAndItsRewards) {
  BattleHarness h;
  h.Start(kArena, 1, {{"ARENA", 1}});
  GameController& gc = h.gc();
  EXPECT_EQ(TextOf(h, "set_level_Game_Text"), "Arena: 1");
  // The arena boss stands in the scene right after the start, 8 ahead and before the entry ends,
  // instead of coming 18 ahead after a delay.
  ASSERT_NE(h.Boss(), nullptr);
  EXPECT_EQ(gc.boss_Object->name, gc.total_Name_Boss[0]);
  EXPECT_FLOAT_EQ(gc.boss_Object->position().x, gc.player_Obj->position().x + 8);
  EXPECT_EQ(h.Boss()->summons, 1);
  EXPECT_EQ(h.player().summons, 1);
  EXPECT_EQ(gc.gold_Per_Boss_Arena, 1000);
  EXPECT_EQ(gc.ball_Per_Boss_Arena, 105);
  EXPECT_EQ(gc.gem_Per_Boss_Arena, 210);
  EXPECT_EQ(gc.Boss_Dame, 112);
  // The boss has to be told that the summoning is over, and exactly once.
  gc.End_Arena_Animation();
  EXPECT_EQ(h.Boss()->summonEnds, 1);
  h.EndEntry();
  // Ten times the usual 3 s spawn delay, and still no ordinary enemy comes, as the waiting list is
  // empty.
  h.Seconds(30);
  EXPECT_EQ(gc.current_Enemy_Spawm, 0);
  EXPECT_TRUE(gc.chua_Spawm_Enemy_Object.empty());

  // Twelve gold coins and three balls split the reward, truncated.
  Random::ScriptInts({1, 2, 2, 2, 1, 2, 2, 2, 2, 2, 1, 2, 2, 2, 2});
  h.Boss()->Die();
  EXPECT_EQ(gc.gold_Per_Enemy, 83);  // int(1000 / 12)
  EXPECT_EQ(gc.ball_Per_Enemy, 35);  // int(105 / 3)
  h.Seconds(2.1);
  EXPECT_EQ(h.Stored("ARENA"), 2);
  // Twelve coins of 83 come to only 996, so paying the reward itself makes up the 4 lost in the
  // division.
  EXPECT_EQ(gc.earn_Gold_Value, 1000) << "the result pays the reward, not the coins";
}

TEST(BattlePause, IgnoredWhileHaltedAndResumeRestoresTheGame) {
  BattleHarness h;
  h.Start(kStory, 1, {{"MUTE_MUSIC", 1}});
  GameController& gc = h.gc();
  // Pausing stops the game's time and nothing else: the sound stays where the switches put it.
  auto buses = [&] {
    return std::make_pair(h.engine().audio().BusDb(AudioSource::Music), h.engine().audio().BusDb(AudioSource::Effects));
  };
  h.Ticks(1);
  const auto switched = buses();
  // The muted music bus stands at -80 dB and the effects bus at 0; this pair must stay the same
  // through pause and resume.
  EXPECT_EQ(switched, std::make_pair(-80.0f, 0.0f));
  gc.Pause_Game();  // during the entry animation
  EXPECT_EQ(Time::timeScale, 1.0f);
  EXPECT_FALSE(Shown(h, "pause_Game_Canvas"));

  h.EndEntry();
  // Losing focus must lead to the same state as the pause button: time stopped, battle halted,
  // canvases swapped.
  h.engine().SetApplicationPaused(true);  // the app loses focus mid-fight
  EXPECT_EQ(Time::timeScale, 0.0f);
  // The flag also serves as the halt flag: a pause sets it and a resume clears it, so on its own
  // it does not mean that the battle is decided.
  EXPECT_TRUE(gc.isLost_Win);
  EXPECT_TRUE(Shown(h, "pause_Game_Canvas"));
  EXPECT_FALSE(Shown(h, "ui_Game_Canvas"));
  h.Ticks(30);
  EXPECT_EQ(buses(), switched);
  h.engine().SetApplicationPaused(false);
  h.Object("resume_Button")->GetComponent<Button>()->Tap();
  h.Ticks(1);
  EXPECT_EQ(buses(), switched);
  EXPECT_EQ(Time::timeScale, 1.0f);
  EXPECT_FALSE(gc.isLost_Win);
  EXPECT_TRUE(Shown(h, "ui_Game_Canvas"));
  EXPECT_FALSE(Shown(h, "pause_Game_Canvas"));

  // A resume clears this flag, so a pause accepted after the death would let the decided battle
  // run on.
  gc.isLost_Win = true;  // the player died
  h.Object("pause_Button")->GetComponent<Button>()->Tap();
  EXPECT_EQ(Time::timeScale, 1.0f);
  EXPECT_FALSE(Shown(h, "pause_Game_Canvas"));
}

TEST(BattlePause, ScheduledWinWaitsWhilePaused) {
  BattleHarness h;
  h.Start(kStory, 1);
  GameController& gc = h.gc();
  h.EndEntry();
  h.KillEnemies(19);
  h.Object("pause_Button")->GetComponent<Button>()->Tap();
  h.Seconds(1);
  // An ordinary pause before the last kill must leave nothing behind that shifts the 2 s wait for
  // the result.
  gc.Resume_Game();
  h.KillEnemies(1);
  // Uses up the first half of the 120 ticks between the last death and the result.
  h.Ticks(60);
  Time::timeScale = 0;  // a pause forced during the wait still holds the result back
  // The wait counts game time, so 5 s with a time scale of 0 bring it no further.
  h.Seconds(5);
  EXPECT_FALSE(Shown(h, "win_Lost_Game_Canvas"));
  Time::timeScale = 1;
  // The remaining 60 ticks complete the wait: it went on from where it stood and did not start
  // again.
  h.Ticks(60);
  EXPECT_TRUE(Shown(h, "win_Lost_Game_Canvas"));
}

}  // namespace
