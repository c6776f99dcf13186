#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "EngineFixture.h"
#include "core/Scheduler.h"
#include "core/Time.h"

namespace {

struct Recorder : Component {
  std::vector<std::string>* log;
  std::string id;
  Recorder(std::vector<std::string>* l, std::string i) : log(l), id(std::move(i)) {}
  void Awake() override { log->push_back(id + ":Awake"); }
  void OnEnable() override { log->push_back(id + ":OnEnable"); }
  void Start() override { log->push_back(id + ":Start"); }
  void Update() override { log->push_back(id + ":Update"); }
  void LateUpdate() override { log->push_back(id + ":LateUpdate"); }
  void OnDisable() override { log->push_back(id + ":OnDisable"); }
  void OnDestroy() override { log->push_back(id + ":OnDestroy"); }
};

TEST(SceneTest, HooksRunInOrderAndInactiveObjectsWaitForTheirFirstActivation) {
  std::vector<std::string> log;  // outlives the engine: OnDestroy still writes to it
  EngineFixture fx;
  GameObject* a = fx.scene().CreateObject("A");
  a->AddComponent<Recorder>(&log, "a");
  GameObject* b = fx.scene().CreateObject("B");
  b->AddComponent<Recorder>(&log, "b");
  b->SetActive(false);
  fx.scene().FinishCreation();
  EXPECT_EQ(log, (std::vector<std::string>{"a:Awake", "a:OnEnable"}));

  log.clear();
  fx.engine().Tick();
  EXPECT_EQ(log, (std::vector<std::string>{"a:Start", "a:Update", "a:LateUpdate"}));

  log.clear();
  b->SetActive(true);
  EXPECT_EQ(log, (std::vector<std::string>{"b:Awake", "b:OnEnable"}));

  log.clear();
  Destroy(a);
  EXPECT_TRUE(a->IsDestroyed());
  EXPECT_EQ(fx.scene().Find("A"), nullptr);  // gone for look-ups at once
  fx.engine().Tick();                        // ...and for real at the end of the tick
  EXPECT_EQ(log, (std::vector<std::string>{"b:Start", "b:Update", "b:LateUpdate", "a:OnDisable", "a:OnDestroy"}));
}

// Starts go by object order, then component order, whenever an object is switched on: from a
// hook earlier in the same walk (it starts this tick), from a later one (next tick), or switched
// off again before its turn (it waits).
TEST(SceneTest, ComponentsStartInObjectOrderWhateverSwitchesTheirObjectsOnAndOff) {
  struct Switcher : Component {
    std::vector<std::string>* log;
    std::function<void()> atStart, atUpdate;
    Switcher(std::vector<std::string>* l) : log(l) {}
    void Start() override {
      log->push_back("s:Start");
      if (atStart) atStart();
    }
    void Update() override {
      if (atUpdate) std::exchange(atUpdate, nullptr)();
    }
  };
  std::vector<std::string> log;
  EngineFixture fx;
  GameObject* s = fx.scene().CreateObject("S");
  auto* sw = s->AddComponent<Switcher>(&log);
  GameObject* later = fx.scene().CreateObject("Later");  // after S: its turn comes after S's Start
  later->AddComponent<Recorder>(&log, "l1");
  later->AddComponent<Recorder>(&log, "l2");
  GameObject* parked = fx.scene().CreateObject("Parked");
  parked->AddComponent<Recorder>(&log, "p");
  GameObject* flicker = fx.scene().CreateObject("Flicker");
  flicker->AddComponent<Recorder>(&log, "f");
  for (GameObject* o : {later, parked, flicker}) o->SetActive(false);
  sw->atStart = [&] { later->SetActive(true); };
  sw->atUpdate = [&] {
    parked->SetActive(true);
    flicker->SetActive(true);
    flicker->SetActive(false);
  };
  fx.scene().FinishCreation();
  auto starts = [&] {
    std::vector<std::string> out;
    for (auto& l : log)
      if (l.find(":Start") != std::string::npos) out.push_back(l);
    log.clear();
    return out;
  };
  fx.engine().Tick();
  EXPECT_EQ(starts(), (std::vector<std::string>{"s:Start", "l1:Start", "l2:Start"}));
  fx.engine().Tick();
  EXPECT_EQ(starts(), (std::vector<std::string>{"p:Start"}));
  fx.engine().RunTicks(3);
  EXPECT_TRUE(starts().empty());
  flicker->SetActive(true);
  fx.engine().Tick();
  EXPECT_EQ(starts(), (std::vector<std::string>{"f:Start"}));
}

// The walks visit only the hooks a class overrides, wherever in its family the override sits.
TEST(SceneTest, HooksOverriddenInABaseClassStillRun) {
  std::vector<std::string> log;
  struct Fighter : Recorder {
    using Recorder::Recorder;
  };
  struct QuietBase : Component {
    int updates = 0;
  };
  struct Counter : QuietBase {
    void OnAnimate() override { ++updates; }
  };
  EngineFixture fx;
  GameObject* o = fx.scene().CreateObject("O");
  o->AddComponent<Fighter>(&log, "f");
  auto* counter = o->AddComponent<Counter>();
  fx.scene().FinishCreation();
  log.clear();
  fx.engine().RunTicks(2);
  EXPECT_EQ(log, (std::vector<std::string>{"f:Start", "f:Update", "f:LateUpdate", "f:Update", "f:LateUpdate"}));
  EXPECT_EQ(counter->updates, 2);
}

// Switched-off objects wait outside the tick walks; switched on or off by a hook in the middle of
// a walk, they join or leave it where their place in the scene says.
TEST(SceneTest, ObjectsSwitchedOnAndOffMidWalkJoinAndLeaveItInPlace) {
  std::vector<std::string> log;
  struct Switcher : Recorder {
    using Recorder::Recorder;
    GameObject* on = nullptr;
    GameObject* off = nullptr;
    void Update() override {
      Recorder::Update();
      if (on) on->SetActive(true);
      if (off) off->SetActive(false);
      on = off = nullptr;
    }
  };
  EngineFixture fx;
  Scene& s = fx.scene();
  GameObject* a = s.CreateObject("A");
  auto* sa = a->AddComponent<Switcher>(&log, "a");
  GameObject* b = s.CreateObject("B");
  b->AddComponent<Recorder>(&log, "b");
  GameObject* c = s.CreateObject("C");
  auto* sc = c->AddComponent<Switcher>(&log, "c");
  GameObject* child = s.CreateObject("child", b);  // follows its parent in and out
  child->AddComponent<Recorder>(&log, "d");
  s.FinishCreation();
  fx.engine().Tick();
  b->SetActive(false);
  fx.engine().Tick();
  log.clear();
  sa->on = b;   // later in the walk: runs this tick
  sc->off = a;  // earlier: its LateUpdate is skipped
  fx.engine().Tick();
  EXPECT_EQ(log, (std::vector<std::string>{"a:Update", "b:OnEnable", "d:OnEnable", "b:Update", "c:Update",
                                           "a:OnDisable", "d:Update", "b:LateUpdate", "c:LateUpdate", "d:LateUpdate"}));
  log.clear();
  a->SetActive(true);
  sa->off = b;
  fx.engine().Tick();
  EXPECT_EQ(log, (std::vector<std::string>{"a:OnEnable", "a:Update", "b:OnDisable", "d:OnDisable", "c:Update",
                                           "a:LateUpdate", "c:LateUpdate"}));
}

TEST(SceneTest, StaleHandlesResolveToNothingEvenWhenTheSlotIsReused) {
  EngineFixture fx;
  GameObject* a = fx.scene().CreateObject("A");
  fx.scene().FinishCreation();
  ObjectHandle h = a->handle();
  Destroy(a);
  fx.engine().Tick();
  GameObject* b = fx.scene().CreateObject("B");
  EXPECT_EQ(b->handle().slot, h.slot);
  EXPECT_EQ(fx.scene().Resolve(h), nullptr);
  EXPECT_EQ(fx.scene().Resolve(b->handle()), b);
}

TEST(SceneTest, TagLookUpSeesActiveObjectsOnlyAndChildrenFollowTheirParent) {
  EngineFixture fx;
  GameObject* root = fx.scene().CreateObject("Root");
  GameObject* child = fx.scene().CreateObject("Child", root);
  child->tag = "Player";
  root->transform.localPosition = {10, 2, 0};
  child->transform.localPosition = {1, 1, 0};
  fx.scene().FinishCreation();
  EXPECT_EQ(FindWithTag("Player"), child);
  EXPECT_FLOAT_EQ(child->position().x, 11);
  EXPECT_FLOAT_EQ(child->position().y, 3);
  root->SetActive(false);
  EXPECT_EQ(FindWithTag("Player"), nullptr);
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_EQ(root->FindChild("Child"), child);
}

TEST(SceneTest, ActiveStateFollowsEveryChangeAboveAnObject) {
  // A grandchild's state reached through each kind of change above it: its own flag, a parent's,
  // a move under an inactive parent and back out; the tick runs exactly the objects that are on.
  std::vector<std::string> log;
  EngineFixture fx;
  Scene& s = fx.scene();
  GameObject* root = s.CreateObject("Root");
  GameObject* off = s.CreateObject("Off");
  GameObject* mid = s.CreateObject("Mid", root);
  GameObject* leaf = s.CreateObject("Leaf", mid);
  leaf->AddComponent<Recorder>(&log, "leaf");
  off->SetActive(false);
  s.FinishCreation();
  auto updated = [&] {
    log.clear();
    fx.engine().Tick();
    return std::find(log.begin(), log.end(), "leaf:Update") != log.end();
  };
  struct Step {
    const char* what;
    std::function<void()> change;
    bool active;
  } steps[] = {
      {"as built", [] {}, true},
      {"grandparent off", [&] { root->SetActive(false); }, false},
      {"own flag off under an inactive parent", [&] { leaf->SetActive(false); }, false},
      {"grandparent on, own flag still off", [&] { root->SetActive(true); }, false},
      {"own flag on", [&] { leaf->SetActive(true); }, true},
      {"parent moved under an inactive object", [&] { mid->SetParent(off); }, false},
      {"that object switched on", [&] { off->SetActive(true); }, true},
      {"moved back to the root, root off",
       [&] {
         root->SetActive(false);
         mid->SetParent(root);
       },
       false},
      {"moved out to the top", [&] { mid->SetParent(nullptr); }, true},
  };
  for (const Step& st : steps) {
    SCOPED_TRACE(st.what);
    st.change();
    EXPECT_EQ(leaf->activeInHierarchy(), st.active);
    EXPECT_EQ(mid->activeInHierarchy() && leaf->activeSelf(), st.active);
    EXPECT_EQ(updated(), st.active);
  }
}

}  // namespace
