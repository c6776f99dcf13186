/*
 * Drives animators through whole engine ticks of 1/60 s and checks what they leave behind: the
 * state, the triggers, the events fired, and the pose, tint and switches of the objects they move.
 * The fixture tests bind the probe's operations, load the clips, build a rig and then alternate
 * calls on the animator with counted ticks, so a changed clip length or tick length shifts their
 * numbers. The later tests check content loading and key sampling, with small JSON files written
 * to the temporary directory. Tests that use the shared library clear it at the end, since it
 * outlives them.
 */
#include "animation/Animator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "animation/AnimationLibrary.h"
#include "core/Resources.h"
#include "core/Scene.h"
#include "core/SceneManager.h"
#include "core/Time.h"
#include "engine/EngineComponents.h"
#include "render/SpriteRenderer.h"
#include "services/Log.h"

namespace {

const std::string kFixtures = std::string(STRIKELINE_TESTS_DIR) + "/fixtures/animation";

// Records the events a clip fires and answers the ones that steer the animator.
struct Anim_Probe : Component {
  // Kept in firing order; tests compare the whole list, so a missing, repeated or misplaced event
  // fails them.
  std::vector<int> marks;
  void Mark(int v) { marks.push_back(v); }
  // Runs from inside the animator's own event firing, so the trigger is set while the step that
  // fired it is still under way. Jump_Away below goes further and replaces the playing state
  // during that step.
  void Chain_Next() { gameObject->GetComponent<Animator>()->SetTrigger("Next"); }
  void Jump_Away() { gameObject->GetComponent<Animator>()->Play("Hurt"); }
};

// Must run before clips are loaded: an event whose operation no class has bound is rejected as a
// content error.
void BindProbe() {
  Bindings::Bind<Anim_Probe>("Anim_Probe", "Mark", &Anim_Probe::Mark);
  Bindings::Bind<Anim_Probe>("Anim_Probe", "Chain_Next", &Anim_Probe::Chain_Next);
  Bindings::Bind<Anim_Probe>("Anim_Probe", "Jump_Away", &Anim_Probe::Jump_Away);
}

// Owns an engine, a library and the parts of one rig. The animators keep a pointer to their
// controller inside lib, so lib must stay loaded while they run.
class AnimatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    BindProbe();
    lib.LoadFolder(kFixtures);
  }

  // A fighter rig: the animator's object with a probe, a hit area (off) and an arm on a torso.
  Animator* MakeFighter(const char* controller = "Fighter", const char* name = "Fighter") {
    Scene& s = fx.scene();
    GameObject* root = s.CreateObject(name);
    root->AddComponent<SpriteRenderer>();
    probe = root->AddComponent<Anim_Probe>();
    hitArea = s.CreateObject("Hit_Area", root);
    // Off is this object's rest state, the one it must return to when a state that switches it on
    // is left.
    hitArea->SetActive(false);
    torso = s.CreateObject("Torso", root);
    torso->transform.localScale.x = 1.5f;  // a rest pose the clips must give back
    arm = s.CreateObject("Arm_L", torso);
    auto* a = root->AddComponent<Animator>(*lib.FindController(controller));
    // Wakes the components, and this is where the animator binds its events and child paths; the
    // probe and the children must exist by now or it throws. The default state is entered as well,
    // so callers get an animator that is already in it.
    s.FinishCreation();
    return a;
  }

  // One tick is 1/60 s of real time; game time is that multiplied by Time::timeScale.
  void Ticks(int n) { fx.engine().RunTicks(n); }

  EngineFixture fx;
  AnimationLibrary lib;
  // These four point at the rig built last. A test that builds a second one must save what it
  // still needs of the first.
  Anim_Probe* probe = nullptr;
  GameObject* hitArea = nullptr;
  GameObject* torso = nullptr;
  GameObject* arm = nullptr;
};

TEST_F(AnimatorTest, TriggersStaySetUntilATransitionConsumesThem) {
  Animator* a = MakeFighter();
  EXPECT_EQ(a->CurrentState(), "Idle");

  a->SetTrigger("Next");  // no transition from Idle listens to it
  Ticks(10);
  EXPECT_TRUE(a->IsTriggerSet("Next"));
  EXPECT_TRUE(a->IsInState("Idle"));

  a->SetTrigger("Attack");
  // Both calls come before a tick, so the animator's next look at its transitions finds the
  // trigger already cleared.
  a->ResetTrigger("Attack");
  Ticks(1);
  EXPECT_TRUE(a->IsInState("Idle"));

  a->SetTrigger("Attack");
  Ticks(1);
  EXPECT_TRUE(a->IsInState("Slash"));
  EXPECT_FALSE(a->IsTriggerSet("Attack"));
  // Taking a transition clears only the trigger it used; the unrelated one from the start of the
  // test is still waiting.
  EXPECT_TRUE(a->IsTriggerSet("Next"));
}

TEST_F(AnimatorTest, IntConditionsPickTheirState) {
  // The values sit on both sides of the limits: 6 goes High while 5 stays in Base, and -1 goes Low
  // while 0 stays in Base.
  struct Case {
    int level;
    const char* state;
  } cases[] = {{6, "High"}, {-1, "Low"}, {3, "Mid"}, {5, "Base"}, {0, "Base"}};
  for (const Case& c : cases) {
    // A new rig for each case, so each starts in the default state with Level 1 and not where the
    // previous case ended.
    Animator* a = MakeFighter("Gauge");
    EXPECT_EQ(a->GetInteger("Level"), 1);  // the content's starting value
    a->SetInteger("Level", c.level);
    Ticks(1);
    EXPECT_EQ(a->CurrentState(), c.state) << "Level " << c.level;
    // Unlike a trigger, an integer is not used up by the transition that tested it.
    EXPECT_EQ(a->GetInteger("Level"), c.level);
  }
}

