/*
 * Checks the damage number in two steps: first the pure layout of a value, then a live object with
 * six slots fed three numbers in a row. The second test depends on its order, since each call must
 * leave behind the pictures that the next one is expected to keep.
 */
#include "battle/E_Ui_Hp.h"

#include <gtest/gtest.h>

#include <string>

#include "EngineFixture.h"
#include "core/Scene.h"
#include "render/SpriteRenderer.h"
#include "services/Random.h"

namespace {

constexpr int K = E_Ui_Hp::kKeep;
constexpr int SEP = E_Ui_Hp::kSeparator;
constexpr int TH = E_Ui_Hp::kThousands;
constexpr int MI = E_Ui_Hp::kMillions;
constexpr int R = 7;  // the scripted "random" last digit

TEST(DamageNumber, SlotsAndTriggerForEveryMagnitude) {
  struct Case {
    int value;
    std::array<int, 6> slots;
    const char* trigger;
  } cases[] = {
      {0, {0, R, K, K, K, K}, "Hp_UI_Chuc_No_Phay"},      {7, {0, R, K, K, K, K}, "Hp_UI_Chuc_No_Phay"},
      {57, {5, R, K, K, K, K}, "Hp_UI_Chuc_No_Phay"},     {99, {9, R, K, K, K, K}, "Hp_UI_Chuc_No_Phay"},
      {100, {1, 0, R, K, K, K}, "Hp_UI_Tram_No_Phay"},    {999, {9, 9, R, K, K, K}, "Hp_UI_Tram_No_Phay"},
      {1000, {1, K, K, SEP, 0, TH}, "Hp_UI_Phay_1"},      {1234, {1, K, K, SEP, 2, TH}, "Hp_UI_Phay_1"},
      {9999, {9, K, K, SEP, 9, TH}, "Hp_UI_Phay_1"},      {10000, {1, 0, K, SEP, 0, TH}, "Hp_UI_Phay_2"},
      {45678, {4, 5, K, SEP, 6, TH}, "Hp_UI_Phay_2"},     {100000, {1, 0, 0, SEP, 0, TH}, "Hp_UI_Phay_3"},
      {987654, {9, 8, 7, SEP, 6, TH}, "Hp_UI_Phay_3"},    {1000000, {1, K, K, SEP, 0, MI}, "Hp_UI_Phay_1"},
      {2500000, {2, K, K, SEP, 5, MI}, "Hp_UI_Phay_1"},   {34567890, {3, 4, K, SEP, 5, MI}, "Hp_UI_Phay_2"},
      {999999999, {9, 9, 9, SEP, 9, MI}, "Hp_UI_Phay_3"}, {1000000000, {K, K, K, K, K, K}, nullptr},
      {2147483647, {K, K, K, K, K, K}, nullptr},
  };
  for (const Case& c : cases) {
    Random::ClearScript();
    // The one scripted 7 must be used up by values below 1000, which the ScriptedLeft check then
    // confirms.
    if (c.value < 1000) Random::ScriptInts({R});
    const E_Ui_Hp::Layout l = E_Ui_Hp::LayoutFor(c.value);
    EXPECT_EQ(Random::ScriptedLeft(), 0u) << c.value << ": draws a random digit only below 1000";
    for (int s = 0; s < 6; ++s) EXPECT_EQ(l.picture[s], c.slots[s]) << c.value << " slot " << s;
    if (c.trigger)
      EXPECT_STREQ(l.trigger, c.trigger) << c.value;
    else
      EXPECT_EQ(l.trigger, nullptr) << c.value;
  }
  // Leaves no script behind for the tests that run after this one.
  Random::ClearScript();
}

// A number object with its six slots: critical numbers use the critical pictures at 1.2 scale,
// labels leave the slots alone, and unlisted slots keep what they showed.
TEST(DamageNumber, CriticalPicturesScaleAndKeptSlots) {
  EngineFixture fx;
  GameObject* o = fx.scene().CreateObject("hp_Number");
  auto* n = o->AddComponent<E_Ui_Hp>();
  for (int i = 0; i < 13; ++i) {
    const std::string digit = std::to_string(i);
    n->number_Sprites_nomar_Dame.push_back(std::string("n").append(digit));
    n->number_Sprites_Crit_Dame.push_back(std::string("c").append(digit));
  }
  // Each slot starts as "old", so a slot the layout skips can be told from one that was written.
  for (int s = 0; s < 6; ++s) {
    auto* r = fx.scene().CreateObject("slot", o)->AddComponent<SpriteRenderer>();
    r->sprite = "old";
    n->number_Render[static_cast<std::size_t>(s)] = r;
  }
  // The pictures and slots are filled before this call because Awake sizes number_Sprites from
  // them; the assertion confirms it ran.
  fx.scene().FinishCreation();
  ASSERT_EQ(n->number_Sprites.size(), 13u);

  n->Add_Level_Ui_Hp(1234, 1, 205, 1);
  EXPECT_FLOAT_EQ(o->transform.localScale.x, 1.2f);
  EXPECT_FLOAT_EQ(o->transform.localScale.z, 1.2f);
  // 1234 is critical here: whole 1 goes to slot 0, 234 / 100 = 2 to slot 4, and slots 1 and 2 are
  // not part of the layout.
  const char* crit[6] = {"c1", "old", "old", "c10", "c2", "c11"};
  for (int s = 0; s < 6; ++s) {
    EXPECT_EQ(n->number_Render[s]->sprite, crit[s]) << s;
    EXPECT_EQ(n->number_Render[s]->sortingOrder, 205);
  }

  n->Add_Level_Ui_Hp(999999, 2, 206, 2);  // a block label: the value is ignored
  // Only 1 means critical, so 2 brings the scale back from 1.2 to 1.0.
  EXPECT_FLOAT_EQ(o->transform.localScale.x, 1.0f);
  EXPECT_EQ(n->number_Render[0]->sprite, "c1");
  EXPECT_EQ(n->number_Render[0]->sortingOrder, 206);

  Random::ScriptInts({3});
  n->Add_Level_Ui_Hp(42, 0, 207, 1);
  // 42 writes just slots 0 and 1, the 3 being the scripted digit; slots 3 to 5 still hold the
  // critical pictures of 1234.
  const char* normal[6] = {"n4", "n3", "old", "c10", "c2", "c11"};
  for (int s = 0; s < 6; ++s) EXPECT_EQ(n->number_Render[s]->sprite, normal[s]) << s;
}

}  // namespace
