/*
 * Builds the closing text as one string: a line on the run's speed and memory, a line for each
 * profile, then a warning if some battles had no result. Level rows are first grouped by profile
 * as pointers into the result, which must stay unchanged during the call. The greedy path is told
 * by how far it got and what that cost, a fixed profile by how far its win rate holds at one half.
 */
#include "app/lab/LabSummary.h"

#include <algorithm>
#include <cstdio>
#include <map>

namespace {

// `fmt` must take exactly one double; snprintf cuts text that would pass 63 characters.
std::string Format(const char* fmt, double a) {
  char buf[64];
  std::snprintf(buf, sizeof buf, fmt, a);
  return buf;
}

}  // namespace

// Both ratios test their divisor first, so a run with no time or no battles prints 0 instead of
// dividing by zero.
std::string LabSummary::Text(const LabOptions& o, const LabRun::Result& r, int workers) {
  std::string out = "lab: " + o.modeName + " levels " + std::to_string(o.firstLevel) + "-" +
                    std::to_string(o.lastLevel) + ", " + std::to_string(o.battles) + " battles a level, seed " +
                    std::to_string(o.seed) + ": " + std::to_string(r.played) + " battles in " +
                    Format("%.1f", r.seconds) + " s on " + std::to_string(workers) + " workers (" +
                    Format("%.1f", r.seconds > 0 ? r.played / r.seconds : 0) + " battles/s; " +
                    Format("%.0f", r.played > 0 ? 1000 * r.cpuSeconds / r.played : 0) +
                    " ms of one core per battle; largest worker " + std::to_string(r.peakWorkerKb / 1024) +
                    " MB, the lab " + std::to_string(r.labKb / 1024) + " MB)\n";

  // The map would list profiles alphabetically; `order` keeps them as they first appear in the
  // result.
  std::map<std::string, std::vector<const LabLevel*>> byProfile;
  std::vector<std::string> order;
  for (const LabLevel& l : r.levels) {
    if (!byProfile.count(l.profile)) order.push_back(l.profile);
    byProfile[l.profile].push_back(&l);
  }
  for (const std::string& name : order) {
    const auto& rows = byProfile[name];
    std::string line = name + ": ";
    if (name == LabRun::kGreedyName) {
      if (r.pathReached >= o.lastLevel)
        line += "won level " + std::to_string(o.lastLevel);
      else if (r.pathWall)
        line += "stopped at level " + std::to_string(rows.back()->level) + ": no win in " +
                std::to_string(LabRun::kMaxRounds * o.battles) + " battles there";
      else
        line += "won up to level " + std::to_string(r.pathReached);
      line += " after " + std::to_string(r.pathBattles) + " battles (" + Format("%.1f", r.pathSeconds / 3600) +
              " hours of battle)";
      // The levels that cost the path the most battles.
      std::vector<const LabLevel*> hardest(rows.begin(), rows.end());
      // A level without a win counts as 1 << 30 battles, so it sorts ahead of levels that were
      // passed. The stable sort leaves ties in level order.
      std::stable_sort(hardest.begin(), hardest.end(), [](const LabLevel* a, const LabLevel* b) {
        return a->battlesToPass.value_or(1 << 30) > b->battlesToPass.value_or(1 << 30);
      });
      std::string worst;
      for (std::size_t i = 0; i < hardest.size() && i < 5; ++i) {
        // The list is in falling order, so the first level passed in one battle ends it: counts of
        // 1, 4 and none print "no win", then 4.
        if (hardest[i]->battlesToPass.value_or(1 << 30) <= 1) break;
        if (!worst.empty()) worst += ", ";
        worst += std::to_string(hardest[i]->level) + " (" +
                 (hardest[i]->battlesToPass ? std::to_string(*hardest[i]->battlesToPass) : std::string("no win")) + ")";
      }
      line += worst.empty() ? "; every level won at the first attempt" : "; most battles to pass: " + worst;
    } else {
      // Starts one below the range, so failing on the first level can be told apart. The first
      // level under one half ends the count: rates of 0.9, 0.6, 0.4, 0.8 from level 1 give 2,
      // whatever level 4 did.
      int fineUpTo = o.firstLevel - 1;
      for (const LabLevel* l : rows) {
        if (l->WinRate() < 0.5) break;
        fineUpTo = l->level;
      }
      line += fineUpTo >= o.lastLevel   ? "wins at least half its battles on every level"
              : fineUpTo < o.firstLevel ? "wins less than half its battles from the first level on"
                                        : "wins at least half its battles up to level " + std::to_string(fineUpTo);
    }
    std::string stuck;
    for (const LabLevel* l : rows)
      if (l->stuck) {
        if (!stuck.empty()) stuck += ' ';
        stuck += std::to_string(l->level);
      }
    if (!stuck.empty()) line += "; stuck points: " + stuck;
    out += line + "\n";
  }

  int noResult = 0;
  for (const auto& b : r.battles) noResult += b.outcome.finished ? 0 : 1;
  if (noResult > 0)
    out += "warning: " + std::to_string(noResult) + " battles had no result within " + Format("%.0f", o.maxSeconds) +
           " s of game time (battles.csv: finished = 0)\n";
  return out;
}