TEST_F(AnimatorTest, AnyStateTransitionsLeaveEveryStateAndRestartOnlyWhenAllowed) {
  Animator* a = MakeFighter();
  a->SetTrigger("Attack");
  Ticks(5);
  ASSERT_TRUE(a->IsInState("Slash"));
  a->SetTrigger("Hit");
  Ticks(1);
  EXPECT_TRUE(a->IsInState("Hurt"));

  // "Hit" may restart Hurt (toSelf) ...
  Ticks(5);
  // Six ticks into Hurt here. The restart puts the clip back to its start and the same tick
  // advances it once, so the new value must be lower.
  const float before = a->normalizedTime();
  a->SetTrigger("Hit");
  Ticks(1);
  EXPECT_LT(a->normalizedTime(), before);

  // ... but a condition that keeps holding does not restart Dead every tick.
  a->SetInteger("Dead", 1);
  Ticks(1);
  ASSERT_TRUE(a->IsInState("Dead"));
  Ticks(20);
  EXPECT_TRUE(a->IsInState("Dead"));
  // One tick to enter and 20 more make 21 / 60 = 0.35 s on a 0.25 s clip, so 1.4: one completed
  // loop plus 0.4. Entering Dead again on each tick would keep the value near 0.07.
  EXPECT_NEAR(a->normalizedTime(), 21.0 / 60 / 0.25, 1e-3);  // loops on, never re-entered
}

TEST_F(AnimatorTest, ClipEndTakesTheNextStateOrTheDefault) {
  Animator* a = MakeFighter();
  a->SetTrigger("Attack");
  Ticks(29);  // Slash lasts 0.5 s: 30 ticks including the one that entered it
  EXPECT_TRUE(a->IsInState("Slash"));
  Ticks(1);
  EXPECT_TRUE(a->IsInState("Idle"));

  // Play enters at once without using up a tick, so 15 ticks are the whole 0.25 s of Knockdown.
  // The tick that reaches the end also makes the change of state.
  a->Play("Knockdown");
  Ticks(15);
  EXPECT_TRUE(a->IsInState("Getup"));
  Ticks(15);
  EXPECT_TRUE(a->IsInState("Idle"));
}

TEST_F(AnimatorTest, AtEndTransitionWaitsForTheClipEnd) {
  Animator* a = MakeFighter();
  a->SetInteger("Combo", 1);
  a->SetTrigger("Attack");
  Ticks(10);
  // The first Attack was used up on entering Slash, so this is a new trigger, and it has to wait
  // for the clip to end.
  a->SetTrigger("Attack");  // queue the second swing
  // 10 + 19 = 29 ticks, one short of the clip's 0.5 s; the next tick reaches the end and takes the
  // waiting transition.
  Ticks(19);
  EXPECT_TRUE(a->IsInState("Slash"));
  Ticks(1);
  EXPECT_TRUE(a->IsInState("Slash_2"));
  EXPECT_FALSE(a->IsTriggerSet("Attack"));

  // Without the combo the clip ends as usual, and the trigger is still there for Idle to use.
  a->SetInteger("Combo", 0);
  a->Play("Slash");
  a->SetTrigger("Attack");
  Ticks(30);
  EXPECT_TRUE(a->IsInState("Idle"));
  // Idle lasts a single tick here, because the unused Attack is answered at its first look at the
  // transitions.
  Ticks(1);
  EXPECT_TRUE(a->IsInState("Slash"));

  // A looping state leaves only where a loop ends.
  a->Play("Other");
  a->SetTrigger("Attack");
  // The loop is 1 s long, so after 59 ticks the trigger has been waiting for almost all of it.
  Ticks(59);
  EXPECT_TRUE(a->IsInState("Other"));
  Ticks(1);
  EXPECT_TRUE(a->IsInState("Idle"));
  EXPECT_FALSE(a->IsTriggerSet("Attack"));
}

TEST_F(AnimatorTest, LoopingClipFiresEachEventOncePerLoop) {
  Animator* a = MakeFighter();
  Ticks(120);
  // Tick 120 reaches 2 s, which both ends the second loop (10) and begins the third (0). That is
  // why the list has seven marks and not six.
  EXPECT_EQ(probe->marks, (std::vector<int>{0, 5, 10, 0, 5, 10, 0}));
  EXPECT_TRUE(a->IsInState("Idle"));
  EXPECT_NEAR(a->normalizedTime(), 2.0, 1e-4);

  // A state held at speed 0 fires its first-instant event on entry and never again.
  probe->marks.clear();
  // The list is cleared before Play, so the check counts the first-instant event whether entry
  // itself or the first tick fires it.
  a->Play("Hold");
  Ticks(10);
  EXPECT_EQ(probe->marks, (std::vector<int>{100}));
  EXPECT_FLOAT_EQ(a->normalizedTime(), 0);
}

