/*
 * Binds one shared set of member functions by name for whichever fighter class is given as C. The
 * names are looked up on C at compile time, so a fighter lacking one of them does not build. The
 * strings are separate from the members, so renaming a member leaves the name seen by content
 * unchanged.
 */
#pragma once
#include "core/Bindings.h"

// The operations both foes' clips call by name (moves, flashes, hurt, death and the sound
// table), bound under the class name the content uses. Each fighter binds its own extras after.
template <class C>
void BindFoeOperations(const char* k) {
  // In FoeCore both of these release the foe after a move; End_Skill also clears the flag that
  // keeps Decide from running.
  Bindings::Bind<C>(k, "EndAttack", &C::EndAttack);
  Bindings::Bind<C>(k, "End_Skill", &C::End_Skill);
  Bindings::Bind<C>(k, "Check_End_Power_Up", &C::Check_End_Power_Up);
  Bindings::Bind<C>(k, "Check_Death_Enemy", &C::Check_Death_Enemy);
  Bindings::Bind<C>(k, "End_Rigibody", &C::End_Rigibody);
  Bindings::Bind<C>(k, "Add_Flash_Nomar", &C::Add_Flash_Nomar);
  Bindings::Bind<C>(k, "Add_Flash_Attack_1", &C::Add_Flash_Attack_1);
  Bindings::Bind<C>(k, "Add_Flash_Attack_2", &C::Add_Flash_Attack_2);
  // The ball leaves when one of these two is called, not when the skill's cue is fired, so the
  // calling clip sets the launch moment.
  Bindings::Bind<C>(k, "E_Skill_1_Active", &C::E_Skill_1_Active);
  Bindings::Bind<C>(k, "E_Skill_2_Active", &C::E_Skill_2_Active);
  Bindings::Bind<C>(k, "End_Hurt_Enemy", &C::End_Hurt_Enemy);
  Bindings::Bind<C>(k, "End_Death_Enemy_2", &C::End_Death_Enemy_2);
  Bindings::Bind<C>(k, "End_Reset_Death_To_Awaken_Enemy", &C::End_Reset_Death_To_Awaken_Enemy);
  Bindings::Bind<C>(k, "Add_Sound_Punch", &C::Add_Sound_Punch);
  Bindings::Bind<C>(k, "Add_Sound_Hurt", &C::Add_Sound_Hurt);
  Bindings::Bind<C>(k, "Add_Sound_Saiyan", &C::Add_Sound_Saiyan);
  Bindings::Bind<C>(k, "Add_Sound_Def", &C::Add_Sound_Def);
  Bindings::Bind<C>(k, "Add_Sound_Flash_Begin", &C::Add_Sound_Flash_Begin);
  Bindings::Bind<C>(k, "Add_Sound_Flash_Attack", &C::Add_Sound_Flash_Attack);
  Bindings::Bind<C>(k, "Add_Sound_Death", &C::Add_Sound_Death);
  Bindings::Bind<C>(k, "Add_Sound_Skill_1", &C::Add_Sound_Skill_1);
  Bindings::Bind<C>(k, "Add_Sound_Skill_2_Sword", &C::Add_Sound_Skill_2_Sword);
  Bindings::Bind<C>(k, "Add_Sound_Skill_2_Beam", &C::Add_Sound_Skill_2_Beam);
  Bindings::Bind<C>(k, "Add_Sound_Skill_2_Shoot", &C::Add_Sound_Skill_2_Shoot);
  Bindings::Bind<C>(k, "Add_Sound_Skill_3_Kam", &C::Add_Sound_Skill_3_Kam);
  Bindings::Bind<C>(k, "Add_Sound_Skill_3_Sprit_Boom", &C::Add_Sound_Skill_3_Sprit_Boom);
  Bindings::Bind<C>(k, "Add_Sound_Skill_3_Begin", &C::Add_Sound_Skill_3_Begin);
}
