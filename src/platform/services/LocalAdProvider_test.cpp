/*
 * Plays the game's side of a LocalAdProvider: the tests create ads, hook handlers to them, load or
 * show them and check which events come back. Under Driven, time is a number that grows by one
 * tick and is handed to Pump, so half a second of latency passes without waiting; two tests use
 * the wall clock and really sleep. Events land in a Recorder while Pump runs, so a test must pump
 * before it looks for them.
 */
#include "services/LocalAdProvider.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr double kTick = 1.0 / 60.0;

// Records every event of one ad as it reaches the game, with the thread it ran on.
struct Recorder {
  struct Seen {
    AdEvent event;
    std::string message;
    double at;
    std::thread::id thread;
  };
  std::vector<Seen> seen;
  double now = 0;

  // Relies on AdEvent running from 0 to Count without gaps. The Recorder passes itself as the
  // owner, the pointer Detach takes later, and the handlers point back at it, so it must not move
  // or die while they can still be called.
  void AttachAll(LocalAdProvider& ads, AdId ad) {
    for (int e = 0; e < static_cast<int>(AdEvent::Count); ++e)
      ads.Attach(ad, static_cast<AdEvent>(e), this, [this, e](AdId, const AdEventArgs& a) {
        seen.push_back({static_cast<AdEvent>(e), a.message, now, std::this_thread::get_id()});
      });
  }
  std::vector<AdEvent> Events() const {
    std::vector<AdEvent> out;
    for (auto& s : seen) out.push_back(s.event);
    return out;
  }
};

// A provider on tick time, pumped tick by tick as the engine does.
struct Driven {
  LocalAdProvider ads;
  Recorder rec;
  double t = 0;
  explicit Driven(LocalAdProvider::Options o) : ads(LocalAdProvider::TimeBase::Driven, o) {}
  void Ticks(int n) {
    for (int i = 0; i < n; ++i) {
      t += kTick;
      // Set before Pump, because the handlers run inside it and stamp their events with this time.
      rec.now = t;
      ads.Pump(t);
    }
  }
  // Adding 0.5 rounds to the nearest tick: half a second is 30 ticks even if the division yields
  // 29.999, which a bare cast would cut to 29.
  int TicksFor(double seconds) const { return static_cast<int>(seconds / kTick + 0.5); }
};

LocalAdProvider::Options Quick(bool fill = true, bool finish = true) {
  LocalAdProvider::Options o;
  o.fill = fill;
  o.latencySeconds = 0.5;
  o.finish = finish;
  o.videoSeconds = 2.0;
  return o;
}

}  // namespace

TEST(LocalAdProvider, ALoadReportsAfterItsLatencyOnTheGameThread) {
  for (bool fill : {true, false}) {
    SCOPED_TRACE(fill ? "fill" : "no fill");
    Driven d(Quick(fill));
    const AdId ad = d.ads.Create(AdFormat::Rewarded, "unit-a");
    d.rec.AttachAll(d.ads, ad);
    d.ads.Load(ad, AdRequest::Builder().Build());
    // 29 ticks bring the clock to about 0.483 s, just short of the latency; the single tick below
    // reaches 0.5 s and must bring exactly one event.
    d.Ticks(d.TicksFor(0.5) - 1);
    EXPECT_TRUE(d.rec.seen.empty()) << "nothing before the latency has passed";
    EXPECT_FALSE(d.ads.IsLoaded(ad));
    d.Ticks(1);
    ASSERT_EQ(d.rec.seen.size(), 1u);
    EXPECT_EQ(d.rec.seen[0].event, fill ? AdEvent::Loaded : AdEvent::FailedToLoad);
    EXPECT_EQ(d.rec.seen[0].thread, std::this_thread::get_id()) << "handlers never run on the worker";
    EXPECT_EQ(d.ads.IsLoaded(ad), fill);
    if (!fill) {
      EXPECT_FALSE(d.rec.seen[0].message.empty()) << "a failure says why";
    }
    EXPECT_EQ(d.ads.latency().maxTicks, 1) << "reported in one tick, handled in the next";
  }
}

