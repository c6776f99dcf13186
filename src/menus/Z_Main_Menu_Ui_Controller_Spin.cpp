// The daily lucky spin of the hub: a wheel of eight reward slots. Once a day (the daily timer
// decides) the spin is free and pays 20 times a slot's base amount; after it, up to five spins
// bought with rewarded videos pay 4 times, until the free spin is due again.
//
// A spin: Spin_Begin_Active (blocker up) -> the wheel speeds up by a drawn gain per tick until it
// turns 60 degrees a tick, then slows by a drawn loss -> 2 s after it stops Show_Spin_Image_Reward
// reads the slot under the pointer from the wheel's angle -> a tap on the result collects it
// (End_Spin_Tap_To_Rewards), which reloads the free-spin moment through Check_Spin. The wheel
// turns on the fixed logic tick, so how far it travels never depends on the display's frame rate.
#include <cmath>
#include <cstdio>

#include "core/GameObject.h"
#include "engine/Engine.h"
#include "menus/Z_Main_Menu_Ui_Controller.h"
#include "profile/Balance.h"
#include "profile/Profile_Store.h"
#include "services/Random.h"
#include "shop/Time_Controller.h"
#include "ui/Image.h"
#include "ui/Text.h"

namespace {

void Show(GameObject* o, bool shown) {
  if (o) o->SetActive(shown);
}

constexpr int kVideoSpinsPerDay = 5;
constexpr float kTopSpeed = 60.0f;
constexpr float kRevealDelay = 2.0f;

// Each slot: currency (1 gem, 2 ball, 3 gold) and the base amount; gold slots scale with the
// story level as (0.1 L + 1) x (A L + B).
struct SlotRule {
  int currency;
  int base;  // gems and balls
  int a, b;  // gold
};
constexpr SlotRule kSlots[8] = {
    {2, 100, 0, 0}, {1, 150, 0, 0}, {3, 0, 20, 400}, {1, 80, 0, 0},
    {2, 40, 0, 0},  {1, 30, 0, 0},  {2, 200, 0, 0},  {3, 0, 10, 200},
};

}  // namespace

int Z_Main_Menu_Ui_Controller::Slot_For_Angle(float angle) {
  if (!(angle >= 0.0f && angle <= 360.0f)) return 0;
  const int slot = static_cast<int>(angle / 45.0f) + 1;
  return slot > 8 ? 8 : slot;
}

Z_Main_Menu_Ui_Controller::Spin_Reward Z_Main_Menu_Ui_Controller::Spin_Reward_For(int slot, int multiplier,
                                                                                  int storyLevel) {
  if (slot < 1 || slot > 8) return {0, 0};
  const SlotRule& r = kSlots[slot - 1];
  if (r.currency != 3) return {r.currency, Balance::Add(0, static_cast<std::int64_t>(r.base) * multiplier)};
  float g = static_cast<float>(storyLevel) * 0.1f;
  g = g + 1.0f;
  g = g * static_cast<float>(static_cast<std::int64_t>(r.a) * storyLevel + r.b);
  g = g * static_cast<float>(multiplier);
  // A level no play can reach must still not make a payout past the balance's range.
  if (!(g < 2147483647.0f)) return {3, 2147483647};
  return {3, g > 0 ? static_cast<std::int32_t>(g) : 0};
}

void Z_Main_Menu_Ui_Controller::Update() {
  Turn_Spin_Wheel();
  Play_Held_Popups();
}

void Z_Main_Menu_Ui_Controller::Check_Spin() {
  time_Contro = gameObject->GetComponent<Time_Controller>();
  spin_Save_Value = Profile_Store::GetInt("SPIN_VALUE");
  if (spin_Save_Value <= 0) {
    Active_Spin_Free_Or_Watch_And_notice(1);
  } else if (time_Contro) {
    time_Contro->Check_Time_To_Active_Free_Spin();
  }
  Show(spin_Bonus_Notice_Object, true);
}

