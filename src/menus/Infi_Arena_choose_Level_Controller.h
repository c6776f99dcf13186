#pragma once
#include <array>
#include <string_view>

#include "core/Component.h"
#include "core/Math.h"

class Animator;
class Button;
class Image;
class Rig;
struct SkinDefinition;
class SpriteRenderer;
class Text;

// The start screen of the two ladder modes (2 infinity, 3 arena): the banner with the mode and
// the level of the next fight, the fighter in its current form and, in arena, the boss with a
// shadow of a colour drawn per visit and the rewards of the next fight. There is no level choice:
// the ladder goes on from the stored level, and past its end the play button is disabled.
class Infi_Arena_choose_Level_Controller : public Component {
 public:
  static constexpr int kForms = 9;

  void Start() override;
  void Set_Player_SpriteRender();
  void Set_Infinity_Or_Arena();
  void RenDer_Text(std::string_view nothing_Text, Text* text_Get_Up, int value_Text_Need_Render);

  Button* play_Arena_Infi_Button = nullptr;  // scene
  Image* play_Arena_Infi_Image = nullptr;    // scene
  int arena_Reward_Gold_Value = 0;
  int arena_Reward_Ball_Value = 0;
  int arena_Reward_Gem_Value = 0;
  int level_Infility_Mode = 0;
  int level_Arena = 0;
  Text* banner_Text = nullptr;                // scene
  Text* banner_Level_Text = nullptr;          // scene
  GameObject* reward_Arena_Object = nullptr;  // scene
  GameObject* reward_Infinity_Object = nullptr;
  Text* arena_Reward_Gold_Text = nullptr;  // scene
  Text* arena_Reward_Ball_Text = nullptr;
  Text* arena_Reward_Gem_Text = nullptr;
  Animator* player_Ani = nullptr;  // scene
  Animator* boss_Ani = nullptr;    // scene
  int p_Level_Tranform = 0;
  // The fighter figure: its part renderers live on the rig, and each form is one skin that gives
  // every part its picture, in the rig's part order.
  Rig* player_Sprite_Ren = nullptr;  // scene
  const SkinDefinition* player_Sprite_1 = nullptr;
  const SkinDefinition* player_Sprite_2 = nullptr;
  const SkinDefinition* player_Sprite_3 = nullptr;
  const SkinDefinition* player_Sprite_4 = nullptr;
  const SkinDefinition* player_Sprite_5 = nullptr;
  const SkinDefinition* player_Sprite_6 = nullptr;
  const SkinDefinition* player_Sprite_7 = nullptr;
  const SkinDefinition* player_Sprite_8 = nullptr;
  const SkinDefinition* player_Sprite_9 = nullptr;
  std::array<SpriteRenderer*, 3> boss_Shadow_Color{};  // scene
  Color shadow_Color = Color::White();

 private:
  const SkinDefinition* FormSkin(int form) const;
  void DisablePlay();
};