TEST_F(AnimatorTest, BigStepsFireEveryEventTheyCrossInOrder) {
  Animator* a = MakeFighter();
  // 45 / 60 = 0.75 s a tick, so one step can cross several events and even the end of a loop.
  Time::timeScale = 45;  // 0.75 s a tick
  Ticks(1);
  EXPECT_EQ(probe->marks, (std::vector<int>{0, 5}));
  Ticks(1);  // 0.75 -> 1.5: the end of the loop, then its start
  EXPECT_EQ(probe->marks, (std::vector<int>{0, 5, 10, 0, 5}));

  probe->marks.clear();
  // 21 / 60 = 0.35 s, which stays inside the 0.5 s of Slash, so the three marks come from one pass
  // with no loop or clip end involved.
  Time::timeScale = 21;  // 0.35 s a tick
  a->Play("Slash");
  Ticks(1);
  EXPECT_EQ(probe->marks, (std::vector<int>{1, 2, 3}));
}

TEST_F(AnimatorTest, AnEventThatChangesStateStopsTheRestOfTheOldClip) {
  struct Case {
    const char* state;
    const char* after;
  } cases[] = {{"Chain", "Other"},  // the event sets a trigger a transition answers
               {"Jump", "Hurt"}};   // the event plays another state
  for (const Case& c : cases) {
    Animator* a = MakeFighter();
    // 24 / 60 = 0.4 s.
    Time::timeScale = 24;  // 0.4 s a tick: crosses all three events of the clip
    a->Play(c.state);
    probe->marks.clear();
    Ticks(1);
    // Only the mark before the steering event is recorded. Once that event has changed the state,
    // the rest of the step belongs to a clip that is no longer playing and must not fire.
    EXPECT_EQ(probe->marks, (std::vector<int>{1})) << c.state;
    // Both new states are reached within the same tick, so a trigger set by an event is answered
    // without waiting for the next one.
    EXPECT_EQ(a->CurrentState(), c.after) << c.state;
    Time::timeScale = 1;
  }
}

TEST_F(AnimatorTest, PausedGameHoldsScaledAnimatorsWhileUnscaledOnesRun) {
  Animator* scaled = MakeFighter("Popup", "Scaled");
  // Saved now, because the next MakeFighter points probe at the second rig.
  Anim_Probe* scaledProbe = probe;
  Animator* ui = MakeFighter("Popup", "Ui");
  ui->unscaledTime = true;
  auto alpha = [](Animator* a) { return a->gameObject->GetComponent<SpriteRenderer>()->color.a; };

  Time::timeScale = 0;
  Ticks(30);
  // Even the event at the clip's first instant waits while no time passes.
  EXPECT_TRUE(scaledProbe->marks.empty());
  // The key at time 0 was applied on entry, so a paused popup already shows its first frame and
  // not the sprite's rest tint.
  EXPECT_FLOAT_EQ(alpha(scaled), 0);
  EXPECT_EQ(probe->marks, (std::vector<int>{7}));
  // 30 real ticks are 0.5 s, which brings the unscaled fade to one half; the game's scale of 0
  // plays no part in it.
  EXPECT_NEAR(alpha(ui), 0.5f, 1e-4);
  Ticks(30);
  EXPECT_EQ(probe->marks, (std::vector<int>{7, 8}));
  EXPECT_TRUE(ui->IsInState("Shown"));

  Time::timeScale = 1;
  Ticks(1);
  // The first tick with time passing fires the event that was held back, once.
  EXPECT_EQ(scaledProbe->marks, (std::vector<int>{7}));
  EXPECT_TRUE(scaled->IsInState("Show"));
}

TEST_F(AnimatorTest, ActiveTracksSwitchTheHitAreaAndLeavingRestoresIt) {
  // A component that looks at the hit area after the animators ran, in the tick that attacks.
  struct Attacker : Component {
    bool attack = false, sawHitArea = false;
    GameObject* hit = nullptr;
    void Update() override {
      // Set in Update, so the animator, which runs after every Update, answers it in this same
      // tick.
      if (attack) gameObject->GetComponent<Animator>()->SetTrigger("Attack");
    }
    void LateUpdate() override {
      // LateUpdate runs after the animators have posed, so this sees what other components would
      // see in the tick of the attack.
      if (attack) sawHitArea = hit->activeSelf();
      // Cleared after the reading, so each request lasts one tick and sawHitArea keeps its answer.
      attack = false;
    }
  };
  Animator* a = MakeFighter();
  auto* attacker = a->gameObject->AddComponent<Attacker>();
  attacker->hit = hitArea;
  Ticks(1);
  EXPECT_FALSE(hitArea->activeSelf());  // Idle leaves it off

  attacker->attack = true;
  Ticks(1);
  EXPECT_TRUE(attacker->sawHitArea);  // on at t = 0, in the same tick
  // 1 + 13 = 14 ticks since entry, 0.233 s, still short of the key at 0.25 s that switches the
  // area off.
  Ticks(13);
  EXPECT_TRUE(hitArea->activeSelf());
  Ticks(1);  // 0.25 s
  EXPECT_FALSE(hitArea->activeSelf());

  // Interrupted while the area is on: the next state puts it back off.
  a->Play("Slash");
  // No tick has run since Play: entry itself writes the keys at time 0.
  EXPECT_TRUE(hitArea->activeSelf());
  a->SetTrigger("Hit");
  Ticks(1);
  EXPECT_TRUE(a->IsInState("Hurt"));
  EXPECT_FALSE(hitArea->activeSelf());
}

