/*
 * Runs the player's fighter: button calls, named operations and incoming hits change its flags,
 * energy and health, and these drive the animator, the bars and the sounds.
 * Start_Player_Set_Ablity must come first, as it finds the battle and fills the stats; the fight
 * opens when an intro ends in Load_Begin_Player_Story_Infinity. Update then derives the Kaio Ki
 * tier and attack from the energy, picks a target, charges or moves. Actions share one lock,
 * isSkill, with the combo flags beside it, and Check_Idle_Animation clears them all.
 */
#include "fighters/player/Player_Controller.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "animation/Animator.h"
#include "animation/Rig.h"
#include "audio/AudioModel.h"
#include "audio/AudioSource.h"
#include "core/Bindings.h"
#include "core/GameObject.h"
#include "core/Resources.h"
#include "core/Scene.h"
#include "core/Time.h"
#include "engine/Engine.h"
#include "fighters/Battle_Palette.h"
#include "fighters/player/Ball_1_Skill_Run.h"
#include "fighters/player/PlayerBattleHost.h"
#include "fighters/player/PlayerNumbers.h"
#include "fighters/player/Player_Skill_3_Run.h"
#include "menus/Boost_Buff_Controller.h"
#include "menus/Z_Main_Menu_Ui_Controller.h"
#include "physics/Rigidbody2D.h"
#include "profile/Balance.h"
#include "profile/Profile_Store.h"
#include "progression/Upgrade_Controller.h"
#include "render/ShapeRenderer.h"
#include "services/Random.h"
#include "ui/InputMap.h"
#include "ui/UiWidgets.h"

