/*
 * Pages the story select through its chapters. Start reads the stored level, picks the chapter and
 * sets up the buttons; the arrows then move current_State, which the level buttons read back to
 * work out their own level. For that reason current_State has to change before the buttons are
 * rechecked.
 */
#include "menus/Level_State_Code.h"

#include "animation/Animator.h"
#include "core/Bindings.h"
#include "menus/Level_Controller.h"
#include "profile/ProfileKeys.h"
#include "profile/Profile_Store.h"
#include "render/SpriteRenderer.h"
#include "ui/UiWidgets.h"

namespace {
constexpr Color kGrey{0.5f, 0.5f, 0.5f, 1};
// Fixed texts, so a page turn builds no string.
constexpr const char* kTitles[Level_State_Code::kChapters] = {"Story 1", "Story 2", "Story 3", "Story 4",
                                                              "Story 5", "Story 6", "Story 7", "Story 8"};
}  // namespace

void Level_State_Code::BindOperations() {
  Bindings::Bind<Level_State_Code>("Level_State_Code", "Back_State", &Level_State_Code::Back_State);
  Bindings::Bind<Level_State_Code>("Level_State_Code", "Next_State", &Level_State_Code::Next_State);
}

// Level 15 gives chapter 0, level 16 gives 15 / 15 = 1 and level 105 gives 104 / 15 = 6. The two
// guards keep the result a valid index: a stored 0 stays in the first chapter, and anything past
// level 120 stays in the last.
int Level_State_Code::ChapterOf(int levelStory) {
  if (levelStory <= 15) return 0;
  if (levelStory >= 106) return kChapters - 1;
  return (levelStory - 1) / 15;
}

void Level_State_Code::Start() {
  level_Story = Profile_Store::GetInt(ProfileKeys::kLevelStory);
  nimber_Ani = 0;
  current_State = ChapterOf(level_Story);
  ShowChapter();
  for (Level_Controller* b : level_Contro_Code) b->Start_Level_Check(level_Story);
}

void Level_State_Code::Back_State() {
  if (current_State == 0) return;
  --current_State;
  PageTurn();
  ShowChapter();
  RecheckLevels();
}

void Level_State_Code::Next_State() {
  if (current_State >= kChapters - 1) return;
  ++current_State;
  PageTurn();
  ShowChapter();
  RecheckLevels();
}

void Level_State_Code::ShowChapter() {
  const int k = current_State;
  if (level_BackGround) level_BackGround->sprite = back_Gound_Sprites[static_cast<std::size_t>(k)];
  if (main_Level_Text) main_Level_Text->SetText(kTitles[k]);
  if (back_Arrow) back_Arrow->color = k == 0 ? kGrey : Color::White();
  if (Next_Arrow) Next_Arrow->color = k == kChapters - 1 ? kGrey : Color::White();
}

// nimber_Ani tells which trigger comes next: 0 fires the first and 1 the second, each then
// selecting the other.
void Level_State_Code::PageTurn() {
  // Two triggers taken in turn, so a quick second page turn restarts the animation.
  if (nimber_Ani == 1) {
    if (level_Ani) level_Ani->SetTrigger("Level_Ui_Active_2");
    nimber_Ani = 0;
  } else if (nimber_Ani == 0) {
    if (level_Ani) level_Ani->SetTrigger("Level_Ui_Active_1");
    nimber_Ani = 1;
  }
}

void Level_State_Code::RecheckLevels() {
  for (Level_Controller* b : level_Contro_Code) b->Check_level_Again();
}
