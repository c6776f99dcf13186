/*
 * Checks what the story and ladder select scenes show for a given profile, and how their shared
 * boost panel leads into a battle. Each test builds a harness, opens a scene with chosen profile
 * values and a mode, then presses buttons or calls their handlers and reads widgets back by object
 * name. The mode, the picked level and the boost flags are statics that outlive a scene. The
 * harness resets the mode and flags when it ends; the picked level stays, so a test that compares
 * it sets it first.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "animation/Animator.h"
#include "animation/Rig.h"
#include "core/Scene.h"
#include "engine/Engine.h"
#include "headless/HeadlessBackend.h"
#include "menus/Boost_Buff_Controller.h"
#include "menus/Level_Controller.h"
#include "menus/Level_State_Code.h"
#include "menus/Z_Main_Menu_Ui_Controller.h"
#include "profile/ProfileKeys.h"
#include "render/SpriteRenderer.h"
#include "scenes/GameSetup.h"
#include "services/KeyValueStore.h"
#include "ui/UiWidgets.h"

namespace {

// The real content and select scenes on a headless engine and an in-memory profile.
class SelectHarness {
 public:
  // The store is attached before a scene starts, so the menu already works on the in-memory
  // profile. The menu gets its first tick here, before Open writes a test's values, so its start
  // cannot overwrite them.
  SelectHarness() : engine_(backend_, 1), store_(KeyValueStore::InMemory()) {
    engine_.SetStore(store_.get());
    RegisterGame(engine_);
    engine_.StartScene("Menu");
    engine_.Tick();
  }
  // These statics would otherwise leak into the next test: a boost earned in one would show as
  // already earned in another.
  ~SelectHarness() {
    Z_Main_Menu_Ui_Controller::choose_Mode_Level = 1;
    for (int i = 0; i < 3; ++i) Boost_Buff_Controller::Flag(i) = false;
  }
  // Profile and mode are written before the scene starts, because its start is what reads them.
  // Only the listed keys change, so a second Open on the same harness keeps the rest of the
  // profile and the boost flags.
  void Open(const char* scene, int mode, const std::vector<std::pair<std::string, int>>& profile) {
    for (auto& [k, v] : profile) store_->SetInt(k, v);
    Z_Main_Menu_Ui_Controller::choose_Mode_Level = mode;
    engine_.StartScene(scene);
    engine_.Tick();  // the scene's start
  }
  // A wrong name is reported as a test failure with that name, which is easier to trace than the
  // null that follows it.
  template <class T>
  T* On(const std::string& name) {
    GameObject* o = engine_.scene()->FindAnyByName(name);
    EXPECT_NE(o, nullptr) << name;
    return o ? o->GetComponent<T>() : nullptr;
  }
  std::string TextOf(const std::string& name) { return On<Text>(name)->text(); }
  // Inactive objects are found too, which is what lets a test assert that a panel is hidden. The
  // name must exist in the scene.
  bool Shown(const std::string& name) { return engine_.scene()->FindAnyByName(name)->activeInHierarchy(); }
  Engine& engine() { return engine_; }
  KeyValueStore& store() { return *store_; }

 private:
  // Members are built in declaration order, and the engine takes the backend in its constructor,
  // so the backend has to come first.
  HeadlessBackend backend_;
  Engine engine_;
  std::unique_ptr<KeyValueStore> store_;
};

// Adds up the interactable flags of the 15 level buttons. The same buttons serve each chapter, so
// the count is for the page now showing, not for the whole story.
int OpenLevels(SelectHarness& h) {
  int open = 0;
  for (int i = 0; i < 15; ++i) open += h.On<Button>("level_Contro_Code[" + std::to_string(i) + "]")->interactable;
  return open;
}

TEST(StorySelect, OpensOnTheChapterOfTheHighestOpenLevelAndPagesWithinTheEight) {
  // A chapter holds 15 levels, so the page is (level - 1) / 15 counted from zero: 15 gives 0 and a
  // full Story 1, 16 gives 1 and a single open level in Story 2, 106 gives 7, Story 8. Level 0
  // must still land on the first page, with nothing open.
  struct Case {
    int levelStory;
    const char* title;
    int open;
  } cases[] = {{1, "Story 1", 1},    {15, "Story 1", 15}, {16, "Story 2", 1},   {30, "Story 2", 15},
               {105, "Story 7", 15}, {106, "Story 8", 1}, {120, "Story 8", 15}, {0, "Story 1", 0}};
  for (const Case& c : cases) {
    SelectHarness h;
    h.Open("Level", 1, {{"LEVEL_STORY", c.levelStory}});
    EXPECT_EQ(h.TextOf("main_Level_Text"), c.title) << c.levelStory;
    EXPECT_EQ(OpenLevels(h), c.open) << c.levelStory;
  }

  SelectHarness h;
  // Level 16 opens on Story 2, so one step back is possible and the arrow starts white. After that
  // step the first page is complete and the arrow turns grey.
  h.Open("Level", 1, {{"LEVEL_STORY", 16}});
  auto* pager = h.On<Level_State_Code>("Level_State_Code");
  const Color grey{0.5f, 0.5f, 0.5f, 1};
  EXPECT_EQ(h.On<Image>("back_Arrow")->color, Color::White());
  pager->Back_State();
  EXPECT_EQ(h.TextOf("main_Level_Text"), "Story 1");
  EXPECT_EQ(OpenLevels(h), 15);
  EXPECT_EQ(h.On<Image>("back_Arrow")->color, grey);
  EXPECT_EQ(h.On<SpriteRenderer>("level_BackGround")->sprite, "bg_Chapter_1");
  EXPECT_FALSE(h.Shown("lock_Icon[14]"));
  // Paging back past the first chapter changes nothing and turns no page.
  const int turns = pager->nimber_Ani;
  pager->Back_State();
  EXPECT_EQ(pager->current_State, 0);
  EXPECT_EQ(pager->nimber_Ani, turns);
  // Seven presses go from the first page to Story 8; the other two must be ignored. With level 16
  // the highest open one, that last page is locked throughout.
  for (int i = 0; i < 9; ++i) pager->Next_State();
  EXPECT_EQ(h.TextOf("main_Level_Text"), "Story 8");
  EXPECT_EQ(h.On<Image>("Next_Arrow")->color, grey);
  EXPECT_EQ(h.On<SpriteRenderer>("level_BackGround")->sprite, "bg_Chapter_8");
  EXPECT_EQ(OpenLevels(h), 0);
  EXPECT_TRUE(h.Shown("lock_Icon[0]"));
}

TEST(StorySelect, AnOpenLevelPicksItsLevelAndOpensTheBoostPanelALockedOneDoesNothing) {
  SelectHarness h;
  // Level 40 lies on the third page, where button i stands for level 31 + i. Button 10 is
  // therefore 41, one past the open ones, and button 4 is 35.
  h.Open("Level", 1, {{"LEVEL_STORY", 40}});
  Level_Controller::this_Level = 1;
  EXPECT_FALSE(h.Shown("choose_Buff_Object"));
  // The handler is called directly, past the button's interactable flag, so this proves that the
  // handler itself refuses a locked level.
  h.On<Level_Controller>("level_Contro_Code[10]")->OnClickButton();  // 41: locked
  EXPECT_EQ(Level_Controller::this_Level, 1);
  EXPECT_FALSE(h.Shown("choose_Buff_Object"));
  h.On<Level_Controller>("level_Contro_Code[4]")->OnClickButton();
  EXPECT_EQ(Level_Controller::this_Level, 35);
  EXPECT_TRUE(h.Shown("choose_Buff_Object"));
}

TEST(LadderSelect, ShowsTheModeTheNextLevelItsRewardsAndStopsPastTheLadder) {
  // The arena ladder ends at 48 and the infinity ladder at 120; one step further is still
  // displayed but cannot be played. The skin number is form + 1, so 8 gives skin 9, while the
  // out-of-range forms 9 and -3 fall back to skin 1.
  struct Case {
    int mode, infinity, arena, form;
    const char* banner;
    const char* level;
    bool playable;
    const char* skin;
  } cases[] = {
      {3, 1, 1, 0, "ARENA:", "  Level 1", true, "tranform_Colth_1"},
      {3, 1, 48, 4, "ARENA:", "  Level 48", true, "tranform_Colth_5"},
      {3, 1, 49, 8, "ARENA:", "  Level 49", false, "tranform_Colth_9"},
      {2, 120, 1, 9, "INFINITY:", "  Level 120", true, "tranform_Colth_1"},
      {2, 121, 1, -3, "INFINITY:", "  Level 121", false, "tranform_Colth_1"},
  };
  for (const Case& c : cases) {
    SelectHarness h;
    h.Open("Infi_Arena", c.mode,
           {{"LEVEL_INFINITY", c.infinity}, {"ARENA", c.arena}, {"CHARACTER_LEVEL_TRANSFORM", c.form}});
    SCOPED_TRACE(c.level);
    EXPECT_EQ(h.TextOf("banner_Text"), c.banner);
    EXPECT_EQ(h.TextOf("banner_Level_Text"), c.level);
    EXPECT_EQ(h.On<Button>("play_Arena_Infi_Button")->interactable, c.playable);
    const Color tint = c.playable ? Color::White() : Color::Grey();
    EXPECT_EQ(h.On<Image>("play_Arena_Infi_Button")->color, tint);
    EXPECT_EQ(h.On<Rig>("player_Ani")->skin(), c.skin);
    EXPECT_EQ(h.Shown("reward_Arena_Object"), c.mode == 3);
    EXPECT_EQ(h.Shown("reward_Infinity_Object"), c.mode == 2);
    // The panel waits for the play button here.
    EXPECT_FALSE(h.Shown("choose_Buff_Object"));
  }

  SelectHarness h;
  // The same harness opens the scene twice, so the second set of amounts also shows that a restart
  // picks up the new arena level. 1000 is written out in full, the larger sum in shortened form.
  h.Open("Infi_Arena", 3, {{"ARENA", 1}});
  EXPECT_EQ(h.TextOf("arena_Reward_Gold_Text"), "+1000");
  EXPECT_EQ(h.TextOf("arena_Reward_Ball_Text"), "+105");
  EXPECT_EQ(h.TextOf("arena_Reward_Gem_Text"), "+210");
  h.Open("Infi_Arena", 3, {{"ARENA", 48}});
  EXPECT_EQ(h.TextOf("arena_Reward_Gold_Text"), "+62.52k");
  EXPECT_EQ(h.TextOf("arena_Reward_Gem_Text"), "+680");
  h.On<Button>("play_Arena_Infi_Button")->Tap();
  EXPECT_TRUE(h.Shown("choose_Buff_Object"));
}

TEST(BoostPanel, APaidBoostIsShownEarnedCountsAVideoAndSurvivesTheSceneChange) {
  SelectHarness h;
  h.Open("Level", 1, {});
  auto* boost = h.On<Boost_Buff_Controller>("Boost_Buff_Controller");
  boost->Open_Choose_Buff_Object();
  // Video codes 4 to 6 stand for boosts 0 to 2. Setting the code and calling the end-of-video
  // handler takes the place of watching one.
  for (int code = 4; code <= 6; ++code) {
    const int i = code - 4;
    const std::string n = "[" + std::to_string(i) + "]";
    EXPECT_TRUE(h.On<Button>("buff_Button" + n)->interactable);
    Z_Main_Menu_Ui_Controller::score_Video_Watch = code;
    boost->End_Watch_Ads_To_Get_Buff();
    EXPECT_TRUE(Boost_Buff_Controller::Flag(i));
    EXPECT_FALSE(h.On<Button>("buff_Button" + n)->interactable);
    EXPECT_FALSE(h.Shown("watch_Video_Object" + n));
    EXPECT_EQ(h.On<Image>("buff_Icon_Image" + n)->shape, "boost_icon_earned");
    // The profile starts without watched videos, so the counter reads 1, 2 and 3 after the three
    // boosts.
    EXPECT_EQ(h.store().GetInt(std::string(ProfileKeys::kWatchVideo)).value_or(0), i + 1);
  }
  boost->Back_Buff_To_Level();
  EXPECT_FALSE(h.Shown("choose_Buff_Object"));

  // Unused, the boosts are still earned in the other select scene.
  h.Open("Infi_Arena", 2, {});
  h.On<Button>("play_Arena_Infi_Button")->Tap();
  for (int i = 0; i < 3; ++i) {
    const std::string n = "[" + std::to_string(i) + "]";
    EXPECT_FALSE(h.On<Button>("buff_Button" + n)->interactable);
    EXPECT_EQ(h.On<Image>("buff_Icon_Image" + n)->shape, "boost_icon_earned");
  }
}

TEST(BoostPanel, PlayShowsTheLoadingOverlayWhileTheBattleIsBuiltOverSeveralFrames) {
  SelectHarness h;
  h.Open("Level", 1, {});
  auto* bar = h.On<Slider>("load_Progress_Slider");
  h.On<Level_Controller>("level_Contro_Code[0]")->OnClickButton();
  h.On<Button>("Load_Play_Game_Button")->Tap();
  h.On<Button>("Load_Play_Game_Button")->Tap();  // a second press starts nothing more
  h.engine().Tick();                             // the loading task's first step
  std::vector<float> seen;
  // The tick limit turns a load that gets stuck into a failed check below instead of an endless
  // loop. The slider belongs to the Level scene, so it is read only while that scene is current.
  for (int tick = 0; tick < 120 && h.engine().scene()->name() == "Level"; ++tick) {
    EXPECT_TRUE(h.Shown("levelLoadScene"));
    seen.push_back(bar->value);
    h.engine().Tick();
  }
  EXPECT_EQ(h.engine().scene()->name(), "Play");
  // At least four samples show that the load is spread over frames, and make the index 1 used
  // below valid.
  ASSERT_GE(seen.size(), 4u);
  for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_GE(seen[i], seen[i - 1]);
  // Rising values alone would also accept a bar that stands still, so the last sample must exceed
  // the second.
  EXPECT_GT(seen.back(), seen[1]);
}

}  // namespace