void Z_Main_Menu_Ui_Controller::Active_Spin_Free_Or_Watch_And_notice(int a) {
  // The daily timer asks every tick from a moment read when the panel opened; while a spin is in
  // play that moment is stale, and obeying it would put a spin button back over the turning wheel.
  if (spin_In_Play) return;
  if (a == 1) {
    if (spin_Notice_Image) spin_Notice_Image->enabled = true;
    Show(spin_Free_Button, true);
    Show(spin_Watch_Video_Button, false);
    Show(bonus_Spin_Text_Object, true);
    Show(watch_Spin_Text_Object, false);
    is_Free_Spin = true;
    solan_Watch_Spin_Per_Day = 0;
    free_Spin_Bonus_X_Time = 20;
    // Called every tick while the free spin waits: the disk is only written when the stored count
    // really changes.
    if (Profile_Store::GetInt("SOLAN_WATCH_SPIN_PER_DAY") != 0 || !Profile_Store::HasKey("SOLAN_WATCH_SPIN_PER_DAY")) {
      Profile_Store::SetInt("SOLAN_WATCH_SPIN_PER_DAY", 0);
      Profile_Store::Save();
    }
  } else if (a == 2) {
    if (spin_Notice_Image) spin_Notice_Image->enabled = false;
    Show(spin_Free_Button, false);
    Show(spin_Watch_Video_Button, true);
    Show(bonus_Spin_Text_Object, false);
    Show(watch_Spin_Text_Object, true);
    is_Free_Spin = false;
    free_Spin_Bonus_X_Time = 4;
    solan_Watch_Spin_Per_Day = Profile_Store::GetInt("SOLAN_WATCH_SPIN_PER_DAY");
    char buf[24];
    if (solan_Watch_Spin_Per_Day >= kVideoSpinsPerDay) {
      Show(spin_Watch_Video_Button, false);
      std::snprintf(buf, sizeof buf, "%d/5", kVideoSpinsPerDay);
    } else {
      std::snprintf(buf, sizeof buf, "%d/5", solan_Watch_Spin_Per_Day);
    }
    if (solan_Watch_Spin_Text) solan_Watch_Spin_Text->SetText(buf);
  } else {
    return;
  }
  Show_Spin_Slot_Amounts();
}

void Z_Main_Menu_Ui_Controller::Show_Spin_Slot_Amounts() {
  if (shownSlotMultiplier_ == free_Spin_Bonus_X_Time && shownSlotLevel_ == level_Story_To_Set_Gold) return;
  shownSlotMultiplier_ = free_Spin_Bonus_X_Time;
  shownSlotLevel_ = level_Story_To_Set_Gold;
  for (int slot = 1; slot <= 8; ++slot)
    if (Text* t = spin_Slot_Amount_Text[static_cast<std::size_t>(slot - 1)])
      RenDer_Text("", t, Spin_Reward_For(slot, free_Spin_Bonus_X_Time, level_Story_To_Set_Gold).amount, "");
}

void Z_Main_Menu_Ui_Controller::Watch_Video_Ads_For_Spin() {
  score_Video_Watch = 1;
  Watch_Video();
}

void Z_Main_Menu_Ui_Controller::Add_Reward_Video_Spin() {
  Spin_Begin_Active();
  Profile_Store::SetInt("WATCH_VIDEO", Balance::Add(Profile_Store::GetInt("WATCH_VIDEO"), 1));
  solan_Watch_Spin_Per_Day += 1;
  Profile_Store::SetInt("SOLAN_WATCH_SPIN_PER_DAY", solan_Watch_Spin_Per_Day);
  Profile_Store::Save();
}

