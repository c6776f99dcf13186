#include "app/BattleSoak.h"

#include <algorithm>
#include <tuple>

#include "animation/Animator.h"
#include "battle/GameController.h"
#include "battle/StatTotals.h"
#include "core/GameObject.h"
#include "core/Scene.h"
#include "core/Time.h"
#include "engine/Engine.h"
#include "fighters/enemies/Boss_Controller.h"
#include "fighters/enemies/FoeCore.h"
#include "fighters/enemies/Monter_Controller.h"
#include "fighters/player/Player_Controller.h"
#include "menus/Level_Controller.h"
#include "menus/Z_Main_Menu_Ui_Controller.h"
#include "profile/Balance.h"
#include "profile/Profile_Store.h"
#include "services/Random.h"

namespace {

std::string Where(const char* what, const std::string& detail = "") {
  return detail.empty() ? std::string(what) : std::string(what) + ": " + detail;
}

const FoeCore* FoeOf(const GameObject& o) {
  if (auto* m = o.GetComponent<Monter_Controller>()) return m;
  if (auto* b = o.GetComponent<Boss_Controller>()) return b;
  return nullptr;
}

// The foes' standing and walking poses loop for as long as nothing else happens, and so does the
// pose a dead foe holds until its hidden reset; every other pose is a move or a reaction that
// runs out by itself.
bool Standing(const std::string& state) {
  return state == "Idle" || state == "Walk" || state == "Back" || state == "Death_Hold";
}

std::string FoeState(const GameObject& o, const FoeCore& f) {
  std::string s = o.name + " in \"" + (f.e_Ani ? f.e_Ani->CurrentState() : std::string("?")) + "\"";
  const std::pair<const char*, bool> flags[] = {{"isEnemy_Hurt", f.isEnemy_Hurt}, {"isAttack", f.isAttack},
                                                {"isEnd_Attack", f.isEnd_Attack}, {"is_Enemy_Skill", f.is_Enemy_Skill},
                                                {"is_Defen", f.is_Defen},         {"isEnemy_Death", f.isEnemy_Death}};
  for (const auto& [name, on] : flags)
    if (on) s += std::string(" ") + name;
  return s;
}

// The progress and counter keys a battle's result writes.
struct Keys {
  std::int32_t gold, ball, gem, death, story, infinity, arena;
  static Keys Read() {
    return {Profile_Store::GetInt("GOLD"),        Profile_Store::GetInt("BALL"),
            Profile_Store::GetInt("GEM"),         Profile_Store::GetInt("Q_DEATH"),
            Profile_Store::GetInt("LEVEL_STORY"), Profile_Store::GetInt("LEVEL_INFINITY"),
            Profile_Store::GetInt("ARENA")};
  }
};

// What the result screen showed as paid when it came up. Coins still in flight keep adding to the
// running earnings afterwards; the result pays only what had arrived.
struct Paid {
  std::int32_t gold, ball, gem;
};

std::string CheckResult(const GameController& gc, int mode, const Keys& before, const Keys& after, const Paid& shown) {
  const bool won = gc.is_Win_Game;
  // A payout past the top of a balance stays at the top.
  const std::tuple<const char*, std::int32_t, std::int32_t> paid[] = {
      {"GOLD", after.gold, Balance::Add(before.gold, shown.gold)},
      {"BALL", after.ball, Balance::Add(before.ball, shown.ball)},
      {"GEM", after.gem, Balance::Add(before.gem, shown.gem)}};
  for (const auto& [key, found, expected] : paid)
    if (found != expected)
      return Where("the result was not paid exactly once", std::string(key) + " is " + std::to_string(found) +
                                                               ", the result screen makes it " +
                                                               std::to_string(expected));
  if (after.death - before.death != (won ? 0 : 1))
    return Where(
        "the result was not counted exactly once",
        "\"Q_DEATH\" rose by " + std::to_string(after.death - before.death) + (won ? " after a win" : " after a loss"));
  if (!won) {
    if (after.story > before.story)
      return Where("a loss raised a level",
                   "\"LEVEL_STORY\" " + std::to_string(before.story) + " -> " + std::to_string(after.story));
    if (after.arena > before.arena)
      return Where("a loss raised a level",
                   "\"ARENA\" " + std::to_string(before.arena) + " -> " + std::to_string(after.arena));
    // An infinity run keeps the level it died on, never one past it.
    if (mode == 2 && after.infinity > std::max(before.infinity, gc.choose_Level_Game))
      return Where("a loss raised a level past the one fought", "\"LEVEL_INFINITY\" " + std::to_string(after.infinity));
  }
  return {};
}

}  // namespace

