/*
 * Runs a boss from its set-up to its death on top of the shared foe core. Load_Ablity_Enemy links
 * the boss to its battle, builds its projectiles and sets its health; after that each Update first
 * fills the health bar and then lets the core decide, which calls the range hooks here to roll for
 * a move. Random::Int includes both of its bounds, and this fixes all the odds below. The flag
 * is_Skill_Cant_Knock links moves and hits: a move sets it, and React then neither staggers the
 * boss nor lets it escape.
 */
#include "fighters/enemies/Boss_Controller.h"

#include <algorithm>
#include <cmath>

#include "audio/AudioSource.h"
#include "core/Bindings.h"
#include "core/GameObject.h"
#include "core/Resources.h"
#include "core/Time.h"
#include "engine/Engine.h"
#include "fighters/enemies/Boss_Skill_3.h"
#include "fighters/enemies/FoeBindings.h"
#include "fighters/enemies/FoeRules.h"
#include "menus/Z_Main_Menu_Ui_Controller.h"
#include "services/Random.h"
#include "ui/Slider.h"
#include "ui/Text.h"

namespace {

// CueName indexes this list by the value of FoeCue, so the entries must stand in the order of the
// enum. The assert below checks only their number: two swapped names would still compile and fire
// each other's animation.
constexpr const char* kCues[] = {"B_At_1",      "B_At_2",        "B_At_3",    "B_At_4",     "B_Skill_1_1",
                                 "B_Skill_1_2", "B_Skill_2",     "B_Skill_3", "B_Power_Up", "B_Flash",
                                 "B_Flash_At",  "B_Def",         "B_Hurt_1",  "B_Hurt_2",   "B_Hurt_3",
                                 "B_Death",     "B_Reset_Death", "B_Idle",    "B_Summon"};
static_assert(sizeof(kCues) / sizeof(kCues[0]) == static_cast<int>(FoeCue::Count));

}  // namespace

void ReadFoeTemplateFields(FoeCore& f, const ContentNode& n);

static void RegisterBuilder() {
  ComponentFactory::Register("Boss_Controller", [](GameObject& o, const ContentNode& n) {
    auto* b = o.AddComponent<Boss_Controller>();
    ReadFoeTemplateFields(*b, n);
    b->x_Health_Main_Boss = n.Float("x_Health_Main_Boss", 1);
    b->skill_2_PhanTram_Damage = n.Float("skill_2_PhanTram_Damage", 1);
    b->skill_3_PhanTram_Damage = n.Float("skill_3_PhanTram_Damage", 1);
    // The health factor must be above zero, while a skill factor of zero is accepted.
    if (b->x_Health_Main_Boss <= 0 || b->skill_2_PhanTram_Damage < 0 || b->skill_3_PhanTram_Damage < 0)
      n.Fail("a boss's health and skill factors must be positive");
    if (n.Has("pos_Skill_3_Spawn")) {
      const Vec2 p = n["pos_Skill_3_Spawn"].ToVec2();
      b->pos_Skill_3_Spawn = {p.x, p.y, 0};
    }
    b->E_Ball_3_Name = n.String("E_Ball_3_Name", "");
    // A zero spawn offset means that the boss has no third skill, and Load_Ablity_Enemy makes the
    // same test. Checking the template's name here reports a wrong one while the content is read,
    // not when the boss enters.
    const bool hasSkill3 = !(b->pos_Skill_3_Spawn == Vec3{});
    if (hasSkill3 && !Engine::Get().resources().Has(b->E_Ball_3_Name))
      n["E_Ball_3_Name"].Fail("no template named \"" + b->E_Ball_3_Name + "\" for the skill-3 projectile");
  });
}

void Boss_Controller::BindOperations() {
  RegisterBuilder();
  using C = Boss_Controller;
  const char* k = "Boss_Controller";
  BindFoeOperations<C>(k);
  Bindings::Bind<C>(k, "E_Skill_3_Active", &C::E_Skill_3_Active);
}

