// What the player's settings change in a battle: the shake, the flash and the buzz of a heavy
// blow, the size and colours of the numbers.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "battle/BattleHarness.h"
#include "battle/Camera_Controller.h"
#include "battle/E_Ui_Hp.h"
#include "battle/Screen_Flash.h"
#include "fighters/player/Player_Controller.h"
#include "render/ShapeRenderer.h"
#include "render/SpriteRenderer.h"
#include "services/Log.h"
#include "services/Settings.h"
#include "ui/Image.h"

namespace {

// Puts settings in force, starts a battle under them, triggers an effect and reads the outcome
// from scene objects or the log. The current settings and the log sink are shared by the whole
// process, so small guard structs install them and put the defaults back in their destructors,
// also when an ASSERT leaves the test early. Each row of a table builds its own guard and then its
// own battle, in that order, so the battle starts with the settings already in place and nothing
// carries over to the next row.
constexpr int kStory = 1;

// The settings of one test; the defaults come back after it.
struct WithSettings {
  explicit WithSettings(const Settings& s) { Settings::SetCurrent(s); }
  ~WithSettings() { Settings::SetCurrent(Settings{}); }
};

// Collects the log lines written during its lifetime. The sink holds a pointer to this object, so
// the destructor must take it out again, and an instance must not be copied or moved.
struct LogLines {
  std::vector<std::string> lines;
  LogLines() {
    // The line arrives as a view, so its text is copied into a string that can outlive the call.
    Log::SetSink([this](std::string_view l) { lines.emplace_back(l); });
  }
  ~LogLines() { Log::SetSink({}); }
  int Count(const std::string& part) const {
    int n = 0;
    // The comparison adds 0 or 1, so a line that holds the part twice still counts once.
    for (const auto& l : lines) n += l.find(part) != std::string::npos;
    return n;
  }
};

TEST(BattleFeel, AHeavyBlowShakesFlashesAndBuzzesOnlyAsThePlayerSetIt) {
  struct Row {
    bool reducedMotion, vibration;
  } rows[] = {{false, false}, {false, true}, {true, false}, {true, true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string("reduced motion ") + (row.reducedMotion ? "on" : "off") + ", vibration " +
                 (row.vibration ? "on" : "off"));
    Settings s;
    s.reducedMotion = row.reducedMotion;
    s.vibration = row.vibration;
    WithSettings with(s);
    // Declared before the battle, so it is destroyed after it and can still take lines logged
    // while the battle is torn down.
    LogLines log;
    BattleHarness h;
    h.Start(kStory, 1);
    // The camera stands still during the entry, so its place relative to the player means
    // something only after this.
    h.EndEntry();
    GameObject* cam = h.Object("Main_Camera");
    GameObject* player = h.Object("player_Obj");
    auto* flash = h.scene().FindComponent<Screen_Flash>();
    ASSERT_NE(flash, nullptr);
    auto* white = flash->gameObject->GetComponent<Image>();
    h.Ticks(1);
    EXPECT_FALSE(white->enabled) << "no flash before a blow";

    h.gc().HeavyHitTaken();
    h.Ticks(2);
    // Adds up the distance from the resting place, kAhead in front of the player and at height 0,
    // so a shake along either axis is noticed.
    const float off =
        std::abs(cam->position().x - (player->position().x + Camera_Controller::kAhead)) + std::abs(cam->position().y);
    // Reduced motion removes the shake and the flash together; the buzz follows its own switch,
    // which is why all four combinations are run.
    EXPECT_EQ(off > 0.01f, !row.reducedMotion) << "the camera is off its place by " << off;
    EXPECT_EQ(white->enabled, !row.reducedMotion);
    if (!row.reducedMotion) EXPECT_GT(white->color.a, 0.2f);
    EXPECT_EQ(log.Count("vibrate"), row.vibration ? 1 : 0);

    // A moment later all is still again.
    h.Seconds(0.5);
    EXPECT_FLOAT_EQ(cam->position().x, player->position().x + Camera_Controller::kAhead);
    EXPECT_FLOAT_EQ(cam->position().y, 0);
    EXPECT_FALSE(white->enabled);
  }
}

TEST(BattleFeel, NumbersGrowWithTheTextSizeAndCriticalsTakeThePalettesTint) {
  struct Row {
    int textSize;
    Settings::Palette palette;
    bool critical;
    // The scale is the text size over 100, times 1.2 for a critical: 125 % gives 1.25 * 1.2 = 1.5.
    float scale;
    bool tinted;
  } rows[] = {
      {100, Settings::Palette::Standard, false, 1.0f, false},
      {150, Settings::Palette::Standard, false, 1.5f, false},
      {125, Settings::Palette::Standard, true, 1.5f, false},
      {100, Settings::Palette::ColourBlind, true, 1.2f, true},
      {100, Settings::Palette::ColourBlind, false, 1.0f, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.textSize) + " % critical " + (row.critical ? "yes" : "no"));
    Settings s;
    s.textSize = row.textSize;
    s.palette = row.palette;
    WithSettings with(s);
    BattleHarness h;
    h.Start(kStory, 1);
    GameController& gc = h.gc();
    gc.Add_Hp_Ui_Enemy(h.Object("player_Obj"), 57, row.critical ? 1 : 0, 1);
    EXPECT_NEAR(gc.hp_Enemy_Ui_Object[0]->transform.localScale.x, row.scale, 1e-5);
    const Color c = gc.hp_E_Ui_Controll[0]->number_Render[0]->color;
    // Only blue is looked at: a number without a tint keeps it at 1, and the palette's tint lowers
    // it.
    EXPECT_EQ(c.b < 0.99f, row.tinted) << "blue " << c.b;
  }
}

