/*
 * Runs the main menu: it loads the balances, starts its companions, swaps panels, and shows
 * popups, notices and sounds. Start fills the balance fields from the profile, and from then on
 * the Change_ methods work from those fields and write each result back. Panel operations set the
 * banner first and then go through Show_Panel, while popups pass through Hold_Popup, which stores
 * them while an ad is up for Play_Held_Popups to replay. Timed steps are scheduled under a name so
 * that a later call can cancel them.
 */
#include "menus/Z_Main_Menu_Ui_Controller.h"

#include <cstdio>

#include "animation/Animator.h"
#include "audio/AudioSource.h"
#include "core/Bindings.h"
#include "core/GameObject.h"
#include "engine/AdOverlay.h"
#include "engine/Engine.h"
#include "profile/Balance.h"
#include "profile/NumberText.h"
#include "profile/Profile_Store.h"
#include "progression/Upgrade_Controller.h"
#include "services/Log.h"
#include "shop/Time_Controller.h"
#include "ui/Text.h"

namespace {

// Scene references may be unset, so a null object is skipped and callers need no check of their
// own.
void Show(GameObject* o, bool shown) {
  if (o) o->SetActive(shown);
}

// The blocker keeps taps off the panel while the figure walks in or out.
constexpr float kLockAfterComeIn = 0.2f;
constexpr float kLockAfterLeave = 0.3f;

}  // namespace

void Z_Main_Menu_Ui_Controller::BindOperations() {
  using C = Z_Main_Menu_Ui_Controller;
  const char* k = "Z_Main_Menu_Ui_Controller";
  Bindings::Bind<C>(k, "Set_Value_Gem_Ball_Gold", &C::Set_Value_Gem_Ball_Gold);
  Bindings::Bind<C>(k, "End_All_Canvas", &C::End_All_Canvas);
  Bindings::Bind<C>(k, "Open_Shop_Canvas", &C::Open_Shop_Canvas);
  Bindings::Bind<C>(k, "Open_Upgrade_Canvas", &C::Open_Upgrade_Canvas);
  Bindings::Bind<C>(k, "Open_Quest_Canvas", &C::Open_Quest_Canvas);
  Bindings::Bind<C>(k, "Open_Play_Game_Canvas", &C::Open_Play_Game_Canvas);
  Bindings::Bind<C>(k, "Open_Spin_Canvas", &C::Open_Spin_Canvas);
  Bindings::Bind<C>(k, "Open_Settings_Canvas", &C::Open_Settings_Canvas);
  Bindings::Bind<C>(k, "Lock_Menu_Scene", &C::Lock_Menu_Scene);
  Bindings::Bind<C>(k, "Add_Sound_Sellect_Button", &C::Add_Sound_Sellect_Button);
  Bindings::Bind<C>(k, "Add_Sound_Incre_Ablity", &C::Add_Sound_Incre_Ablity);
  Bindings::Bind<C>(k, "Add_Sound_Get_Coin", &C::Add_Sound_Get_Coin);
  Bindings::Bind<C>(k, "Watch_Video", &C::Watch_Video);
  Bindings::Bind<C>(k, "Say_Video_Not_Ready", &C::Say_Video_Not_Ready);
  Bindings::Bind<C>(k, "Check_Spin", &C::Check_Spin);
  Bindings::Bind<C>(k, "Watch_Video_Ads_For_Spin", &C::Watch_Video_Ads_For_Spin);
  Bindings::Bind<C>(k, "Add_Reward_Video_Spin", &C::Add_Reward_Video_Spin);
  Bindings::Bind<C>(k, "Spin_Begin_Active", &C::Spin_Begin_Active);
  Bindings::Bind<C>(k, "Show_Spin_Image_Reward", &C::Show_Spin_Image_Reward);
  Bindings::Bind<C>(k, "End_Spin_Tap_To_Rewards", &C::End_Spin_Tap_To_Rewards);
}

void Z_Main_Menu_Ui_Controller::Awake() {
  if (!menu_Audio) menu_Audio = gameObject->GetComponent<AudioSource>();
}

