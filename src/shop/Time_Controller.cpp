/*
 * Decides each frame whether the free spin is due, and shows how long is left when it is not.
 * Awake seeds the profile on the first run, Check_Time_To_Active_Free_Spin loads the stored moment
 * into oldDate, and Update compares that with the clock. Save_Time_Active_Spin writes the profile
 * but leaves oldDate alone, so Update follows a new spin only after the next check.
 */
#include "shop/Time_Controller.h"

#include <cstdio>
#include <string>

#include "core/Bindings.h"
#include "core/GameObject.h"
#include "engine/Engine.h"
#include "profile/Profile_Store.h"
#include "services/Clock.h"
#include "services/Log.h"
#include "shop/SpinPanel.h"
#include "shop/StoredDateText.h"
#include "ui/Text.h"

namespace {
constexpr std::int64_t kTicksPerSecond = StoredDateText::kTicksPerSecond;

// The zone's offset at a UTC instant given in ticks since year 1.
int OffsetAt(std::int64_t utcTicks, const void* context) {
  // The cast holds only for a context that was passed as a Clock pointer, as
  // Check_Time_To_Active_Free_Spin does.
  const auto* clock = static_cast<const Clock*>(context);
  const double unix = static_cast<double>(utcTicks - Clock::kUnixEpochTicks) / static_cast<double>(kTicksPerSecond);
  return clock->UtcOffsetSecondsAt(unix);
}
}  // namespace

void Time_Controller::BindOperations() {
  Bindings::Bind<Time_Controller>("Time_Controller", "Check_Time_To_Active_Free_Spin",
                                  &Time_Controller::Check_Time_To_Active_Free_Spin);
  Bindings::Bind<Time_Controller>("Time_Controller", "Save_Time_Active_Spin", &Time_Controller::Save_Time_Active_Spin);
}

void Time_Controller::Awake() {
  first_Save_Date_Time = Profile_Store::GetInt("SET_FIRST_SAVE_TIME");
  // Past the first run the stored date must stay, or every launch would make the spin due again.
  if (first_Save_Date_Time > 0) return;
  Profile_Store::SetString("DATE_SPIN_PER_DAY", "0");
  first_Save_Date_Time = 1;
  Profile_Store::SetInt("SET_FIRST_SAVE_TIME", 1);
  Profile_Store::Save();
}

SpinPanel* Time_Controller::Hub() {
  if (!main_Menu_Contro) main_Menu_Contro = gameObject->GetComponent<SpinPanel>();
  return main_Menu_Contro;
}

void Time_Controller::Check_Time_To_Active_Free_Spin() {
  main_Menu_Contro = gameObject->GetComponent<SpinPanel>();
  const std::string text = Profile_Store::GetString("DATE_SPIN_PER_DAY");
  if (const auto stored = StoredDateText::Parse(text)) {
    temp_Date = *stored;
    oldDate = StoredDateText::DecodeToLocal(temp_Date, OffsetAt, &Engine::Get().clock());
    return;
  }
  // A text the timer never writes (absent, edited, damaged): count it as no free spin taken yet,
  // so the spin is due and the next free spin stores a good one.
  temp_Date = 0;
  oldDate = 0;
  // Logged once per component, however often the check meets a bad text.
  if (!badDateLogged_) {
    badDateLogged_ = true;
    Log::Line("spin timer: \"DATE_SPIN_PER_DAY\" holds \"" + text +
              "\", not a stored date; the free spin counts as due");
  }
}

void Time_Controller::Save_Time_Active_Spin() {
  const Clock& clock = Engine::Get().clock();
  const double now = clock.NowUnixSeconds();
  const std::int64_t stored = StoredDateText::EncodeLocal(clock.LocalNowTicks(), clock.UtcOffsetSecondsAt(now));
  Profile_Store::SetString("DATE_SPIN_PER_DAY", StoredDateText::Format(stored));
  Profile_Store::Save();
}

void Time_Controller::Update() {
  SpinPanel* hub = Hub();
  if (!hub) return;
  currentDate = Engine::Get().clock().LocalNowTicks();
  // Exactly 24 hours counts as due, and an oldDate of 0 is due under any present-day clock.
  if (oldDate + StoredDateText::kTicksPerDay <= currentDate) {
    hub->Active_Spin_Free_Or_Watch_And_notice(1);
    if (time_Image) time_Image->SetActive(false);
    return;
  }
  hub->Active_Spin_Free_Or_Watch_And_notice(2);
  difference_Time = oldDate + StoredDateText::kTicksPerDay - currentDate;
  // Whole days are no component: a clock set far back still shows under 24 hours.
  const std::int64_t seconds = difference_Time / kTicksPerSecond;
  // With 18429 seconds left the three parts are 5, 7 and 9, shown as 5:7:9 without leading zeros;
  // part seconds are dropped.
  difference_Time_Hours = static_cast<int>(seconds / 3600 % 24);
  difference_Time_Min = static_cast<int>(seconds / 60 % 60);
  difference_Time_Sec = static_cast<int>(seconds % 60);
  if (time_Image) time_Image->SetActive(true);
  ShowCountdown();
}

void Time_Controller::ShowCountdown() {
  if (!time_Text) return;
  char buf[32];
  const int n =
      std::snprintf(buf, sizeof buf, "%d:%d:%d", difference_Time_Hours, difference_Time_Min, difference_Time_Sec);
  // Update passes parts of at most 23, 59 and 59, so n stays far below the buffer size.
  time_Text->SetText(std::string_view(buf, static_cast<std::size_t>(n)));
}