const char* Boss_Controller::CueName(FoeCue cue) const { return kCues[static_cast<int>(cue)]; }

// The bar and its text must be stored before Awake_Enemy runs, as that sets the bar's range and
// shows the first 0.
void Boss_Controller::Load_Ablity_Enemy(GameObject* gameCon_Object, GameObject* player_Obj_Load, Slider* b_Hp_Slider,
                                        Text* b_Hp_Text) {
  LinkUp(gameCon_Object, player_Obj_Load);
  Boss_Hp_Slider = b_Hp_Slider;
  boss_Hp_Text = b_Hp_Text;
  BuildPool(1, skill_1_Need_Score, E_Ball_1_Name, E_ball_Skill_1_Peafabs, E_ball_1_Object, E_ball_1_Con, E_score_Ball);
  if (skill_2_Need_Score >= 1)
    BuildPool(2, skill_2_Need_Score, E_Ball_2_Name, E_ball_Skill_2_Peafabs, E_ball_2_Object, E_ball_2_Con,
              E_score_Ball_2);
  // The skill-3 projectile is made once, far from the fight, and used again for each launch. Its
  // handle is kept beside the pointer so that OnDestroy can tell whether the object still lives.
  if (!(pos_Skill_3_Spawn == Vec3{})) {
    E_ball_Skill_3_Peafabs = E_Ball_3_Name;
    E_ball_3_Object = Instantiate(E_Ball_3_Name, {100, 100, 0});
    E_ball_3_Con = E_ball_3_Object->GetComponent<Boss_Skill_3>();
    projectileHandle_ = E_ball_3_Object->handle();
    WakeParked(E_ball_3_Object);
  }
  Awake_Enemy();
  // In modes 1 and 2 the boss goes idle at once. In any other mode the idle cue is left to
  // End_Summon_Arena, so that it does not cut into the summon intro.
  const int mode = Z_Main_Menu_Ui_Controller::choose_Mode_Level;
  if (mode == 1 || mode == 2) Fire(FoeCue::Idle);
  if (game_Controll) game_Controll->FoeSetBossSkillFactors(skill_2_PhanTram_Damage, skill_3_PhanTram_Damage);
}

void Boss_Controller::Awake_Enemy() {
  ResetBehaviour({{4, 8}, {0.5f, 1}, {0.7f, 1}, {1, 2}});
  level_Game_To_Set_Enemy = game_Controll ? game_Controll->FoeBattleLevel() : 1;
  Set_Enemy_Health();
  is_Slider_Set_Full_Health = false;
  if (Boss_Hp_Slider) {
    // The slider runs in health points, not in a 0 to 1 share, so FillBar and AfterHit can write
    // health straight into it.
    Boss_Hp_Slider->maxValue = static_cast<float>(start_Health_Enemy);
    Boss_Hp_Slider->value = 0;
  }
  ShowHealthText(0);
}

// Needs level_Game_To_Set_Enemy, which Awake_Enemy therefore sets first. Story level 1 with a
// factor of 1 gives 2119.
void Boss_Controller::Set_Enemy_Health() {
  start_Health_Enemy =
      FoeRules::BossHealth(Z_Main_Menu_Ui_Controller::choose_Mode_Level, level_Game_To_Set_Enemy, x_Health_Main_Boss);
  current_Health_Enemy = start_Health_Enemy;
}

void Boss_Controller::ShowHealthText(std::int32_t value) {
  if (!boss_Hp_Text) return;
  // The longest 32-bit value with its sign and separators, -2,147,483,648, takes 14 characters, so
  // 24 leave room.
  char buf[24];
  const std::size_t n = FoeRules::FormatN0(value, buf, sizeof buf);
  boss_Hp_Text->SetText(std::string_view(buf, n));
}

