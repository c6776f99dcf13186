/*
 * Gives the ordinary enemy its choices on top of the shared fighter core. Loading links it to the
 * battle, collects its shapes, builds two ball pools and resets it; after that each frame goes
 * through Decide, which leads to the hooks here for close, middle and far range and for pauses and
 * retreats. The hooks roll dice, fire an animation cue and set flags shared with the core, which
 * later decisions and incoming blows depend on. A dead enemy is reset through the same Awake_Enemy
 * as a new one.
 */
#include "fighters/enemies/Monter_Controller.h"

#include <string>

#include "audio/AudioModel.h"
#include "audio/AudioSource.h"
#include "core/Bindings.h"
#include "core/GameObject.h"
#include "core/Resources.h"
#include "core/Time.h"
#include "engine/Engine.h"
#include "fighters/enemies/FoeBindings.h"
#include "fighters/enemies/FoeRules.h"
#include "render/ShapeRenderer.h"
#include "render/StyleSheet.h"
#include "services/Random.h"

namespace {

// Indexed by the value of FoeCue, so the order must follow that enum. Two cues share the trigger
// E_Idle.
constexpr const char* kCues[] = {"E_At_1",      "E_At_2",        "E_At_3",    "E_At_4",     "E_Skill_1_1",
                                 "E_Skill_1_2", "E_Skill_2",     "E_Skill_3", "E_Power_Up", "E_Flash",
                                 "E_Flash_At",  "E_Def",         "E_Hurt_1",  "E_Hurt_2",   "E_Hurt_3",
                                 "E_Death",     "E_Reset_Death", "E_Idle",    "E_Idle"};
// Catches a cue added without a name, but compares only the count, not the order.
static_assert(sizeof(kCues) / sizeof(kCues[0]) == static_cast<int>(FoeCue::Count));

}  // namespace

// Declared by hand because no included header is relied on for it; the signature must match the
// definition in FoeTemplateFields.cpp or linking fails.
void ReadFoeTemplateFields(FoeCore& f, const ContentNode& n);

static void RegisterBuilder() {
  ComponentFactory::Register("Monter_Controller", [](GameObject& o, const ContentNode& n) {
    auto* m = o.AddComponent<Monter_Controller>();
    m->is_Spect_Enemy = n.Bool("is_Spect_Enemy", false);
    ReadFoeTemplateFields(*m, n);
  });
}

void Monter_Controller::BindOperations() {
  RegisterBuilder();
  using C = Monter_Controller;
  const char* k = "Monter_Controller";
  BindFoeOperations<C>(k);
}

const char* Monter_Controller::CueName(FoeCue cue) const { return kCues[static_cast<int>(cue)]; }

// The order matters: the battle link and the health factor must be in place before Awake_Enemy,
// which reads the level from the one and multiplies by the other.
void Monter_Controller::Load_Ablity_Enemy(GameObject* gameCon_Object, GameObject* player_Obj_Load,
                                          std::string_view spotingLayer, float tran_X_Health) {
  LinkUp(gameCon_Object, player_Obj_Load);
  // The six enemies draw on six layers, so overlapping fighters never interleave their limbs.
  enemy_SpriteRen.clear();
  // Walks the fighter and its descendants with an explicit stack. The visiting order is of no
  // consequence, since the shapes all get the same layer.
  std::vector<GameObject*> stack{gameObject};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    if (auto* r = o->GetComponent<ShapeRenderer>()) enemy_SpriteRen.push_back(r);
    for (GameObject* c : o->children()) stack.push_back(c);
  }
  // An unknown layer name leaves the shapes on the layers they already have.
  if (StyleSheet::Get().LayerIndex(spotingLayer) >= 0)
    for (ShapeRenderer* r : enemy_SpriteRen) r->sortingLayer.assign(spotingLayer.data(), spotingLayer.size());
  x_Enemy_Health_Per_Level = tran_X_Health;
  BuildPool(1, skill_1_Need_Score, E_Ball_1_Name, E_ball_Skill_1_Peafabs, E_ball_1_Object, E_ball_1_Con, E_score_Ball);
  BuildPool(2, skill_2_Need_Score, E_Ball_2_Name, E_ball_Skill_2_Peafabs, E_ball_2_Object, E_ball_2_Con,
            E_score_Ball_2);
  Awake_Enemy();
}

