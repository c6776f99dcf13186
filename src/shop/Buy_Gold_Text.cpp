/*
 * Runs the panel that trades balls for points. Start loads the totals from the profile into the
 * component, and the exchanges work on those copies. A successful trade refreshes the counters and
 * writes both totals back, while Update keeps the labels in step with the fields.
 */
#include "shop/Buy_Gold_Text.h"

#include <charconv>
#include <string_view>

#include "core/Bindings.h"
#include "profile/Balance.h"
#include "profile/ProfileKeys.h"
#include "profile/Profile_Store.h"
#include "shop/Purse.h"
#include "ui/UiWidgets.h"

namespace {
// A missing label is skipped. The longest 32-bit value, -2147483648, takes 11 characters, so the
// buffer has room to spare.
void ShowDecimal(Text* text, std::int32_t value) {
  if (!text) return;
  char buf[16];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  // Text ignores a string equal to the one it holds, so this rebuilds nothing on a quiet frame.
  text->SetText(std::string_view(buf, ec == std::errc() ? static_cast<std::size_t>(end - buf) : 0));
}
}  // namespace

void Buy_Gold_Text::BindOperations() {
  using C = Buy_Gold_Text;
  Bindings::Bind<C>("Buy_Gold_Text", "Buy_10_Point", &C::Buy_10_Point);
  Bindings::Bind<C>("Buy_Gold_Text", "Buy_50_Point", &C::Buy_50_Point);
  Bindings::Bind<C>("Buy_Gold_Text", "Buy_100_Point", &C::Buy_100_Point);
}

void Buy_Gold_Text::Start() {
  total_Ball = Profile_Store::GetInt(ProfileKeys::kTotalBall);
  ShowDecimal(total_Ball_Text, total_Ball);
  total_Point = Profile_Store::GetInt(ProfileKeys::kTotalPoint);
  ShowDecimal(total_Point_text, total_Point);
  like_Score = Profile_Store::GetInt(ProfileKeys::kLike);
  // Set here only; Update does not refresh this label.
  if (like_Text) like_Text->SetText(like_Score < 1 ? "+30" : "Thanks");
}

void Buy_Gold_Text::Update() { Show_Counters(); }

void Buy_Gold_Text::Show_Counters() {
  ShowDecimal(total_Ball_Text, total_Ball);
  ShowDecimal(total_Point_text, total_Point);
}

void Buy_Gold_Text::Exchange(std::int32_t balls, std::int32_t points) {
  // An exact balance is enough: 1000 balls pay for a price of 1000 and leave 0. A refusal returns
  // before either total changes or anything is saved.
  if (total_Ball < balls) {
    if (purse) purse->Say_Too_Few(false, true, false);
    return;
  }
  total_Ball -= balls;
  total_Point = Balance::Add(total_Point, points);
  Save_Ball_And_Point();
}

// Balls paid come first, points gained second. Larger trades are cheaper per point: 50 balls, then
// 49, then 47.5.
void Buy_Gold_Text::Buy_10_Point() { Exchange(1000, 20); }
void Buy_Gold_Text::Buy_50_Point() { Exchange(4900, 100); }
void Buy_Gold_Text::Buy_100_Point() { Exchange(9500, 200); }

void Buy_Gold_Text::Save_Ball_And_Point() {
  Show_Counters();
  Profile_Store::SetInt(ProfileKeys::kTotalBall, total_Ball);
  Profile_Store::SetInt(ProfileKeys::kTotalPoint, total_Point);
  // Saved once, after both totals are set, so the spent balls and the gained points go into the
  // same save.
  Profile_Store::Save();
}