void Boss_Controller::FillBar() {
  // Runs before the frozen check: the bar fills while the boss enters, whatever it is doing.
  if (is_Slider_Set_Full_Health) return;
  // At twice the frame time the fill takes half a second. With 10333 health, one step of 0.25 s
  // gives f = 0.5 and a value of 5166.5, shown as 5,167. The clamp makes the last step land on
  // full exactly, however long the frame.
  time_To_Set_Boss_Health += 2.0f * Time::deltaTime;
  const float f = std::clamp(time_To_Set_Boss_Health, 0.0f, 1.0f);
  const float full = static_cast<float>(start_Health_Enemy);
  float value = 0.0f + (full - 0.0f) * f;
  if (Boss_Hp_Slider) Boss_Hp_Slider->value = value;
  if (value >= full) {
    // Blows taken while the bar filled do not count: the fight starts at full health.
    current_Health_Enemy = start_Health_Enemy;
    value = full;
    if (Boss_Hp_Slider) Boss_Hp_Slider->value = value;
    is_Slider_Set_Full_Health = true;
  }
  // The thousands format rounds to the nearest whole number, halves away from zero.
  ShowHealthText(static_cast<std::int32_t>(std::lround(value)));
}

void Boss_Controller::Update() {
  if (!game_Controll) return;  // created but not yet handed its battle
  FillBar();
  Decide();
}

void Boss_Controller::OnDestroy() {
  // The projectile and the skill-2 balls live beside the boss in the scene; they go with it.
  DestroyPool(1, E_ball_1_Object, E_ball_1_Con);
  DestroyPool(2, E_ball_2_Object, E_ball_2_Con);
  // When a scene is torn down the projectile may go before the boss, and the pointer alone would
  // not show it; hence the handle. Pool 1 may already have been emptied by the boss's death.
  if (E_ball_3_Object) DestroyIfAlive(projectileHandle_);
  E_ball_3_Object = nullptr;
  E_ball_3_Con = nullptr;
}

void Boss_Controller::Add_Boss_Summon_Arena() { Fire(FoeCue::Summon); }
void Boss_Controller::End_Summon_Arena() { Fire(FoeCue::Idle); }

void Boss_Controller::FlashStrikeUninterruptible() {
  FlashStrike();
  is_Skill_Cant_Knock = true;
}

// Beyond 3 units the boss just runs. Nearer, a roll of 1 to 6 picks: 1 retreats, 2 flashes, 3 uses
// skill 2, and 4 to 6 run as before, so half of the rolls change nothing. The last two arguments
// of StartSpecial bound the random wait it puts into time_Need_Skill.
void Boss_Controller::PauseStart() {
  time_Need_Active_Run_Wait = Random::Float(0.5f, 1.0f);
  if (DistanceToPlayer() > 3.0f) {
    SetRun(1);
    return;
  }
  random_Enemy_Ani = Random::Int(1, 6);
  switch (random_Enemy_Ani) {
    case 3:
      StartSpecial(FoeCue::Skill_2, 1, 2);
      Stop();
      is_Skill_Cant_Knock = true;
      break;
    case 2:
      Fire(FoeCue::Flash);
      is_Enemy_Skill = true;
      Stop();
      is_Skill_Cant_Knock = true;
      break;
    case 1:
      SetRun(2);
      is_Run_Behide = true;
      speed = 10;
      break;
    default:
      SetRun(1);
      break;
  }
}

// Of seven rolls, 1 and 3 use skill 2, 2 powers up, and 4 to 7 lead to a plain attack. Power-up
// leaves the boss open to being staggered; skill 2 does not.
void Boss_Controller::AttackRange() {
  SetRun(1);
  score_Attack = Random::Int(1, 7);
  if (score_Attack == 1 || score_Attack == 3) {
    StartSpecial(FoeCue::Skill_2, 2, 4);
    Stop();
    is_Skill_Cant_Knock = true;
  } else if (score_Attack == 2) {
    StartSpecial(FoeCue::Power_Up, 0.2f, 0.6f);
    Stop();
  } else {
    score_Attack = Random::Int(1, 4);
    Stop();
    // score_Attack is rolled a second time to pick the attack: 3 gives At_1 + 2 = At_3. This needs
    // At_1 to At_4 to stay consecutive in FoeCue.
    Fire(static_cast<FoeCue>(static_cast<int>(FoeCue::At_1) + score_Attack - 1));
    isAttack = true;
    time_Wait_Attack = Random::Float(1, 2);
  }
}