namespace {

// The sound of every moment, by its place in clip_Audi.
constexpr const char* kClipNames[Player_Controller::kClipCount] = {
    "p_punch_1", "p_punch_2", "p_ki_shot", "p_kame",  "p_cast",         "p_boom_launch", "p_charge", "p_summon_arena",
    "p_tier_up", "p_death",   "p_dodge",   "p_ready", "p_bat_ra_arane", "p_block",       "p_hit",
};
// Positions in kClipNames, so both lists must change together. The second punch has no constant:
// Add_Sound_Punch adds a random offset to kClipPunch1, which needs the two punches side by side.
constexpr int kClipPunch1 = 0, kClipShot = 2, kClipKame = 3, kClipCast = 4, kClipBoom = 5, kClipCharge = 6,
              kClipSummonArena = 7, kClipTierUp = 8, kClipDeath = 9, kClipDodge = 10, kClipReady = 11, kClipBatRa = 12,
              kClipBlock = 13, kClipHit = 14;

constexpr const char* kBigBoomTemplate = "P_Big_Boom";

// Kaio Ki aura on entering a tier: the two effect displays in one hue at their alphas; the two
// active ones are always red, at 0.7 and 1. The colours come from the player's palette.
using Hue = Battle_Palette::Hue;
struct AuraRow {
  Hue effect;
  float effect1, effect2;
};
constexpr AuraRow kSuperAura{Hue::White, 0.35f, 0.45f};
constexpr AuraRow kMasterAura{Hue::White, 0.5f, 0.55f};
constexpr AuraRow kGodAura{Hue::Red, 0.6f, 0.7f};

// Widgets that the layout lacks stay null, so a missing display is skipped here.
void SetColor(ShapeRenderer* r, Color c) {
  if (r) r->color = c;
}

void SetAura(Player_Controller& p, const AuraRow& row) {
  SetColor(p.p_Kaio_Ki_Effect_1, Battle_Palette::Aura(row.effect, row.effect1));
  SetColor(p.p_Kaio_Ki_Effect_2, Battle_Palette::Aura(row.effect, row.effect2));
  SetColor(p.p_Kaio_Ki_Active_1, Battle_Palette::Aura(Hue::Red, 0.7f));
  SetColor(p.p_Kaio_Ki_Active_2, Battle_Palette::Aura(Hue::Red, 1));
}

// SetActive is called only on a real change, since the tier check asks for the same icons every
// frame.
void Show(GameObject* o, bool shown) {
  if (o && o->activeSelf() != shown) o->SetActive(shown);
}

float Distance(Vec3 a, Vec3 b) {
  const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// A widget by its field name, or by the name an older battle layout gave it.
template <class T>
T* FindNamed(GameObject& self, const char* name, const char* layoutName = nullptr) {
  // Each name is looked up below the fighter first, then in the whole scene. An object found
  // without the wanted component does not end the search: the next name gets its turn, which is
  // how skill_1_Image can fall back to the image on skill_1_Button.
  for (const char* n : {name, layoutName}) {
    if (!n) continue;
    GameObject* o = self.FindDescendant(n);
    if (!o) o = self.scene().FindAnyByName(n);
    if (T* c = o ? o->GetComponent<T>() : nullptr) return c;
  }
  return nullptr;
}

}  // namespace

void Player_Controller::BindOperations() {
  using C = Player_Controller;
  const char* k = "Player_Controller";
  struct Op {
    const char* name;
    void (C::*fn)();
  };
  // The names under which other code reaches these methods. WireControls resolves the battle
  // buttons by the same strings, so a name changed here must change there too.
  static constexpr Op ops[] = {
      {"Attack_Combo_Player", &C::Attack_Combo_Player},
      {"Start_Defen_Player", &C::Start_Defen_Player},
      {"End_Defen_Player", &C::End_Defen_Player},
      {"Start_Saiyan_Power", &C::Start_Saiyan_Power},
      {"End_Saiyan_Power", &C::End_Saiyan_Power},
      {"Skill_1", &C::Skill_1},
      {"Skill_2", &C::Skill_2},
      {"Skill_3", &C::Skill_3},
      {"Check_Combo_2", &C::Check_Combo_2},
      {"Check_Combo_3", &C::Check_Combo_3},
      {"Check_Combo_4", &C::Check_Combo_4},
      {"Check_Combo_5", &C::Check_Combo_5},
      {"End_Attack_5", &C::End_Attack_5},
      {"Check_Defen_Error", &C::Check_Defen_Error},
      {"Check_Power_Up", &C::Check_Power_Up},
      {"Skill_1_Active", &C::Skill_1_Active},
      {"Skill_3_Add_Boom", &C::Skill_3_Add_Boom},
      {"EndSkill", &C::EndSkill},
      {"End_Rigibody", &C::End_Rigibody},
      {"Check_Idle_Animation", &C::Check_Idle_Animation},
      {"Load_Begin_Player_Story_Infinity", &C::Load_Begin_Player_Story_Infinity},
      {"Load_Begin_Player_Arena", &C::Load_Begin_Player_Arena},
      {"Start_Player_Boss_Arena_Mode", &C::Start_Player_Boss_Arena_Mode},
      {"Add_Sound_Ready_Fight", &C::Add_Sound_Ready_Fight},
      {"Add_Sound_Bat_Ra_Arane", &C::Add_Sound_Bat_Ra_Arane},
      {"Add_Sound_Punch", &C::Add_Sound_Punch},
      {"Add_Sound_Kame", &C::Add_Sound_Kame},
      {"Add_Sound_Saiyan", &C::Add_Sound_Saiyan},
      {"Add_Sound_Summon_Player_Arena", &C::Add_Sound_Summon_Player_Arena},
      {"End_AudiSound", &C::End_AudiSound},
      {"End_Death_Player", &C::End_Death_Player},
  };
  for (const Op& op : ops) Bindings::Bind<C>(k, op.name, op.fn);
  ComponentFactory::Register("Player_Controller", [](GameObject& o, const ContentNode& n) {
    auto* p = o.AddComponent<Player_Controller>();
    p->moveSpeed = n.Float("moveSpeed", p->moveSpeed);
  });
}

// ---------------------------------------------------------------------------------------------
// Set-up and stats

void Player_Controller::Start_Player_Set_Ablity() {
  // Counting goes on from the stored total, not from zero.
  number_Tap_Quest = Profile_Store::GetInt("Q_TAPS");

  ani = gameObject->GetComponent<Animator>();
  rb = gameObject->GetComponent<Rigidbody2D>();
  // A host that was set beforehand is kept. Otherwise the controller object's components are tried
  // one by one, because the host is an interface and cannot be asked for by a concrete type; the
  // first match wins.
  if (!gameControll)
    if (GameObject* gc = FindWithTag("GameController")) {
      for (auto& c : gc->components())
        if (auto* host = dynamic_cast<PlayerBattleHost*>(c.get())) {
          gameControll = host;
          break;
        }
    }
  camera_Object = FindWithTag("MainCamera");
  // Has to run before the big boom is checked below, as it looks for one in the layout, and before
  // the stats, which are written to the widgets it finds.
  FindSceneReferences();
  WireControls();
  // A battle layout without its own big boom gets the fighter's, parked out of view.
  if (!skill_3_Big_Boom_Object && Engine::Get().resources().Has(kBigBoomTemplate)) {
    skill_3_Big_Boom_Object =
        Engine::Get().resources().Instantiate(gameObject->scene(), kBigBoomTemplate, {40, 100, 0});
    skill_3_Big_Boom_Object->name = "skill_3_Big_Boom_Object";
    // Stays switched off until Skill_3_Add_Boom places it.
    skill_3_Big_Boom_Object->SetActive(false);
    skill_3_Script_Controller = skill_3_Big_Boom_Object->GetComponent<Player_Skill_3_Run>();
  }

  score_Ball = 0;
  number_Ball_Skill = kBallPool;
  // The pool is built on the first set-up and reused afterwards. ball_Object and ball_1_Con share
  // their indexes, so entries must be added to both in step.
  if (ball_Object.empty()) {
    ball_Object.reserve(kBallPool);
    ball_1_Con.reserve(kBallPool);
    for (int i = 0; i < number_Ball_Skill; ++i) {
      GameObject* ball = Engine::Get().resources().Instantiate(gameObject->scene(), ball_Skill_Peafabs, {100, 100, 0});
      ball->transform.localRotation = 0;
      ball->SetActive(false);
      ball_Object.push_back(ball);
      ball_1_Con.push_back(ball->GetComponent<Ball_1_Skill_Run>());
    }
  }

  // With is_Player_Begin false, FightIsOff holds every action back until the intro has ended.
  is_Player_Defe = is_Player_Saiyan_Power = is_Skill_Cant_Be_Knock = isSkill = is_Skill_1 = false;
  is_Player_Hurt = is_Player_Death = is_Player_Begin = false;
  isAttack_Combo = isAttack_NextCombo_1 = isAttack_NextCombo_2 = isAttack_LastCombo = false;
  p_Hurt_Ani_Score = score_Skill_1 = score_Attack = 0;
  moveSpeed = 12;

  // Comes last because it shows health and energy on the widgets found above and may already fire
  // the intro animation.
  Get_Ability_Player();
}

// The order matters: levels come before multipliers and factors, and both the base attack and the
// energy before Set_Kaio_Ki_X_Dame, which derives player_Dame from them.
void Player_Controller::Get_Ability_Player() {
  get_Level_Tranform = Profile_Store::GetInt("CHARACTER_LEVEL_TRANSFORM");
  get_Level_Super_Kai = Profile_Store::GetInt("SUPER_KAI_O");
  get_Level_Master_Kai = Profile_Store::GetInt("MASTER_KAI_O");
  get_Level_God_Kai = Profile_Store::GetInt("GOD_KAI_O");
  get_Level_Skill_1 = Profile_Store::GetLevel("SKILL_1");
  get_Level_Skill_2 = Profile_Store::GetLevel("SKILL_2");
  get_Level_Skill_3 = Profile_Store::GetLevel("SKILL_3");
  PlayerNumbers::KaioMultipliers(get_Level_Super_Kai, get_Level_Master_Kai, get_Level_God_Kai, super_Kai_X_Dame,
                                 master_Kai_X_Dame, god_Kai_X_Dame);

  p_Skill_1_phantram_Damage = PlayerNumbers::Skill1Factor(get_Level_Skill_1);
  p_Skill_2_phantram_Damage = PlayerNumbers::Skill2Factor(get_Level_Skill_2);
  p_Skill_3_phantram_Damage = PlayerNumbers::Skill3Factor(get_Level_Skill_3);

  ApplyTransformLook();

  crit_Change_Damage = 2 * Upgrade_Controller::static_Total_Crit_Phantram;
  // The total is a bonus in percent on top of the normal blow: 100 gives a multiplier of 2.
  crit_X_Damage = Upgrade_Controller::static_Total_Crit_Dmg_Phantram / 100 + 1;
  // Doubled because the dodge roll in Add_Dame_Player_Hit_Dame runs up to 200, not 100.
  p_Dodge_Change = 2 * Upgrade_Controller::static_Total_Dodge_Phantram;
  p_Charge_Speed_Phantram = Upgrade_Controller::static_Total_Charge_Speed_Phantram;

  Start_Player_Damage = Upgrade_Controller::static_Total_Atk_Value;
  // The boost lasts one battle, so its flag is cleared as it is used. The product is cut to a
  // whole number: an attack of 15 becomes 19. It goes into the base attack, so the Kaio Ki
  // multiplier applies on top of it.
  if (Boost_Buff_Controller::buff_Attack_Phantram) {
    Show(buff_Object[0], true);
    Start_Player_Damage = static_cast<std::int32_t>(static_cast<float>(Start_Player_Damage) * 1.3f);
    Boost_Buff_Controller::buff_Attack_Phantram = false;
  }
  player_Dame = Start_Player_Damage;

  start_Health = Upgrade_Controller::static_Total_Hp_Value;
  // Raises the current health only. With 1000 health the fighter starts at 1300, while
  // start_Health and the slider's maximum stay at 1000; the number beside the bar shows the full
  // 1,300.
  if (Boost_Buff_Controller::buff_Hp_Phantram) {
    Show(buff_Object[1], true);
    current_Player_Health = static_cast<std::int32_t>(static_cast<float>(start_Health) * 1.3f);
    Boost_Buff_Controller::buff_Hp_Phantram = false;
  } else {
    current_Player_Health = start_Health;
  }
  if (slider_Player_Health) {
    slider_Player_Health->minValue = 0;
    slider_Player_Health->maxValue = static_cast<float>(start_Health);
  }
  ShowHealth();

  if (Boost_Buff_Controller::buff_Full_Energy) {
    Show(buff_Object[2], true);
    // 450 lies in the Super band, so a fighter who owns Super starts with its multiplier; 150 lies
    // below the first band.
    p_Current_Power_Enegi = 450;
    Boost_Buff_Controller::buff_Full_Energy = false;
  } else {
    p_Current_Power_Enegi = 150;
  }
  p_Max_Power_Enegi = kMaxEnergy;
  incre_Power_Enegi = PlayerNumbers::ChargePerFrame(p_Charge_Speed_Phantram);

  // Called here so that attack and tier are right before the first Update.
  Set_Kaio_Ki_X_Dame();

  if (player_Enegi_Slider) {
    player_Enegi_Slider->minValue = 0;
    player_Enegi_Slider->maxValue = static_cast<float>(kMaxEnergy);
  }
  ShowEnergy();

  // Modes up to 2 start their summoning at once. For the others nothing is fired here, and the
  // arena summoning waits for Add_Player_Summon_Arena.
  if (Z_Main_Menu_Ui_Controller::choose_Mode_Level <= 2) Load_Begin_Summon_1_Story_Infi();
}

void Player_Controller::ApplyTransformLook() {
  const int form = get_Level_Tranform;
  // There are nine looks, indexes 0 to 8; a level outside them leaves skin and aura as they are.
  if (form < 0 || form > 8) return;
  if (player_Sprite_Ren && !tranform_Colth[form].empty()) player_Sprite_Ren->ApplySkin(tranform_Colth[form]);
  for (int i = 0; i < 3; ++i) SetColor(shaiyan_Buff_Color[i], Battle_Palette::Form_Aura(form, i));
}

// Turns energy into a tier: below 250 none, from 250 Super, from 500 Master, from 1000 God, each
// only if owned. score_Set_Line_Ani remembers the last tier as 0 to 3, so triggers and auras start
// on a change and not on every frame. For example, 600 energy with Master level 2 gives x7, and a
// base attack of 100 becomes 700. Between 500 and 999 without Master no block applies, unless God
// is latched, and the last tier's look and attack stay.
void Player_Controller::Set_Kaio_Ki_X_Dame() {
  const int E = p_Current_Power_Enegi;
  // While a skill runs the attack is frozen, so paying its cost does not weaken it: a skill cast
  // at 260 energy keeps the Super attack even when the cost takes the bar below 250. Charging also
  // sets isSkill but may still raise the attack.
  const bool free = !isSkill || is_Player_Saiyan_Power;

  if (E < 250) {
    if (score_Set_Line_Ani != 0 && p_Kaio_Ki_Ani) p_Kaio_Ki_Ani->SetTrigger("P_Kaio_Idle");
    // Falling below 250 also ends a latched God tier.
    is_Full_Power = false;
    score_Set_Line_Ani = 0;
    SetBarColor(Battle_Palette::Tier(0));
    SetKaioText(Battle_Palette::Tier(0), 1);
    if (!isSkill) player_Dame = Start_Player_Damage;
    ShowFullPowerIcon(false);
  }
  if (E >= 250 && E <= 499) {
    if (get_Level_Super_Kai < 1) {
      // Super not owned: no multiplier, and the tier number is left as it was.
      if (score_Set_Line_Ani != 0 && p_Kaio_Ki_Ani) p_Kaio_Ki_Ani->SetTrigger("P_Kaio_Idle");
      is_Full_Power = false;
      SetBarColor(Battle_Palette::Tier(0));
      SetKaioText(Battle_Palette::Tier(0), 1);
      if (!isSkill) player_Dame = Start_Player_Damage;
      ShowFullPowerIcon(false);
    } else {
      // Tier 0 is a climb and gets the announcement. Coming down from Master or God is silent, and
      // the two red displays are made invisible; that has to follow SetAura, which would otherwise
      // show them again.
      if (score_Set_Line_Ani != 1) {
        if (p_Kaio_Ki_Ani) p_Kaio_Ki_Ani->SetTrigger("P_Kaio_Active");
        SetAura(*this, kSuperAura);
        if (score_Set_Line_Ani >= 2) {
          SetColor(p_Kaio_Ki_Active_1, Battle_Palette::Aura(Hue::Red, 0));
          SetColor(p_Kaio_Ki_Active_2, Battle_Palette::Aura(Hue::Red, 0));
        }
        if (score_Set_Line_Ani == 0) Announce();
      }
      // A latched God tier ends here: once the drain brings the energy to 499, the fighter drops
      // out of God and passes over Master.
      is_Full_Power = false;
      score_Set_Line_Ani = 1;
      SetBarColor(Battle_Palette::Tier(1));
      if (x_Dame_Text) x_Dame_Text->color = Battle_Palette::Tier(1);
      if (free) {
        SetKaioText(Battle_Palette::Tier(1), super_Kai_X_Dame);
        player_Dame = Start_Player_Damage * super_Kai_X_Dame;
      }
      ShowFullPowerIcon(false);
    }
  }
  // The is_Full_Power test keeps a draining God tier from turning into Master as soon as the
  // energy leaves 1000.
  if (E >= 500 && E <= 999 && !is_Full_Power && get_Level_Master_Kai >= 1) {
    if (score_Set_Line_Ani != 2) {
      if (p_Kaio_Ki_Ani) p_Kaio_Ki_Ani->SetTrigger("P_Kaio_Active");
      SetAura(*this, kMasterAura);
      if (score_Set_Line_Ani == 1) Announce();
    }
    score_Set_Line_Ani = 2;
    SetBarColor(Battle_Palette::Tier(2));
    if (x_Dame_Text) x_Dame_Text->color = Battle_Palette::Tier(2);
    if (free) {
      SetKaioText(Battle_Palette::Tier(2), master_Kai_X_Dame);
      player_Dame = Start_Player_Damage * master_Kai_X_Dame;
    }
    ShowFullPowerIcon(false);
  }
  // Reached with a full bar, or at lower energy while the tier is latched.
  if ((E >= 1000 || is_Full_Power) && get_Level_God_Kai >= 1) {
    if (score_Set_Line_Ani != 3) {
      if (p_Kaio_Ki_Ani) p_Kaio_Ki_Ani->SetTrigger("P_Kaio_Active");
      SetAura(*this, kGodAura);
      // Only a climb through Master latches God; reaching full energy from Super does not.
      if (score_Set_Line_Ani == 2) {
        Announce();
        is_Full_Power = true;
      }
    }
    // The bar's colour is not set in this block; while the tier is latched, the pulse in Update
    // provides it.
    score_Set_Line_Ani = 3;
    if (x_Dame_Text) x_Dame_Text->color = Battle_Palette::Tier(3);
    if (free) {
      SetKaioText(Battle_Palette::Tier(3), god_Kai_X_Dame);
      player_Dame = Start_Player_Damage * god_Kai_X_Dame;
    }
    ShowFullPowerIcon(true);
  }
}

void Player_Controller::Load_Begin_Summon_1_Story_Infi() { Fire("P_Summon_1"); }

// ---------------------------------------------------------------------------------------------
// Per frame

void Player_Controller::Update() {
  // Tier, button states and tints come before the FightIsOff check, so they stay right during the
  // intro and a pause as well.
  Set_Kaio_Ki_X_Dame();

  for (int k = 0; k < 3; ++k) {
    const bool affordable = p_Current_Power_Enegi >= kSkillCost[k];
    const float c = affordable ? 1.0f : 0.3f;
    // A tint over the picture's own colour: white art shows exactly (c, c, c, 0.65).
    if (skill_Image[k]) {
      // The tint starts from the stored colour each time. Multiplying the current colour by 0.3
      // would darken the picture further on every frame.
      const Color& base = skillImageBase_[k];
      skill_Image[k]->color = {base.r * c, base.g * c, base.b * c, 0.65f};
    }
    if (skill_Button[k]) skill_Button[k]->interactable = affordable;
  }

  // Also covers a missing battle, so gameControll can be used below without another test.
  if (FightIsOff()) return;

  const std::vector<GameObject*>& foes = gameControll->FoesInPlay();
  // max_Dis_Check is the shortest distance so far and goes back to 1000 after the loop, so a foe
  // 1000 or more units away is not picked. On a tie the earlier foe in the list wins, and with no
  // match the last target stays. The handle is stored with the pointer because Target() finds the
  // foe by it.
  if (!foes.empty()) {
    const Vec3 me = gameObject->position();
    for (GameObject* foe : foes) {
      if (!foe) continue;
      const float d = Distance(me, foe->position());
      if (d < max_Dis_Check) {
        max_Dis_Check = d;
        boss_Object = foe;
        bossHandle_ = foe->handle();
      }
    }
    max_Dis_Check = 1000;
  }

  if (is_Full_Power) {
    // The cast drops the fraction, so the quarter costs a whole point each frame: 800 becomes
    // 799.75 and then 799.
    p_Current_Power_Enegi = static_cast<std::int32_t>(static_cast<float>(p_Current_Power_Enegi) - 0.25f);
    const float t = time_Line_Kaio_Ki_Color;
    SetBarColor(Battle_Palette::Tier_Pulse(t));
    // The pulse time swings between 0 and 1, taking 1.5 seconds each way; the flag holds its
    // direction.
    if (!is_Change_Line_Color) {
      time_Line_Kaio_Ki_Color += Time::deltaTime / 1.5f;
      if (time_Line_Kaio_Ki_Color >= 1) is_Change_Line_Color = true;
    } else {
      time_Line_Kaio_Ki_Color -= Time::deltaTime / 1.5f;
      if (time_Line_Kaio_Ki_Color <= 0) is_Change_Line_Color = false;
    }
  }

  if (is_Player_Saiyan_Power) {
    // The charge's own count decides when it is full: in the latched God tier the drain above
    // takes a point every frame, so the energy alone would sit one below the top and the charge
    // would never end while the button is held.
    if (p_Current_Power_Enegi < p_Max_Power_Enegi &&
        raw_P_Current_Power_enegi < static_cast<float>(p_Max_Power_Enegi)) {
      // Fractions are gathered in the float. Added straight to the whole-number energy, a step of
      // 0.8 would be cut off every time and the bar would not move.
      raw_P_Current_Power_enegi += incre_Power_Enegi;
      // A fast charge can overshoot the last step; energy never leaves 0..1000.
      p_Current_Power_Enegi = std::min(static_cast<std::int32_t>(raw_P_Current_Power_enegi), p_Max_Power_Enegi);
    } else {
      End_Saiyan_Power();
      // Set after the charge has ended, so the bar stands at the exact maximum even if the drain
      // had just taken a point.
      p_Current_Power_Enegi = p_Max_Power_Enegi;
    }
    ShowEnergy();
    // A charging fighter does not move, and the stick is not read in this frame even if the charge
    // has just ended.
    return;
  }
  ShowEnergy();
  // isAttack_Combo is not tested, so the fighter can still move during a combo until a missed tap
  // sets isSkill.
  if (is_Player_Hurt || isSkill) return;

  const float h = Input::GetAxis("Horizontal");
  const float v = Input::GetAxis("Vertical");
  Vec3 p = gameObject->transform.localPosition;
  p.x += h * moveSpeed * Time::deltaTime;
  p.y += v * moveSpeed * Time::deltaTime;
  gameObject->transform.localPosition = p;
  horizontal_Value = std::fabs(h);
  vertical_Value = std::fabs(v);
  player_Pos_horizontal_B = h;
  // Run is 0 for forward, 2 for backward and 1 for standing or mostly vertical movement. The
  // direction is judged against the stick's last value from that third case: after a rest at 0, a
  // push to 0.8 gives 0 and one to -0.8 gives 2. A stick at rest has equal values and takes the
  // last branch.
  if (horizontal_Value > vertical_Value) {
    SetRun(h - player_Pos_horizontal_A > 0 ? 0 : 2);
  } else {
    SetRun(1);
    player_Pos_horizontal_A = h;
  }
}

// A copy of the numbers at this moment, in the field order of FoeHitStats. The big boom has its
// own attack value, because player_Dame may have changed tier by the time it lands.
FoeHitStats Player_Controller::FoeReadHitStats() const {
  return {player_Dame,
          player_Skill_3_Dame_Wish_Kaio_Ki,
          p_Skill_1_phantram_Damage,
          p_Skill_2_phantram_Damage,
          p_Skill_3_phantram_Damage,
          crit_Change_Damage,
          crit_X_Damage};
}

// The pointer is tested for null but not followed, since the foe may have left the scene since it
// was chosen; the scene looks the handle up instead.
GameObject* Player_Controller::Target() const {
  if (!boss_Object) return nullptr;
  return gameObject->scene().Resolve(bossHandle_);
}

// Keeps the fighter from standing inside its target: closer than 1 unit, it is set 1 unit to the
// foe's left at its own height. With the foe at x = 5, a fighter at 4.6 or at 5.3 on the same
// height ends at 4. Being in LateUpdate, it corrects the movement Update has just made.
void Player_Controller::LateUpdate() {
  GameObject* foe = Target();
  if (!foe) return;
  const Vec3 me = gameObject->position();
  const Vec3 f = foe->position();
  if (Distance(me, f) < 1) gameObject->SetPosition({f.x - 1, me.y, 0});
}

// ---------------------------------------------------------------------------------------------
// Combo

void Player_Controller::Attack_Combo_Player() {
  // The first tap starts the combo, and a later one books a single further blow in score_Attack.
  // The Check_Combo steps use the booking and raise the flag that lets the next tap count. Tapping
  // twice during the first blow therefore still books only the second one.
  if (FightIsOff() || is_Player_Hurt || isSkill) return;
  // Counted for every tap that gets past the lock, even one that books nothing.
  number_Tap_Quest = Balance::CountOne(number_Tap_Quest);
  if (!isAttack_Combo) {
    isAttack_Combo = true;
    Fire("P_At_1");
    return;
  }
  if (!isAttack_NextCombo_1 && score_Attack == 0)
    score_Attack = 1;
  else if (isAttack_NextCombo_1 && !isAttack_NextCombo_2 && score_Attack == 1)
    score_Attack = 2;
  else if (isAttack_NextCombo_2 && !isAttack_LastCombo && score_Attack == 2)
    score_Attack = 3;
  else if (isAttack_LastCombo && score_Attack == 3)
    score_Attack = 4;
}

// Decides at the first blow's checkpoint. A booked tap (1) starts the second blow and opens the
// booking of the third. With none (0), isSkill is set, so late taps and movement are refused until
// Check_Idle_Animation clears it.
void Player_Controller::Check_Combo_2() {
  if (score_Attack == 1) {
    Fire("P_At_2");
    isAttack_NextCombo_1 = true;
  } else if (score_Attack == 0) {
    isSkill = true;
  }
}

// A count of 2 means a tap came during the second blow; a count still at 1 means none did, and the
// combo locks.
void Player_Controller::Check_Combo_3() {
  if (score_Attack == 2) {
    Fire("P_At_3");
    isAttack_NextCombo_2 = true;
  } else if (score_Attack == 1) {
    isSkill = true;
  }
}

// Raising isAttack_LastCombo allows the tap that books the fifth and last blow.
void Player_Controller::Check_Combo_4() {
  if (score_Attack == 3) {
    Fire("P_At_4");
    isAttack_LastCombo = true;
  } else if (score_Attack == 2) {
    isSkill = true;
  }
}

// No flag is raised with the fifth blow, because nothing follows it.
void Player_Controller::Check_Combo_5() {
  if (score_Attack == 4)
    Fire("P_At_5");
  else if (score_Attack == 3)
    isSkill = true;
}

// The combo flags stay up until Check_Idle_Animation. With the count at 0 and those flags set, a
// tap in between matches no step and books nothing.
void Player_Controller::End_Attack_5() {
  BackToIdle();
  score_Attack = 0;
}

// ---------------------------------------------------------------------------------------------
// Idle, block, charge

void Player_Controller::Check_Idle_Animation() {
  // The point where all locks are released; an action that leaves isSkill or the combo flags set
  // depends on this call to free the fighter again.
  isSkill = is_Skill_1 = is_Player_Defe = is_Player_Saiyan_Power = is_Skill_Cant_Be_Knock = false;
  isAttack_Combo = isAttack_NextCombo_1 = isAttack_NextCombo_2 = isAttack_LastCombo = false;
  score_Attack = 0;
  StopBody();
  is_Player_Hurt = false;
  // Catches a fighter who is out of health but whose death has not started; is_Player_Death keeps
  // it from starting twice.
  if (current_Player_Health <= 0 && !is_Player_Death) {
    current_Player_Health = 0;
    ShowHealth();
    Add_Death_Player_Ani();
  }
}

void Player_Controller::Start_Defen_Player() {
  // is_Player_Hurt is not among the refusals: a reeling fighter may raise the guard, and doing so
  // ends the reeling.
  if (FightIsOff() || isSkill || isAttack_Combo || p_Current_Power_Enegi < kBlockMinEnergy) return;
  StopBody();
  isSkill = true;
  is_Player_Defe = true;
  SetRun(1);
  Fire("P_Def");
  is_Player_Hurt = false;
}

// Runs on every release of the block button and when a hit breaks the guard. If no guard was up,
// it leaves pose and lock alone and only stops the body.
void Player_Controller::End_Defen_Player() {
  if (is_Player_Defe) {
    BackToIdle();
    isSkill = false;
    is_Player_Defe = false;
  }
  StopBody();
}

// The guard goes on only while both flags hold. If either was cleared in the meantime, the fighter
// is brought back to idle and not left in the blocking pose.
void Player_Controller::Check_Defen_Error() {
  if (is_Player_Defe && isSkill) return;
  BackToIdle();
  isSkill = false;
  is_Player_Defe = false;
}

void Player_Controller::Start_Saiyan_Power() {
  if (FightIsOff() || is_Player_Hurt || isSkill || isAttack_Combo || p_Current_Power_Enegi >= p_Max_Power_Enegi) return;
  isSkill = true;
  is_Player_Saiyan_Power = true;
  SetRun(1);
  Fire("P_Power_Up");
  StopBody();
  // The float count must start from the present energy, or the bar would jump to the end value of
  // the previous charge.
  raw_P_Current_Power_enegi = static_cast<float>(p_Current_Power_Enegi);
}

// The button's release calls this even when the charge was refused. Without the early return, that
// would clear the isSkill of another action still running.
void Player_Controller::End_Saiyan_Power() {
  if (!is_Player_Saiyan_Power) return;
  BackToIdle();
  isSkill = false;
  is_Player_Saiyan_Power = false;
  if (audi) audi->Stop();
}

// A heavy hit clears the charge flags without changing the pose; this check then returns the
// fighter to idle and silences the charge sound.
void Player_Controller::Check_Power_Up() {
  if (is_Player_Saiyan_Power && isSkill) return;
  BackToIdle();
  isSkill = false;
  is_Player_Saiyan_Power = false;
  if (audi) audi->Stop();
}

// ---------------------------------------------------------------------------------------------
// Skills

void Player_Controller::Skill_1() {
  // The one skill that can follow itself: once Skill_1_Active has sent the ball off and set
  // is_Skill_1, a new shot is accepted although isSkill is still set.
  if (FightIsOff() || is_Player_Hurt || isAttack_Combo || (isSkill && !is_Skill_1) ||
      p_Current_Power_Enegi < kSkillCost[0])
    return;
  p_Current_Power_Enegi -= kSkillCost[0];
  ShowEnergy();
  // Closes that window again until the next ball has left.
  is_Skill_1 = false;
  isSkill = true;
  StopBody();
  // Two casting animations take turns, starting with P_Skill_1_1 after set-up.
  if (score_Skill_1 == 1) {
    Fire("P_Skill_1_2");
    score_Skill_1 = 0;
  } else {
    Fire("P_Skill_1_1");
    score_Skill_1 = 1;
  }
  number_Tap_Quest = Balance::CountOne(number_Tap_Quest);
}

// Takes the next ball of the pool in a circle, without checking whether it is still flying, so
// more shots than the pool holds take back the oldest. Place, scale and speed are set before the
// ball is switched on.
void Player_Controller::Skill_1_Active() {
  is_Skill_1 = true;
  if (score_Ball >= 0 && score_Ball < static_cast<int>(ball_Object.size())) {
    GameObject* ball = ball_Object[static_cast<std::size_t>(score_Ball)];
    const Vec3 me = gameObject->position();
    ball->SetPosition({me.x + 0.7f, me.y + 0.6f, 0});
    ball->transform.localScale = {1, 1, 1};
    if (Ball_1_Skill_Run* run = ball_1_Con[static_cast<std::size_t>(score_Ball)])
      run->Add_Para_Ball(kBallSpeed, gameObject->rotation());
    ball->SetActive(true);
  }
  ++score_Ball;
  if (score_Ball >= number_Ball_Skill) score_Ball = 0;
  PlayClip(audi, kClipShot);
}

void Player_Controller::Skill_2() {
  // The cost is paid at once, but isSkill is set in the same call, so the next tier check leaves
  // player_Dame at its value from before the payment.
  if (FightIsOff() || is_Player_Hurt || isSkill || isAttack_Combo || p_Current_Power_Enegi < kSkillCost[1]) return;
  p_Current_Power_Enegi -= kSkillCost[1];
  ShowEnergy();
  isSkill = true;
  StopBody();
  Fire("P_Skill_2");
  // Until Check_Idle_Animation, heavy hits still cost health but neither shove the fighter nor
  // start the hurt animation.
  is_Skill_Cant_Be_Knock = true;
  PlayClip(audi, kClipCast);
}

void Player_Controller::Skill_3() {
  if (FightIsOff() || is_Player_Hurt || isSkill || isAttack_Combo || p_Current_Power_Enegi < kSkillCost[2]) return;
  // The big boom outlives the skill, so it keeps the attack in force before the cost is paid.
  player_Skill_3_Dame_Wish_Kaio_Ki = player_Dame;
  p_Current_Power_Enegi -= kSkillCost[2];
  ShowEnergy();
  isSkill = true;
  StopBody();
  Fire("P_Skill_3");
  is_Skill_Cant_Be_Knock = true;
  PlayClip(audi, kClipCast);
}

// The object appears 2.5 units above the fighter, while its script gets the fighter's own
// position. The script is set up before the object is switched on.
void Player_Controller::Skill_3_Add_Boom() {
  if (skill_3_Big_Boom_Object) {
    const Vec3 me = gameObject->position();
    skill_3_Big_Boom_Object->SetPosition({me.x, me.y + 2.5f, 0});
    if (skill_3_Script_Controller) skill_3_Script_Controller->Add_Big_Boom_Run(me);
    skill_3_Big_Boom_Object->SetActive(true);
  }
  StopBody();
  PlayClip(audi, kClipBoom);
}

// Changes the pose and stops the body; isSkill and the knock protection stay set until
// Check_Idle_Animation.
void Player_Controller::EndSkill() {
  BackToIdle();
  StopBody();
}

void Player_Controller::End_Rigibody() { StopBody(); }

// ---------------------------------------------------------------------------------------------
// Intros

void Player_Controller::Load_Begin_Player_Story_Infinity() {
  BackToIdle();
  StopBody();
  // FightIsOff needs both this flag and the battle's halt lifted before it lets the fighter act.
  is_Player_Begin = true;
  if (gameControll) gameControll->SetLostWin(false);
}

void Player_Controller::Load_Begin_Player_Arena() {
  // The fighter is made ready first, so the battle hears of the intro's end when the player can
  // already act.
  Load_Begin_Player_Story_Infinity();
  if (gameControll) gameControll->EndArenaIntro();
}

void Player_Controller::Start_Player_Boss_Arena_Mode() {
  if (start_Game_Text) start_Game_Text->SetTrigger("Start_Game_Active");
}

void Player_Controller::Add_Player_Summon_Arena() { Fire("P_Summon_2"); }

// ---------------------------------------------------------------------------------------------
// Sounds

void Player_Controller::Add_Sound_Ready_Fight() { PlayClip(Kaio_Audi, kClipReady); }
void Player_Controller::Add_Sound_Bat_Ra_Arane() { PlayClip(hurt_Audi, kClipBatRa); }
void Player_Controller::Add_Sound_Punch() { PlayClip(audi, kClipPunch1 + Random::Int(0, 1)); }
void Player_Controller::Add_Sound_Kame() { PlayClip(audi, kClipKame); }
void Player_Controller::Add_Sound_Saiyan() { PlayClip(audi, kClipCharge); }
void Player_Controller::Add_Sound_Summon_Player_Arena() { PlayClip(hurt_Audi, kClipSummonArena); }
void Player_Controller::End_AudiSound() {
  if (audi) audi->Stop();
}

// ---------------------------------------------------------------------------------------------
// Energy gains and hits taken

void Player_Controller::Player_Incret_Enegy_Every_Attack(int a) {
  // Held at the maximum: 990 plus 20 gives 1000.
  p_Current_Power_Enegi = std::min(p_Current_Power_Enegi + a, p_Max_Power_Enegi);
  ShowEnergy();
}

// Takes one hit: a is its kind, 1 to 5, with 3 and up heavy; dame is the damage before a critical;
// who_Attack is 1 for a boss and 2 for an enemy. Crit and dodge are rolled first, then a guard
// pays with energy, a dodge costs nothing, and otherwise health is lost.
void Player_Controller::Add_Dame_Player_Hit_Dame(int a, std::int32_t dame, int who_Attack) {
  if (!gameControll || gameControll->IsLostWin() || is_Player_Death) return;

  // A roll of 1 is critical, and the boss rolls over the smaller range, so its blows are critical
  // more often. Any other attacker value keeps the previous roll.
  if (who_Attack == 2)
    random_Enemy_Crit = Random::Int(1, 9);
  else if (who_Attack == 1)
    random_Enemy_Crit = Random::Int(1, 4);
  const bool critical = random_Enemy_Crit == 1;
  const std::int32_t damage = critical ? 2 * dame : dame;

  random_Dodge = Random::Int(0, 200);
  is_Dodge_Effect_Active = false;
  if (p_Dodge_Change >= static_cast<float>(random_Dodge)) {
    if (dodge_Effect_Ani)
      dodge_Effect_Ani->SetTrigger(score_Dodge_Effect == 0 ? "Dodge_E_Active_1" : "Dodge_E_Active_2");
    // The two dodge animations take turns.
    score_Dodge_Effect = score_Dodge_Effect == 0 ? 1 : 0;
    // Behind a raised guard the block popup and sound further down are used, so those of the dodge
    // are left out.
    if (!is_Player_Defe) {
      gameControll->ShowHitNumber(gameObject, dame, critical, 3);
      PlayClip(dash_Audi, kClipDodge);
    }
    is_Dodge_Effect_Active = true;
  }

  // A hit of unknown kind goes no further than the rolls and the dodge effect.
  const bool known = a >= 1 && a <= 5;
  if (known) {
    const bool heavy = a >= 3;
    if (heavy) {
      if (!is_Skill_Cant_Be_Knock) is_Player_Hurt = true;
      // A heavy hit ends the charge even when it is dodged. The flags are cleared without firing
      // the idle trigger, which leaves the next pose to the hurt animation below or to
      // Check_Power_Up.
      if (is_Player_Saiyan_Power) {
        is_Player_Saiyan_Power = false;
        isSkill = false;
        if (audi) audi->Stop();
      }
      // The shove goes to the left, at 7 for kind 3, 2.5 for kind 4 and 20 for kind 5.
      if (!is_Dodge_Effect_Active && !is_Skill_Cant_Be_Knock && rb)
        rb->SetVelocity({-PlayerNumbers::KnockBackSpeed(a), 0});
    }
    const bool knocked = heavy && !is_Dodge_Effect_Active && !is_Skill_Cant_Be_Knock;
    if (knocked) gameControll->HeavyHitTaken();

    // A guard costs energy and no health, even if the hit breaks it. Kind 3 costs 20: with 15
    // energy the guard falls and the energy stays at 15, with 50 it holds and 30 remain. The popup
    // shows the damage without the critical doubling.
    if (is_Player_Defe) {
      const int cost = PlayerNumbers::BlockCost(a);
      if (p_Current_Power_Enegi < cost) {
        End_Defen_Player();
        // Leaving the block stops the body, but the heavy blow that broke it still shoves.
        if (knocked && rb) rb->SetVelocity({-PlayerNumbers::KnockBackSpeed(a), 0});
      } else {
        p_Current_Power_Enegi -= cost;
        ShowEnergy();
        Set_Kaio_Ki_X_Dame();
      }
      gameControll->ShowHitNumber(gameObject, dame, critical, 2);
      gameControll->ShowHitSpark(gameObject, 2);
      PlayClip(hurt_Audi, kClipBlock);
    } else if (!is_Dodge_Effect_Active) {
      current_Player_Health -= damage;
      ShowHealth();
      gameControll->ShowHitNumber(gameObject, damage, critical, 1);
      gameControll->ShowHitSpark(gameObject, 1);
      // Light hits give a sound but no hurt animation. A heavy one plays the next of three hurt
      // animations, unless the fighter is out of health, where the death takes over, or protected
      // by a skill.
      if (!heavy) {
        PlayClip(hurt_Audi, kClipHit);
      } else if (current_Player_Health > 0 && !is_Skill_Cant_Be_Knock) {
        static constexpr const char* kHurt[3] = {"P_Hurt_1", "P_Hurt_2", "P_Hurt_3"};
        Fire(kHurt[p_Hurt_Ani_Score]);
        p_Hurt_Ani_Score = (p_Hurt_Ani_Score + 1) % 3;
        PlayClip(hurt_Audi, kClipHit);
      }
    }

    // Health may have gone below zero above, so it is set to 0 before the death starts and the bar
    // is drawn again.
    if (current_Player_Health <= 0) {
      current_Player_Health = 0;
      ShowHealth();
      Add_Death_Player_Ani();
    }
  }

  is_Dodge_Effect_Active = false;
  ShowHealth();
}

// Stops the body first, so the shove of the last blow does not carry it along. is_Player_Death is
// set before the battle is told, so code called from there already finds the fighter dead.
void Player_Controller::Add_Death_Player_Ani() {
  StopBody();
  SetRun(1);
  Fire("P_Death");
  is_Player_Death = true;
  if (gameControll) gameControll->PlayerDefeated();
  is_Player_Defe = false;
  is_Player_Saiyan_Power = false;
  PlayClip(audi, kClipDeath);
}

void Player_Controller::End_Death_Player() {
  if (gameControll) {
    gameControll->SetWinGame(false);
    gameControll->CheckWin();
  }
  Fire("P_Death_End");
  const Vec3 me = gameObject->position();
  // Only the height changes the fighter's place: at y = 200 it is far from where it fell, with x
  // kept.
  gameObject->SetPosition({me.x, 200, 0});
}

// ---------------------------------------------------------------------------------------------
// Helpers

bool Player_Controller::FightIsOff() const {
  // A missing battle counts as off and is tested first, which protects the call after it.
  return !gameControll || gameControll->IsLostWin() || is_Player_Death || !is_Player_Begin;
}

void Player_Controller::BackToIdle() {
  SetRun(1);
  Fire("P_Idle");
}

void Player_Controller::StopBody() {
  if (rb) rb->SetVelocity({0, 0});
}

// Restarts the source from the beginning, so one source carries one sound at a time; the separate
// sources let a hit sound and a skill sound overlap. An index outside the loaded clips is ignored.
void Player_Controller::PlayClip(AudioSource* source, int clip) {
  if (!source || clip < 0 || clip >= static_cast<int>(clip_Audi.size())) return;
  source->clip = clip_Audi[static_cast<std::size_t>(clip)];
  source->Stop();
  source->Play();
}

void Player_Controller::Fire(const char* trigger) {
  if (!ani) return;
  // The newest command wins: an action started in the same frame as a return to idle (a skill
  // pressed as the charge button is let go) must not be cut short by that pending return.
  if (std::strcmp(trigger, "P_Idle") != 0) ani->ResetTrigger("P_Idle");
  // The death also drops any move pressed earlier in the same frame: every move can be entered
  // from any state, so a pending one would pull the fighter out of its death and the result
  // screen would never come.
  if (std::strcmp(trigger, "P_Death") == 0)
    for (const char* move : {"P_At_1", "P_Def", "P_Power_Up", "P_Skill_1_1", "P_Skill_1_2", "P_Skill_2", "P_Skill_3",
                             "P_Hurt_1", "P_Hurt_2", "P_Hurt_3"})
      ani->ResetTrigger(move);
  ani->SetTrigger(trigger);
}

void Player_Controller::SetRun(int value) {
  if (ani) ani->SetInteger("Run", value);
}

void Player_Controller::ShowEnergy() {
  if (player_Enegi_Slider) player_Enegi_Slider->SetValue(static_cast<float>(p_Current_Power_Enegi));
}

void Player_Controller::ShowHealth() {
  if (slider_Player_Health) slider_Player_Health->SetValue(static_cast<float>(current_Player_Health));
  if (p_HP_Text) {
    // The text is built from the health itself, not from the slider, so it can show more than the
    // bar's maximum.
    PlayerNumbers::GroupedText(current_Player_Health, hpText_, sizeof hpText_);
    p_HP_Text->SetText(hpText_);
  }
}

void Player_Controller::SetKaioText(Color color, int multiplier) {
  if (!x_Dame_Text) return;
  x_Dame_Text->color = color;
  // Large enough for the "x", the longest int with its sign, and the terminator.
  char buf[16];
  std::snprintf(buf, sizeof buf, "x%d", multiplier);
  x_Dame_Text->SetText(buf);
}

void Player_Controller::SetBarColor(Color color) {
  // The colour image lies over the energy bar; it keeps the see-through the layout gave it.
  if (Line_Color_Image) Line_Color_Image->color = {color.r, color.g, color.b, Line_Color_Image->color.a};
}

void Player_Controller::ShowFullPowerIcon(bool god) {
  Show(active_Or_Not_Icon_Full_Power[0], !god);
  Show(active_Or_Not_Icon_Full_Power[1], god);
}

// Uses Kaio_Audi, so punches and skills played on audi do not cut it off.
void Player_Controller::Announce() {
  if (line_Ani) line_Ani->SetTrigger("Line_Text_1");
  if (Kaio_Audi) Kaio_Audi->Stop();
  PlayClip(Kaio_Audi, kClipTierUp);
}

void Player_Controller::WireControls() {
  // The battle's buttons, by object name: press (and release, for the held ones) call the
  // fighter. A button that already has calls was wired by its layout and is left alone.
  struct Wire {
    const char* button;
    const char* press;
    const char* release;
  };
  static constexpr Wire kWires[] = {
      {"attack_Button", "Attack_Combo_Player", nullptr},
      {"block_Button", "Start_Defen_Player", "End_Defen_Player"},
      {"charge_Button", "Start_Saiyan_Power", "End_Saiyan_Power"},
      {"skill_1_Button", "Skill_1", nullptr},
      {"skill_2_Button", "Skill_2", nullptr},
      {"skill_3_Button", "Skill_3", nullptr},
  };
  for (const Wire& w : kWires) {
    GameObject* o = gameObject->scene().FindAnyByName(w.button);
    Button* b = o ? o->GetComponent<Button>() : nullptr;
    // Also makes a repeated set-up harmless: the first one filled onPress, so the calls are not
    // added twice.
    if (!b || !b->onPress.empty() || !b->onClick.empty()) continue;
    b->onPress.push_back(BoundCall::Resolve(*gameObject, w.press));
    if (w.release) b->onRelease.push_back(BoundCall::Resolve(*gameObject, w.release));
  }
}

// Fills only the references that are still empty, so whatever was assigned before is kept and a
// second call changes none of them.
void Player_Controller::FindSceneReferences() {
  GameObject& self = *gameObject;
  Scene& scene = self.scene();
  auto obj = [&](const char* name) {
    GameObject* o = self.FindDescendant(name);
    return o ? o : scene.FindAnyByName(name);
  };
  if (!slider_Player_Health) slider_Player_Health = FindNamed<Slider>(self, "slider_Player_Health");
  if (!p_HP_Text) p_HP_Text = FindNamed<Text>(self, "p_HP_Text");
  if (!player_Enegi_Slider) player_Enegi_Slider = FindNamed<Slider>(self, "player_Enegi_Slider");
  // The bars wear the palette the player chose.
  if (slider_Player_Health) slider_Player_Health->fillColor = Battle_Palette::Health();
  if (player_Enegi_Slider) player_Enegi_Slider->fillColor = Battle_Palette::Energy();
  static constexpr const char* kBuff[3] = {"buff_Object[0]", "buff_Object[1]", "buff_Object[2]"};
  for (int i = 0; i < 3; ++i)
    if (!buff_Object[i]) buff_Object[i] = obj(kBuff[i]);
  if (!player_Sprite_Ren) player_Sprite_Ren = self.GetComponent<Rig>();
  // The default skin names count from 1, the forms from 0: form 0 wears tranform_Colth_1.
  for (int i = 0; i < 9; ++i)
    if (tranform_Colth[i].empty()) tranform_Colth[i] = "tranform_Colth_" + std::to_string(i + 1);
  static constexpr const char* kAura[3] = {"shaiyan_Buff_Color[0]", "shaiyan_Buff_Color[1]", "shaiyan_Buff_Color[2]"};
  for (int i = 0; i < 3; ++i)
    if (!shaiyan_Buff_Color[i]) shaiyan_Buff_Color[i] = FindNamed<ShapeRenderer>(self, kAura[i]);
  if (!line_Ani) line_Ani = FindNamed<Animator>(self, "line_Ani");
  if (!Line_Color_Image) Line_Color_Image = FindNamed<Image>(self, "Line_Color_Image");
  if (!x_Dame_Text) x_Dame_Text = FindNamed<Text>(self, "x_Dame_Text");
  if (!active_Or_Not_Icon_Full_Power[0]) active_Or_Not_Icon_Full_Power[0] = obj("active_Or_Not_Icon_Full_Power[0]");
  if (!active_Or_Not_Icon_Full_Power[1]) active_Or_Not_Icon_Full_Power[1] = obj("active_Or_Not_Icon_Full_Power[1]");
  if (!p_Kaio_Ki_Ani) p_Kaio_Ki_Ani = FindNamed<Animator>(self, "p_Kaio_Ki_Ani");
  if (!p_Kaio_Ki_Effect_1) p_Kaio_Ki_Effect_1 = FindNamed<ShapeRenderer>(self, "p_Kaio_Ki_Effect_1");
  if (!p_Kaio_Ki_Effect_2) p_Kaio_Ki_Effect_2 = FindNamed<ShapeRenderer>(self, "p_Kaio_Ki_Effect_2");
  if (!p_Kaio_Ki_Active_1) p_Kaio_Ki_Active_1 = FindNamed<ShapeRenderer>(self, "p_Kaio_Ki_Active_1");
  if (!p_Kaio_Ki_Active_2) p_Kaio_Ki_Active_2 = FindNamed<ShapeRenderer>(self, "p_Kaio_Ki_Active_2");
  static constexpr const char* kButtons[3] = {"skill_1_Button", "skill_2_Button", "skill_3_Button"};
  static constexpr const char* kImages[3] = {"skill_1_Image", "skill_2_Image", "skill_3_Image"};
  for (int i = 0; i < 3; ++i) {
    if (!skill_Button[i]) skill_Button[i] = FindNamed<Button>(self, kButtons[i]);
    if (!skill_Image[i]) skill_Image[i] = FindNamed<Image>(self, kImages[i], kButtons[i]);
    // Read on the first set-up only. Update keeps writing tinted colours into the image, and a
    // later read would take a dimmed one for the original.
    if (skill_Image[i] && !skillImageBaseKnown_) skillImageBase_[i] = skill_Image[i]->color;
  }
  skillImageBaseKnown_ = true;
  if (!audi) audi = self.GetComponent<AudioSource>();
  if (!hurt_Audi) hurt_Audi = FindNamed<AudioSource>(self, "hurt_Audi");
  if (!dash_Audi) dash_Audi = FindNamed<AudioSource>(self, "dash_Audi");
  if (!Kaio_Audi) Kaio_Audi = FindNamed<AudioSource>(self, "Kaio_Audi");
  if (clip_Audi.empty()) {
    AudioModel& audio = Engine::Get().audio();
    // Added in the order of kClipNames, which makes the kClip constants valid indexes here.
    for (const char* name : kClipNames) clip_Audi.push_back(audio.FindClip(name));
  }
  if (!start_Game_Text) start_Game_Text = FindNamed<Animator>(self, "start_Game_Text");
  if (!dodge_Effect_Ani) dodge_Effect_Ani = FindNamed<Animator>(self, "dodge_Effect_Ani");
  // If the layout has none, this stays null and Start_Player_Set_Ablity creates one from the
  // template.
  if (!skill_3_Big_Boom_Object) skill_3_Big_Boom_Object = obj("skill_3_Big_Boom_Object");
  if (skill_3_Big_Boom_Object && !skill_3_Script_Controller)
    skill_3_Script_Controller = skill_3_Big_Boom_Object->GetComponent<Player_Skill_3_Run>();
}