void Z_Main_Menu_Ui_Controller::Start() {
  score_Earn_Text_1 = 0;
  score_Earn_Text_2 = 0;
  score_Earn_Text_3 = 0;
  // This is a reference to the ads' own static, so a reward code left from before this scene is
  // dropped here.
  score_Video_Watch = 0;
  Show(main_Banner_Text_2, true);
  if (main_Banner_Text_1) main_Banner_Text_1->SetText("");
  menu_Audio = gameObject->GetComponent<AudioSource>();
  Set_Value_Gem_Ball_Gold();
  Check_Spin();
  // The daily timer's per-frame check, which begins after this start, calls back into the hub.
  time_Contro = gameObject->GetComponent<Time_Controller>();
  if (time_Contro) time_Contro->main_Menu_Contro = this;
  // The story level has to be read before Start_Shop_Code gets it as its argument below.
  Get_Base_Vaue_Number();
  // The upgrade flag is false in a new hub, so this shows the home panel without the leaving
  // animation or the input lock.
  End_All_Canvas();
  upgrade_Contro = gameObject->GetComponent<Upgrade_Controller>();
  if (upgrade_Contro) upgrade_Contro->Start_Upgrade_Code();
  // The result is ignored on purpose: a hub whose object has no quest board or shop still starts.
  Call_Companion("Start_Quest_Code");
  Call_Companion("Start_Shop_Code", level_Story_To_Set_Gold);
}

// Overwrites the three fields with the stored values. Code that writes these keys without going
// through Change_ needs this call afterwards, or the hub goes on counting from its old numbers.
void Z_Main_Menu_Ui_Controller::Set_Value_Gem_Ball_Gold() {
  total_Gem = Profile_Store::GetInt("GEM");
  RenDer_Text("", total_Gem_Text, total_Gem, "");
  total_Ball = Profile_Store::GetInt("BALL");
  RenDer_Text("", total_Ball_Text, total_Ball, "");
  total_Gold = Profile_Store::GetInt("GOLD");
  RenDer_Text("", total_Gold_Text, total_Gold, "");
}

void Z_Main_Menu_Ui_Controller::Get_Base_Vaue_Number() {
  level_Story_To_Set_Gold = Profile_Store::GetInt("LEVEL_STORY");
}

void Z_Main_Menu_Ui_Controller::RenDer_Text(std::string_view nothing_Text_1, Text* text_Get_Up,
                                            std::int32_t value_Text_Need_Render, std::string_view nothing_Text_2) {
  RenderNumberText(text_Get_Up, value_Text_Need_Render, nothing_Text_1, nothing_Text_2, &number_End_Text);
}

// --- panels ----------------------------------------------------------------------------------

void Z_Main_Menu_Ui_Controller::Set_Banner(bool homeBanner, std::string_view bannerText, bool backButton) {
  Show(main_Banner_Text_2, homeBanner);
  if (main_Banner_Text_1) main_Banner_Text_1->SetText(bannerText);
  Show(back_End_All_Canvas, backButton);
}

// Each panel is active only if it is the one passed in, so the previous one needs no tracking. If
// the requested reference is null, every panel that is set gets hidden. The backdrop is a separate
// choice, because only the upgrade panel wants it.
void Z_Main_Menu_Ui_Controller::Show_Panel(GameObject* panel, bool backdrop) {
  Show(menu_Ui, panel == menu_Ui);
  Show(shop_Ui, panel == shop_Ui);
  Show(upgrade_Ui, panel == upgrade_Ui);
  Show(quest_Ui, panel == quest_Ui);
  Show(play_Game_Ui, panel == play_Game_Ui);
  Show(character_UI_Background, backdrop);
  Show(spin_Image, panel == spin_Image);
  Show(settings_Ui, panel == settings_Ui);
}

// Example: opening upgrade at 0 s plans the lift for 0.2 s; going home at 0.1 s cancels that and
// plans 0.4 s. Without the cancel, the blocker would lift at 0.2 s, with the figure still moving.
void Z_Main_Menu_Ui_Controller::Block_Input_For(float seconds) {
  Show(backGround_Lock, true);
  // A newer schedule replaces an older one, so the blocker lifts after the latest movement.
  Engine::Get().scheduler().CancelInvoke(gameObject, "Lock_Menu_Scene");
  Invoke(
      gameObject, seconds, [this] { Lock_Menu_Scene(); }, "Lock_Menu_Scene");
}

void Z_Main_Menu_Ui_Controller::End_All_Canvas() {
  Set_Banner(true, "", false);
  Show_Panel(menu_Ui, false);
  // Only a visit to the upgrade panel sets this flag, so going home from elsewhere normally skips
  // the animation and the lock. Opening another panel doesn't clear it; the next return home does.
  if (is_Upgrade_Character_Active) {
    Log::Line("End animation player UI");
    is_Upgrade_Character_Active = false;
    if (player_Ui_Ani) player_Ui_Ani->SetTrigger("C_UI_Run");
    Block_Input_For(kLockAfterLeave);
  }
}

