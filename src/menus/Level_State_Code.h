#pragma once
#include <array>
#include <string>
#include <vector>

#include "core/Component.h"

class Animator;
class Image;
class Level_Controller;
class SpriteRenderer;
class Text;

// The chapter pager of the story select: eight chapters of fifteen levels. Every visit opens on
// the chapter that holds the highest open level; the arrows page by one and stop at the ends.
class Level_State_Code : public Component {
 public:
  static constexpr int kChapters = 8;

  static void BindOperations();

  void Start() override;
  void Back_State();
  void Next_State();

  std::vector<Level_Controller*> level_Contro_Code;         // scene: the fifteen level buttons
  SpriteRenderer* level_BackGround = nullptr;               // scene
  std::array<std::string, kChapters> back_Gound_Sprites{};  // scene: one backdrop per chapter
  Text* main_Level_Text = nullptr;                          // scene
  Image* back_Arrow = nullptr;                              // scene
  Image* Next_Arrow = nullptr;                              // scene
  Animator* level_Ani = nullptr;                            // scene: page turn
  int nimber_Ani = 0;
  int level_Story = 0;
  int current_State = 0;

  // The chapter (0 to 7) that holds a highest open level.
  static int ChapterOf(int levelStory);

 private:
  void ShowChapter();
  void PageTurn();
  void RecheckLevels();
};
