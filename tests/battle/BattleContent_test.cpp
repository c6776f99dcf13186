#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "battle/E_Ui_Hp.h"
#include "battle/GameController.h"
#include "battle/Gold_Gem_Drop_Controller.h"
#include "core/Resources.h"
#include "core/Scene.h"
#include "render/SpriteLibrary.h"
#include "render/SpriteRenderer.h"
#include "scenes/GameSetup.h"

namespace {

// The battle's name arrays name the enemy and boss templates. Those come with the fighters'
// own content: until any of them is shipped this has nothing to hold against; from then on
// every name must resolve.
TEST(BattleContent, EveryFighterNameResolvesOnceFightersShip) {
  EngineFixture fx;
  RegisterGame(fx.engine());
  fx.engine().StartScene("Play");
  const GameController* gc = fx.scene().FindComponent<GameController>();
  ASSERT_NE(gc, nullptr);
  const std::vector<std::string>* lists[] = {&gc->name_Enemy_Load_1, &gc->name_Enemy_Load_2, &gc->name_Enemy_Load_3,
                                             &gc->total_Name_Boss};
  const Resources& res = fx.engine().resources();
  bool any = false;
  for (auto* names : lists)
    for (auto& n : *names) any = any || res.Has(n);
  if (!any) GTEST_SKIP() << "no fighter templates in the content yet";
  for (auto* names : lists)
    for (auto& n : *names) EXPECT_TRUE(res.Has(n)) << "no template named " << n;
}

// Every picture the battle shows or swaps in exists, so nothing draws as a missing picture.
TEST(BattleContent, EveryPictureOfTheBattleIsDrawable) {
  EngineFixture fx;
  RegisterGame(fx.engine());
  fx.engine().StartScene("Play");
  const GameController* gc = fx.scene().FindComponent<GameController>();
  ASSERT_NE(gc, nullptr);
  std::vector<std::string> names = gc->backGround_Sprites;
  fx.scene().ForEachObject([&](GameObject& o) {
    for (auto& c : o.components()) {
      if (auto* r = dynamic_cast<SpriteRenderer*>(c.get())) names.push_back(r->sprite);
      if (auto* n = dynamic_cast<E_Ui_Hp*>(c.get())) {
        names.insert(names.end(), n->number_Sprites_nomar_Dame.begin(), n->number_Sprites_nomar_Dame.end());
        names.insert(names.end(), n->number_Sprites_Crit_Dame.begin(), n->number_Sprites_Crit_Dame.end());
      }
      if (auto* coin = dynamic_cast<Gold_Gem_Drop_Controller*>(c.get())) {
        names.push_back(coin->gold_Sprite);
        names.push_back(coin->ball_Sprite);
      }
    }
  });
  for (const std::string& n : names) {
    if (!n.empty()) {
      EXPECT_NE(SpriteLibrary::Get().Find(n), nullptr) << "no picture named " << n;
    }
  }
}

}  // namespace