TEST_F(AnimatorTest, PoseKeysInterpolateAndJumpAndGoBackToRest) {
  Animator* a = MakeFighter();
  EXPECT_FLOAT_EQ(torso->transform.localScale.x, 1.5f);
  a->Play("Slash");
  EXPECT_FLOAT_EQ(torso->transform.localScale.x, 1);  // the first key applies at once
  // The arm turns evenly from 0 to 90 by tick 15 (0.25 s), 6 a tick, so tick 6 gives 36. It then
  // falls back to 0 by tick 30, so tick 21 gives 90 - 6 * 6 = 54. The scale does not blend: it is
  // 1 at tick 11 and 2 at tick 13, either side of its jump at 0.2 s.
  struct Case {
    int ticks;  // since entering
    float rotation, scaleX;
  } cases[] = {{6, 36, 1}, {11, 66, 1}, {13, 78, 2}, {15, 90, 2}, {21, 54, 2}};
  int done = 0;
  for (const Case& c : cases) {
    // The table counts from entry, so only the difference is run: from 11 to 13 is two ticks.
    Ticks(c.ticks - done);
    done = c.ticks;
    EXPECT_NEAR(arm->transform.localRotation, c.rotation, 1e-3) << c.ticks;
    EXPECT_FLOAT_EQ(torso->transform.localScale.x, c.scaleX) << c.ticks;
  }
  Ticks(30 - done);
  ASSERT_TRUE(a->IsInState("Idle"));
  EXPECT_FLOAT_EQ(torso->transform.localScale.x, 1.5f);
  // Reaching Idle must return both fields to the values the rig had before any clip wrote to them,
  // not leave the last keys of Slash.
  EXPECT_FLOAT_EQ(arm->transform.localRotation, 0);
}

TEST_F(AnimatorTest, ADestroyedChildIsLeftAloneWhileTheRestIsStillPosed) {
  Animator* a = MakeFighter();
  a->Play("Slash");
  Ticks(3);
  fx.scene().Destroy(arm);
  Ticks(1);  // gone at the tick's end; its slot is free for the next object
  // Created right after the arm is gone, so it may take over the arm's storage. An animator that
  // still wrote through its old pointer would turn this object instead.
  GameObject* newcomer = fx.scene().CreateObject("Newcomer");
  fx.scene().FinishCreation();
  // 3 + 1 + 12 = 16 ticks, about 0.267 s.
  Ticks(12);  // past 0.2 s, where the torso's scale jumps
  EXPECT_FLOAT_EQ(torso->transform.localScale.x, 2);
  Ticks(20);  // the clip ends and Idle puts the rest pose back
  ASSERT_TRUE(a->IsInState("Idle"));
  EXPECT_FLOAT_EQ(torso->transform.localScale.x, 1.5f);
  // Neither the rest of Slash nor the return to rest may have written to it.
  EXPECT_FLOAT_EQ(newcomer->transform.localRotation, 0);
}

// Switching the hit area off runs its hooks in the middle of a pose; one that destroys the arm
// keeps the arm from being posed later in that same pose.
TEST_F(AnimatorTest, AnObjectDestroyedByAnotherTracksHookIsNotPosed) {
  struct Saboteur : Component {
    GameObject* victim = nullptr;
    float seen = 0;
    // Runs inside the animator's own write, when the track switches the hit area off. It notes the
    // arm's angle before destroying it, as the value to compare with later.
    void OnDisable() override {
      // The hook can run again, for example when the object is switched off another time, so only
      // the first call acts.
      if (!victim) return;
      seen = victim->transform.localRotation;
      gameObject->scene().Destroy(victim);
      victim = nullptr;
    }
  };
  // Reads the arm in LateUpdate of the tick that destroys it. A destroyed object stays readable
  // until the tick's end, so a later write in the same pose would show here.
  struct Watch : Component {
    GameObject* arm = nullptr;
    float late = -1;
    void LateUpdate() override {
      // Takes one reading and then lets go of the pointer, which must not be used once the tick is
      // over.
      if (arm && arm->IsDestroyed()) late = arm->transform.localRotation, arm = nullptr;
    }
  };
  Animator* a = MakeFighter();
  hitArea->AddComponent<Saboteur>()->victim = arm;
  auto* watch = a->gameObject->AddComponent<Watch>();
  watch->arm = arm;
  a->Play("Slash");
  Ticks(20);  // past 0.25 s, where the hit area goes off
  ASSERT_FALSE(hitArea->activeSelf());
  // Above 0 rules out the starting -1, so the watcher really did see the destroyed arm, and saw it
  // turned.
  EXPECT_GT(watch->late, 0);
  // The hook sees the angle of tick 14, 84. Had the pose gone on to write the arm after the hook,
  // the watcher would have read 90.
  EXPECT_EQ(watch->late, hitArea->GetComponent<Saboteur>()->seen);
}

