#pragma once
#include <cstdint>

#include "core/Component.h"

class GameObject;
class SpinPanel;
class Text;

// The daily rhythm of the lucky spin. It keeps the moment of the last free spin in the profile
// ("DATE_SPIN_PER_DAY", see StoredDateText), and every frame while the hub runs it decides whether a
// day has passed since then: if so the hub's spin panel goes to free mode, otherwise to video mode
// with a countdown to the next free spin.
//
// Dates are local wall-clock times in 100 ns ticks since year 1, from the device clock. `oldDate`
// is what was last loaded from the profile; it lags behind a free spin until the spin's reward is
// collected and the hub reloads it.
class Time_Controller : public Component {
 public:
  static void BindOperations();

  // The first-run step: a profile that never stored a spin moment gets the earliest date ("0").
  void Awake() override;
  void Update() override;

  void Check_Time_To_Active_Free_Spin();
  void Save_Time_Active_Spin();

  int first_Save_Date_Time = 0;
  Text* time_Text = nullptr;
  GameObject* time_Image = nullptr;
  std::int64_t currentDate = 0;
  std::int64_t oldDate = 0;
  std::int64_t temp_Date = 0;
  std::int64_t difference_Time = 0;
  int difference_Time_Hours = 0;
  int difference_Time_Min = 0;
  int difference_Time_Sec = 0;
  SpinPanel* main_Menu_Contro = nullptr;  // the hub, on the same object

 private:
  SpinPanel* Hub();
  void ShowCountdown();
  bool badDateLogged_ = false;
};