void Z_Main_Menu_Ui_Controller::Open_Shop_Canvas() {
  Set_Banner(false, "Shop", true);
  Show_Panel(shop_Ui, false);
  // The shop is started again on each opening, with the story level last read by
  // Get_Base_Vaue_Number.
  Call_Companion("Start_Shop_Code", level_Story_To_Set_Gold);
}

void Z_Main_Menu_Ui_Controller::Open_Upgrade_Canvas() {
  // Unlike the other full-screen panels, this one keeps the home banner and adds the back button
  // to it.
  Set_Banner(true, "", true);
  Show_Panel(upgrade_Ui, true);
  Log::Line("Open animation player UI");
  is_Upgrade_Character_Active = true;
  if (player_Ui_Ani) player_Ui_Ani->SetTrigger("C_UI_Idle");
  Block_Input_For(kLockAfterComeIn);
  if (upgrade_Contro) upgrade_Contro->Start_Upgrade_Code();
}

void Z_Main_Menu_Ui_Controller::Open_Quest_Canvas() {
  Set_Banner(false, "Quest", true);
  Show_Panel(quest_Ui, false);
  Call_Companion("Start_Quest_Code");
}

void Z_Main_Menu_Ui_Controller::Open_Play_Game_Canvas() {
  Set_Banner(false, "Play Mode", true);
  Show_Panel(play_Game_Ui, false);
}

void Z_Main_Menu_Ui_Controller::Open_Spin_Canvas() {
  Set_Banner(false, "Spin", true);
  // The wheel is brought up to date before it shows.
  Check_Spin();
  Show_Panel(spin_Image, false);
}

void Z_Main_Menu_Ui_Controller::Open_Settings_Canvas() {
  Set_Banner(false, "Settings", true);
  Show_Panel(settings_Ui, false);
}

void Z_Main_Menu_Ui_Controller::Lock_Menu_Scene() { Show(backGround_Lock, false); }

// --- popups ----------------------------------------------------------------------------------

// Quick claims would pile pill on pill in the middle of the screen: a new gain sends every popup
// still rising (of all three kinds) home at once, so only the latest reads.
void Z_Main_Menu_Ui_Controller::Hide_Earn_Popups() {
  static constexpr const char* kSingle[] = {"Gem", "Ball", "Gold", "Power"};
  static constexpr const char* kPair[] = {"Gem_Gold", "Gem_Ball", "Ball_Gold"};
  // The list is taken as a reference to an array, so its length is kept and one lambda serves
  // lists of four, three and one.
  auto hide = [](Animator* a, auto& triggers) {
    if (!a) return;
    // A trigger that was set but not yet used would fire after the jump to "Hidden" and bring the
    // old popup back, so all are cleared first.
    for (const char* t : triggers) a->ResetTrigger(t);
    if (!a->IsInState("Hidden")) a->Play("Hidden");
  };
  for (Animator* a : earn_Text_1_Ani) hide(a, kSingle);
  for (Animator* a : earn_Text_2_Ani) hide(a, kPair);
  static constexpr const char* kTriple[] = {"Gem_Ball_Gold"};
  for (Animator* a : earn_Text_3_Ani) hide(a, kTriple);
}

// A video pays while its card still covers the hub; a popup shown then would rise and fade
// unseen. It waits for the card to go (Play_Held_Popups, every tick).
bool Z_Main_Menu_Ui_Controller::Hold_Popup(int family, int kind, std::int32_t a, std::int32_t b, std::int32_t c) {
  // False tells the caller to show the popup now; true means it is stored and the caller must
  // stop.
  if (!Engine::Get().adOverlay().up()) return false;
  if (heldPopups_ == kHeldPopups) {  // only the latest few can matter to the player
    // The oldest entry is dropped: after five requests under one ad, the second to the fifth
    // remain, in order.
    for (int i = 1; i < kHeldPopups; ++i) held_[i - 1] = held_[i];
    --heldPopups_;
  }
  held_[heldPopups_++] = {family, kind, a, b, c};
  return true;
}

void Z_Main_Menu_Ui_Controller::Play_Held_Popups() {
  if (heldPopups_ == 0 || Engine::Get().adOverlay().up()) return;
  const int n = heldPopups_;
  // The count is cleared before the replay because each Set_Earn_Text_ call goes through
  // Hold_Popup again and may store its popup anew. Such an entry lands at or before the index
  // being replayed, so those still to come are not overwritten.
  heldPopups_ = 0;
  // Each replayed popup hides the one before it in the same pass, so the last one held is the one
  // left to read.
  for (int i = 0; i < n; ++i) {
    const HeldPopup p = held_[i];
    if (p.family == 1) Set_Earn_Text_1_Value(p.kind, p.a);
    if (p.family == 2) Set_Earn_Text_2_Value(p.kind, p.a, p.b);
    if (p.family == 3) Set_Earn_Text_3_Value(p.a, p.b, p.c);
  }
}