// A state that only holds switches is not posed again while nothing switches, but a switch
// flipped by anyone is put back at the next tick, as every pose does.
TEST(AnimatorHoldTest, AHeldSwitchFlippedElsewhereIsPutBack) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "strikeline_animation_hold";
  std::filesystem::create_directories(dir);
  const std::string file = (dir / "hold.json").string();
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before the library reads it. Both clip tracks only hold a switch: A has a single key, B has
  // two with the same value.
  std::ofstream(file) << R"({"clips": [{"name": "Off", "length": 1, "tracks": [
      {"path": "A", "property": "active", "keys": [[0, false]]},
      {"path": "B", "property": "active", "keys": [[0, false], [1, false]]}]}],
    "controllers": [{"name": "Hidden", "states": [{"name": "Idle", "clip": "Off", "loop": true}]}]})";
  AnimationLibrary lib;
  lib.LoadFiles({file});
  EngineFixture fx;
  Scene& s = fx.scene();
  GameObject* root = s.CreateObject("Number");
  GameObject* a = s.CreateObject("A", root);
  GameObject* b = s.CreateObject("B", root);
  GameObject* other = s.CreateObject("Other");
  root->AddComponent<Animator>(*lib.FindController("Hidden"));
  s.FinishCreation();
  fx.engine().RunTicks(3);
  EXPECT_FALSE(a->activeSelf());
  EXPECT_FALSE(b->activeSelf());
  // One at a time, so the track with one key and the track with two are each shown to recover. The
  // flip raises the scene's switch count, which tells the animator that its held pose may no
  // longer stand.
  for (GameObject* flipped : {a, b}) {
    flipped->SetActive(true);
    fx.engine().Tick();
    EXPECT_FALSE(flipped->activeSelf()) << flipped->name;
  }
  other->SetActive(false);  // anything switching elsewhere only makes it pose again
  fx.engine().RunTicks(2);
  EXPECT_FALSE(a->activeSelf());
  std::filesystem::remove_all(dir);
}

TEST_F(AnimatorTest, SwitchingTheObjectOffAndOnReplaysFromTheDefaultState) {
  Animator* a = MakeFighter("Popup");
  Ticks(30);
  auto* sprite = a->gameObject->GetComponent<SpriteRenderer>();
  EXPECT_NEAR(sprite->color.a, 0.5f, 1e-4);
  // Left in the middle of the fade, so the checks after switching on can tell a replay from a clip
  // that simply went on.
  a->gameObject->SetActive(false);
  Ticks(5);
  a->gameObject->SetActive(true);
  // Checked without a tick in between: switching on must itself enter the default state and apply
  // its first keys, or the old frame would show for a moment.
  EXPECT_TRUE(a->IsInState("Show"));
  EXPECT_FLOAT_EQ(sprite->color.a, 0);
  EXPECT_NEAR(a->normalizedTime(), 0, 1e-6);
}

TEST_F(AnimatorTest, UnknownNamesAtRunTimeAreLoggedOnceAndIgnored) {
  std::vector<std::string> lines;
  // The sink writes into a local vector by reference, so it has to be removed before this test
  // returns.
  Log::SetSink([&](std::string_view l) { lines.emplace_back(l); });
  Animator* a = MakeFighter();
  for (int i = 0; i < 3; ++i) {
    a->SetTrigger("Atack");
    a->SetInteger("Combo_Count", 2);
    a->SetInteger("Attack", 2);  // a trigger, not an int
    // Reading an unknown integer gives 0, not the 2 just passed in. The name now goes through both
    // the setter and the getter, yet only one line is expected for it.
    EXPECT_EQ(a->GetInteger("Combo_Count"), 0);
    a->Play("Nowhere");
    EXPECT_FALSE(a->IsInState("Nowhere"));
    Ticks(1);
  }
  Log::SetSink(nullptr);
  EXPECT_TRUE(a->IsInState("Idle"));
  // Four wrong names, each used in three rounds, give four lines in all.
  ASSERT_EQ(lines.size(), 4u);
  for (const char* name : {"Atack", "Combo_Count", "Attack", "Nowhere"}) {
    // The name is searched for together with its quotes, so a longer name that contains it would
    // not count.
    int n = 0;
    for (auto& l : lines)
      if (l.find('"' + std::string(name) + '"') != std::string::npos) ++n;
    EXPECT_EQ(n, 1) << name;
  }
  EXPECT_NE(lines[0].find("Fighter"), std::string::npos);
}

TEST_F(AnimatorTest, BindingFailsNamingTheObjectAndTheClip) {
  Scene& s = fx.scene();
  // No probe: the clips' "Mark" events have nothing to call.
  GameObject* noOps = s.CreateObject("Mute_Fighter");
  s.CreateObject("Hit_Area", noOps);
  s.CreateObject("Arm_L", s.CreateObject("Torso", noOps));
  noOps->AddComponent<SpriteRenderer>();
  noOps->AddComponent<Animator>(*lib.FindController("Fighter"));
  try {
    s.FinishCreation();
    ADD_FAILURE() << "binding without the operation did not fail";
  } catch (const std::invalid_argument& e) {
    const std::string m = e.what();
    EXPECT_NE(m.find("\"Mute_Fighter\""), std::string::npos) << m;
    // Checks only that some clip is named, so the test does not depend on which of the clips that
    // call Mark is bound first.
    EXPECT_NE(m.find("clip \""), std::string::npos) << m;
    EXPECT_NE(m.find("\"Mark\""), std::string::npos) << m;
  }

  // Added to the scene that still holds the first failed object, so this also checks that the next
  // FinishCreation reports the new object and not the old one again.
  GameObject* noArm = s.CreateObject("Armless");
  noArm->AddComponent<SpriteRenderer>();
  noArm->AddComponent<Anim_Probe>();
  s.CreateObject("Hit_Area", noArm);
  // The torso has no arm, so the missing child is two levels down, and the message must give its
  // whole path from the animator's object.
  s.CreateObject("Torso", noArm);
  noArm->AddComponent<Animator>(*lib.FindController("Fighter"));
  try {
    s.FinishCreation();
    ADD_FAILURE() << "binding without the child did not fail";
  } catch (const std::invalid_argument& e) {
    const std::string m = e.what();
    EXPECT_NE(m.find("\"Armless\""), std::string::npos) << m;
    EXPECT_NE(m.find("clip \"Slash\""), std::string::npos) << m;
    EXPECT_NE(m.find("\"Torso/Arm_L\""), std::string::npos) << m;
  }
}