// Runs at load and again at each revival, so the level is read afresh and a returning enemy gets
// the health of the level being played then.
void Monter_Controller::Awake_Enemy() {
  // The ranges are, in order, the lengths of engaging, pausing and retreating, and the wait
  // between attacks.
  ResetBehaviour({{5, 10}, {1.5f, 4}, {0.8f, 1.2f}, {2, 4}});
  level_Game_To_Set_Enemy = game_Controll ? game_Controll->FoeBattleLevel() : 1;
  Set_Enemy_Health();
}

void Monter_Controller::Set_Enemy_Health() {
  start_Health_Enemy = FoeRules::EnemyStartHealth(level_Game_To_Set_Enemy, x_Enemy_Health_Per_Level);
  // For an elite this is three times start_Health_Enemy, so the start value is not its upper
  // limit.
  current_Health_Enemy = FoeRules::EnemyCurrentHealth(start_Health_Enemy, is_Spect_Enemy);
}

void Monter_Controller::Update() { Decide(); }

void Monter_Controller::PauseStart() {
  // Drawn before the distance check, so the pause gets a new length even when the enemy is too far
  // away to roll for a move.
  time_Need_Active_Run_Wait = Random::Float(1.5f, 4.0f);
  if (DistanceToPlayer() > 3.0f) {
    SetRun(1);
    return;
  }
  // Both ends are included: 1 retreats, 2 flashes, 3 starts Skill_2, and 4 to 6 just stand, which
  // is half of the rolls.
  random_Enemy_Ani = Random::Int(1, 6);
  switch (random_Enemy_Ani) {
    case 3:
      StartSpecial(FoeCue::Skill_2, 3, 6);
      Stop();
      // While this is set, React returns at once, so a blow cannot break off the skill with a hurt
      // or escape move.
      is_Skill_Cant_Knock = true;
      break;
    case 2:
      // The skill clock keeps its values: the next mid-range roll comes as it would have.
      Fire(FoeCue::Flash);
      // Set by hand because this branch does not go through StartSpecial.
      is_Enemy_Skill = true;
      Stop();
      break;
    case 1:
      SetRun(2);
      is_Run_Behide = true;
      speed = 8;
      break;
    default:
      SetRun(1);
      break;
  }
}

void Monter_Controller::AttackRange() {
  SetRun(1);
  score_Attack = Random::Int(1, 10);
  // Out of ten rolls two start Skill_2, one starts Power_Up and seven lead to a normal attack,
  // which takes a second draw.
  if (score_Attack == 1 || score_Attack == 3) {
    StartSpecial(FoeCue::Skill_2, 3, 6);
    Stop();
    is_Skill_Cant_Knock = true;
  } else if (score_Attack == 2) {
    StartSpecial(FoeCue::Power_Up, 0.2f, 1);
    Stop();
  } else {
    score_Attack = Random::Int(1, 4);
    // Relies on the four At cues being consecutive in the enum: a 2 gives At_1 + 1, which is
    // E_At_2.
    Fire(static_cast<FoeCue>(static_cast<int>(FoeCue::At_1) + score_Attack - 1));
    isAttack = true;
    time_Wait_Attack = Random::Float(2, 4);
  }
}

void Monter_Controller::MidRange() {
  time_Skill += Time::deltaTime;
  // The enemy walks until the skill wait has passed. A roll of 5 to 10 below leaves the clock past
  // its limit, which is why the next frame rolls again.
  if (time_Skill < time_Need_Skill) {
    Advance();
    return;
  }
  random_Set_Skill = Random::Int(1, 10);
  SetRun(1);
  Stop();
  switch (random_Set_Skill) {
    case 1:
      StartSpecial(FoeCue::Skill_1_1, 2, 4);
      break;
    case 2:
      StartSpecial(FoeCue::Skill_1_2, 1, 2);
      break;
    case 3:
      StartSpecial(FoeCue::Skill_3, 1, 2);
      is_Skill_Cant_Knock = true;
      break;
    case 4:
      StartSpecial(FoeCue::Power_Up, 0.2f, 1);
      break;
    default:
      break;  // stands and rolls again next frame
  }
}

