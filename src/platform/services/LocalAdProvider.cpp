/*
 * Imitates an ad network by turning requests into events that arrive later. Load, Show and the
 * on-screen calls change an ad's state at once and pass the outcome to File, which queues it by
 * due time. The worker moves due jobs to the outbox, and Pump swaps that into the inbox and hands
 * each report to Deliver, which drops stale ones, updates the state and runs the handlers. Without
 * a worker, ReportDue fills the inbox directly. The mutex guards the queues and flags, never the
 * ad records.
 */
#include "services/LocalAdProvider.h"

#include <unistd.h>

#include <algorithm>
#include <new>

namespace {
// The worker's queue is a min-heap: the earliest job (then the first filed) on top.
template <class Job>
bool Later(const Job& a, const Job& b) {
  // The standard heap functions keep the largest element on top, so the comparison is reversed.
  // With equal due times the lower number wins: job 3 leaves before job 5.
  return a.due != b.due ? a.due > b.due : a.seq > b.seq;
}

// Tick time is a running sum of 1/60 steps, so "due at 0.5 s" must not miss the tick that
// lands a hair under it.
constexpr double kDueSlack = 1e-9;

constexpr const char* kNoFill = "No fill: the local ad provider has no ad for this request";
constexpr double kRewardAmount = 1;
constexpr const char* kRewardType = "reward";

AdEventArgs Message(const char* text) {
  AdEventArgs a;
  a.message = text;
  return a;
}
}  // namespace

LocalAdProvider::LocalAdProvider(TimeBase base, Options options)
    : base_(base),
      ownerPid_(static_cast<int>(::getpid())),
      start_(std::chrono::steady_clock::now()),
      options_(options) {
  inbox_.reserve(16);
  outbox_.reserve(16);
  jobs_.reserve(16);
#ifdef __EMSCRIPTEN__
  // The browser build has no threads: Pump reports what falls due itself from the start.
  inline_ = true;
#else
  // Started last, because the loop uses the queues, the flags and the start time right away.
  worker_ = std::thread([this] { WorkerLoop(); });
#endif
}

