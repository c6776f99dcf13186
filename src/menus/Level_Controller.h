#pragma once
#include <string>

#include "core/Component.h"

class Boost_Buff_Controller;
class Button;
class Image;
class Level_State_Code;
class Text;

// One level button of the story select. It stands for stage `level` of the chapter the pager
// shows; an open level leads to the boost panel, a locked one shows its lock and takes no press.
class Level_Controller : public Component {
 public:
  static void BindOperations();

  // Called by the pager at set-up with the stored highest open level.
  void Start_Level_Check(int level_Trans);
  // Recomputes the level this button stands for in the chapter shown, and its look.
  void Check_level_Again();
  void OnClickButton();

  Level_State_Code* level_State_Controller = nullptr;  // scene
  Boost_Buff_Controller* boost_Code = nullptr;         // scene
  int get_Level_Story_Save = 0;
  // The story level picked (1-based); lives for the whole process, never saved. The battle reads
  // it when it starts.
  static inline int this_Level = 1;
  int level = 1;  // scene: the stage, 1 to 15
  int real_Level = 1;
  Button* thisButton = nullptr;
  Text* text_level = nullptr;
  std::string unLockSprite = "level_open";  // scene: image shapes
  std::string lockSprite = "level_locked";
  Image* thisImage = nullptr;
  // Scene: the padlock drawn over a locked level (the lock picture is more than one shape here).
  GameObject* lock_Icon = nullptr;
};