void Z_Main_Menu_Ui_Controller::Spin_Begin_Active() {
  spin_In_Play = true;
  Show(spin_Bonus_Notice_Object, false);
  is_Spin_Incret_Or_Dec_Value = 1;
  Show(backGround_Lock, true);
  time_Spin_Rotation_Incret = Random::Float(0.4f, 0.7f);
  time_Spin_Rotation_Dec = Random::Float(0.1f, 0.25f);
  Show(spin_Free_Button, false);
  Show(spin_Watch_Video_Button, false);
  if (is_Free_Spin) {
    Profile_Store::SetInt("Q_SIGN_IN_EVERY_DAY", Balance::Add(Profile_Store::GetInt("Q_SIGN_IN_EVERY_DAY"), 1));
    if (time_Contro) time_Contro->Save_Time_Active_Spin();
  }
  spin_Save_Value = Balance::Add(spin_Save_Value, 1);
  Profile_Store::SetInt("SPIN_VALUE", spin_Save_Value);
  Profile_Store::Save();
}

void Z_Main_Menu_Ui_Controller::Turn_Spin_Wheel() {
  if (is_Spin_Incret_Or_Dec_Value == 0 || !spin_Rotation_Object) return;
  if (is_Spin_Incret_Or_Dec_Value == 1) {
    speed_Spin_Rotation += time_Spin_Rotation_Incret;
  } else {
    speed_Spin_Rotation -= time_Spin_Rotation_Dec;
  }
  // Clockwise: the angle decreases. It is kept in [0, 360) so that the slot rule reads it as is.
  float& angle = spin_Rotation_Object->transform.localRotation;
  angle = std::fmod(angle - speed_Spin_Rotation, 360.0f);
  if (angle < 0) angle += 360.0f;
  if (angle >= 360.0f) angle = 0;
  if (is_Spin_Incret_Or_Dec_Value == 1) {
    if (speed_Spin_Rotation >= kTopSpeed) is_Spin_Incret_Or_Dec_Value = 2;
  } else if (speed_Spin_Rotation <= 0) {
    is_Spin_Incret_Or_Dec_Value = 0;
    speed_Spin_Rotation = 0;
    Invoke(
        gameObject, kRevealDelay, [this] { Show_Spin_Image_Reward(); }, "Show_Spin_Image_Reward");
  }
}

void Z_Main_Menu_Ui_Controller::Show_Spin_Image_Reward() {
  Show(spin_Rewards_1x_Image, true);
  Show(backGround_Lock, false);
  Show(bonus_Reward_End_Text_Object, is_Free_Spin);
  const float angle = spin_Rotation_Object ? spin_Rotation_Object->transform.localRotation : 0.0f;
  score_Spin_Rotation = Slot_For_Angle(angle);
  if (score_Spin_Rotation < 1) return;
  const Image* icon = spin_Rewards_Sprite_Icon[static_cast<std::size_t>(score_Spin_Rotation - 1)];
  if (icon && spin_Rewards_Sprite_Image) {
    spin_Rewards_Sprite_Image->shape = icon->shape;
    spin_Rewards_Sprite_Image->color = icon->color;
    const Text* glyph = icon->gameObject->GetComponentInChildren<Text>();
    if (Text* shown = spin_Rewards_Sprite_Image->gameObject->GetComponentInChildren<Text>(); glyph && shown)
      shown->SetText(glyph->text());
  }
  RenDer_Text("+", spin_Rewards_1x_Text,
              Spin_Reward_For(score_Spin_Rotation, free_Spin_Bonus_X_Time, level_Story_To_Set_Gold).amount, "");
}

void Z_Main_Menu_Ui_Controller::End_Spin_Tap_To_Rewards() {
  spin_In_Play = false;
  Show(spin_Rewards_1x_Image, false);
  Show(backGround_Lock, false);
  const Spin_Reward r = Spin_Reward_For(score_Spin_Rotation, free_Spin_Bonus_X_Time, level_Story_To_Set_Gold);
  if (r.currency != 0) {
    Set_Earn_Text_1_Value(r.currency, r.amount);
    if (r.currency == 1) Change_Gem(r.amount);
    if (r.currency == 2) Change_Ball(r.amount);
    if (r.currency == 3) Change_Gold(r.amount);
  }
  Check_Spin();
  Profile_Store::SetInt("GEM", total_Gem);
  Profile_Store::SetInt("BALL", total_Ball);
  Profile_Store::SetInt("GOLD", total_Gold);
  Profile_Store::Save();
}