std::string BattleSoak::FoeWatch::Check(const GameController& gc, double dt) {
  for (Seen& s : foes_) s.present = false;
  for (const GameObject* o : gc.da_Spawm_Enemy_Object) {
    if (!o || o->IsDestroyed()) continue;
    const FoeCore* f = FoeOf(*o);
    if (!f) continue;
    auto it = std::find_if(foes_.begin(), foes_.end(), [o](const Seen& s) { return s.object == o; });
    if (it == foes_.end()) {
      foes_.push_back({});
      it = foes_.end() - 1;
      it->object = o;
    }
    Seen& s = *it;
    s.present = true;
    // Its own clocks only run while the foe's per-frame logic runs: the engage and pause phases,
    // the cooldown after a punch or a reaction, the skill wait, the retreat.
    const float clocks[5] = {f->time_Wait_Run_Player, f->time_Active_Run_Wait, f->timeAttack, f->time_Skill,
                             f->time_End_Run_Behide};
    const std::string* state = f->e_Ani ? &f->e_Ani->CurrentState() : nullptr;
    const bool decided = state != s.state || !std::equal(clocks, clocks + 5, s.clocks) || (state && !Standing(*state));
    std::copy(clocks, clocks + 5, s.clocks);
    s.state = state;
    if (gc.isLost_Win) continue;  // halted: nobody decides, and rightly so
    s.undecided = decided ? 0 : s.undecided + dt;
    longest_ = std::max(longest_, s.undecided);
    if (s.undecided > kMaxUndecidedSeconds)
      return Where("a foe stopped deciding", FoeState(*o, *f) + " for more than " +
                                                 std::to_string(static_cast<int>(kMaxUndecidedSeconds)) + " s");
  }
  foes_.erase(std::remove_if(foes_.begin(), foes_.end(), [](const Seen& s) { return !s.present; }), foes_.end());
  return {};
}

BattleSoak::BattleSoak(Engine& engine, std::function<void()> tick, std::function<void()> botOn)
    : engine_(engine), tick_(std::move(tick)), botOn_(std::move(botOn)) {}

std::string BattleSoak::CheckBattle(const GameController& gc, int mode) {
  const std::pair<const char*, std::int32_t> balances[] = {
      {"total_Gold_Value", gc.total_Gold_Value}, {"total_Ball_Value", gc.total_Ball_Value},
      {"total_Gem_Value", gc.total_Gem_Value},   {"earn_Gold_Value", gc.earn_Gold_Value},
      {"earn_Ball_Value", gc.earn_Ball_Value},   {"earn_Gem_Value", gc.earn_Gem_Value}};
  for (const auto& [name, v] : balances)
    if (v < 0) return Where("a balance below zero", std::string(name) + " = " + std::to_string(v));
  if (mode != 3) {
    for (GameObject* m : gc.start_Enemy_Object) {
      if (!m) continue;
      const auto waiting = std::count(gc.chua_Spawm_Enemy_Object.begin(), gc.chua_Spawm_Enemy_Object.end(), m);
      const auto fighting = std::count(gc.da_Spawm_Enemy_Object.begin(), gc.da_Spawm_Enemy_Object.end(), m);
      if (waiting + fighting != 1)
        return Where("a pool member is not in exactly one list",
                     m->name + " waiting " + std::to_string(waiting) + ", fighting " + std::to_string(fighting));
      if (auto* e = m->GetComponent<Monter_Controller>()) {
        const std::int32_t top = e->is_Spect_Enemy ? 3 * e->start_Health_Enemy : e->start_Health_Enemy;
        if (e->current_Health_Enemy < 0 || e->current_Health_Enemy > top)
          return Where("enemy health out of range", m->name + " " + std::to_string(e->current_Health_Enemy));
      }
    }
  }
  if (gc.player_Obj)
    if (auto* p = gc.player_Obj->GetComponent<Player_Controller>()) {
      if (p->current_Player_Health < 0 || p->current_Player_Health > p->start_Health)
        return Where("player health out of range", std::to_string(p->current_Player_Health));
      if (p->p_Current_Power_Enegi < 0 || p->p_Current_Power_Enegi > p->p_Max_Power_Enegi)
        return Where("player energy out of range", std::to_string(p->p_Current_Power_Enegi));
    }
  if (gc.current_Enemy_Alive != gc.current_Enemy_Spawm - gc.total_Enemy_Death)
    return Where("alive is not spawned minus dead");
  if (gc.current_Enemy_Alive > GameController::kMaxAlive) return Where("more than six alive");
  if (gc.current_Enemy_Spawm > gc.total_Enemy_Need_Spawned) return Where("more spawned than the level needs");
  if (gc.boss_Object && !gc.boss_Object->IsDestroyed())
    if (auto* b = gc.boss_Object->GetComponent<Boss_Controller>())
      if (b->current_Health_Enemy < 0 || b->current_Health_Enemy > b->start_Health_Enemy)
        return Where("boss health out of range", std::to_string(b->current_Health_Enemy));
  return {};
}

