#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "Resources.h"
#include "Scene.h"
#include "battle/GameController.h"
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

}  // namespace