TEST(BattleFeel, TheFightersGlowsTakeThePalettesShades) {
  // Shades are written as 8-bit channel values over 255, because Color holds channels from 0 to 1.
  constexpr Color kRed{1, 0, 0, 1}, kVermillion{192 / 255.0f, 64 / 255.0f, 0, 1};
  constexpr Color kYellowCb{240 / 255.0f, 228 / 255.0f, 66 / 255.0f, 1}, kBlueCb{0, 114 / 255.0f, 178 / 255.0f, 1};
  struct Row {
    Settings::Palette palette;
    int form;
    Color charge0, charge1;  // the charge glow's outer and middle displays
    Color godEffect;         // the Kaio Ki glow on entering God, alpha 0.6
  } rows[] = {
      {Settings::Palette::Standard, 4, kRed, kRed, kRed},
      {Settings::Palette::Standard, 0, Color::Yellow(), Color::Yellow(), kRed},
      {Settings::Palette::ColourBlind, 4, kVermillion, kVermillion, kVermillion},
      {Settings::Palette::ColourBlind, 1, kYellowCb, kYellowCb, kVermillion},
      {Settings::Palette::ColourBlind, 7, Color::White(), kBlueCb, kVermillion},
      {Settings::Palette::ColourBlind, 8, Color::White(), kVermillion, kVermillion},
  };
  auto same = [](Color a, Color b) {
    // The margin is smaller than one 8-bit step, 1/255 or about 0.004, so neighbouring shades do
    // not pass as equal.
    return std::abs(a.r - b.r) < 1e-3f && std::abs(a.g - b.g) < 1e-3f && std::abs(a.b - b.b) < 1e-3f &&
           std::abs(a.a - b.a) < 1e-3f;
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.palette == Settings::Palette::ColourBlind ? "colour blind" : "standard") + ", form " +
                 std::to_string(row.form));
    Settings s;
    s.palette = row.palette;
    WithSettings with(s);
    BattleHarness h;
    // The glows belong to the real Player_Controller, so the fixture fighter will not do here.
    h.Start(kStory, 1,
            {{"CHARACTER_LEVEL_TRANSFORM", row.form}, {"SUPER_KAI_O", 1}, {"MASTER_KAI_O", 1}, {"GOD_KAI_O", 1}},
            /*realFighter=*/true);
    auto* p = h.scene().FindComponent<Player_Controller>();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(same(p->shaiyan_Buff_Color[0]->color, row.charge0));
    EXPECT_TRUE(same(p->shaiyan_Buff_Color[1]->color, row.charge1));
    for (int energy : {300, 600, 1000}) {  // climbing through the tiers to God
      p->p_Current_Power_Enegi = energy;
      // Called after each rise in energy, so the fighter enters the tiers one by one instead of
      // jumping to the last.
      p->Set_Kaio_Ki_X_Dame();
    }
    Color god = row.godEffect;
    // Both glows share the shade and differ only in alpha: 0.6 for the effect, 1 for the active
    // glow.
    god.a = 0.6f;
    EXPECT_TRUE(same(p->p_Kaio_Ki_Effect_1->color, god));
    Color active = row.godEffect;
    active.a = 1;
    EXPECT_TRUE(same(p->p_Kaio_Ki_Active_2->color, active)) << "the active glow is red in every tier";
  }
}

}  // namespace
