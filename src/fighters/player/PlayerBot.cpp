#include "fighters/player/PlayerBot.h"

#include <cmath>
#include <string>

#include "animation/Animator.h"
#include "core/GameObject.h"
#include "core/Scene.h"
#include "engine/Engine.h"
#include "fighters/enemies/Boss_Controller.h"
#include "fighters/player/PlayerBattleHost.h"
#include "fighters/player/Player_Controller.h"
#include "ui/Button.h"
#include "ui/InputMap.h"

namespace {

constexpr int kAttackPeriod = 15;  // ticks between attack presses: 4 a second, inside every window
constexpr float kReach = 1.7f;     // close enough for the punches to land
constexpr float kShotRange = 9.0f;
constexpr float kSafeDistance = 7.0f;

Button* FindButton(Scene& scene, const char* name) {
  GameObject* o = scene.FindAnyByName(name);
  return o ? o->GetComponent<Button>() : nullptr;
}

bool Tap(Scene& scene, const char* name) {
  Button* b = FindButton(scene, name);
  if (!b || !b->CanPress()) return false;
  b->Tap();
  return true;
}

// A foe about to hurt from where it stands, as its pose shows: the energy balls and the big
// blast reach across the screen, the beam only a few steps, and the flash strike lands wherever
// the fighter is.
bool WindingUp(const GameObject& foe, float d) {
  const Animator* a = foe.GetComponent<Animator>();
  if (!a) return false;
  const std::string& s = a->CurrentState();
  if (s.find("Skill_2") != std::string::npos) return d < 6;
  return d < 11 && (s.find("Skill_1") != std::string::npos || s.find("Skill_3") != std::string::npos ||
                    s.find("Flash_At") != std::string::npos);
}

bool Has(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

// Boss timings, in ticks. After a punch the boss rests at least a second before the next one;
// the openings stop short of that so the last blow of the burst ends before the boss can act.
constexpr int kAfterPunchOpening = 58;
constexpr int kReelOpening = 30;  // past a reel the boss rests half as long as after a punch
constexpr int kComboTail = 40;    // a press chains one more blow: none this close to the end
constexpr float kBossGuardRange = 7.0f;
constexpr float kBossStrikeRange = 3.0f;  // a boss this close may punch within a few ticks

}  // namespace

void PlayerBot::Hold(Scene& scene, const char* name, bool& held, bool want) {
  if (want == held) return;
  Button* b = FindButton(scene, name);
  if (!b) return;
  if (want) {
    if (!b->CanPress()) return;
    b->Press();
  } else {
    b->Release(false);
  }
  held = want;
}

void PlayerBot::Release(Scene& scene) {
  Hold(scene, "block_Button", blockHeld_, false);
  Hold(scene, "charge_Button", chargeHeld_, false);
  Engine::Get().input().SetAxes(InputMap::Source::Stick, 0, 0);
}

void PlayerBot::Step(Scene& scene) {
  ++tick_;
  GameObject* me = scene.FindWithTag("Player");
  Player_Controller* p = me ? me->GetComponent<Player_Controller>() : nullptr;
  const PlayerBattleHost* battle = p ? p->gameControll : nullptr;
  if (!p || !battle || battle->IsLostWin() || !p->is_Player_Begin || p->is_Player_Death) {
    Release(scene);
    return;
  }
  InputMap& input = Engine::Get().input();

  // The nearest foe in play and whether any foe close by is winding up.
  const float x = me->position().x;
  const GameObject* nearest = nullptr;
  float nearestDist = 1e9f;
  bool threat = false;
  const GameObject* boss = nullptr;
  for (const GameObject* f : battle->FoesInPlay()) {
    if (!f || !f->activeInHierarchy()) continue;
    if (f->GetComponent<Boss_Controller>()) boss = f;
    const float d = std::fabs(f->position().x - x);
    if (d < nearestDist) nearestDist = d, nearest = f;
    if (WindingUp(*f, d)) threat = true;
  }
  const int energy = p->p_Current_Power_Enegi;

  // The boss, once it is the closest foe, gets its own tactics.
  if (boss && std::fabs(boss->position().x - x) <= nearestDist + 0.5f && FightBoss(scene, *me, *p, *boss)) return;

  // Block: raised against a wind-up, held for a moment, dropped when the energy runs thin.
  if (threat && energy >= 40 && !chargeHeld_ && !p->isAttack_Combo) blockUntil_ = tick_ + 36;
  // A press the fighter refused (it was busy) is let go, so the next decision can press again.
  const bool wantBlock = tick_ < blockUntil_ && energy >= 10 && !(blockHeld_ && !p->is_Player_Defe);
  Hold(scene, "block_Button", blockHeld_, wantBlock);
  if (blockHeld_) {
    input.SetAxes(InputMap::Source::Stick, 0, 0);
    return;
  }

  // Charge while nobody is near; let go as soon as someone comes close or the bar is full.
  const bool safe = !nearest || nearestDist > kSafeDistance;
  const bool wantCharge = safe && energy < Player_Controller::kMaxEnergy && (chargeHeld_ || energy < 800) &&
                          !(chargeHeld_ && !p->is_Player_Saiyan_Power);
  Hold(scene, "charge_Button", chargeHeld_, wantCharge);
  if (chargeHeld_) {
    input.SetAxes(InputMap::Source::Stick, 0, 0);
    return;
  }

  if (!nearest) {
    input.SetAxes(InputMap::Source::Stick, 0.6f, 0);
    return;
  }

  // Skills first when they pay off: the big boom at 500, the beam at 250 when in reach, the
  // energy ball from a distance (keeping enough back for the beam).
  if (energy >= 500 && nearestDist < 6 && Tap(scene, "skill_3_Button")) return;
  if (energy >= 250 && nearestDist < 5 && Tap(scene, "skill_2_Button")) return;
  if (nearestDist > 3 && nearestDist < kShotRange && energy >= 280 && Tap(scene, "skill_1_Button")) return;

  if (nearestDist > kReach) {
    const float dir = nearest->position().x > x ? 1.0f : -1.0f;
    input.SetAxes(InputMap::Source::Stick, dir, 0);
    return;
  }
  input.SetAxes(InputMap::Source::Stick, 0, 0);
  Attack(scene);
}

void PlayerBot::Attack(Scene& scene) {
  if (tick_ < nextAttack_) return;
  Tap(scene, "attack_Button");
  nextAttack_ = tick_ + kAttackPeriod;
}

bool PlayerBot::FightBoss(Scene& scene, const GameObject& me, const Player_Controller& p, const GameObject& boss) {
  const Animator* a = boss.GetComponent<Animator>();
  if (!a) return false;
  InputMap& input = Engine::Get().input();
  const std::string& s = a->CurrentState();
  const float gap = boss.position().x - me.position().x;
  const float d = std::fabs(gap);
  const int energy = p.p_Current_Power_Enegi;

  // What the pose says: a punch, something heavy (the beam, the balls, the big blast, the
  // teleport strike), or a boss that cannot hit back right now.
  const bool punching = Has(s, "At_") && !Has(s, "Flash");
  const bool heavy = Has(s, "Skill") || Has(s, "Flash_At");
  const bool reeling = Has(s, "Hurt") || Has(s, "Death");

  if (bossWasStriking_ && !punching) openUntil_ = tick_ + kAfterPunchOpening;
  bossWasStriking_ = punching;
  if (reeling && openUntil_ < tick_ + kReelOpening) openUntil_ = tick_ + kReelOpening;
  const bool open = tick_ < openUntil_ && !punching && !heavy;
  const bool danger = heavy || (punching && d < 3.0f);

  // Whenever the boss is neither striking nor open, fill the bar, even at close quarters: the
  // energy pays for the guard and the skills, so a boss fight runs on it, and letting go of the
  // charge and raising the guard take one tick, sooner than any of its blows land.
  const bool wantCharge = !open && !danger && energy < Player_Controller::kMaxEnergy && (chargeHeld_ || energy < 800) &&
                          !(chargeHeld_ && !p.is_Player_Saiyan_Power);
  // Let go of the charge first, so the guard can go up in this same tick.
  if (!wantCharge) Hold(scene, "charge_Button", chargeHeld_, false);

  // The guard: up against every strike, and while the bar is full whenever the boss is close
  // enough to start one; down in the openings (or when the energy is too thin to hold it).
  const bool guard =
      !wantCharge && (danger || (!open && d < kBossGuardRange && (d < kBossStrikeRange || energy >= 800)));
  const bool wantBlock =
      guard && !chargeHeld_ && energy >= Player_Controller::kBlockMinEnergy && !(blockHeld_ && !p.is_Player_Defe);
  Hold(scene, "block_Button", blockHeld_, wantBlock);
  if (blockHeld_) {
    input.SetAxes(InputMap::Source::Stick, 0, 0);
    return true;
  }

  Hold(scene, "charge_Button", chargeHeld_, wantCharge);
  if (chargeHeld_) {
    input.SetAxes(InputMap::Source::Stick, 0, 0);
    return true;
  }

  if (!open) {
    // Nothing to block and no opening (the guard is out of energy): keep the distance rather
    // than trade blows.
    input.SetAxes(InputMap::Source::Stick, d < kBossGuardRange ? (gap > 0 ? -1.0f : 1.0f) : 0.0f, 0);
    return true;
  }

  // An opening: the heavy skills first, since they make the boss reel and open the next one,
  // keeping enough energy back to block what follows.
  if (!p.isAttack_Combo) {
    if (energy >= 520 && d < 6 && Tap(scene, "skill_3_Button")) return true;
    if (energy >= 255 && d < 5 && Tap(scene, "skill_2_Button")) return true;
  }
  if (d > kReach) {
    input.SetAxes(InputMap::Source::Stick, gap > 0 ? 1.0f : -1.0f, 0);
    return true;
  }
  input.SetAxes(InputMap::Source::Stick, 0, 0);
  if (tick_ + kComboTail < openUntil_) Attack(scene);
  return true;
}