TEST_F(AnimatorTest, TemplatesBuildAnimatorsFromTheSharedLibrary) {
  RegisterEngineComponents();
  // The template component looks its controller up in the shared library, not in the fixture's
  // own, so the clips are loaded there too.
  AnimationLibrary::Shared().LoadFolder(kFixtures);
  Resources& res = fx.engine().resources();
  // Templates can only name registered component types, and the Popup clips call Mark, so the
  // probe needs a registered type of its own to be present when the animator binds.
  ComponentFactory::Register("Anim_Probe_Holder",
                             [](GameObject& o, const ContentNode&) { o.AddComponent<Anim_Probe>(); });
  nlohmann::json body = nlohmann::json::parse(R"({
    "name": "Banner",
    "components": [{"type": "SpriteRenderer"}, {"type": "Anim_Probe_Holder"},
                   {"type": "Animator", "controller": "Popup", "unscaled": true}]
  })");
  res.Add("Banner", body, "banner.json", "/templates/0");
  GameObject* o = res.Instantiate(fx.scene(), "Banner", {0, 0, 0});
  Animator* a = o->GetComponent<Animator>();
  ASSERT_NE(a, nullptr);
  EXPECT_TRUE(a->unscaledTime);
  // Instantiate has already woken the object; no FinishCreation is called here.
  EXPECT_TRUE(a->IsInState("Show"));

  body["components"][2]["controller"] = "Nope";
  // The file and path given here are the base for error positions: /templates/1 plus
  // /components/2/controller, the third component, is what the catch below expects.
  res.Add("Bad_Banner", body, "banner.json", "/templates/1");
  try {
    res.Instantiate(fx.scene(), "Bad_Banner", {0, 0, 0});
    ADD_FAILURE() << "an unknown controller was accepted";
  } catch (const ContentError& e) {
    EXPECT_EQ(e.file(), "banner.json");
    EXPECT_EQ(e.path(), "/templates/1/components/2/controller");
    EXPECT_NE(e.reason().find("\"Nope\""), std::string::npos);
  }
  AnimationLibrary::Shared().Clear();
}

// The shared library parses each clip and controller when first asked for: a bad one fails
// then, every time, naming its file and place; what a load can see still stops the load.
TEST(AnimationLibraryTest, TheSharedLibraryChecksEachEntryWhenFirstAskedFor) {
  BindProbe();
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "strikeline_animation_lazy";
  std::filesystem::create_directories(dir);
  auto write = [&](const char* name, const std::string& json) {
    const std::string file = (dir / name).string();
    std::ofstream(file) << json;
    return file;
  };
  // Two entries are fine and two are wrong: Bad calls an operation nobody bound, and Lost names a
  // clip that does not exist. The load must still succeed, as neither has been asked for.
  const std::string a = write("a.json", R"({"clips": [{"name": "Good", "length": 1},
      {"name": "Bad", "length": 1, "events": [{"time": 0.5, "call": "No_Such_Op"}]}],
    "controllers": [{"name": "Lost", "states": [{"name": "S", "clip": "Missing"}]},
                    {"name": "Fine", "states": [{"name": "S", "clip": "Good"}]}]})");
  AnimationLibrary& lib = AnimationLibrary::Shared();
  lib.Clear();
  lib.LoadFiles({a});
  EXPECT_NE(lib.FindController("Fine"), nullptr);
  // A name that is simply absent gives null; throwing is kept for entries that exist but are
  // wrong.
  EXPECT_EQ(lib.FindClip("Nope"), nullptr);
  struct Case {
    const char* name;
    bool controller;
    const char* path;
    const char* reason;
  } cases[] = {{"Bad", false, "/clips/1/events/0/call", "\"No_Such_Op\""},
               {"Lost", true, "/controllers/0/states/0/clip", "unknown clip \"Missing\""}};
  // Each is asked for twice, so a failed parse must not be remembered as a finished entry or turn
  // into null the second time.
  for (const Case& c : cases)
    for (int ask = 0; ask < 2; ++ask) try {
        // The casts to void give both arms of the conditional the same type.
        c.controller ? (void)lib.FindController(c.name) : (void)lib.FindClip(c.name);
        ADD_FAILURE() << c.name << ": accepted";
      } catch (const ContentError& e) {
        EXPECT_EQ(e.file(), a) << c.name;
        EXPECT_EQ(e.path(), c.path) << c.name;
        EXPECT_NE(e.reason().find(c.reason), std::string::npos) << c.name << ": " << e.reason();
      }

  // Mistakes a load can see without parsing the entries. A file that is not valid JSON has no
  // place inside it to point at, so its expected path is empty.
  struct LoadCase {
    const char* what;
    std::string json;
    const char* path;
    const char* reason;
  } loads[] = {
      {"a name defined again", R"({"clips": [{"name": "Good", "length": 2}]})", "/clips/0/name", "defined twice"},
      {"bad JSON", R"({"clips": [{"name": "New", "length": 1},]})", "", "not valid JSON"},
      {"an unknown field", R"({"clips": [], "clip": []})", "/clip", "unknown field"},
  };
  for (const LoadCase& c : loads) {
    const std::string more = write("more.json", R"({"clips": [{"name": "Extra", "length": 1}]})");
    const std::string bad = write("bad.json", c.json);
    try {
      // The good file comes first, so its clip has already been read when the bad one fails; the
      // whole batch must then be dropped.
      lib.LoadFiles({more, bad});
      ADD_FAILURE() << c.what << ": accepted";
    } catch (const ContentError& e) {
      EXPECT_EQ(e.file(), bad) << c.what;
      EXPECT_EQ(e.path(), c.path) << c.what;
      EXPECT_NE(e.reason().find(c.reason), std::string::npos) << c.what << ": " << e.reason();
    }
    EXPECT_EQ(lib.FindClip("Extra"), nullptr) << c.what;  // nothing of the batch was added
  }
  lib.Clear();
  std::filesystem::remove_all(dir);
}