void Z_Main_Menu_Ui_Controller::Set_Earn_Text_1_Value(int set_Ani_1_Value, std::int32_t set_Value_1_Value) {
  static constexpr const char* kTrigger[] = {"Gem", "Ball", "Gold", "Power"};
  if (Hold_Popup(1, set_Ani_1_Value, set_Value_1_Value, 0, 0)) return;
  Hide_Earn_Popups();
  // The popups are used in turn, 0 to 5 and then 0 again, and the index is always valid for both
  // arrays.
  const auto i = static_cast<std::size_t>(score_Earn_Text_1);
  // Kinds count from 1 and the trigger list from 0, so kind 3 fires "Gold". An unknown kind fires
  // nothing, though the text, the turn and the sound still follow.
  if (set_Ani_1_Value >= 1 && set_Ani_1_Value <= 4 && earn_Text_1_Ani[i])
    earn_Text_1_Ani[i]->SetTrigger(kTrigger[set_Ani_1_Value - 1]);
  RenDer_Text("+", earn_Text_1_Text[i], set_Value_1_Value, "");
  score_Earn_Text_1 = score_Earn_Text_1 >= kSinglePopups - 1 ? 0 : score_Earn_Text_1 + 1;
  Add_Sound_Get_Coin();
}

void Z_Main_Menu_Ui_Controller::Set_Earn_Text_2_Value(int set_Ani_2_Value, std::int32_t set_Earn_2_Value_1,
                                                      std::int32_t set_Earn_2_Value_2) {
  static constexpr const char* kTrigger[] = {"Gem_Gold", "Gem_Ball", "Ball_Gold"};
  if (Hold_Popup(2, set_Ani_2_Value, set_Earn_2_Value_1, set_Earn_2_Value_2, 0)) return;
  Hide_Earn_Popups();
  const auto i = static_cast<std::size_t>(score_Earn_Text_2);
  if (set_Ani_2_Value >= 1 && set_Ani_2_Value <= 3 && earn_Text_2_Ani[i])
    earn_Text_2_Ani[i]->SetTrigger(kTrigger[set_Ani_2_Value - 1]);
  // Each popup owns two neighbouring texts: popup 0 has 0 and 1, popup 1 has 2 and 3. The amounts
  // must come in the order the kind names them.
  RenDer_Text("+", earn_Text_2_Text[i * 2], set_Earn_2_Value_1, "");
  RenDer_Text("+", earn_Text_2_Text[i * 2 + 1], set_Earn_2_Value_2, "");
  score_Earn_Text_2 = score_Earn_Text_2 == 0 ? 1 : 0;
  Add_Sound_Get_Coin();
}

void Z_Main_Menu_Ui_Controller::Set_Earn_Text_3_Value(std::int32_t set_Earn_3_Value_1, std::int32_t set_Earn_3_Value_2,
                                                      std::int32_t set_Earn_3_Value_3) {
  // There is only one combination of three, so the kind is stored as 0 and not read on replay.
  if (Hold_Popup(3, 0, set_Earn_3_Value_1, set_Earn_3_Value_2, set_Earn_3_Value_3)) return;
  Hide_Earn_Popups();
  const auto i = static_cast<std::size_t>(score_Earn_Text_3);
  if (earn_Text_3_Ani[i]) earn_Text_3_Ani[i]->SetTrigger("Gem_Ball_Gold");
  // Three texts belong to each popup, so popup 1 uses 3, 4 and 5.
  RenDer_Text("+", earn_Text_3_Text[i * 3], set_Earn_3_Value_1, "");
  RenDer_Text("+", earn_Text_3_Text[i * 3 + 1], set_Earn_3_Value_2, "");
  RenDer_Text("+", earn_Text_3_Text[i * 3 + 2], set_Earn_3_Value_3, "");
  score_Earn_Text_3 = score_Earn_Text_3 == 0 ? 1 : 0;
  Add_Sound_Get_Coin();
}

// --- sounds and videos -----------------------------------------------------------------------

void Z_Main_Menu_Ui_Controller::Play_Menu_Clip(int index) {
  if (!menu_Audio) return;
  menu_Audio->Stop();
  menu_Audio->clip = menu_Audi_Clip[static_cast<std::size_t>(index)];
  menu_Audio->Play();
}