// The boss walks on until its skill clock has run out, then stops and rolls 1 to 7. Rolls 4 to 7
// do nothing, so it stands still and tries again, with three chances in seven each time. A 2 is
// split further: one time in three it becomes a flash strike, otherwise the second form of skill
// 1.
void Boss_Controller::MidRange() {
  time_Skill += Time::deltaTime;
  if (time_Skill < time_Need_Skill) {
    Advance();
    return;
  }
  random_Set_Skill = Random::Int(1, 7);
  SetRun(1);
  Stop();
  switch (random_Set_Skill) {
    case 3:
      StartSpecial(FoeCue::Skill_3, 2, 4);
      is_Skill_Cant_Knock = true;
      break;
    case 2:
      if (Random::Int(1, 3) == 1)
        FlashStrikeUninterruptible();
      else
        StartSpecial(FoeCue::Skill_1_2, 0.5f, 0.8f);
      break;
    case 1:
      StartSpecial(FoeCue::Skill_1_1, 1, 2);
      break;
    default:
      break;  // rolls again next frame
  }
}

// The roll is made on every call, so the odds are small: 1 to 5 strike (1 in 70), 6 to 19 flash
// away (1 in 25), and the rest walk. A flash of either kind comes about once in 18 calls.
void Boss_Controller::FarRange() {
  random_Set_Skill = Random::Int(1, 350);
  if (random_Set_Skill <= 5) {
    FlashStrikeUninterruptible();
  } else if (random_Set_Skill <= 19) {
    FlashAway();
    is_Skill_Cant_Knock = true;
  } else {
    Advance();
  }
}

// The length of the next retreat is drawn before the move is chosen. A roll of 5 starts no
// special.
void Boss_Controller::RetreatEnd() {
  time_Need_To_End_Run_Behide = Random::Float(0.7f, 1.0f);
  random_Set_Skill = Random::Int(1, 5);
  switch (random_Set_Skill) {
    case 1:
      StartSpecial(FoeCue::Skill_1_1, 1.5f, 3);
      Stop();
      break;
    case 2:
      StartSpecial(FoeCue::Skill_1_2, 0.5f, 0.8f);
      Stop();
      break;
    case 3:
      StartSpecial(FoeCue::Skill_2, 2, 4);
      Stop();
      is_Skill_Cant_Knock = true;
      break;
    case 4:
      StartSpecial(FoeCue::Power_Up, 0.2f, 0.6f);
      Stop();
      break;
    default:
      break;
  }
}

float Boss_Controller::NextEngageLength() { return Random::Float(4, 8); }

// Both flags must be cleared here; if is_Skill_Cant_Knock stayed set, later blows could no longer
// stagger the boss.
void Boss_Controller::Check_End_Power_Up() {
  EndAttack();
  is_Enemy_Skill = false;
  is_Skill_Cant_Knock = false;
  if (e_AudioSound) e_AudioSound->Stop();
}

