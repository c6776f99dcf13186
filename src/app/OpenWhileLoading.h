#pragma once
#include <functional>
#include <stdexcept>

class Backend;

// The backend failed to open (no display, no renderer): the first thing a player must hear
// about, whatever else went wrong meanwhile.
class BackendOpenError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Opens `backend` (one made with its opening left for later) on this thread while `load` runs
// on another: a window spends much of a start waiting on the display and the graphics driver,
// and the game's profile, content and first scene need neither. Where there are no threads to
// spare (the browser) or nothing to open (headless) the two run one after the other.
//
// `load` must not touch the backend's window or renderer (the engine does not: it only asks the
// sound device, which plays nothing before the first frame). Throws BackendOpenError when the
// backend cannot open, after `load` has finished; otherwise what `load` threw.
void OpenWhileLoading(Backend& backend, const std::function<void()>& load);