// A scene loading behind its overlay leaves the ticks light: the shared library's entries not
// asked for yet are parsed then, before the new scene's first frame plays them.
TEST(AnimationLibraryTest, ASceneLoadingInTheBackgroundParsesTheRestAhead) {
  BindProbe();
  AnimationLibrary& lib = AnimationLibrary::Shared();
  lib.Clear();
  lib.LoadFolder(kFixtures);
  ASSERT_TRUE(lib.MakeAhead(0));  // all still to be parsed
  EngineFixture fx;
  // The forty build steps do nothing themselves but keep the load going long enough for the
  // library to be parsed alongside it.
  fx.engine().scenes().Register("Slow", std::vector<SceneManager::Builder>(40, [](Scene&) {}));
  auto op = fx.engine().scenes().LoadSceneAsync("Slow");
  while (!op->isDone()) fx.engine().Tick();
  // Nothing is left to make, though no clip or controller was asked for by name.
  EXPECT_FALSE(lib.MakeAhead(0));
  lib.Clear();
}

// A sample that starts from the key of the previous one gives what a search of every key gives,
// whichever way time moved since (on, back to a restart, round a loop).
TEST(AnimationTrackTest, SamplingFromTheLastKeyMatchesAFullSearch) {
  auto reference = [](const AnimationTrack& tr, float t) {
    // upper_bound finds the first key later than t, so the one before it is the last key at or
    // before t. Where two keys share a time the second wins: at 0.25 the pose gives 30, not 90.
    const auto after = std::upper_bound(tr.times.begin(), tr.times.end(), t);
    // Before the first key the track holds that key's value.
    if (after == tr.times.begin()) return tr.values.front();
    const std::size_t i = static_cast<std::size_t>(after - tr.times.begin()) - 1;
    // Switches step from key to key and never blend; after its last key, a track of either sort
    // keeps the last value.
    if (tr.property == AnimProperty::Active || after == tr.times.end()) return tr.values[i];
    // The next key is strictly later than t and this one is not, so the divisor cannot be 0 even
    // beside doubled keys. For the pose at 0.2: (0.2 - 0.1) / 0.15 is two thirds, giving 60.
    const float f = (t - tr.times[i]) / (tr.times[i + 1] - tr.times[i]);
    return tr.values[i] + (tr.values[i + 1] - tr.values[i]) * f;
  };
  AnimationTrack pose;  // a held stretch, a jump, keys from 0.1 s only
  pose.times = {0.1f, 0.25f, 0.25f, 0.5f, 0.5f, 0.8f, 1.0f};
  pose.values = {0, 90, 30, 30, -20, 45, -10};
  AnimationTrack active;
  active.property = AnimProperty::Active;
  active.times = {0, 0.2f, 0.2f, 0.6f};
  active.values = {0, 1, 0, 1};
  AnimationTrack single;
  single.times = {0.4f};
  single.values = {7};
  std::vector<float> times;
  for (int i = 0; i <= 70; ++i) times.push_back(static_cast<float>(i) / 60);  // on, past the end
  // These go back and forth and repeat a time, starting with a drop from beyond the end to 0, so
  // the remembered key is often too late and has to be corrected.
  for (float t : {0.0f, 0.25f, 0.5f, 0.05f, 0.1f, 0.9f, 0.2f, 0.2f, 1.0f, 0.3f}) times.push_back(t);
  for (const AnimationTrack* tr : {&pose, &active, &single}) {
    // Carried from one sample to the next and reset only for a new track; starting each sample
    // from 0 would leave the remembered key untested.
    std::uint32_t key = 0;
    // Compared exactly, with no tolerance, so Sample must do its arithmetic so that it rounds just
    // as the reference does.
    for (float t : times) EXPECT_EQ(tr->Sample(t, key), reference(*tr, t)) << "t = " << t;
  }
}