void Boss_Controller::Add_Flash_Nomar() {
  const Vec3 p = gameObject->position();
  // From more than 4 units away the boss lands 1.3 to the right of the player; at 4 or less it
  // jumps 10 to 14 to the right. With the player at 0, a boss at 4.2 lands at 1.3, and one at
  // exactly 4 that draws 12 lands at 16.
  if (DistanceToPlayer() > 4.0f) {
    if (player_Object) gameObject->SetPosition({player_Object->position().x + 1.3f, p.y, 0});
    return;
  }
  gameObject->SetPosition({p.x + Random::Float(10, 14), p.y, 0});
  if (time_Skill < time_Need_Skill) return;
  // Landing far away with the skill clock run out: the boss answers with a skill at once.
  random_Set_Skill = Random::Int(1, 5);
  SetRun(1);
  // Rolls 4 and 5 share the default, so the first form of skill 1 is twice as likely as each other
  // skill. None of these sets is_Skill_Cant_Knock, so the boss can be interrupted here.
  switch (random_Set_Skill) {
    case 1:
      StartSpecial(FoeCue::Skill_1_2, 0.5f, 0.8f);
      break;
    case 2:
      StartSpecial(FoeCue::Skill_3, 2, 4);
      break;
    case 3:
      StartSpecial(FoeCue::Power_Up, 0.2f, 0.6f);
      break;
    default:
      StartSpecial(FoeCue::Skill_1_1, 1, 2);
      break;
  }
  Stop();
}

void Boss_Controller::Add_Flash_Attack_2() {
  if (player_Code && game_Controll) player_Code->Add_Dame_Player_Hit_Dame(5, 2 * game_Controll->FoeBossDame(), 1);
  Add_Sound_Flash_Attack();
}

void Boss_Controller::E_Skill_3_Active() {
  if (E_ball_3_Object) {
    const Vec3 p = gameObject->position();
    // The offset's x is subtracted, so the projectile starts on the boss's left: an offset of
    // (1.2, 1.1) puts it at (8.8, 1.1) for a boss at x = 10. The player is handed over before the
    // projectile is switched on, so it has its target from its first frame.
    E_ball_3_Object->SetPosition({p.x - pos_Skill_3_Spawn.x, p.y + pos_Skill_3_Spawn.y, 0});
    if (E_ball_3_Con) E_ball_3_Con->player_Transform = player_Object;
    E_ball_3_Object->SetActive(true);
  }
  Add_Sound_Skill_3_Sprit_Boom();
}

void Boss_Controller::BlockRoll() {
  random_Set_Skill = Random::Int(1, 10);
  if (random_Set_Skill != 1) return;
  Fire(FoeCue::Def);
  is_Enemy_Skill = true;
  is_Defen = true;
}

// A punch (kind 1) makes the boss flash away one time in eight, kind 2 has no effect here, and
// kinds 3 and 4 stagger it. The flag is tested before the roll, so an uninterruptible boss draws
// no number.
void Boss_Controller::React(int kind) {
  if (kind == 1) {
    if (!is_Skill_Cant_Knock && Random::Int(1, 8) == 1) FlashAway();
  } else if (kind >= 3 && !is_Skill_Cant_Knock) {
    Set_Hurt_Enemy();
  }
}

// While the bar is still filling, the next FillBar overwrites what is shown here.
void Boss_Controller::AfterHit() {
  if (Boss_Hp_Slider) Boss_Hp_Slider->value = static_cast<float>(current_Health_Enemy);
  ShowHealthText(current_Health_Enemy);
}

// Only the first pool goes at once. The skill-2 balls and the projectile stay until OnDestroy, and
// the boss itself until End_Reset_Death_To_Awaken_Enemy hands it to the battle.
void Boss_Controller::Set_Enemy_Death_Enemy() {
  SetRun(3);
  Stop();
  Fire(FoeCue::Death);
  if (game_Controll) {
    game_Controll->Set_Spawn_Gold_Or_Ball_Per_Enemy(2, gameObject);
    game_Controll->Remove_Boss_Object(gameObject);
  }
  DestroyPool(1, E_ball_1_Object, E_ball_1_Con);
  Add_Sound_Death();
}

void Boss_Controller::End_Reset_Death_To_Awaken_Enemy() {
  if (game_Controll) game_Controll->Death_Boss(gameObject);
}
