#pragma once
#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "services/AdService.h"

// The advertising service the game ships with: no network, but it behaves like one. A load fills
// after a latency or fails with a message; a shown ad is a full-screen card (drawn by the engine
// from Screen()) with a countdown before a rewarded video pays; the player's close and a
// simulated player who gives up are events like any other.
//
// How an event travels: the game thread asks for something (load, show, close) and the provider
// files a job with the time it falls due. A worker thread, standing in for the ad network,
// turns each due job into a reported event in the outbox. Pump, on the game thread at the start
// of each tick, takes the outbox, updates the ads' states and runs the handlers. So nothing the
// game owns is touched off the game thread, and an event reaches the game in the first tick
// after it was reported.
//
// Time: with TimeBase::Wall jobs fall due on the steady clock (the window). With
// TimeBase::Driven they fall due on the tick time the engine passes to Pump, and Pump waits for
// the worker to report everything due by then, so a scripted headless run is the same every time.
//
// A process forked from one with a provider (the balance lab's workers) has no worker thread:
// the first call in the child notices, and from then on Pump reports what falls due itself. The
// browser build, which has no threads, works that way from the start.
class LocalAdProvider final : public AdService {
 public:
  enum class TimeBase { Wall, Driven };

  // Apply to requests made after a change; an ad already loading or on screen keeps its course.
  struct Options {
    bool fill = true;
    double latencySeconds = 1.5;
    bool finish = true;         // off: the player closes a video before its reward
    double videoSeconds = 5.0;  // how long a rewarded video runs before it pays
  };

  struct Screen {
    AdId ad = 0;
    AdFormat format = AdFormat::Rewarded;
    std::string unitId;
    double shownAt = 0;
    double rewardAt = 0;
    bool closable = false;  // at once on an interstitial, once the reward is paid on a video
  };

  struct LastRequest {
    AdFormat format = AdFormat::Rewarded;
    std::string unitId;
    AdRequest request;
  };

  // Ticks from the worker reporting an event to its handlers running, over every delivery.
  struct Latency {
    std::int64_t deliveries = 0;
    std::int64_t minTicks = 0, maxTicks = 0;
    double maxSeconds = 0;  // wall clock, Wall time base only
  };

  explicit LocalAdProvider(TimeBase base) : LocalAdProvider(base, Options{}) {}
  LocalAdProvider(TimeBase base, Options options);
  ~LocalAdProvider() override;

  AdId Create(AdFormat format, std::string_view unitId) override;
  void Attach(AdId ad, AdEvent event, const void* owner, Handler handler) override;
  void Detach(AdId ad, AdEvent event, const void* owner) override;
  void Load(AdId ad, const AdRequest& request) override;
  bool IsLoaded(AdId ad) const override;
  void Show(AdId ad) override;
  void Destroy(AdId ad) override;
  void Pump(double tickSeconds) override;

  // The card on screen, or null.
  const Screen* OnScreen() const { return screen_ ? &*screen_ : nullptr; }
  // The player closes the card (its close button, or a script). False if nothing is on screen.
  bool CloseOnScreen();
  // The player taps the advert itself: it reports leaving the application.
  void ClickOnScreen();
  // Seconds on the provider's clock (tick time when driven).
  double Now() const;

  Options& options() { return options_; }
  const LastRequest* lastRequest() const { return lastRequest_ ? &*lastRequest_ : nullptr; }
  const Latency& latency() const { return latency_; }
  TimeBase timeBase() const { return base_; }

 private:
  enum class State { Idle, Loading, Loaded, Showing, Closing, Used };
  struct HandlerSlot {
    const void* owner;
    Handler fn;
  };
  struct Record {
    AdFormat format;
    std::string unitId;
    State state = State::Idle;
    std::uint32_t serial = 0;  // bumped by each load and show: older reports are dropped
    std::array<std::vector<HandlerSlot>, static_cast<int>(AdEvent::Count)> handlers;
  };
  struct Job {
    double due;
    std::uint64_t seq;
    AdId ad;
    std::uint32_t serial;
    AdEvent event;
    AdEventArgs args;
  };
  struct Report {
    AdId ad;
    std::uint32_t serial;
    AdEvent event;
    AdEventArgs args;
    std::int64_t afterPump;  // pumps finished when the worker reported it
    double wallAt;
  };

  void File(AdId ad, std::uint32_t serial, AdEvent event, double delay, AdEventArgs args = {});
  void Deliver(Report& report);
  void CallHandlers(AdId ad, AdEvent event, const AdEventArgs& args);
  Record* Find(AdId ad);
  const Record* Find(AdId ad) const;
  double WallNow() const;
  bool NothingDueLocked() const;
  void WorkerLoop();
  // True in a child forked after the worker started; switches to reporting inline.
  bool WithoutWorker();
  void ReportDue(double now);

  const TimeBase base_;
  const int ownerPid_;
  bool inline_ = false;
  const std::chrono::steady_clock::time_point start_;
  Options options_;

  // Game thread only.
  std::unordered_map<AdId, Record> ads_;
  AdId nextId_ = 1;
  std::optional<Screen> screen_;
  std::optional<LastRequest> lastRequest_;
  double now_ = 0;
  std::int64_t pumpIndex_ = 0;
  std::vector<Report> inbox_;
  Latency latency_;

  // Shared with the worker, under mutex_.
  mutable std::mutex mutex_;
  std::condition_variable wake_, settled_;
  std::vector<Job> jobs_;  // a min-heap on (due, seq)
  std::vector<Report> outbox_;
  std::uint64_t nextSeq_ = 0;
  double drivenNow_ = 0;
  std::int64_t pumpsDone_ = 0;
  bool dirty_ = false;
  bool stop_ = false;

  std::thread worker_;
};
