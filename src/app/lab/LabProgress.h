#pragma once
#include <chrono>
#include <iosfwd>

// The lab's progress bar on the terminal: battles done of the planned total, the rate and the
// time left, redrawn in place at most ten times a second. Off a terminal it stays silent, so
// logs and tests see the summary only.
class LabProgress {
 public:
  LabProgress(std::ostream& out, bool terminal);
  // `total` may grow while the run goes (a path that has to replay a level).
  void Update(int done, int total);
  // Draws the final state and ends the line.
  void Finish(int done, int total);
  double ElapsedSeconds() const;

 private:
  void Draw(int done, int total);

  std::ostream& out_;
  bool terminal_;
  std::chrono::steady_clock::time_point start_, lastDraw_;
};
