/*
 * Builds a small scene around one real Player_Controller and exposes the pieces a test needs to
 * drive it and watch it. The constructor registers component types and operations, resets the
 * shared statics, creates the battle and widgets, and creates the fighter last. A test then
 * adjusts totals or profile keys, calls StartFight, and alternates direct calls on the player with
 * Ticks. The scene inside fx holds the objects, so the raw pointers kept here are views into it
 * and own nothing.
 */
#pragma once
#include <array>
#include <string>

#include "EngineFixture.h"
#include "audio/AudioClip.h"
#include "audio/AudioSource.h"
#include "core/GameObject.h"
#include "core/Resources.h"
#include "core/Scene.h"
#include "engine/EngineComponents.h"
#include "fighters/PlayerBattleStandIn.h"
#include "fighters/player/Ball_1_Skill_Run.h"
#include "fighters/player/Player_Collider.h"
#include "fighters/player/Player_Controller.h"
#include "fighters/player/Player_Skill_3_Run.h"
#include "menus/Boost_Buff_Controller.h"
#include "menus/Z_Main_Menu_Ui_Controller.h"
#include "physics/Rigidbody2D.h"
#include "progression/Upgrade_Controller.h"
#include "render/ShapeRenderer.h"
#include "services/Random.h"
#include "ui/UiWidgets.h"

// A player fighter on its own: a stand-in battle, the battle widgets named as a layout names
// them, the ball template, and totals like a fresh profile's. No animator: tests drive the
// animation events themselves, as the fighter's clips would.
class PlayerFixture {
 public:
  PlayerFixture() {
    Random::ClearScript();
    // Types and operations are registered before any template or object uses them; the templates
    // below name their components by type string.
    RegisterEngineComponents();
    Player_Controller::BindOperations();
    Ball_1_Skill_Run::BindOperations();
    Player_Skill_3_Run::BindOperations();
    Player_Collider::BindOperations();
    fx.engine().resources().Add("P_B_Skill_1", nlohmann::json::parse(R"({"components": [
        {"type": "Rigidbody2D"}, {"type": "Collider2D", "radius": 0.3},
        {"type": "Ball_1_Skill_Run", "boss_Player_Ball_Skill": 10}], "tag": "Player_Skill_1"})"));
    fx.engine().resources().Add("P_Big_Boom", nlohmann::json::parse(R"({"components": [
        {"type": "Rigidbody2D"}, {"type": "Collider2D", "radius": 1}, {"type": "Player_Skill_3_Run"}],
        "tag": "Player_Skill_3"})"));
    // These are statics shared by the whole test process, so they are reset here to keep one
    // test's mode, buffs or totals from leaking into the next.
    Z_Main_Menu_Ui_Controller::choose_Mode_Level = 1;
    Boost_Buff_Controller::buff_Attack_Phantram = false;
    Boost_Buff_Controller::buff_Hp_Phantram = false;
    Boost_Buff_Controller::buff_Full_Energy = false;
    SetTotals(56, 2575, 0);

    Scene& s = fx.scene();
    GameObject* gc = s.CreateObject("GameController");
    gc->tag = "GameController";
    battle = gc->AddComponent<PlayerBattleStandIn>();

    hpBar = s.CreateObject("slider_Player_Health")->AddComponent<Slider>();
    hpText = s.CreateObject("p_HP_Text")->AddComponent<Text>();
    energyBar = s.CreateObject("player_Enegi_Slider")->AddComponent<Slider>();
    xText = s.CreateObject("x_Dame_Text")->AddComponent<Text>();
    barImage = s.CreateObject("Line_Color_Image")->AddComponent<Image>();
    // Two numbering schemes meet here: for i = 0 the names are skill_1_Button and skill_1_Image,
    // but shaiyan_Buff_Color[0] and buff_Object[0].
    for (int i = 0; i < 3; ++i) {
      skillButton[i] = s.CreateObject("skill_" + std::to_string(i + 1) + "_Button")->AddComponent<Button>();
      skillImage[i] = s.CreateObject("skill_" + std::to_string(i + 1) + "_Image")->AddComponent<Image>();
      aura[i] = s.CreateObject("shaiyan_Buff_Color[" + std::to_string(i) + "]")->AddComponent<ShapeRenderer>();
      GameObject* icon = s.CreateObject("buff_Object[" + std::to_string(i) + "]");
      // Icons start inactive, so one found active later was switched on during the test.
      icon->SetActive(false);
      buffIcon[i] = icon;
    }

    playerObject = s.CreateObject("Player");
    playerObject->tag = "Player";
    body = playerObject->AddComponent<Rigidbody2D>();
    audi = playerObject->AddComponent<AudioSource>();
    hurtAudi = s.CreateObject("hurt_Audi", playerObject)->AddComponent<AudioSource>();
    dashAudi = s.CreateObject("dash_Audi", playerObject)->AddComponent<AudioSource>();
    kaioAudi = s.CreateObject("Kaio_Audi", playerObject)->AddComponent<AudioSource>();
    player = playerObject->AddComponent<Player_Controller>();
    // Each slot gets a distinct clip object, so a test can tell which one was played by comparing
    // lastPlayed() with Clip(i).
    for (int i = 0; i < Player_Controller::kClipCount; ++i) {
      clips[i].name = "clip" + std::to_string(i);
      player->clip_Audi.push_back(&clips[i]);
    }
    s.FinishCreation();
  }

  // Writes statics, and the constructor calls it too, so a test that wants other totals must call
  // it after building the fixture; the tests do so before StartFight. Critical chance and critical
  // damage stay fixed at 0.5 and 4.
  static void SetTotals(int atk, int hp, float dodge, float chargeSpeed = 0) {
    Upgrade_Controller::static_Total_Atk_Value = atk;
    Upgrade_Controller::static_Total_Hp_Value = hp;
    Upgrade_Controller::static_Total_Crit_Phantram = 0.5f;
    Upgrade_Controller::static_Total_Crit_Dmg_Phantram = 4;
    Upgrade_Controller::static_Total_Dodge_Phantram = dodge;
    Upgrade_Controller::static_Total_Charge_Speed_Phantram = chargeSpeed;
  }

  // Set up as the battle does, then let the intro end: the fight is on.
  void StartFight() {
    // The order matters: setup comes first, then the end of the intro. A test that needs the intro
    // still running calls only the first of the two.
    player->Start_Player_Set_Ablity();
    player->Load_Begin_Player_Story_Infinity();
  }
  void Profile(const char* key, int value) { fx.store().SetInt(key, value); }
  void Ticks(int n) { fx.engine().RunTicks(n); }
  const AudioClip* Clip(int i) const { return &clips[static_cast<std::size_t>(i)]; }

  EngineFixture fx;
  PlayerBattleStandIn* battle = nullptr;
  GameObject* playerObject = nullptr;
  Player_Controller* player = nullptr;
  Rigidbody2D* body = nullptr;
  AudioSource *audi = nullptr, *hurtAudi = nullptr, *dashAudi = nullptr, *kaioAudi = nullptr;
  Slider* hpBar = nullptr;
  Text* hpText = nullptr;
  Slider* energyBar = nullptr;
  Text* xText = nullptr;
  Image* barImage = nullptr;
  std::array<Button*, 3> skillButton{};
  std::array<Image*, 3> skillImage{};
  std::array<ShapeRenderer*, 3> aura{};
  std::array<GameObject*, 3> buffIcon{};
  // The player holds pointers to these elements. A fixed array never reallocates, so they stay
  // valid while the fixture stays where it was built.
  std::array<AudioClip, Player_Controller::kClipCount> clips{};
};
