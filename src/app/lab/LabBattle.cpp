#include "app/lab/LabBattle.h"

#include <ctime>

#include "battle/GameController.h"
#include "core/GameObject.h"
#include "core/Scene.h"
#include "core/Time.h"
#include "engine/Engine.h"
#include "fighters/player/PlayerBot.h"
#include "fighters/player/Player_Controller.h"
#include "menus/Boost_Buff_Controller.h"
#include "menus/Level_Controller.h"
#include "menus/Z_Main_Menu_Ui_Controller.h"
#include "profile/ProfileKeys.h"
#include "progression/Upgrade_Controller.h"
#include "services/KeyValueStore.h"
#include "services/Random.h"

std::vector<std::pair<std::string, std::int32_t>> LabBattle::ProgressKeys(int mode, int level) {
  // Story: the level is the newest one unlocked, so a win pays the first-win gems as it would.
  if (mode == 1) return {{"LEVEL_STORY", level}};
  if (mode == 2) return {{"LEVEL_INFINITY", level}};
  return {{"ARENA", level}};
}

LabBattle::Outcome LabBattle::Play(Engine& engine, const Setup& setup) {
  const std::clock_t cpuStart = std::clock();
  std::unique_ptr<KeyValueStore> store = KeyValueStore::InMemory();
  // The profile a first launch leaves, then the lab's keys: what `scene Menu` followed by
  // `profile set` lines gives a script.
  for (const ProfileKeys::KeyInfo& key : ProfileKeys::FirstRunKeys()) store->SetInt(key.name, key.firstRunValue);
  for (const auto& [key, value] : setup.keys) store->SetInt(key, value);
  store->Flush();
  engine.SetStore(store.get());

  Random::Seed(setup.seed);
  Z_Main_Menu_Ui_Controller::choose_Mode_Level = setup.mode;
  if (setup.mode == 1) Level_Controller::this_Level = setup.level;
  Boost_Buff_Controller::buff_Attack_Phantram = false;
  Boost_Buff_Controller::buff_Hp_Phantram = false;
  Boost_Buff_Controller::buff_Full_Energy = false;

  engine.StartScene("Play");
  Scene* scene = engine.scene();
  const GameController* gc = scene->FindComponent<GameController>();
  if (!gc || !gc->win_Lost_Game_Canvas) throw std::runtime_error("the Play scene has no battle");

  Outcome out;
  out.power = Upgrade_Controller::total_Power_Up;
  PlayerBot bot;
  // A script's first tick runs before any line, so the bot's first step comes after it.
  engine.Tick();
  const auto maxTicks = static_cast<std::int64_t>(setup.maxSeconds / Time::kTickSeconds);
  std::int64_t ticks = 1;
  for (; ticks <= maxTicks; ++ticks) {
    if (gc->win_Lost_Game_Canvas->activeInHierarchy()) {
      out.finished = true;
      break;
    }
    bot.Step(*scene);
    engine.Tick();
  }
  out.ticks = static_cast<std::int32_t>(ticks);
  out.won = out.finished && gc->is_Win_Game;
  // A battle without a result stores nothing, as one left from the pause screen.
  if (out.finished) {
    out.gold = gc->earn_Gold_Value;
    out.balls = gc->earn_Ball_Value;
    out.gems = gc->earn_Gem_Value;
  }
  if (gc->player_Obj)
    if (const auto* p = gc->player_Obj->GetComponent<Player_Controller>()) {
      out.healthLeft = p->current_Player_Health;
      out.startHealth = p->start_Health;
    }
  engine.scenes().UnloadAll();
  engine.SetStore(nullptr);
  out.cpuSeconds = static_cast<float>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
  return out;
}