void BattleSoak::Setup(int index, std::uint64_t seed, int* mode, int* level) {
  // Modes in turn; levels walk every chapter (story and infinity) and the arena ladder.
  *mode = 1 + index % 3;
  const int round = index / 3;
  if (*mode == 1)
    *level = 1 + (round * 13) % 120;
  else if (*mode == 2)
    *level = 1 + 15 * (round % 8) + (round / 8) % 15;
  else
    *level = 1 + (round * 7) % 48;
  Random::Seed(seed + static_cast<std::uint64_t>(index));
  // Upgrades that grow with the level, as a player's would, so that battles run their course
  // (crowds, bosses, infinity runs) instead of ending in the first seconds.
  const int rung = *mode == 3 ? 2 * *level + 8 : *level;
  Profile_Store::SetInt("ATTACK_LEVEL", std::min(10 + 5 * rung, 600));
  Profile_Store::SetInt("HP_LEVEL", std::min(20 + 12 * rung, 1500));
  // The upgrades change behind the hub's back, so the totals are counted again for this battle.
  StatTotals::Compute();
  Z_Main_Menu_Ui_Controller::choose_Mode_Level = *mode;
  if (*mode == 1) {
    Level_Controller::this_Level = *level;
    // Every other story battle is fought one level past the stored progress, as a direct start
    // can: a win there unlocks the next level, a loss must not.
    const int stored = round % 2 == 1 && *level > 1 ? *level - 1 : *level;
    Profile_Store::SetInt("LEVEL_STORY", stored);
  } else if (*mode == 2) {
    Profile_Store::SetInt("LEVEL_INFINITY", *level);
  } else {
    Profile_Store::SetInt("ARENA", *level);
  }
  Profile_Store::Save();
}

BattleSoak::Result BattleSoak::Run(const Options& o) {
  Result r;
  FoeWatch watch;
  for (int i = o.first; i < o.first + o.battles; ++i) {
    int mode = 1, level = 1;
    Setup(i, o.seed, &mode, &level);
    const Keys before = Keys::Read();
    watch.Reset();
    engine_.scenes().LoadScene("Play");
    tick_();
    tick_();
    botOn_();
    const std::string label =
        "battle " + std::to_string(i + 1) + " (mode " + std::to_string(mode) + ", level " + std::to_string(level) + ")";
    const std::int64_t maxTicks = static_cast<std::int64_t>(o.maxSecondsPerBattle / Time::kTickSeconds);
    bool finished = false;
    Paid shown{};
    for (std::int64_t t = 0; t < maxTicks; ++t) {
      tick_();
      ++r.ticks;
      Scene* s = engine_.scene();
      const GameController* gc = s ? s->FindComponent<GameController>() : nullptr;
      if (!gc) {
        r.failure = label + ": the battle scene went away";
        return r;
      }
      std::string broke = CheckBattle(*gc, mode);
      if (broke.empty()) broke = watch.Check(*gc, Time::kTickSeconds);
      r.longestUndecided = watch.longest();
      if (!broke.empty()) {
        r.failure = label + ", tick " + std::to_string(t) + ": " + broke;
        return r;
      }
      if (gc->win_Lost_Game_Canvas && gc->win_Lost_Game_Canvas->activeInHierarchy()) {
        finished = true;
        shown = {gc->earn_Gold_Value, gc->earn_Ball_Value, gc->earn_Gem_Value};
        break;
      }
    }
    ++r.battles;
    if (!finished) {
      r.failure = label + ": no result after " + std::to_string(o.maxSecondsPerBattle) + " s";
      return r;
    }
    // Whatever was still pending when the result came (a scheduled win, a dying foe's hand-back)
    // plays out before the result is checked.
    const auto after = static_cast<std::int64_t>(kAfterResultSeconds / Time::kTickSeconds);
    for (std::int64_t t = 0; t < after; ++t) {
      tick_();
      ++r.ticks;
    }
    Scene* s = engine_.scene();
    const GameController* gc = s ? s->FindComponent<GameController>() : nullptr;
    if (!gc) {
      r.failure = label + ": the battle scene went away after its result";
      return r;
    }
    ++(gc->is_Win_Game ? r.wins : r.losses);
    const std::string broke = CheckResult(*gc, mode, before, Keys::Read(), shown);
    if (!broke.empty()) {
      r.failure = label + ", after its result: " + broke;
      return r;
    }
  }
  return r;
}
