// The shop's two free gift tracks. Each gift is locked until its track's lifetime counter
// ("WATCH_VIDEO" or "SPIN_VALUE") reaches its threshold, then collectable once, then collected for
// good; the states are not stored but worked out afresh from the counter and the collected flags
// at every refresh. A collection pays through the hub's balances with one flush that also stores
// the gift's collected flag.
#include <charconv>

#include "core/GameObject.h"
#include "profile/Profile_Store.h"
#include "shop/Purse.h"
#include "shop/Shop_Controller.h"
#include "ui/UiWidgets.h"

// The arrays run in parallel, so entry 2 of each describes gift 3: "W_VIDEO_FREE_3", 50 videos,
// 1200 gems and as many balls. The collected keys name flags kept in players' profiles; renaming
// one would make a gift already taken collectable again.
const Shop_Controller::Gift_Track_Rule Shop_Controller::kWatch_Video_Track{
    "WATCH_VIDEO",
    {"W_VIDEO_FREE_1", "W_VIDEO_FREE_2", "W_VIDEO_FREE_3", "W_VIDEO_FREE_4", "W_VIDEO_FREE_5", "W_VIDEO_FREE_6",
     "W_VIDEO_FREE_7"},
    {10, 20, 50, 100, 500, 1000, 5000},
    {400, 600, 1200, 2400, 12000, 28000, 120000}};

// The shop only reads this counter and never raises it. At 30 spins the third gift unlocks and
// pays 2000 gems and 2000 balls.
const Shop_Controller::Gift_Track_Rule Shop_Controller::kSpin_Track{
    "SPIN_VALUE",
    {"SPIN_FREE_GIFT_1", "SPIN_FREE_GIFT_2", "SPIN_FREE_GIFT_3", "SPIN_FREE_GIFT_4", "SPIN_FREE_GIFT_5",
     "SPIN_FREE_GIFT_6", "SPIN_FREE_GIFT_7"},
    {10, 20, 30, 50, 100, 200, 500},
    {800, 1400, 2000, 4000, 8000, 20000, 40000}};

// The members are references, so a view passed by value still writes to the controller's own
// arrays and total. Both builders below fill it by position, and several neighbours share a type,
// so a swapped pair would compile and drive the wrong widgets: keep the order the same in all
// three places.
struct Shop_Controller::Gift_Track_View {
  std::vector<Button*>& button;
  std::vector<Image*>& picture;
  std::vector<Text*>& counterText;
  std::vector<GameObject*>& counter;
  std::vector<GameObject*>& banner;
  std::vector<GameObject*>& label;
  std::vector<Text*>& labelText;
  std::vector<GameObject*>& icon;
  std::int32_t& total;
  std::vector<std::int32_t>& need;
  std::vector<std::int32_t>& collected;
};

namespace {
// Lets a widget list be shorter than the number of gifts: a missing entry reads as null, and the
// refresh skips it.
template <class T>
T* At(const std::vector<T*>& v, std::size_t i) {
  return i < v.size() ? v[i] : nullptr;
}
void Show(GameObject* o, bool shown) {
  if (o) o->SetActive(shown);
}
const Color kLockedTint{0.6f, 0.6f, 0.6f, 1.0f};
}  // namespace

Shop_Controller::Gift_Track_View Shop_Controller::Watch_Video_View() {
  return {watch_Video_Collect_Button,
          watch_Video_Collect_Image,
          free_Watch_Video_Total_dolar_Text,
          free_Watch_Video_Total_Dolar_Text_Object,
          free_Watch_Video_Total_Banner_Dolar_Object,
          free_Watch_Video_Collider_Text_Object,
          free_Watch_Video_Collider_Text,
          watch_Video_Icon,
          total_Watch_Video,
          watch_Video_Gift_Need_Value,
          watch_Video_Free_Gift_Get_In_Level};
}

Shop_Controller::Gift_Track_View Shop_Controller::Spin_View() {
  return {spin_Collect_Button,
          spin_Video_Collect_Image,
          spin_Total_dolar_Text,
          spin_Total_Dolar_Text_Object,
          spin_Total_Banner_Dolar_Object,
          spin_Collider_Text_Object,
          spin_Collider_Text,
          spin_Icon,
          total_Spin,
          spin_Gift_Need_Value,
          spin_Gift_Get_In_Level};
}

// The collect buttons decide how many gifts a track handles, because a refresh takes its count
// from the size of the collected array. Start_Shop_Code calls this before the first refresh; until
// then that array is empty and no gift is drawn.
void Shop_Controller::New_Gift_Arrays() {
  watch_Video_Gift_Need_Value.assign(watch_Video_Collect_Button.size(), 0);
  watch_Video_Free_Gift_Get_In_Level.assign(watch_Video_Collect_Button.size(), 0);
  spin_Gift_Need_Value.assign(spin_Collect_Button.size(), 0);
  spin_Gift_Get_In_Level.assign(spin_Collect_Button.size(), 0);
}

void Shop_Controller::Set_Free_Watch_Video_Gift_Shop() {
  Refresh_Gift_Track(kWatch_Video_Track, Watch_Video_View(), 0);
}
void Shop_Controller::Set_Free_Spin_Gift_Shop() { Refresh_Gift_Track(kSpin_Track, Spin_View(), 1); }

