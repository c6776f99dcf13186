/*
 * Fills the select screen for the infinity and arena modes from the stored profile. Start loads
 * the levels and the fighter's form, tints the boss shadow at random, then dresses the fighter and
 * sets up the panel for the chosen mode. The profile values must be read first, because the later
 * steps use the fields and not the store. Scene pointers are checked before use, so an absent
 * widget is skipped.
 */
#include "menus/Infi_Arena_choose_Level_Controller.h"

#include <cstdio>

#include "animation/Animator.h"
#include "animation/Rig.h"
#include "battle/LevelRules.h"
#include "menus/Z_Main_Menu_Ui_Controller.h"
#include "profile/NumberText.h"
#include "profile/ProfileKeys.h"
#include "profile/Profile_Store.h"
#include "render/SpriteRenderer.h"
#include "services/Random.h"
#include "ui/UiWidgets.h"

namespace {
constexpr int kInfinity = 2;
constexpr int kArena = 3;
constexpr Color kDisabledGrey{0.5f, 0.5f, 0.5f, 1};

// Writes plain digits after the prefix. The longest prefix used here is 8 characters and an int
// needs at most 11, so 32 bytes leave room to spare.
void ShowInt(Text* t, const char* prefix, int v) {
  if (!t) return;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%s%d", prefix, v);
  t->SetText(buf);
}
}  // namespace

void Infi_Arena_choose_Level_Controller::Start() {
  level_Infility_Mode = Profile_Store::GetInt(ProfileKeys::kLevelInfinity);
  level_Arena = Profile_Store::GetInt(ProfileKeys::kArena);
  p_Level_Tranform = Profile_Store::GetInt(ProfileKeys::kCharacterLevelTransform);

  switch (Random::Int(1, 5)) {
    case 1:
      shadow_Color = Color::Red();
      break;
    case 2:
      shadow_Color = Color::Blue();
      break;
    case 3:
      shadow_Color = Color::Yellow();
      break;
    case 4:
      shadow_Color = Color::White();
      break;
    // Takes whatever the draw gives outside 1 to 4, so a colour is always set.
    default:
      shadow_Color = Color::Green();
      break;
  }
  // Only the hue changes; each renderer keeps its own alpha, and with it how faint the shadow is.
  for (SpriteRenderer* r : boss_Shadow_Color)
    if (r) r->color = Color{shadow_Color.r, shadow_Color.g, shadow_Color.b, r->color.a};

  Set_Player_SpriteRender();
  Set_Infinity_Or_Arena();
}

const SkinDefinition* Infi_Arena_choose_Level_Controller::FormSkin(int form) const {
  // Forms count from 0 while the fields count from 1: form 8 gives player_Sprite_9, and -1 falls
  // back to player_Sprite_1. The result is null when that field is not set, so callers must check
  // it.
  const SkinDefinition* forms[kForms] = {player_Sprite_1, player_Sprite_2, player_Sprite_3,
                                         player_Sprite_4, player_Sprite_5, player_Sprite_6,
                                         player_Sprite_7, player_Sprite_8, player_Sprite_9};
  // A form the game does not know (a damaged or edited profile) shows the base fighter.
  if (form < 0 || form >= kForms) form = 0;
  return forms[form];
}

void Infi_Arena_choose_Level_Controller::Set_Player_SpriteRender() {
  // Without a skin or a renderer nothing is applied, and the fighter keeps its present look.
  if (const SkinDefinition* skin = FormSkin(p_Level_Tranform); skin && player_Sprite_Ren)
    player_Sprite_Ren->ApplySkin(*skin);
}

// Blocks the play button and greys its image. Nothing in this class turns it back on, so it holds
// for the rest of the visit.
void Infi_Arena_choose_Level_Controller::DisablePlay() {
  if (play_Arena_Infi_Button) play_Arena_Infi_Button->interactable = false;
  if (play_Arena_Infi_Image) play_Arena_Infi_Image->color = kDisabledGrey;
}

// Shows one mode's reward panel and hides the other's, then sets the banner and the animations. A
// mode other than 2 or 3 leaves the scene untouched.
void Infi_Arena_choose_Level_Controller::Set_Infinity_Or_Arena() {
  const int mode = Z_Main_Menu_Ui_Controller::choose_Mode_Level;
  if (mode == kArena) {
    if (reward_Arena_Object) reward_Arena_Object->SetActive(true);
    if (reward_Infinity_Object) reward_Infinity_Object->SetActive(false);
    // What the battle pays for this arena level, from the same rule.
    const LevelRules::Arena v = LevelRules::ArenaValues(level_Arena);
    arena_Reward_Gold_Value = v.gold_Per_Boss_Arena;
    arena_Reward_Ball_Value = v.ball_Per_Boss_Arena;
    arena_Reward_Gem_Value = v.gem_Per_Boss_Arena;
    // Gold goes through the shared number renderer, while balls and gems are written as plain
    // digits.
    RenDer_Text("+", arena_Reward_Gold_Text, arena_Reward_Gold_Value);
    ShowInt(arena_Reward_Ball_Text, "+", arena_Reward_Ball_Value);
    ShowInt(arena_Reward_Gem_Text, "+", arena_Reward_Gem_Value);
    if (banner_Text) banner_Text->SetText("ARENA:");
    ShowInt(banner_Level_Text, "  Level ", level_Arena);
    if (player_Ani) player_Ani->SetTrigger("P_Arena_Mode");
    if (boss_Ani) boss_Ani->SetTrigger("B_Arena_Mode");
    // The comparison is strict, so the last arena level can still be played; only a stored level
    // beyond it blocks the button.
    if (level_Arena > LevelRules::kArenaLevels) DisablePlay();
  } else if (mode == kInfinity) {
    if (reward_Arena_Object) reward_Arena_Object->SetActive(false);
    if (reward_Infinity_Object) reward_Infinity_Object->SetActive(true);
    if (banner_Text) banner_Text->SetText("INFINITY:");
    ShowInt(banner_Level_Text, "  Level ", level_Infility_Mode);
    if (player_Ani) player_Ani->SetTrigger("P_Infinity_Mode");
    // Infinity has no level count of its own here: it ends with the story's number of levels.
    if (level_Infility_Mode > LevelRules::kStoryLevels) DisablePlay();
  }
}

void Infi_Arena_choose_Level_Controller::RenDer_Text(std::string_view nothing_Text, Text* text_Get_Up,
                                                     int value_Text_Need_Render) {
  // RenderNumberText takes the value before the prefix, the reverse of this method's order.
  if (text_Get_Up) RenderNumberText(text_Get_Up, value_Text_Need_Render, nothing_Text);
}