TEST(LocalAdProvider, ARewardedVideoOpensPaysAtTheEndOfItsCountdownAndClosesWhenThePlayerSays) {
  Driven d(Quick());
  const AdId ad = d.ads.Create(AdFormat::Rewarded, "unit-a");
  d.rec.AttachAll(d.ads, ad);
  d.ads.Load(ad, AdRequest::Builder().Build());
  d.Ticks(d.TicksFor(0.5));
  d.ads.Show(ad);
  ASSERT_NE(d.ads.OnScreen(), nullptr);
  EXPECT_FALSE(d.ads.OnScreen()->closable) << "a video cannot be closed before it pays";
  EXPECT_FALSE(d.ads.IsLoaded(ad)) << "a shown ad is used up";
  const double shown = d.t;
  // The countdown is 120 ticks, and one more leaves room for the reward to be handed over. At tick
  // 121 it is one tick late, which the margin of 1.5 ticks below accepts.
  d.Ticks(d.TicksFor(2.0) + 1);
  EXPECT_EQ(d.rec.Events(), (std::vector<AdEvent>{AdEvent::Loaded, AdEvent::Opening, AdEvent::EarnedReward}));
  EXPECT_NEAR(d.rec.seen[2].at - shown, 2.0, 1.5 * kTick);
  ASSERT_NE(d.ads.OnScreen(), nullptr) << "the card stays until the player closes it";
  EXPECT_TRUE(d.ads.OnScreen()->closable);
  EXPECT_TRUE(d.ads.CloseOnScreen());
  EXPECT_EQ(d.ads.OnScreen(), nullptr);
  d.Ticks(1);
  EXPECT_EQ(d.rec.seen.back().event, AdEvent::Closed);
  EXPECT_FALSE(d.ads.CloseOnScreen()) << "nothing left to close";
}