// Rereads the counter and flags from the profile, gives each gift one of three states (locked,
// ready, collected), sets its widgets to match, then updates the notices.
void Shop_Controller::Refresh_Gift_Track(const Gift_Track_Rule& rule, Gift_Track_View v, int track) {
  v.total = Profile_Store::GetInt(rule.counterKey);
  // The rules hold exactly kGifts entries, so extra buttons must not index past them.
  const std::size_t gifts = std::min<std::size_t>(v.collected.size(), kGifts);
  for (std::size_t g = 0; g < gifts; ++g) {
    v.collected[g] = Profile_Store::GetInt(rule.collectedKeys[g]);
    v.need[g] = rule.thresholds[g];
  }
  // An int32 needs at most 11 characters, sign included, so the conversion cannot run out of room.
  // to_chars adds no terminating zero, which is why the text is passed on with its length.
  char digits[16];
  const auto end = std::to_chars(digits, digits + sizeof digits, v.total).ptr;
  bool waiting = false;
  for (std::size_t g = 0; g < gifts; ++g) {
    if (Text* t = At(v.counterText, g)) t->SetText(std::string_view(digits, static_cast<std::size_t>(end - digits)));
    const bool collected = v.collected[g] >= 1;
    // With 50 videos counted, gifts 1 to 3 are ready unless already collected, while gift 4 needs
    // 100 and stays locked. Only a ready gift gets a pressable button, and Collect_Gift relies on
    // that.
    const bool ready = !collected && v.total >= v.need[g];
    waiting = waiting || ready;
    if (Button* b = At(v.button, g)) b->interactable = ready;
    if (Image* p = At(v.picture, g)) {
      p->color = collected || ready ? Color::White() : kLockedTint;
      p->shape = lock_unlock_Collect_Sprite[collected ? 1 : 0];
    }
    Show(At(v.counter, g), !collected && !ready);
    Show(At(v.banner, g), !collected && !ready);
    Show(At(v.label, g), collected || ready);
    if (Text* t = At(v.labelText, g)) {
      t->color = collected ? Color::Black() : Color::Yellow();
      t->SetText(collected ? "Collected" : "Collect");
    }
    Show(At(v.icon, g), !collected && !ready);
  }
  // Remembered per track, so refreshing one track cannot put out a notice that the other still
  // needs. The notices go dark only when neither track has a gift waiting.
  gift_Waiting_[static_cast<std::size_t>(track)] = waiting;
  const bool lit = gift_Waiting_[0] || gift_Waiting_[1];
  Show(Shop_Notice, lit);
  Show(Free_Notice, lit);
}

// Takes the gift number from 1 to 7 and expects that gift to be ready; it does not compare the
// counter with the threshold again.
void Shop_Controller::Collect_Gift(const Gift_Track_Rule& rule, Gift_Track_View v, int gift) {
  const auto g = static_cast<std::size_t>(gift - 1);
  if (g < v.collected.size()) v.collected[g] = 1;
  // Set before the payment, because Set_Earn_Gif refreshes both tracks from the stored flags and
  // then flushes. Set afterwards, the gift would still be drawn as ready and its flag would miss
  // that flush.
  Profile_Store::SetInt(rule.collectedKeys[g], 1);
  Set_Earn_Gif(rule.gems[g], rule.gems[g]);
}

void Shop_Controller::Get_Watch_Video_Gif_1() { Collect_Gift(kWatch_Video_Track, Watch_Video_View(), 1); }
void Shop_Controller::Get_Watch_Video_Gif_2() { Collect_Gift(kWatch_Video_Track, Watch_Video_View(), 2); }
void Shop_Controller::Get_Watch_Video_Gif_3() { Collect_Gift(kWatch_Video_Track, Watch_Video_View(), 3); }
void Shop_Controller::Get_Watch_Video_Gif_4() { Collect_Gift(kWatch_Video_Track, Watch_Video_View(), 4); }
void Shop_Controller::Get_Watch_Video_Gif_5() { Collect_Gift(kWatch_Video_Track, Watch_Video_View(), 5); }
void Shop_Controller::Get_Watch_Video_Gif_6() { Collect_Gift(kWatch_Video_Track, Watch_Video_View(), 6); }
void Shop_Controller::Get_Watch_Video_Gif_7() { Collect_Gift(kWatch_Video_Track, Watch_Video_View(), 7); }
void Shop_Controller::Get_Spin_Gif_1() { Collect_Gift(kSpin_Track, Spin_View(), 1); }
void Shop_Controller::Get_Spin_Gif_2() { Collect_Gift(kSpin_Track, Spin_View(), 2); }
void Shop_Controller::Get_Spin_Gif_3() { Collect_Gift(kSpin_Track, Spin_View(), 3); }
void Shop_Controller::Get_Spin_Gif_4() { Collect_Gift(kSpin_Track, Spin_View(), 4); }
void Shop_Controller::Get_Spin_Gif_5() { Collect_Gift(kSpin_Track, Spin_View(), 5); }
void Shop_Controller::Get_Spin_Gif_6() { Collect_Gift(kSpin_Track, Spin_View(), 6); }
void Shop_Controller::Get_Spin_Gif_7() { Collect_Gift(kSpin_Track, Spin_View(), 7); }

// Pays a gift and redraws both tracks, so the button just used goes dead and the notices are
// worked out again.
void Shop_Controller::Set_Earn_Gif(std::int32_t gem, std::int32_t ball) {
  Purse* hub = z_Menu_Code_Shop;
  if (!hub) return;
  hub->Change_Gem(gem);
  hub->Change_Ball(ball);
  hub->Set_Earn_Text_2_Value(2, gem, ball);
  Set_Free_Watch_Video_Gift_Shop();
  Set_Free_Spin_Gift_Shop();
  // Read back from the hub after both changes, so the flush stores the new totals along with the
  // collected flag.
  Profile_Store::SetInt("GEM", hub->Gems());
  Profile_Store::SetInt("BALL", hub->Balls());
  Profile_Store::Save();
}
