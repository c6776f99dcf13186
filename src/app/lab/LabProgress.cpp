/*
 * Draws a text progress bar that overwrites itself, with a rate and a time left worked out from
 * the average speed since construction. Update skips draws that come too soon, while Finish draws
 * regardless, so the last state is shown.
 */
#include "app/lab/LabProgress.h"

#include <algorithm>
#include <cstdio>
#include <ostream>
#include <string>

LabProgress::LabProgress(std::ostream& out, bool terminal)
    : out_(out), terminal_(terminal), start_(std::chrono::steady_clock::now()), lastDraw_(start_) {}

double LabProgress::ElapsedSeconds() const {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

void LabProgress::Update(int done, int total) {
  const auto now = std::chrono::steady_clock::now();
  if (now - lastDraw_ < std::chrono::milliseconds(100)) return;
  lastDraw_ = now;
  Draw(done, total);
}

void LabProgress::Finish(int done, int total) {
  Draw(done, total);
  if (terminal_) out_ << '\n';
  out_.flush();
}

void LabProgress::Draw(int done, int total) {
  if (!terminal_) return;
  constexpr int kCells = 30;
  // Keeps the divisor above zero and the bar within its 30 cells, even when done exceeds total.
  total = std::max({total, done, 1});
  const int filled = kCells * done / total;
  const double elapsed = ElapsedSeconds();
  const double rate = elapsed > 0 ? done / elapsed : 0;
  // With 45 of 120 done in 30 s the rate is 1.5/s, so the 75 remaining take 50 s, shown as 0:50.
  const int left = rate > 0 ? static_cast<int>((total - done) / rate + 0.5) : 0;
  char line[160];
  std::snprintf(line, sizeof line, "\r[%s%s] %d/%d battles  %.1f/s  %d:%02d left ", std::string(filled, '#').c_str(),
                std::string(kCells - filled, '.').c_str(), done, total, rate, left / 60, left % 60);
  out_ << line;
  out_.flush();
}
