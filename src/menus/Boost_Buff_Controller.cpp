#include "menus/Boost_Buff_Controller.h"

#include <algorithm>
#include <cstdio>

#include "ads/Video_Ads.h"
#include "audio/AudioSource.h"
#include "core/Bindings.h"
#include "core/GameObject.h"
#include "core/Time.h"
#include "engine/Engine.h"
#include "menus/Z_Main_Menu_Ui_Controller.h"
#include "profile/Balance.h"
#include "profile/ProfileKeys.h"
#include "profile/Profile_Store.h"
#include "ui/UiWidgets.h"

namespace {
// The bar never runs ahead of the build, and never fills faster than this, so the overlay reads
// as a loading screen rather than a flicker when the battle builds in a few frames.
constexpr float kBarFillSeconds = 0.5f;
// The hint line turns the titles' gold while it tells the player something.
const Color kNoticeColor{1.0f, 0.769f, 0.227f, 1.0f};
}  // namespace

void Boost_Buff_Controller::BindOperations() {
  using B = Boost_Buff_Controller;
  const char* c = "Boost_Buff_Controller";
  Bindings::Bind<B>(c, "Open_Choose_Buff_Object", &B::Open_Choose_Buff_Object);
  Bindings::Bind<B>(c, "Add_Sound_Sellect_Menu", &B::Add_Sound_Sellect_Menu);
  Bindings::Bind<B>(c, "Watch_Ads_To_Get_Buff_Attack", &B::Watch_Ads_To_Get_Buff_Attack);
  Bindings::Bind<B>(c, "Watch_Ads_To_Get_Buff_Hp", &B::Watch_Ads_To_Get_Buff_Hp);
  Bindings::Bind<B>(c, "Watch_Ads_To_Get_Buff_Full_Power", &B::Watch_Ads_To_Get_Buff_Full_Power);
  Bindings::Bind<B>(c, "End_Watch_Ads_To_Get_Buff", &B::End_Watch_Ads_To_Get_Buff);
  Bindings::Bind<B>(c, "Back_Buff_To_Level", &B::Back_Buff_To_Level);
  Bindings::Bind<B>(c, "Load_Play_Game", &B::Load_Play_Game);
  Bindings::Bind<B>(c, "Say_Video_Not_Ready", &B::Say_Video_Not_Ready);
}

bool& Boost_Buff_Controller::Flag(int boost) {
  if (boost == 0) return buff_Attack_Phantram;
  if (boost == 1) return buff_Hp_Phantram;
  return buff_Full_Energy;
}

void Boost_Buff_Controller::Start() {
  video_Ads_Code = gameObject->GetComponent<Video_Ads>();
  if (Z_Main_Menu_Ui_Controller::choose_Mode_Level > 1) Open_Choose_Buff_Object();
}

void Boost_Buff_Controller::ShowBoost(int i, bool earned) {
  const auto k = static_cast<std::size_t>(i);
  if (buff_Button[k]) buff_Button[k]->interactable = !earned;
  if (buff_Icon_Image[k]) buff_Icon_Image[k]->shape = earned ? buff_Red_Watched_Icon[k] : buff_White_Watched_Icon[k];
  if (watch_Video_Object[k]) watch_Video_Object[k]->SetActive(!earned);
}

void Boost_Buff_Controller::Open_Choose_Buff_Object() {
  if (choose_Buff_Object) choose_Buff_Object->SetActive(true);
  for (int i = 0; i < kBoosts; ++i) ShowBoost(i, Flag(i));
}

void Boost_Buff_Controller::Add_Sound_Sellect_Menu() {
  if (!audio_Ui) return;
  audio_Ui->Stop();
  audio_Ui->Play();
}

void Boost_Buff_Controller::WatchFor(int code) {
  Z_Main_Menu_Ui_Controller::score_Video_Watch = code;
  if (video_Ads_Code) video_Ads_Code->Show_Video_Ads();
}

void Boost_Buff_Controller::Say_Video_Not_Ready() {
  if (!buff_Hint_Text) return;
  if (!saying_) buff_Hint_Color = buff_Hint_Text->color;
  saying_ = true;
  buff_Hint_Text->SetText(Z_Main_Menu_Ui_Controller::kVideoNotReady);
  buff_Hint_Text->color = kNoticeColor;
  Engine::Get().scheduler().CancelInvoke(gameObject, "Restore_Buff_Hint");
  Invoke(
      gameObject, kNoticeSeconds,
      [this] {
        buff_Hint_Text->SetText(buff_Hint);
        buff_Hint_Text->color = buff_Hint_Color;
        saying_ = false;
      },
      "Restore_Buff_Hint");
}

void Boost_Buff_Controller::Watch_Ads_To_Get_Buff_Attack() { WatchFor(4); }
void Boost_Buff_Controller::Watch_Ads_To_Get_Buff_Hp() { WatchFor(5); }
void Boost_Buff_Controller::Watch_Ads_To_Get_Buff_Full_Power() { WatchFor(6); }

void Boost_Buff_Controller::End_Watch_Ads_To_Get_Buff() {
  const int code = Z_Main_Menu_Ui_Controller::score_Video_Watch;
  if (code >= kFirstBoostCode && code < kFirstBoostCode + kBoosts) {
    const int i = code - kFirstBoostCode;
    ShowBoost(i, true);
    Flag(i) = true;
  }
  // The paid video's handlers go; only its closing is still heard, to load a fresh ad with all
  // its handlers. Detaching alone would leave the driver deaf for the rest of the visit, so a
  // second boost video would play and pay nothing.
  if (Video_Ads* v = video_Ads_Code) {
    v->Remove_Video_Ads_Events();
    if (v->rewardedAd)
      v->rewardedAd->Attach(AdEvent::Closed, this, [v](AdId, const AdEventArgs&) { v->Load_Video_Ads(); });
  }
  Profile_Store::SetInt(ProfileKeys::kWatchVideo, Balance::CountOne(Profile_Store::GetInt(ProfileKeys::kWatchVideo)));
  Profile_Store::Save();
}

void Boost_Buff_Controller::Back_Buff_To_Level() {
  if (choose_Buff_Object) choose_Buff_Object->SetActive(false);
}

void Boost_Buff_Controller::Load_Play_Game() {
  // One load at a time: a second press while the battle builds changes nothing.
  if (load_) return;
  Engine::Get().scheduler().StartTask(gameObject, LevelLoad());
}

Task Boost_Buff_Controller::LevelLoad() {
  if (levelLoadScene) levelLoadScene->SetActive(true);
  for (GameObject* o : load_Covered_Objects) o->SetActive(false);
  load_ = Engine::Get().scenes().LoadSceneAsync("Play");
  load_->allowSceneActivation = false;
  float shown = 0;
  int shownPercent = -1;
  char label[8];
  while (!load_->isDone()) {
    shown = std::min(load_->progress(), shown + Time::unscaledDeltaTime / kBarFillSeconds);
    if (load_->isBuilt() && shown >= load_->progress()) {
      // Built and the bar has caught up: the last share fills with the switch itself.
      shown = 1;
      load_->allowSceneActivation = true;
    }
    if (load_Progress_Slider) load_Progress_Slider->SetValue(shown);
    const int percent = static_cast<int>(shown * 100);
    if (percent != shownPercent && load_Progress_Text) {
      std::snprintf(label, sizeof label, "%d%%", percent);
      load_Progress_Text->SetText(label);
      shownPercent = percent;
    }
    co_await NextFrame{};
  }
}
