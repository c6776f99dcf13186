/*
 * Builds one JSON object from a fighter's current fields, reading them without changing any. Most
 * values are copied as they are; the target, the position and the animation state are worked out
 * on the way. The fighter must be attached to a game object, and its animation state appears only
 * once it has an animator.
 */
#include "fighters/player/PlayerDump.h"

#include "animation/Animator.h"
#include "core/GameObject.h"
#include "fighters/player/Player_Controller.h"

// The keys repeat the field names by hand, so renaming a field does not rename its key, and a new
// field stays out of the dump until a row is added here.
nlohmann::json DumpPlayer(const Player_Controller& p) {
  const Vec3 pos = p.gameObject->position();
  // The list of name and value pairs becomes a JSON object, while the three bare numbers under
  // "position" become an array. The target is read through Target(), which goes by the foe's
  // handle and not by the stored pointer, and is written as its name or as null.
  nlohmann::json j = {
      {"get_Level_Tranform", p.get_Level_Tranform},
      {"get_Level_Super_Kai", p.get_Level_Super_Kai},
      {"get_Level_Master_Kai", p.get_Level_Master_Kai},
      {"get_Level_God_Kai", p.get_Level_God_Kai},
      {"get_Level_Skill_1", p.get_Level_Skill_1},
      {"get_Level_Skill_2", p.get_Level_Skill_2},
      {"get_Level_Skill_3", p.get_Level_Skill_3},
      {"number_Tap_Quest", p.number_Tap_Quest},
      {"p_Skill_1_phantram_Damage", p.p_Skill_1_phantram_Damage},
      {"p_Skill_2_phantram_Damage", p.p_Skill_2_phantram_Damage},
      {"p_Skill_3_phantram_Damage", p.p_Skill_3_phantram_Damage},
      {"crit_Change_Damage", p.crit_Change_Damage},
      {"crit_X_Damage", p.crit_X_Damage},
      {"p_Dodge_Change", p.p_Dodge_Change},
      {"p_Charge_Speed_Phantram", p.p_Charge_Speed_Phantram},
      {"Start_Player_Damage", p.Start_Player_Damage},
      {"player_Dame", p.player_Dame},
      {"player_Skill_3_Dame_Wish_Kaio_Ki", p.player_Skill_3_Dame_Wish_Kaio_Ki},
      {"start_Health", p.start_Health},
      {"current_Player_Health", p.current_Player_Health},
      {"p_Current_Power_Enegi", p.p_Current_Power_Enegi},
      {"p_Max_Power_Enegi", p.p_Max_Power_Enegi},
      {"incre_Power_Enegi", p.incre_Power_Enegi},
      {"raw_P_Current_Power_enegi", p.raw_P_Current_Power_enegi},
      {"is_Full_Power", p.is_Full_Power},
      {"score_Set_Line_Ani", p.score_Set_Line_Ani},
      {"time_Line_Kaio_Ki_Color", p.time_Line_Kaio_Ki_Color},
      {"is_Change_Line_Color", p.is_Change_Line_Color},
      {"super_Kai_X_Dame", p.super_Kai_X_Dame},
      {"master_Kai_X_Dame", p.master_Kai_X_Dame},
      {"god_Kai_X_Dame", p.god_Kai_X_Dame},
      {"number_Ball_Skill", p.number_Ball_Skill},
      {"score_Ball", p.score_Ball},
      {"is_Player_Defe", p.is_Player_Defe},
      {"is_Player_Hurt", p.is_Player_Hurt},
      {"is_Player_Death", p.is_Player_Death},
      {"is_Player_Begin", p.is_Player_Begin},
      {"is_Player_Saiyan_Power", p.is_Player_Saiyan_Power},
      {"moveSpeed", p.moveSpeed},
      {"boss_Object", p.Target() ? nlohmann::json(p.Target()->name) : nlohmann::json(nullptr)},
      {"isSkill", p.isSkill},
      {"score_Skill_1", p.score_Skill_1},
      {"is_Skill_1", p.is_Skill_1},
      {"score_Attack", p.score_Attack},
      {"isAttack_Combo", p.isAttack_Combo},
      {"isAttack_NextCombo_1", p.isAttack_NextCombo_1},
      {"isAttack_NextCombo_2", p.isAttack_NextCombo_2},
      {"isAttack_LastCombo", p.isAttack_LastCombo},
      {"horizontal_Value", p.horizontal_Value},
      {"vertical_Value", p.vertical_Value},
      {"player_Pos_horizontal_A", p.player_Pos_horizontal_A},
      {"player_Pos_horizontal_B", p.player_Pos_horizontal_B},
      {"max_Dis_Check", p.max_Dis_Check},
      {"is_Skill_Cant_Be_Knock", p.is_Skill_Cant_Be_Knock},
      {"p_Hurt_Ani_Score", p.p_Hurt_Ani_Score},
      {"score_Dodge_Effect", p.score_Dodge_Effect},
      {"random_Dodge", p.random_Dodge},
      {"random_Enemy_Crit", p.random_Enemy_Crit},
      {"position", {pos.x, pos.y, pos.z}},
  };
  // Not a field of the fighter: the state its animation is in, which explains most of the rest.
  if (p.ani) j["animation_State"] = p.ani->CurrentState();
  // Without an animator the "animation_State" key is missing altogether, unlike "boss_Object",
  // which stays with a null value, so a reader has to test for the key.
  return j;
}