// The level-up sound; a phone also gives a short buzz, when the player has vibration on.
void Z_Main_Menu_Ui_Controller::Add_Sound_Incre_Ablity() {
  Play_Menu_Clip(0);
  Engine::Get().Vibrate(0.5f, 90);
}
void Z_Main_Menu_Ui_Controller::Add_Sound_Sellect_Button() { Play_Menu_Clip(1); }
void Z_Main_Menu_Ui_Controller::Add_Sound_Get_Coin() { Play_Menu_Clip(2); }

void Z_Main_Menu_Ui_Controller::Watch_Video() {
  // False means that no component on this object binds the operation; a driver that is found but
  // has no video to show does not reach this log line.
  if (!Call_Companion("Show_Video_Ads")) Log::Line("Rewarded video: no video is ready");
}

void Z_Main_Menu_Ui_Controller::Ask_Reward_Video(int code) {
  // The code must be in place before the request, and a newer request overwrites an older code.
  score_Video_Watch = code;
  Watch_Video();
}

// A price the player cannot pay used to end in a tap that did nothing at all; a short line says
// which balance is short. It goes by itself, and a newer one replaces it and starts its time again.
void Z_Main_Menu_Ui_Controller::Say_Too_Few(bool gems, bool balls, bool gold) {
  const char* shortOf[3];
  // Collects the short balances in a fixed order, and n picks the sentence: gems and gold give n =
  // 2 and "Not enough gems and gold".
  int n = 0;
  if (gems) shortOf[n++] = "gems";
  if (balls) shortOf[n++] = "balls";
  if (gold) shortOf[n++] = "gold";
  if (n == 0 || !purse_Notice) return;
  // The longest sentence, with all three names, takes 31 characters and the terminator, so nothing
  // is cut and len stays within the buffer. A longer name needs this checked again.
  char buf[48];
  int len = 0;
  if (n == 1)
    len = std::snprintf(buf, sizeof buf, "Not enough %s", shortOf[0]);
  else if (n == 2)
    len = std::snprintf(buf, sizeof buf, "Not enough %s and %s", shortOf[0], shortOf[1]);
  else
    len = std::snprintf(buf, sizeof buf, "Not enough %s, %s and %s", shortOf[0], shortOf[1], shortOf[2]);
  Say_Notice(std::string_view(buf, len > 0 ? static_cast<std::size_t>(len) : 0));
}

void Z_Main_Menu_Ui_Controller::Say_Video_Not_Ready() { Say_Notice(kVideoNotReady); }

void Z_Main_Menu_Ui_Controller::Say_Notice(std::string_view text) {
  if (!purse_Notice) return;
  if (purse_Notice_Text) purse_Notice_Text->SetText(text);
  Show(purse_Notice, true);
  // The name must match the one given to Invoke below. Without the cancel, a notice at 0 s would
  // hide one shown at 1 s after only 0.6 s, instead of leaving it the full 1.6 s.
  Engine::Get().scheduler().CancelInvoke(gameObject, "Hide_Purse_Notice");
  Invoke(
      gameObject, kNoticeSeconds, [this] { Show(purse_Notice, false); }, "Hide_Purse_Notice");
}

// Looks the operation up by name on this object, then calls it through the binding's thunk on the
// component found. True says only that the operation exists and was called, not that it succeeded.
bool Z_Main_Menu_Ui_Controller::Call_Companion(std::string_view operation, int arg) {
  Component* target = nullptr;
  const Bindings::Op* op = Bindings::FindOn(*gameObject, operation, &target);
  if (!op) return false;
  op->thunk(target, op->member, BindingArg{arg});
  return true;
}

// --- balances --------------------------------------------------------------------------------

void Z_Main_Menu_Ui_Controller::Change_Gem(std::int64_t delta) {
  total_Gem = Balance::Add(total_Gem, delta);
  RenDer_Text("", total_Gem_Text, total_Gem, "");
  Profile_Store::SetInt("GEM", total_Gem);
}

void Z_Main_Menu_Ui_Controller::Change_Ball(std::int64_t delta) {
  total_Ball = Balance::Add(total_Ball, delta);
  RenDer_Text("", total_Ball_Text, total_Ball, "");
  Profile_Store::SetInt("BALL", total_Ball);
}

// The sum is held within limits: 50 gold and a delta of -80 leave 0, not -30. A missed price check
// would therefore sell for too little without any sign, so callers compare first.
void Z_Main_Menu_Ui_Controller::Change_Gold(std::int64_t delta) {
  total_Gold = Balance::Add(total_Gold, delta);
  RenDer_Text("", total_Gold_Text, total_Gold, "");
  Profile_Store::SetInt("GOLD", total_Gold);
}