TEST(LocalAdProvider, AVideoLeftBeforeItsRewardPaysNothing) {
  struct Case {
    const char* what;
    // False makes the provider act out a player who leaves the video, so Closed is expected
    // without any call to CloseOnScreen.
    bool finish;
    bool closeEarly;
  } cases[] = {{"the player closes it at once", true, true}, {"the player gives up halfway", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Driven d(Quick(true, c.finish));
    const AdId ad = d.ads.Create(AdFormat::Rewarded, "unit-a");
    d.rec.AttachAll(d.ads, ad);
    d.ads.Load(ad, AdRequest::Builder().Build());
    d.Ticks(d.TicksFor(0.5));
    d.ads.Show(ad);
    d.Ticks(1);
    if (c.closeEarly) {
      EXPECT_TRUE(d.ads.CloseOnScreen());
    }
    // 180 ticks run well past the 120 of the whole video, so a reward that was merely late would
    // show up too.
    d.Ticks(d.TicksFor(3.0));
    EXPECT_EQ(d.rec.Events(), (std::vector<AdEvent>{AdEvent::Loaded, AdEvent::Opening, AdEvent::Closed}));
    EXPECT_EQ(d.ads.OnScreen(), nullptr);
  }
}

TEST(LocalAdProvider, DetachedAndReleasedAdsHearNothingMoreEvenOfEventsAlreadyReported) {
  LocalAdProvider::Options o = Quick();
  o.latencySeconds = 0;
  LocalAdProvider ads(LocalAdProvider::TimeBase::Wall, o);
  const AdId kept = ads.Create(AdFormat::Rewarded, "unit-a");
  const AdId released = ads.Create(AdFormat::Rewarded, "unit-a");
  Recorder rec, other;
  rec.AttachAll(ads, kept);
  other.AttachAll(ads, released);
  ads.Load(kept, AdRequest::Builder().Build());
  ads.Load(released, AdRequest::Builder().Build());
  // The worker reports both loads at once; they wait in its outbox for the next tick.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  for (int e = 0; e < static_cast<int>(AdEvent::Count); ++e) ads.Detach(kept, static_cast<AdEvent>(e), &rec);
  ads.Destroy(released);
  ads.Pump(0);
  EXPECT_EQ(ads.latency().deliveries, 2) << "both reports had arrived";
  EXPECT_TRUE(rec.seen.empty());
  EXPECT_TRUE(other.seen.empty());
  EXPECT_TRUE(ads.IsLoaded(kept)) << "detaching stops the handlers, not the ad";
  EXPECT_FALSE(ads.IsLoaded(released));
}

TEST(LocalAdProvider, ANewLoadSupersedesTheOneInFlightAndShowNeedsALoadedAdAndAFreeScreen) {
  Driven d(Quick());
  const AdId a = d.ads.Create(AdFormat::Interstitial, "unit-i");
  const AdId b = d.ads.Create(AdFormat::Interstitial, "unit-i");
  d.rec.AttachAll(d.ads, a);
  d.ads.Load(a, AdRequest::Builder().Build());
  d.Ticks(d.TicksFor(0.25));
  // The first load was due at 0.5 s and this one, made at 0.25 s, is due at 0.75 s. The 30 ticks
  // that follow pass both moments, so a first load still alive would add a second Loaded.
  d.ads.Load(a, AdRequest::Builder().Build());
  d.Ticks(d.TicksFor(0.5));
  EXPECT_EQ(d.rec.Events(), (std::vector<AdEvent>{AdEvent::Loaded})) << "one report, for the second load";

  d.ads.Show(b);  // never loaded
  d.ads.Load(b, AdRequest::Builder().Build());
  d.ads.Show(a);
  EXPECT_TRUE(d.ads.OnScreen()->closable) << "an interstitial can be closed at once";
  d.Ticks(d.TicksFor(0.5));
  // Attached only now, so that neither b's Loaded nor anything from the early Show is recorded and
  // the refusal below stands alone.
  Recorder rb;
  rb.AttachAll(d.ads, b);
  d.ads.Show(b);  // loaded, but a is on screen
  d.Ticks(1);
  ASSERT_EQ(rb.Events(), (std::vector<AdEvent>{AdEvent::FailedToShow}));
  EXPECT_EQ(d.ads.OnScreen()->ad, a);
}

// The window's provider runs on the wall clock: events still reach the game only through Pump,
// in the first tick after the worker reported them.
TEST(LocalAdProvider, OnTheWallClockEventsArriveInTheNextTick) {
  LocalAdProvider::Options o = Quick();
  o.latencySeconds = 0.02;
  LocalAdProvider ads(LocalAdProvider::TimeBase::Wall, o);
  Recorder rec;
  std::vector<AdId> ids;
  for (int i = 0; i < 20; ++i) {
    ids.push_back(ads.Create(AdFormat::Rewarded, "unit-w"));
    rec.AttachAll(ads, ids.back());
    ads.Load(ids.back(), AdRequest::Builder().Build());
  }
  // The deadline turns a lost event into a failed count below rather than an endless loop.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (rec.seen.size() < ids.size() && std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(4));  // a quick frame
    ads.Pump(0);
  }
  ASSERT_EQ(rec.seen.size(), ids.size());
  for (auto& s : rec.seen) EXPECT_EQ(s.thread, std::this_thread::get_id());
  for (AdId id : ids) EXPECT_TRUE(ads.IsLoaded(id));
  EXPECT_EQ(ads.latency().minTicks, 1);
  EXPECT_EQ(ads.latency().maxTicks, 1);
}

// The balance lab forks worker processes from a running game: a child has no worker thread, yet
// its loads must still come in (once, before: it waited forever).
TEST(LocalAdProvider, AForkedChildReportsItsOwnEvents) {
  Driven d(Quick());
  const AdId before = d.ads.Create(AdFormat::Rewarded, "unit-a");
  d.rec.AttachAll(d.ads, before);
  d.ads.Load(before, AdRequest::Builder().Build());
  // One tick of the load's 30 has passed at the fork, so parent and child each hold a copy of the
  // same unfinished load.
  d.Ticks(1);
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    ::alarm(10);  // a hang fails the test instead of stalling it
    const AdId after = d.ads.Create(AdFormat::Interstitial, "unit-i");
    d.rec.AttachAll(d.ads, after);
    d.ads.Load(after, AdRequest::Builder().Build());
    d.Ticks(d.TicksFor(1.0));
    // Two events mean one for each ad and no repeat. The answer travels as the exit status, since
    // a failed gtest check would be noted only in the child's own memory; _exit also skips the
    // exit handlers inherited from the parent.
    const bool ok = d.ads.IsLoaded(before) && d.ads.IsLoaded(after) && d.rec.seen.size() == 2;
    ::_exit(ok ? 0 : 1);
  }
  int status = -1;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  // A child killed by its alarm did not exit normally, so WIFEXITED is false and a hang fails
  // here.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  d.Ticks(d.TicksFor(1.0));
  EXPECT_TRUE(d.ads.IsLoaded(before)) << "the parent goes on as before";
}