// Content mistakes, each caught when the files load.
TEST(AnimationLibraryTest, BadContentIsRejectedWithFilePathAndReason) {
  // Mark has to be bound, or the cases about event times could fail on the operation's name
  // instead.
  BindProbe();
  const std::string clipA = R"({"name": "A", "length": 1})";
  // Puts the controller beside a valid clip A, so the mistake in the controller is the only one in
  // the file.
  auto withController = [&](const std::string& controller) {
    return R"({"clips": [)" + clipA + R"(], "controllers": [)" + controller + "]}";
  };
  // Each path leads to the exact value at fault: /clips/0/tracks/0/keys/1/0 is the time of the
  // second key, 0.2 after 0.5. It is empty for 1e400, which is too big for a double and fails
  // while the text is still being parsed.
  struct Case {
    const char* what;
    std::string json;
    const char* path;
    const char* reason;
  } cases[] = {
      {"unknown operation",
       R"({"clips": [{"name": "A", "length": 1, "events": [{"time": 0.5, "call": "No_Such_Op"}]}]})",
       "/clips/0/events/0/call", "no class has an operation named \"No_Such_Op\""},
      {"negative time", R"({"clips": [{"name": "A", "length": 1, "events": [{"time": -0.1, "call": "Mark"}]}]})",
       "/clips/0/events/0/time", "negative"},
      {"event past the end", R"({"clips": [{"name": "A", "length": 1, "events": [{"time": 1.5, "call": "Mark"}]}]})",
       "/clips/0/events/0/time", "past the clip length"},
      {"number too big", R"({"clips": [{"name": "A", "length": 1e400}]})", "", "not valid JSON"},
      {"zero length", R"({"clips": [{"name": "A", "length": 0}]})", "/clips/0/length", "above 0"},
      {"keys out of order",
       R"({"clips": [{"name": "A", "length": 1, "tracks": [{"path": "P", "property": "x", "keys": [[0.5, 0], [0.2, 1]]}]}]})",
       "/clips/0/tracks/0/keys/1/0", "keys out of order"},
      {"unknown property",
       R"({"clips": [{"name": "A", "length": 1, "tracks": [{"path": "P", "property": "colour", "keys": [[0, 1]]}]}]})",
       "/clips/0/tracks/0/property", "unknown property \"colour\""},
      {"duplicate clip", R"({"clips": [{"name": "A", "length": 1}, {"name": "A", "length": 2}]})", "/clips/1/name",
       "defined twice"},
      {"unknown clip", withController(R"({"name": "C", "states": [{"name": "S", "clip": "Missing"}]})"),
       "/controllers/0/states/0/clip", "unknown clip \"Missing\""},
      {"transition to an unknown state",
       withController(R"({"name": "C", "parameters": [{"name": "T", "type": "trigger"}],
                          "states": [{"name": "S", "clip": "A"}],
                          "transitions": [{"from": "S", "to": "Nowhere", "trigger": "T"}]})"),
       "/controllers/0/transitions/0/to", "unknown state \"Nowhere\""},
      {"unknown trigger", withController(R"({"name": "C", "states": [{"name": "S", "clip": "A"}],
                          "transitions": [{"from": "any", "to": "S", "trigger": "Jump"}]})"),
       "/controllers/0/transitions/0/trigger", "unknown parameter \"Jump\""},
      {"int used as a trigger", withController(R"({"name": "C", "parameters": [{"name": "N", "type": "int"}],
                          "states": [{"name": "S", "clip": "A"}],
                          "transitions": [{"from": "any", "to": "S", "trigger": "N"}]})"),
       "/controllers/0/transitions/0/trigger", "an int, not a trigger"},
      {"unknown condition parameter", withController(R"({"name": "C", "states": [{"name": "S", "clip": "A"}],
                          "transitions": [{"from": "S", "to": "S", "when": [{"param": "Lvl", "equals": 1}]}]})"),
       "/controllers/0/transitions/0/when/0/param", "unknown parameter \"Lvl\""},
      {"unknown next state", withController(R"({"name": "C", "states": [{"name": "S", "clip": "A", "next": "T"}]})"),
       "/controllers/0/states/0/next", "unknown state \"T\""},
      {"misspelt field", withController(R"({"name": "C", "states": [{"name": "S", "clip": "A", "lop": true}]})"),
       "/controllers/0/states/0/lop", "unknown field"},
      {"transition that always holds", withController(R"({"name": "C", "states": [{"name": "S", "clip": "A"}],
                                                          "transitions": [{"from": "any", "to": "S"}]})"),
       "/controllers/0/transitions/0", "needs a trigger"},
  };

  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "strikeline_animation_errors";
  std::filesystem::create_directories(dir);
  const std::string good = (dir / "good.json").string();
  std::ofstream(good) << R"({"clips": [{"name": "Kept", "length": 1}]})";
  for (const Case& c : cases) {
    // A new library for each case, since many of them define a clip named A and would otherwise
    // clash.
    AnimationLibrary lib;
    lib.LoadFiles({good});
    const std::string file = (dir / "bad.json").string();
    std::ofstream(file) << c.json;
    try {
      // Another good file in the same batch must not be added either.
      const std::string more = (dir / "more.json").string();
      std::ofstream(more) << R"({"clips": [{"name": "Extra", "length": 1}]})";
      // The good file is listed first, so its clip has been read by the time the bad one is
      // rejected.
      lib.LoadFiles({more, file});
      ADD_FAILURE() << c.what << ": accepted";
    } catch (const ContentError& e) {
      EXPECT_EQ(e.file(), file) << c.what;
      EXPECT_EQ(e.path(), c.path) << c.what;
      EXPECT_NE(e.reason().find(c.reason), std::string::npos) << c.what << ": " << e.reason();
      // rfind with position 0 can only match at the very start, so this checks that the message
      // begins with the file name.
      EXPECT_EQ(std::string(e.what()).rfind(file, 0), 0u) << c.what;
    }
    // What was loaded before the failed batch must survive it, while nothing from the batch itself
    // may appear.
    EXPECT_NE(lib.FindClip("Kept"), nullptr) << c.what;
    EXPECT_EQ(lib.FindClip("Extra"), nullptr) << c.what;
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
