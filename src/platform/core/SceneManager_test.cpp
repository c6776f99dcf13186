/*
 * Tests scene switching and template loading through a whole engine made by EngineFixture. The
 * scene tests register small builders, request a load and then tick, checking which scene is
 * active; one also counts Awake calls to tell a built scene from a live one. The last test feeds
 * JSON templates to Resources and checks both the objects made from them and the wording of the
 * errors for bad content.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "core/Resources.h"
#include "core/Scheduler.h"

namespace {

TEST(SceneManagerTest, LoadsByNameAndIndexAtTheEndOfTheTickAndDropsTheOldScenesCalls) {
  EngineFixture fx;  // "Test" is index 0
  fx.engine().scenes().Register("Other", [](Scene& s) { s.CreateObject("OtherThing"); });
  EXPECT_EQ(fx.engine().scenes().IndexOf("Other"), 1);
  GameObject* o = fx.scene().CreateObject("Caller");
  fx.scene().FinishCreation();
  int ran = 0;
  // Due in half a second; the full second run after the switch shows that the call went away with
  // its scene and was not merely late.
  Invoke(o, 0.5f, [&] { ++ran; });

  fx.engine().scenes().LoadScene("Other");
  EXPECT_EQ(fx.scene().name(), "Test");  // not yet
  fx.engine().Tick();
  EXPECT_EQ(fx.scene().name(), "Other");
  EXPECT_NE(fx.scene().FindAnyByName("OtherThing"), nullptr);
  fx.engine().RunSeconds(1);
  EXPECT_EQ(ran, 0);

  fx.engine().scenes().LoadScene(0);
  fx.engine().Tick();
  EXPECT_EQ(fx.scene().name(), "Test");
  EXPECT_THROW(fx.engine().scenes().LoadScene("Nowhere"), std::invalid_argument);
  // Two scenes are registered, so 9 is past the end; a bad index and a bad name give different
  // exception types.
  EXPECT_THROW(fx.engine().scenes().LoadScene(9), std::out_of_range);
}

TEST(SceneManagerTest, AnAsyncLoadReportsProgressThenCompletes) {
  EngineFixture fx;
  fx.engine().scenes().Register("Play", [](Scene&) {});
  auto op = fx.engine().scenes().LoadSceneAsync("Play");
  EXPECT_FALSE(op->isDone());
  // The only step runs in this tick and gives progress 1 / (1 + 1) = 0.5; the switch takes the
  // next one.
  fx.engine().Tick();
  EXPECT_FALSE(op->isDone());
  EXPECT_GT(op->progress(), 0.0f);
  EXPECT_EQ(fx.scene().name(), "Test");  // a loading screen can still show
  fx.engine().Tick();
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(fx.scene().name(), "Play");
}

// Counts its wake-ups, so a test sees when the objects of a scene come alive.
struct Waker : Component {
  // Shared by all Wakers, so a test sets it back to 0 before counting.
  static inline int awakened = 0;
  void Awake() override { ++awakened; }
};

TEST(SceneManagerTest, AStepwiseSceneIsBuiltOneStepPerTickAndWakesOnlyWhenSwitchedIn) {
  EngineFixture fx;
  Waker::awakened = 0;
  std::vector<SceneManager::Builder> steps;
  for (int i = 0; i < 3; ++i)
    steps.push_back([i](Scene& s) { s.CreateObject("part" + std::to_string(i))->AddComponent<Waker>(); });
  steps.push_back([](Scene&) { throw std::runtime_error("bad step"); });
  // Big takes the three good steps and Broken all four, so Broken fails only on its fourth tick.
  fx.engine().scenes().Register("Big", {steps.begin(), steps.begin() + 3});
  fx.engine().scenes().Register("Broken", steps);

  auto op = fx.engine().scenes().LoadSceneAsync("Big");
  float last = 0;
  // Three steps give progress 0.25, 0.5 and 0.75; the value 1 is kept for the switch.
  for (int tick = 0; tick < 3; ++tick) {
    fx.engine().Tick();
    EXPECT_EQ(fx.scene().name(), "Test");
    EXPECT_GT(op->progress(), last) << "tick " << tick;
    EXPECT_LT(op->progress(), 1.0f);
    last = op->progress();
  }
  EXPECT_EQ(Waker::awakened, 0);  // built, but asleep beside the running scene
  EXPECT_TRUE(op->isBuilt());
  op->allowSceneActivation = false;  // a loading screen finishing its bar holds the switch
  fx.engine().RunTicks(3);
  EXPECT_EQ(fx.scene().name(), "Test");
  op->allowSceneActivation = true;
  fx.engine().Tick();
  ASSERT_TRUE(op->isDone());
  EXPECT_EQ(fx.scene().name(), "Big");
  EXPECT_NE(fx.scene().FindAnyByName("part2"), nullptr);
  EXPECT_EQ(Waker::awakened, 3);

  // A plain load in the middle of a build wins, and the half-built scene never wakes.
  Waker::awakened = 0;
  auto dropped = fx.engine().scenes().LoadSceneAsync("Big");
  // Builds part0 only, so the next request meets a scene that is one third done.
  fx.engine().Tick();
  fx.engine().scenes().LoadScene("Test");
  fx.engine().Tick();
  EXPECT_EQ(fx.scene().name(), "Test");
  EXPECT_FALSE(dropped->isDone());
  EXPECT_EQ(Waker::awakened, 0);
  // Loaded at once, the same scene runs all its steps in one go.
  fx.engine().scenes().LoadScene("Big");
  fx.engine().Tick();
  EXPECT_EQ(Waker::awakened, 3);

  // A step that throws ends the load and leaves the running scene in place.
  fx.engine().scenes().LoadSceneAsync("Broken");
  // Three ticks build, the fourth throws, and the fifth is never reached.
  EXPECT_THROW(fx.engine().RunTicks(5), std::runtime_error);
  EXPECT_EQ(fx.scene().name(), "Big");
  EXPECT_FALSE(fx.engine().scenes().HasPendingLoad());
}

TEST(ResourcesTest, TemplatesInstantiateWholeTreesAndBadContentNamesFileAndPlace) {
  EngineFixture fx;
  Resources& res = fx.engine().resources();
  res.Add("Coin", nlohmann::json::parse(R"({"name": "Coin", "tag": "Coin",
      "components": [{"type": "Collider2D", "size": [0.5, 0.5]}],
      "children": [{"name": "Shine", "position": [0, 1]}]})"),
          "coin.json", "/templates/0");
  res.Add("Purse", nlohmann::json::parse(R"({"name": "Purse", "children": [{"template": "Coin", "name": "Coin_A"}]})"));
  ComponentFactory::Register("Collider2D", [](GameObject& o, const ContentNode& n) {
    // Called for its check alone: a size with something other than a number in it throws, which
    // the second bad case below relies on.
    n["size"].ToVec2();
    o.AddComponent<Component>();
  });

  GameObject* purse = Instantiate("Purse", {3, 4, 0});
  GameObject* coin = purse->FindChild("Coin_A");
  ASSERT_NE(coin, nullptr);
  EXPECT_EQ(coin->tag, "Coin");
  // The purse stands at y 4, Coin_A has no offset of its own and Shine adds 1.
  EXPECT_FLOAT_EQ(coin->FindChild("Shine")->position().y, 5);

  struct Case {
    const char* body;
    const char* expect;
  };
  const Case cases[] = {
      {R"({"name": "X", "components": [{"type": "Nope"}]})", "/components/0/type: unknown component type \"Nope\""},
      {R"({"name": "X", "components": [{"type": "Collider2D", "size": [1, "a"]}]})",
       "/components/0/size/1: expected a number"},
      {R"({"name": "X", "children": [{"template": "Missing"}]})", "/children/0/template: unknown template \"Missing\""},
  };
  for (const Case& c : cases) {
    // A new store each time, so one bad template cannot affect the next case.
    Resources bad;
    bad.Add("X", nlohmann::json::parse(c.body), "bad.json", "/templates/0");
    try {
      bad.ValidateAll(fx.engine().scenes().services());
      ADD_FAILURE() << "accepted " << c.body;
    } catch (const ContentError& e) {
      // The message must hold the file, the template's place and the place inside it, for example
      // bad.json: /templates/0/components/0/type.
      EXPECT_NE(std::string(e.what()).find(std::string("bad.json: /templates/0") + c.expect), std::string::npos)
          << e.what();
    }
  }
  EXPECT_THROW(Instantiate("NoSuchTemplate", {}), ContentError);
}

}  // namespace
