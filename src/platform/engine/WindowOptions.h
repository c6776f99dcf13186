#pragma once
#include <memory>
#include <string>

class Backend;

// How the windowed backend opens. A font path of "" means: find the DejaVu font of the
// fonts-dejavu-core package (STRIKELINE_FONT in the environment overrides).
struct WindowOptions {
  int width = 1000;
  int height = 600;
  bool fullscreen = false;
  bool vsync = true;
  std::string fontPath;
  // The window and its renderer are made at Backend::Open rather than at once, so the game's
  // content can load on another thread meanwhile. The fonts are checked and the display reached
  // at once either way: a start that cannot show anything stops before it touches anything.
  bool openLater = false;
};

// Opens the window, renderer, fonts and audio device (the window and renderer at Backend::Open
// with `openLater`). Throws std::runtime_error with a message
// a player can act on (no display: how to run headless; no font: which package) when it cannot.
// Defined by the SDL backend; the app calls it only when the build has a window.
std::unique_ptr<Backend> CreateWindowBackend(const WindowOptions& options);
