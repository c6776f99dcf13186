#pragma once

// The lucky spin's panel as its daily timer sees it: the hub implements it, so the timer, which
// the hub's spin asks and resets, never needs the hub's header.
class SpinPanel {
 public:
  virtual ~SpinPanel() = default;
  // 1: a free spin is due (the spin button and the notice show); 2: the next free spin is still
  // ahead (the video button shows).
  virtual void Active_Spin_Free_Or_Watch_And_notice(int a) = 0;
};