LocalAdProvider::~LocalAdProvider() {
  // Destroying a std::thread that is still joinable ends the program, so a forked child moves the
  // handle into a heap object that is never deleted.
  if (WithoutWorker()) {
    // In a forked child the thread object names a thread of the parent: nothing may wait for it.
    if (worker_.joinable()) new std::thread(std::move(worker_));
    return;
  }
  {
    // Setting the flag under the lock keeps the worker from missing it between testing its
    // condition and going to sleep.
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  worker_.join();
}

double LocalAdProvider::WallNow() const {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

double LocalAdProvider::Now() const { return base_ == TimeBase::Driven ? now_ : WallNow(); }

LocalAdProvider::Record* LocalAdProvider::Find(AdId ad) {
  auto it = ads_.find(ad);
  return it == ads_.end() ? nullptr : &it->second;
}

const LocalAdProvider::Record* LocalAdProvider::Find(AdId ad) const {
  auto it = ads_.find(ad);
  return it == ads_.end() ? nullptr : &it->second;
}

AdId LocalAdProvider::Create(AdFormat format, std::string_view unitId) {
  // Numbers are not reused, so a report still under way for a destroyed ad finds no record and
  // cannot reach a newer one.
  const AdId id = nextId_++;
  Record& r = ads_[id];
  r.format = format;
  r.unitId = std::string(unitId);
  return id;
}

void LocalAdProvider::Attach(AdId ad, AdEvent event, const void* owner, Handler handler) {
  Record* r = Find(ad);
  if (!r || !handler) return;
  auto& list = r->handlers[static_cast<int>(event)];
  for (auto& slot : list)
    if (slot.owner == owner) {
      // One owner has at most one handler per event. Attaching again replaces it in place and
      // keeps its position in the calling order.
      slot.fn = std::move(handler);
      return;
    }
  list.push_back({owner, std::move(handler)});
}

void LocalAdProvider::Detach(AdId ad, AdEvent event, const void* owner) {
  Record* r = Find(ad);
  if (!r) return;
  auto& list = r->handlers[static_cast<int>(event)];
  list.erase(std::remove_if(list.begin(), list.end(), [&](const HandlerSlot& s) { return s.owner == owner; }),
             list.end());
}

void LocalAdProvider::Load(AdId ad, const AdRequest& request) {
  Record* r = Find(ad);
  if (!r) return;
  lastRequest_ = LastRequest{r->format, r->unitId, request};
  if (r->state == State::Showing || r->state == State::Closing) {
    // The serial stays as it is, so events still due for the running show remain valid. Deliver
    // passes this failure on without changing the state.
    File(ad, r->serial, AdEvent::FailedToLoad, 0, Message("The ad is on screen and cannot load again"));
    return;
  }
  // Makes earlier jobs of this ad stale. If a second load raises the serial from 1 to 2 before the
  // first has filled, the first report still carries 1 and is dropped.
  ++r->serial;
  r->state = State::Loading;
  if (options_.fill)
    File(ad, r->serial, AdEvent::Loaded, options_.latencySeconds);
  else
    File(ad, r->serial, AdEvent::FailedToLoad, options_.latencySeconds, Message(kNoFill));
}

bool LocalAdProvider::IsLoaded(AdId ad) const {
  const Record* r = Find(ad);
  return r && r->state == State::Loaded;
}

void LocalAdProvider::Show(AdId ad) {
  Record* r = Find(ad);
  if (!r) return;
  if (r->state != State::Loaded) {
    File(ad, r->serial, AdEvent::FailedToShow, 0, Message("The ad is not loaded"));
    return;
  }
  if (screen_) {
    // The refused ad stays loaded and can be shown once the screen is free.
    File(ad, r->serial, AdEvent::FailedToShow, 0, Message("Another ad is on screen"));
    return;
  }
  ++r->serial;
  r->state = State::Showing;
  const double now = Now();
  const bool rewarded = r->format == AdFormat::Rewarded;
  // A video shown at 12 s with 5 s to run pays at 17 s and cannot be closed by its button before
  // that. Other formats are closable at once.
  screen_ = Screen{ad, r->format, r->unitId, now, rewarded ? now + options_.videoSeconds : now, !rewarded};
  File(ad, r->serial, AdEvent::Opening, 0);
  if (!rewarded) return;
  if (options_.finish) {
    AdEventArgs reward;
    reward.amount = kRewardAmount;
    reward.type = kRewardType;
    // The reward does not end the show. The card stays up until CloseOnScreen files the closing
    // event.
    File(ad, r->serial, AdEvent::EarnedReward, options_.videoSeconds, std::move(reward));
  } else {
    // The player gives up halfway: the video closes with nothing earned.
    File(ad, r->serial, AdEvent::Closed, options_.videoSeconds * 0.5);
  }
}

void LocalAdProvider::Destroy(AdId ad) {
  // Clears the card without a closing event. Jobs already queued stay there and are dropped when
  // Deliver finds no record.
  if (screen_ && screen_->ad == ad) screen_.reset();
  ads_.erase(ad);
}

bool LocalAdProvider::CloseOnScreen() {
  if (!screen_) return false;
  const AdId ad = screen_->ad;
  // The screen is free at once, so another ad can be shown before the closing event of this one
  // arrives with a later Pump.
  screen_.reset();
  if (Record* r = Find(ad)) {
    // A reward still on its way is dropped when it arrives: the video was left before it paid.
    r->state = State::Closing;
    File(ad, r->serial, AdEvent::Closed, 0);
  }
  return true;
}

void LocalAdProvider::ClickOnScreen() {
  if (!screen_) return;
  if (Record* r = Find(screen_->ad)) File(screen_->ad, r->serial, AdEvent::LeftApplication, 0);
}

bool LocalAdProvider::WithoutWorker() {
  if (inline_) return true;
  if (static_cast<int>(::getpid()) == ownerPid_) return false;
  inline_ = true;
  // The worker may have held the lock at the moment of the fork; its queues are then of no use,
  // and what was in flight is dropped (left to leak rather than touched).
  if (mutex_.try_lock()) {
    // With the lock free the queues are whole: jobs stay in the heap, and reports the worker had
    // finished move to the inbox for delivery.
    for (Report& r : outbox_) inbox_.push_back(std::move(r));
    outbox_.clear();
  } else {
    new (&jobs_) std::vector<Job>();
    new (&outbox_) std::vector<Report>();
  }
  return true;
}

void LocalAdProvider::ReportDue(double now) {
  while (!jobs_.empty() && jobs_.front().due <= now + kDueSlack) {
    std::pop_heap(jobs_.begin(), jobs_.end(), Later<Job>);
    Job job = std::move(jobs_.back());
    jobs_.pop_back();
    // Pump has already raised its index, so one is subtracted. A report made in pump 8 is marked 7
    // and counts as one tick, as it would with a worker.
    inbox_.push_back(Report{job.ad, job.serial, job.event, std::move(job.args), pumpIndex_ - 1, WallNow()});
  }
}

void LocalAdProvider::File(AdId ad, std::uint32_t serial, AdEvent event, double delay, AdEventArgs args) {
  if (WithoutWorker()) {
    jobs_.push_back(Job{Now() + std::max(0.0, delay), nextSeq_++, ad, serial, event, std::move(args)});
    std::push_heap(jobs_.begin(), jobs_.end(), Later<Job>);
    return;
  }
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back(Job{Now() + std::max(0.0, delay), nextSeq_++, ad, serial, event, std::move(args)});
    std::push_heap(jobs_.begin(), jobs_.end(), Later<Job>);
    // Tells the worker to look at the heap again, since the new job may be due before the one it
    // is sleeping for.
    dirty_ = true;
  }
  wake_.notify_one();
}

bool LocalAdProvider::NothingDueLocked() const {
  // A new job the worker has not looked at yet counts as due, so a driven Pump cannot run past it.
  return !dirty_ && (jobs_.empty() || jobs_.front().due > drivenNow_ + kDueSlack);
}

void LocalAdProvider::WorkerLoop() {
  std::unique_lock lock(mutex_);
  while (!stop_) {
    dirty_ = false;
    const double now = base_ == TimeBase::Driven ? drivenNow_ : WallNow();
    while (!jobs_.empty() && jobs_.front().due <= now + kDueSlack) {
      std::pop_heap(jobs_.begin(), jobs_.end(), Later<Job>);
      Job job = std::move(jobs_.back());
      jobs_.pop_back();
      outbox_.push_back(Report{job.ad, job.serial, job.event, std::move(job.args), pumpsDone_, WallNow()});
    }
    // Sent after the heap has been drained of due jobs, for a driven Pump that may be waiting on
    // exactly that.
    settled_.notify_all();
    if (base_ == TimeBase::Wall) {
      auto woken = [this] { return stop_ || dirty_; };
      if (jobs_.empty())
        wake_.wait(lock, woken);
      else
        wake_.wait_until(lock,
                         start_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                      std::chrono::duration<double>(jobs_.front().due)),
                         woken);
    } else {
      // Needs no timeout, because driven time moves only when Pump sets it and wakes this thread.
      wake_.wait(lock, [this] { return stop_ || !NothingDueLocked(); });
    }
  }
}

