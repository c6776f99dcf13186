/*
 * Runs the quest board: it loads tiers and counters from the profile, fills in each row and pays
 * out claims. Start_Quest_Code has to come first, since it finds the hub that the rows and claims
 * call and loads the cached tiers and values. Check_Quest then redraws from those caches, using
 * the quest table for targets, rewards and texts. A claim pays through the hub, moves the tier on,
 * redraws and saves.
 */
#include "quests/Quest_Controller.h"

#include <limits>
#include <stdexcept>

#include "animation/Animator.h"
#include "core/Bindings.h"
#include "core/GameObject.h"
#include "menus/Z_Main_Menu_Ui_Controller.h"
#include "profile/ProfileKeys.h"
#include "profile/Profile_Store.h"
#include "ui/UiWidgets.h"

namespace {

// A waiting row is dimmed; a claimable one shows at full brightness.
constexpr Color kWaitingTint{0.8f, 0.8f, 0.8f, 1};
constexpr Color kClaimableTint{1, 1, 1, 1};

// Popup kinds of the hub.
constexpr int kGemPopup = 1;
constexpr int kBallPopup = 2;

std::size_t At(int row) { return static_cast<std::size_t>(row); }

// Adds up a quest's counters in 64 bits, where four 32-bit values cannot overflow. The gear quest
// with four tracks at level 1 gives 4.
std::int32_t ReadQuestValue(const QuestTable::Quest& q) {
  std::int64_t sum = 0;
  for (std::string_view key : q.keys)
    if (!key.empty()) sum += Profile_Store::GetInt(key);
  // Four 32-bit levels can only pass the range in a hand-edited profile; hold it at the edge.
  if (sum > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  if (sum < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(sum);
}

}  // namespace

void Quest_Controller::BindOperations() {
  using C = Quest_Controller;
  // Operations are registered under these strings, which are separate from the C++ names: renaming
  // a method does not change the name it is bound to.
  const char* k = "Quest_Controller";
  Bindings::Bind<C>(k, "Start_Quest_Code", &C::Start_Quest_Code);
  Bindings::Bind<C>(k, "Clam_Quest_1", &C::Clam_Quest_1);
  Bindings::Bind<C>(k, "Clam_Quest_2", &C::Clam_Quest_2);
  Bindings::Bind<C>(k, "Clam_Quest_3", &C::Clam_Quest_3);
  Bindings::Bind<C>(k, "Clam_Quest_4", &C::Clam_Quest_4);
  Bindings::Bind<C>(k, "Clam_Quest_5", &C::Clam_Quest_5);
  Bindings::Bind<C>(k, "Clam_Quest_6", &C::Clam_Quest_6);
  Bindings::Bind<C>(k, "Clam_Quest_7", &C::Clam_Quest_7);
  Bindings::Bind<C>(k, "Clam_Quest_8", &C::Clam_Quest_8);
  Bindings::Bind<C>(k, "Clam_Quest_9", &C::Clam_Quest_9);
  Bindings::Bind<C>(k, "Clam_Quest_10", &C::Clam_Quest_10);
  Bindings::Bind<C>(k, "Clam_Quest_11", &C::Clam_Quest_11);
  Bindings::Bind<C>(k, "Clam_Quest_12", &C::Clam_Quest_12);
}

void Quest_Controller::Start_Quest_Code() {
  z_Menu_Code_Quest = gameObject->GetComponent<Z_Main_Menu_Ui_Controller>();
  // Set_Quest and Clam_Quest use the hub pointer without checking it, so a missing hub stops here,
  // before any row is drawn.
  if (!z_Menu_Code_Quest) throw std::logic_error("the quest board must sit on the hub's object");
  quest_Rewards_Value.fill(0);
  Need_Value_Next_Quest_Value.fill(0);
  for (int r = 0; r < kRows; ++r) level_Quest[At(r)] = Profile_Store::GetInt(ProfileKeys::kQuest[At(r)]);
  Get_Quest_Value();
  Check_Quest();
}

// Refreshes the counters only. Tiers are loaded in Start_Quest_Code, and nothing on screen changes
// until Check_Quest runs.
void Quest_Controller::Get_Quest_Value() {
  for (int r = 0; r < kRows; ++r) quest_Value[At(r)] = ReadQuestValue(QuestTable::Row(r));
}

void Quest_Controller::Check_Quest() {
  if (notice_Quest_Object) notice_Quest_Object->SetActive(false);
  // Set_Quest only switches the claimable look on and has no branch that switches it off, so
  // without this reset a row would stay claimable after its claim.
  for (int r = 0; r < kRows; ++r) {
    if (Image* bg = bg_Quest_Image[At(r)]) bg->color = kWaitingTint;
    if (Image* pic = quest_Clam_Image[At(r)]) pic->shape = lock_Quest;
    if (Button* b = quest_Clam_Button[At(r)]) b->interactable = false;
  }
  Set_Quest_1();
  Set_Quest_2();
  Set_Quest_3();
  Set_Quest_4();
  Set_Quest_5();
  Set_Quest_6();
  Set_Quest_7();
  Set_Quest_8();
  Set_Quest_9();
  Set_Quest_10();
  Set_Quest_11();
  Set_Quest_12();
}

void Quest_Controller::Set_Quest(int row) {
  const std::size_t i = At(row);
  const QuestTable::Quest& q = QuestTable::Row(row);
  const std::int32_t tier = level_Quest[i];
  const std::int32_t target = QuestTable::Target(row, tier);
  const std::int32_t p = QuestTable::Progress(row, quest_Value[i]);
  Need_Value_Next_Quest_Value[i] = target;
  // Clam_Quest pays this cached amount, so it has to match the tier being shown.
  quest_Rewards_Value[i] = QuestTable::Reward(tier);

  if (Text* goal = level_Need_Value_Quest_Text[i]) {
    if (q.shortTarget) {
      z_Menu_Code_Quest->RenDer_Text(q.prefix, goal, target, q.suffix);
    } else {
      QuestTable::GoalText(row, tier, scratch_);
      goal->SetText(scratch_);
    }
  }
  if (Text* reward = quest_Rewards_Text[i]) z_Menu_Code_Quest->RenDer_Text("", reward, quest_Rewards_Value[i], "");

  Slider* bar = quest_Slider[i];
  if (bar) {
    // The range is set before the value so that the value is placed against this tier's target.
    // Floats hold whole numbers exactly only up to 16777216, so the bar may round large power
    // values; the text and the claim check use the integers.
    bar->minValue = 0;
    bar->maxValue = static_cast<float>(target);
    bar->SetValue(static_cast<float>(p));
  }
  QuestTable::ProgressText(p, target, tier, scratch_);
  if (Text* t = quest_Slider_Text[i]) t->SetText(scratch_);

  if (QuestTable::Claimable(p, target, tier)) {
    if (notice_Quest_Object) notice_Quest_Object->SetActive(true);
    if (Image* bg = bg_Quest_Image[i]) bg->color = kClaimableTint;
    if (Image* pic = quest_Clam_Image[i]) pic->shape = unlock_Quest;
    if (Button* b = quest_Clam_Button[i]) b->interactable = true;
  }
  // A finished row shows a full bar whatever its counter says.
  if (QuestTable::Finished(tier) && bar) bar->SetValue(bar->maxValue);
}

void Quest_Controller::Clam_Quest(int row) {
  const std::size_t i = At(row);
  // Taken before the tier moves, because Check_Quest overwrites the cached amount: after a tier 1
  // claim of 500 the field already holds 700 for tier 2.
  const std::int32_t reward = quest_Rewards_Value[i];
  const bool inGems = QuestTable::Row(row).paidIn == QuestTable::Currency::Gem;
  // The hub redraws the balance and marks its key; the single flush below carries the balance
  // and the new tier together, so a crash cannot pay a quest twice or move it without paying.
  if (inGems)
    z_Menu_Code_Quest->Change_Gem(reward);
  else
    z_Menu_Code_Quest->Change_Ball(reward);
  z_Menu_Code_Quest->Set_Earn_Text_1_Value(inGems ? kGemPopup : kBallPopup, reward);
  ++level_Quest[i];
  // Redraws with the new tier and the cached counters. The row can be claimable again at once: 500
  // kills meet the 100 of tier 1 and then the 500 of tier 2.
  Check_Quest();
  if (Animator* fx = earn_Quest_Effect_Ani[i]) fx->SetTrigger("Effect_Active");
  Profile_Store::SetInt(ProfileKeys::kQuest[i], level_Quest[i]);
  Profile_Store::Save();
}