void Monter_Controller::FarRange() {
  // Rolled once per frame, so the chances are small: an ordinary enemy strikes on 3 and teleports
  // on 11 of 1000 rolls. Halving the range for an elite doubles both.
  random_Set_Skill = Random::Int(1, is_Spect_Enemy ? 500 : 1000);
  if (random_Set_Skill <= 3)
    FlashStrike();
  else if (random_Set_Skill <= 14)
    FlashAway();
  else
    Advance();
}

void Monter_Controller::RetreatEnd() {
  // Sets the length of the next retreat; the one that has just ended is not affected.
  time_Need_To_End_Run_Behide = Random::Float(0.8f, 1.2f);
  random_Set_Skill = Random::Int(1, 6);
  switch (random_Set_Skill) {
    case 1:
      StartSpecial(FoeCue::Skill_1_1, 2, 4);
      Stop();
      break;
    case 2:
      StartSpecial(FoeCue::Skill_1_2, 1, 2);
      Stop();
      break;
    case 3:
      StartSpecial(FoeCue::Skill_2, 3, 6);
      Stop();
      is_Skill_Cant_Knock = true;
      break;
    case 4:
      StartSpecial(FoeCue::Power_Up, 0.2f, 1);
      Stop();
      break;
    default:
      break;
  }
}

// Same range as the first pair in Awake_Enemy; change both together.
float Monter_Controller::NextEngageLength() { return Random::Float(5, 10); }

void Monter_Controller::Check_End_Power_Up() {
  // An even chance at each call, so a charge lasts two calls on average.
  if (Random::Int(1, 2) != 1) return;  // the charge goes on
  EndAttack();
  is_Enemy_Skill = false;
  is_Skill_Cant_Knock = false;
  if (e_AudioSound) e_AudioSound->Stop();
}

void Monter_Controller::Add_Flash_Nomar() {
  const Vec3 p = gameObject->position();
  // Up to and including 4 the enemy jumps 8 to 12 to the right of where it stands; beyond that it
  // lands 1.3 to the right of the player. The height is kept in both cases.
  if (DistanceToPlayer() <= 4.0f)
    gameObject->SetPosition({p.x + Random::Float(8, 12), p.y, 0});
  else if (player_Object)
    gameObject->SetPosition({player_Object->position().x + 1.3f, p.y, 0});
}

void Monter_Controller::Add_Flash_Attack_2() {
  if (player_Code && game_Controll) player_Code->Add_Dame_Player_Hit_Dame(5, 2 * game_Controll->FoeEnemyDame(), 2);
  Add_Sound_Flash_Attack();
}

void Monter_Controller::BlockRoll() {
  // One blow in fifteen is blocked.
  random_Set_Skill = Random::Int(1, 15);
  if (random_Set_Skill != 1) return;
  Fire(FoeCue::Def);
  is_Enemy_Skill = true;
  is_Defen = true;
  Stop();
}

void Monter_Controller::React(int kind) {
  if (is_Skill_Cant_Knock) return;
  // The kind is tested first, so only a punch draws the escape roll; other kinds consume no random
  // number here.
  if (kind == 1 && Random::Int(1, 9) == 1) {
    FlashAway();  // escapes the combo
    return;
  }
  Set_Hurt_Enemy();
}

void Monter_Controller::Set_Enemy_Death_Enemy() {
  SetRun(3);
  Stop();
  Fire(FoeCue::Death);
  // The loot is released at the moment of death, while the return to the pool waits for
  // End_Reset_Death_To_Awaken_Enemy.
  if (game_Controll) game_Controll->Set_Spawn_Gold_Ball(1, gameObject);
  Add_Sound_Death();
}

void Monter_Controller::End_Reset_Death_To_Awaken_Enemy() {
  // Resetting first means the enemy is handed back to the battle already alive, with full health
  // and fresh timers.
  Awake_Enemy();
  if (game_Controll) game_Controll->Set_Enemy_Death(gameObject, HidingSpot());
}
