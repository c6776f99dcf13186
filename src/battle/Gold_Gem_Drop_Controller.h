#pragma once
#include <string>

#include "battle/CoinBank.h"
#include "core/Component.h"

class GameObject;
class SpriteRenderer;

// One drop coin of the battle's ring: launched where a fighter died, it waits its delay, flies to
// the gold or the ball counter, plays the counter's pickup effect and pays the orchestrator.
class Gold_Gem_Drop_Controller : public Component {
 public:
  static constexpr float kSpeed = 20.0f;      // world units per second
  static constexpr float kDelayStep = 0.05f;  // seconds per unit of the launch delay

  // Launches the coin: gold when `a`, else a ball, leaving after x_Time_Need_Run steps of 0.05 s.
  void Gold_Ball_Effect_Active(bool a, int x_Time_Need_Run);

  void Update() override;

  GameObject* gold_Pos = nullptr;         // scene: the gold counter's place in the world
  GameObject* Ball_Pos = nullptr;         // scene: the ball counter's place
  GameObject* gold_Effect_Ani = nullptr;  // scene: pickup effect at the gold counter
  GameObject* Ball_Effect_Ani = nullptr;  // scene: pickup effect at the ball counter
  CoinBank* game_Con = nullptr;           // scene: the orchestrator
  std::string gold_Sprite;                // scene
  std::string ball_Sprite;                // scene
  SpriteRenderer* this_Sprite_Render = nullptr;
  bool is_Gold_Effect = false;
  float time_Run = 0;
  float time_Need_Run = 0;
};
