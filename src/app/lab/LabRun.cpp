/*
 * Plans the lab's battles, hands them to workers and gathers the outcomes into tables. Run queues
 * every level of each fixed profile at once, while the greedy path queues one round at a time,
 * because its next battles depend on what the earlier ones earned. Each finished battle goes to
 * OnDone, which records it and may call AdvancePath, which may queue more. Seeds and the path's
 * decisions depend on battle numbers, not finishing order, so the worker count does not alter
 * them. Run adds to members that are not reset, so an object serves one run.
 */
#include "app/lab/LabRun.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <thread>

#include "app/lab/GreedyPath.h"
#include "app/lab/LabProgress.h"
#include "app/lab/LabWorkers.h"
#include "core/Time.h"

namespace {

// The SplitMix64 step: it spreads every input bit over the whole word, so neighbouring inputs such
// as levels 4 and 5 give unrelated seeds.
std::uint64_t Mix(std::uint64_t x) {
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

// FNV-1a over the bytes of the name. A fixed formula keeps seeds the same across standard
// libraries, which std::hash does not promise. Reading the bytes as unsigned stops those above 127
// from being sign-extended.
std::uint64_t NameHash(const std::string& s) {
  std::uint64_t h = 0xCBF29CE484222325ull;
  for (unsigned char c : s) h = (h ^ c) * 0x100000001B3ull;
  return h;
}

}  // namespace

// Where the greedy path stands. Level 0 means it has not arrived anywhere yet; `attempts` holds
// the outcomes of the current round only, empty where a battle is still out.
struct LabRun::PathState {
  PathState() = default;
  GreedyPath greedy;
  int slot = 0;
  int level = 0, round = 1;
  std::size_t next = 0;  // the next attempt to take, in seed order
  std::vector<std::optional<LabBattle::Outcome>> attempts;
  int attemptsHere = 0;  // battles taken at this level, every round
  bool done = false;
};

// Folds the parts in one after another, so swapping level and round gives a different seed. The
// number of battles per level is not part of it: battle 3 keeps its seed whether 10 or 20 are
// asked for.
std::uint64_t LabRun::BattleSeed(std::uint64_t base, const std::string& profile, int mode, int level, int round,
                                 int index) {
  std::uint64_t h = Mix(base);
  for (std::uint64_t part :
       {NameHash(profile), std::uint64_t(mode), std::uint64_t(level), std::uint64_t(round), std::uint64_t(index)})
    h = Mix(h ^ part);
  // Kept within what --seed accepts, so a battle replays from its seed on the command line.
  return h >> 1;
}

LabRun::LabRun(Engine& engine, const LabOptions& options, std::vector<LabProfile> profiles)
    : engine_(engine), options_(options), profiles_(std::move(profiles)) {
  // Names feed the seeds and group the outcomes in the final tables, so two profiles sharing one
  // would have their battles mixed together.
  for (const LabProfile& p : profiles_)
    if (options_.greedy && p.name == kGreedyName)
      throw std::runtime_error("a levels file may not be named \"greedy\": that is the path's name");
  for (std::size_t a = 0; a < profiles_.size(); ++a)
    for (std::size_t b = a + 1; b < profiles_.size(); ++b)
      if (profiles_[a].name == profiles_[b].name)
        throw std::runtime_error("two levels files make a profile named \"" + profiles_[a].name +
                                 "\": give them different file names");
}

// Defined here because destroying path_ needs the full PathState, which only this file has.
LabRun::~LabRun() = default;

// Adds one round of battles for a slot and level. Slots below the profile count are levels files;
// the slot just past them is the greedy path.
void LabRun::Queue(int slot, int level, int round, const std::vector<std::pair<std::string, std::int32_t>>& keys) {
  const std::string& name = slot < static_cast<int>(profiles_.size()) ? profiles_[slot].name : kGreedyName;
  const bool onPath = path_ && slot == path_->slot;
  // The round's battles share one key set and refer to it by index, which stays valid as more sets
  // are added. The mode's progress keys follow the profile's own.
  keySets_.push_back(keys);
  for (auto& k : LabBattle::ProgressKeys(options_.mode, level)) keySets_.back().push_back(k);
  for (int i = 1; i <= options_.battles; ++i) {
    const Job job{
        slot, level, round, i, BattleSeed(options_.seed, name, options_.mode, level, round, i), keySets_.size() - 1};
    const auto id = static_cast<std::uint32_t>(jobs_.size());
    // The job's position is its id, so jobs must never be removed or reordered. The pending set
    // sorts ascending: a path battle at level 7 starts with (0, -7), ahead of (0, -6) and of every
    // fixed profile's (1, level).
    jobs_.push_back(job);
    // The path's newest level first: its next level waits on it, while the rest of an earlier
    // level's battles only fill the table.
    pending_.insert({onPath ? 0 : 1, onPath ? -level : level, round, i, slot, id});
  }
  planned_ += options_.battles;
}

LabBattle::Setup LabRun::SetupOf(const Job& job) const {
  LabBattle::Setup setup;
  setup.mode = options_.mode;
  setup.level = job.level;
  setup.seed = job.seed;
  setup.keys = keySets_[job.keys];
  setup.maxSeconds = options_.maxSeconds;
  return setup;
}

// Gives the mode, level, seed and keys of a failed battle, enough to set up the same one again.
std::string LabRun::Describe(const Job& job) const {
  const std::string& name = job.slot < static_cast<int>(profiles_.size()) ? profiles_[job.slot].name : kGreedyName;
  std::string keys;
  for (const auto& [k, v] : keySets_[job.keys]) keys += " " + k + "=" + std::to_string(v);
  return "battle " + std::to_string(job.index) + " (round " + std::to_string(job.round) + ") of " +
         LabReport::ModeName(options_.mode) + " level " + std::to_string(job.level) + " for " + name + ", seed " +
         std::to_string(job.seed) + ", profile keys" + keys;
}

void LabRun::OnDone(std::uint32_t id, const LabBattle::Outcome& outcome) {
  const Job& job = jobs_[id];
  const std::string& name = job.slot < static_cast<int>(profiles_.size()) ? profiles_[job.slot].name : kGreedyName;
  result_.battles.push_back({name, options_.mode, job.level, job.round, job.index, job.seed, outcome});
  // Only the path's current level and round can move it. Battles of a level it has already left
  // still reach the table, but pay the path nothing.
  if (path_ && job.slot == path_->slot && job.level == path_->level && job.round == path_->round) {
    path_->attempts[static_cast<std::size_t>(job.index - 1)] = outcome;
    // Must stay the last step: it can append to jobs_, after which the `job` reference may no
    // longer hold.
    AdvancePath();
  }
}

// Takes outcomes strictly in battle order and stops at the first gap. If battles 2 and 3 finish
// before 1, they wait; should 1 then win, the path moves on and neither is counted. Rewards are
// spent after each battle, but a round's keys were fixed when it was queued, so purchases show
// from the next round or level on.
void LabRun::AdvancePath() {
  PathState& p = *path_;
  auto arrive = [&](int level) {
    p.level = level;
    p.round = 1;
    p.next = 0;
    p.attemptsHere = 0;
    p.attempts.assign(static_cast<std::size_t>(options_.battles), std::nullopt);
    result_.path.push_back({kGreedyName, level, result_.pathBattles, result_.pathSeconds, p.greedy.Keys()});
    Row(p.slot, level).onPath = true;
    Queue(p.slot, level, 1, p.greedy.Keys());
  };
  if (p.level == 0) {
    arrive(options_.firstLevel);
    return;
  }
  while (!p.done && p.next < p.attempts.size() && p.attempts[p.next]) {
    const LabBattle::Outcome o = *p.attempts[p.next++];
    ++p.attemptsHere;
    ++result_.pathBattles;
    result_.pathSeconds += o.ticks * static_cast<double>(Time::kTickSeconds);
    p.greedy.Earn(o.gold, o.balls, o.gems);
    // The story progress a win stores uncovers what the upgrade screen locks behind it; the other
    // modes leave the story where a first launch has it.
    p.greedy.SpendAll(options_.mode == 1 ? p.level + (o.won ? 1 : 0) : p.greedy.levels().storyLevel);
    if (!o.won) continue;
    // Counts across rounds: with 20 battles a round, a first win in the third battle of round 2
    // gives 23.
    Row(p.slot, p.level).battlesToPass = p.attemptsHere;
    result_.pathReached = p.level;
    if (p.level >= options_.lastLevel) {
      p.done = true;
      return;
    }
    arrive(p.level + 1);
    return;
  }
  // Battles of this round are still out; OnDone calls again when one arrives.
  if (p.done || p.next < p.attempts.size()) return;
  // A whole round without a win and no rounds left: the path ends here, marked as a wall.
  if (p.round >= kMaxRounds) {
    p.done = true;
    result_.pathWall = true;
    return;
  }
  // The round number enters the seeds, so the retry plays new battles, with the upgrades the lost
  // ones paid for.
  ++p.round;
  p.next = 0;
  p.attempts.assign(static_cast<std::size_t>(options_.battles), std::nullopt);
  Queue(p.slot, p.level, p.round, p.greedy.Keys());
}

// Creates the row on first use and otherwise only rewrites the same identity fields, so repeated
// calls keep onPath and battlesToPass.
LabLevel& LabRun::Row(int slot, int level) {
  LabLevel& row = rows_[{slot, level}];
  row.profile = slot < static_cast<int>(profiles_.size()) ? profiles_[slot].name : kGreedyName;
  row.mode = options_.mode;
  row.level = level;
  return row;
}

LabRun::Result LabRun::Run(LabProgress& progress) {
  for (int slot = 0; slot < static_cast<int>(profiles_.size()); ++slot)
    for (int level = options_.firstLevel; level <= options_.lastLevel; ++level) {
      Row(slot, level);
      Queue(slot, level, 1, profiles_[slot].levels);
    }
  if (options_.greedy) {
    path_ = std::make_unique<PathState>();
    // The slot has to be set before AdvancePath, as Queue compares against it to give path battles
    // their priority.
    path_->slot = static_cast<int>(profiles_.size());
    AdvancePath();
  }

  // hardware_concurrency may return 0 when the count is unknown, hence at least one.
  const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  LabWorkers workers(options_.workers > 0 ? options_.workers : cores);
  // An empty queue alone does not end the run, because a battle still out may let the path queue
  // its next level.
  while (!pending_.empty() || !workers.Idle()) {
    while (workers.HasRoom() && !pending_.empty()) {
      const std::uint32_t id = std::get<5>(*pending_.begin());
      pending_.erase(pending_.begin());
      workers.Start(id, [this, id] { return LabBattle::Play(engine_, SetupOf(jobs_[id])); });
    }
    try {
      const LabWorkers::Done done = workers.WaitOne();
      OnDone(done.id, done.outcome);
    } catch (const LabWorkers::Failure& f) {
      // One failed battle ends the whole run, with the details needed to find it.
      throw std::runtime_error(Describe(jobs_[f.id]) + ": " + f.what());
    }
    progress.Update(++result_.played, planned_);
  }
  progress.Finish(result_.played, planned_);
  result_.seconds = progress.ElapsedSeconds();
  result_.peakWorkerKb = LabWorkers::PeakWorkerKilobytes();
  result_.labKb = LabWorkers::OwnKilobytes();
  for (const auto& b : result_.battles) result_.cpuSeconds += b.outcome.cpuSeconds;

  // The tables in a fixed order, whatever order the workers finished in.
  std::sort(result_.battles.begin(), result_.battles.end(), [](const auto& a, const auto& b) {
    return std::tie(a.profile, a.level, a.round, a.index) < std::tie(b.profile, b.level, b.round, b.index);
  });
  // Rows use first rounds only, so a path level's win rate reflects the strength it arrived with,
  // not what it bought while retrying.
  std::map<std::pair<std::string, int>, std::vector<LabBattle::Outcome>> firstRounds;
  for (const auto& b : result_.battles)
    if (b.round == 1) firstRounds[{b.profile, b.level}].push_back(b.outcome);
  std::vector<LabLevel> profileRows;
  int slot = -1;
  for (auto& [key, row] : rows_) {
    // Stuck points are marked per slot, so a hard stretch at the end of one profile does not run
    // on into the first level of the next. This needs the rows to come grouped by slot.
    if (key.first != slot && !profileRows.empty()) {
      LabLevel::MarkStuck(profileRows, options_.battles);
      for (auto& r : profileRows) result_.levels.push_back(std::move(r));
      profileRows.clear();
    }
    slot = key.first;
    row.battles = firstRounds[{row.profile, row.level}];
    profileRows.push_back(row);
  }
  // The last slot has no successor to trigger the step above, so it is closed here.
  LabLevel::MarkStuck(profileRows, options_.battles);
  for (auto& r : profileRows) result_.levels.push_back(std::move(r));
  return result_;
}