void LocalAdProvider::Pump(double tickSeconds) {
  ++pumpIndex_;
  if (WithoutWorker()) {
    if (base_ == TimeBase::Driven) now_ = tickSeconds;
    ReportDue(Now());
  } else {
    std::unique_lock lock(mutex_);
    if (base_ == TimeBase::Driven) {
      now_ = tickSeconds;
      drivenNow_ = tickSeconds;
      if (!NothingDueLocked()) {
        wake_.notify_one();
        // Waiting releases the lock so that the worker can run. Pump goes on only when everything
        // due by this tick is in the outbox.
        settled_.wait(lock, [this] { return NothingDueLocked(); });
      }
    }
    // After the swap, handlers run without the lock, so they can call Load or Show, which take it
    // again in File.
    inbox_.swap(outbox_);
    pumpsDone_ = pumpIndex_;
  }
  const double wallNow = base_ == TimeBase::Wall ? WallNow() : 0;
  for (Report& report : inbox_) {
    const std::int64_t ticks = pumpIndex_ - report.afterPump;
    // The first delivery sets the minimum outright; otherwise the initial 0 would always be the
    // smallest.
    latency_.minTicks = latency_.deliveries == 0 ? ticks : std::min(latency_.minTicks, ticks);
    latency_.maxTicks = std::max(latency_.maxTicks, ticks);
    if (base_ == TimeBase::Wall) latency_.maxSeconds = std::max(latency_.maxSeconds, wallNow - report.wallAt);
    ++latency_.deliveries;
    Deliver(report);
  }
  inbox_.clear();
}

void LocalAdProvider::Deliver(Report& report) {
  Record* r = Find(report.ad);
  if (!r || report.serial != r->serial) return;  // released, or superseded by a newer load or show
  switch (report.event) {
    case AdEvent::Loaded:
      if (r->state != State::Loading) return;
      r->state = State::Loaded;
      break;
    case AdEvent::FailedToLoad:
      // A load refused while the ad is on screen also arrives here. Its state must stay, but the
      // handlers are still told.
      if (r->state == State::Loading) r->state = State::Idle;
      break;
    case AdEvent::Opening:
    case AdEvent::LeftApplication:
      if (r->state != State::Showing) return;
      break;
    case AdEvent::EarnedReward:
      if (r->state != State::Showing) return;
      if (screen_ && screen_->ad == report.ad) screen_->closable = true;
      break;
    case AdEvent::Closed:
      if (r->state != State::Showing && r->state != State::Closing) return;
      // Once the ad is used, a second closing event of the same show is dropped by the check
      // above, for example when the player closed a video that was due to be given up later.
      r->state = State::Used;
      if (screen_ && screen_->ad == report.ad) screen_.reset();
      break;
    case AdEvent::FailedToShow:
    case AdEvent::Count:
      break;
  }
  CallHandlers(report.ad, report.event, report.args);
}

void LocalAdProvider::CallHandlers(AdId ad, AdEvent event, const AdEventArgs& args) {
  // A handler may load, attach, detach or release this very ad: look it up afresh each time and
  // call a copy, so nothing it changes pulls the list out from under the loop.
  for (std::size_t i = 0;; ++i) {
    // The size is read again on each pass too, so a handler attached during the loop is called in
    // the same round.
    Record* r = Find(ad);
    if (!r) return;
    auto& list = r->handlers[static_cast<int>(event)];
    if (i >= list.size()) return;
    Handler fn = list[i].fn;
    fn(ad, args);
  }
}
