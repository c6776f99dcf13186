#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "ads/VideoRewardPayer.h"
#include "core/Component.h"
#include "core/Math.h"
#include "core/Task.h"

class AsyncOperation;
class AudioSource;
class Video_Ads;
class Button;
class Image;
class Slider;
class Text;

// The pre-battle boost panel of both select scenes, and the loading of the battle behind the
// loading overlay. The boost flags live for the whole process: the panel sets them when a
// rewarded video pays, the next battle's player set-up applies and clears them, so a boost lasts
// exactly one battle and an unused one waits for the next visit.
class Boost_Buff_Controller : public Component, public VideoRewardPayer {
 public:
  static constexpr int kBoosts = 3;
  static constexpr int kFirstBoostCode = 4;  // video codes 4, 5, 6 pay boosts 0, 1, 2

  static void BindOperations();

  void Start() override;

  void Open_Choose_Buff_Object();
  void Add_Sound_Sellect_Menu();
  void Watch_Ads_To_Get_Buff_Attack();
  void Watch_Ads_To_Get_Buff_Hp();
  void Watch_Ads_To_Get_Buff_Full_Power();
  // Pays the boost of the pending video code (4 attack, 5 health, 6 full energy).
  void End_Watch_Ads_To_Get_Buff();
  bool Pays_Video_Reward(int code) const override {
    return code >= kFirstBoostCode && code < kFirstBoostCode + kBoosts;
  }
  void Pay_Video_Reward(int) override { End_Watch_Ads_To_Get_Buff(); }
  void Back_Buff_To_Level();
  void Load_Play_Game();
  // A press for a video that is not ready yet: the panel's hint line says so for a moment.
  void Say_Video_Not_Ready();
  static constexpr float kNoticeSeconds = 1.6f;

  // The rewarded-video driver on this object, fetched at start.
  Video_Ads* video_Ads_Code = nullptr;
  AudioSource* audio_Ui = nullptr;  // scene
  static inline bool buff_Attack_Phantram = false;
  static inline bool buff_Hp_Phantram = false;
  static inline bool buff_Full_Energy = false;
  GameObject* levelLoadScene = nullptr;                        // scene: the loading overlay
  GameObject* choose_Buff_Object = nullptr;                    // scene: the panel
  std::array<Button*, kBoosts> buff_Button{};                  // scene: attack, health, energy
  std::array<Image*, kBoosts> buff_Icon_Image{};               // scene
  std::array<std::string, kBoosts> buff_Red_Watched_Icon{};    // scene: image shapes
  std::array<std::string, kBoosts> buff_White_Watched_Icon{};  // scene
  std::array<GameObject*, kBoosts> watch_Video_Object{};       // scene
  // Scene: what the opaque loading overlay covers (the select screen, the panel). It is hidden
  // while the overlay shows, so the frames of the load draw the overlay alone.
  std::vector<GameObject*> load_Covered_Objects;
  // Scene: the bar and the percentage of the loading overlay.
  Slider* load_Progress_Slider = nullptr;
  Text* load_Progress_Text = nullptr;
  // Scene: the panel's hint line, and what it reads when it is not telling the player anything.
  Text* buff_Hint_Text = nullptr;
  std::string buff_Hint;
  Color buff_Hint_Color;

  static bool& Flag(int boost);

 private:
  Task LevelLoad();
  void ShowBoost(int i, bool earned);
  void WatchFor(int code);
  bool saying_ = false;

  std::shared_ptr<AsyncOperation> load_;
};
