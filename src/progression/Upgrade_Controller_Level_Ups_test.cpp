/*
 * Checks the level-ups against the stored profile: which keys each one changes, that nothing is
 * left unflushed, and that a press the balances cannot cover changes nothing. Each test builds a
 * Panel on a fresh fixture, takes a snapshot of the store, calls the operation directly and
 * compares a second snapshot. No buttons are involved, so the checks inside the level-ups
 * themselves are what is tested.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "EngineFixture.h"
#include "core/GameObject.h"
#include "core/Scene.h"
#include "menus/Z_Main_Menu_Ui_Controller.h"
#include "profile/First_Save_Game.h"
#include "profile/Profile_Store.h"
#include "progression/Upgrade_Controller.h"
#include "ui/Text.h"

namespace {

using Snapshot = std::map<std::string, std::int32_t>;

Snapshot Take(const KeyValueStore& store) {
  Snapshot s;
  for (const auto& e : store.All()) s[e.key] = e.intValue;
  return s;
}

// Returns the keys that are new in b or hold another number there. A key written again with the
// same value does not count, which is why the wish case lists WISH_BALL_LEVEL but not WISH_LEVEL.
std::set<std::string> Changed(const Snapshot& a, const Snapshot& b) {
  std::set<std::string> keys;
  for (const auto& [k, v] : b)
    if (!a.count(k) || a.at(k) != v) keys.insert(k);
  return keys;
}

// A hub and its upgrade screen with no widgets but the balance texts, on a rich fresh profile.
struct Panel {
  explicit Panel(EngineFixture& fx) {
    // Runs before the SetInt calls, so the balances and story level set below are the ones that
    // stand.
    fx.scene().CreateObject("first")->AddComponent<First_Save_Game>()->Awake();
    for (const char* k : {"GOLD", "BALL", "GEM"}) Profile_Store::SetInt(k, 100000000);
    // The ki cases need their rows to be on offer, and the panel shows a ki row as locked while
    // the story level is below its unlock level.
    Profile_Store::SetInt("LEVEL_STORY", 120);
    Profile_Store::Save();
    GameObject* o = fx.scene().CreateObject("hub");
    hub = o->AddComponent<Z_Main_Menu_Ui_Controller>();
    upgrades = o->AddComponent<Upgrade_Controller>();
    hub->total_Gem_Text = fx.scene().CreateObject("gem")->AddComponent<Text>();
    hub->total_Ball_Text = fx.scene().CreateObject("ball")->AddComponent<Text>();
    hub->total_Gold_Text = fx.scene().CreateObject("gold")->AddComponent<Text>();
    for (Text*& t : hub->earn_Text_1_Text) t = fx.scene().CreateObject("popup")->AddComponent<Text>();
    upgrades->z_Menu_Code = hub;
    hub->Set_Value_Gem_Ball_Gold();
    // Loads the levels and fills in the prices; without it every price would still be its initial
    // 0. The hub comes first because the buttons are weighed against its balances.
    upgrades->Start_Upgrade_Code();
  }
  Z_Main_Menu_Ui_Controller* hub;
  Upgrade_Controller* upgrades;
};

TEST(UpgradeLevelUps, EachWritesExactlyItsKeys) {
  struct Case {
    void (Upgrade_Controller::*op)();
    std::set<std::string> keys;
  };
  // Tracks that feed the totals also raise the stored best rating.
  const Case cases[] = {
      {&Upgrade_Controller::Up_1_Attack_Level_Up, {"ATTACK_LEVEL", "GOLD", "Q_HIGHTES_POWER"}},
      {&Upgrade_Controller::Up_2_Hp_Level_Up, {"HP_LEVEL", "GOLD", "Q_HIGHTES_POWER"}},
      {&Upgrade_Controller::Up_3_Super_Ki_Level_Up, {"SUPER_KAI_O", "BALL"}},
      {&Upgrade_Controller::Up_4_Master_Ki_Level_Up, {"MASTER_KAI_O", "BALL"}},
      {&Upgrade_Controller::Up_5_God_Ki_Level_Up, {"GOD_KAI_O", "BALL"}},
      {&Upgrade_Controller::Up_6_Skill_1_Level_Up, {"SKILL_1", "GOLD"}},
      {&Upgrade_Controller::Up_7_Skill_2_Level_Up, {"SKILL_2", "GOLD"}},
      {&Upgrade_Controller::Up_8_Skill_3_Level_Up, {"SKILL_3", "GOLD"}},
      {&Upgrade_Controller::Armor_Gear_Level_Up, {"ARMOR_LEVEL", "GEM", "GOLD", "Q_HIGHTES_POWER"}},
      {&Upgrade_Controller::Bracer_Gear_Level_Up, {"BRACER_LEVEL", "GEM", "GOLD", "Q_HIGHTES_POWER"}},
      {&Upgrade_Controller::Boots_Gear_Level_Up, {"BOOTS_LEVEL", "GEM", "GOLD", "Q_HIGHTES_POWER"}},
      {&Upgrade_Controller::Earring_Gear_Level_Up, {"EARRING_LEVEL", "GEM", "GOLD", "Q_HIGHTES_POWER"}},
      {&Upgrade_Controller::Wish_Level_Up_Code, {"WISH_BALL_LEVEL", "BALL", "Q_HIGHTES_POWER"}},
      {&Upgrade_Controller::SS_Transform_Level_Up, {"CHARACTER_LEVEL_TRANSFORM", "BALL", "GOLD", "Q_HIGHTES_POWER"}},
  };
  for (const Case& c : cases) {
    // A new fixture and panel for each case, so no purchase changes the starting levels or best
    // rating of the next.
    EngineFixture fx;
    Panel p(fx);
    const Snapshot before = Take(fx.store());
    (p.upgrades->*c.op)();
    // The sets must be equal, so an unexpected extra key fails the case just as a missing one
    // does.
    EXPECT_EQ(Changed(before, Take(fx.store())), c.keys);
    EXPECT_EQ(fx.store().DirtyCount(), 0u);  // flushed, all of it
  }
}

TEST(UpgradeLevelUps, APriceTheBalancesNoLongerCoverBuysNothing) {
  EngineFixture fx;
  Panel p(fx);
  // The balance fell after the row was last weighed (another screen spent it).
  p.hub->total_Gold = 1;
  const Snapshot before = Take(fx.store());
  p.upgrades->Up_1_Attack_Level_Up();
  // Armour costs gems as well as gold. The gems are plentiful here, so an unchanged store also
  // shows that they are not taken when the gold falls short.
  p.upgrades->Armor_Gear_Level_Up();
  EXPECT_EQ(Changed(before, Take(fx.store())), std::set<std::string>{});
  EXPECT_EQ(p.hub->total_Gold, 1);
  // The snapshot only sees the store, so the level in memory is checked separately.
  EXPECT_EQ(p.upgrades->level_Upgrade_Ablity_Value[0], 1);
}

}  // namespace
