#pragma once
#include <chrono>
#include <string>
#include <string_view>
#include <thread>

class Engine;
class AudioDevice;

// A backend: the window, devices and clock the engine runs on. The headless one has no window,
// no audio device and a fixed clock; the SDL one opens the real window.
class Backend {
 public:
  virtual ~Backend() = default;
  virtual const char* Name() const = 0;
  virtual bool IsHeadless() const = 0;
  // Opens what a backend made with its opening left for later shows on (the window); nothing
  // otherwise. Throws what a backend that opens at once would have thrown on being made.
  virtual void Open() {}
  // Feeds device events into the engine's input map and lifecycle; false once the user quits.
  virtual bool PumpEvents(Engine& engine) = 0;
  // Draws the active scene and presents the frame (nothing in headless).
  virtual void Present(Engine& engine) = 0;
  virtual AudioDevice& Audio() = 0;
  // The app went to the background (a phone's app switch, a hidden browser tab, a dark screen) or
  // came back: what the player held is let go, the battle pauses, the profile is saved.
  virtual void SetInBackground(Engine& engine, bool background);
  virtual void OpenUrl(std::string_view url) = 0;
  // A short buzz of the device (a phone's vibrator, a gamepad's rumble), strength 0 to 1; false
  // where there is nothing to buzz.
  virtual bool Vibrate(float /*strength*/, int /*milliseconds*/) { return false; }
  // Monotonic seconds, for pacing ticks against real time.
  virtual double RealSeconds() = 0;
  // Rests for up to `seconds` between frames; a window wakes early for input.
  virtual void WaitFor(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }
  // Where the last frame drew the text widget `key`, in canvas pixels: the left edge of the
  // columns its glyphs cover (the outline's rim around them aside), their width, and the height
  // of its lines; false where nothing is drawn (headless) or the widget drew no text.
  virtual bool DrawnText(const void* /*key*/, float* /*left*/, float* /*w*/, float* /*h*/) const { return false; }
  // How that text was fitted to its box: the share of its asked size it was drawn at (1 when it
  // fits whole) and how many lines it took.
  virtual bool DrawnTextFit(const void* /*key*/, float* /*share*/, int* /*lines*/) const { return false; }
  // Saves the last presented frame as PNG or BMP (by extension). Headless has no frame.
  virtual bool SaveScreenshot(const std::string& /*path*/, std::string* error) {
    if (error) *error = "screenshots need the window (run without --headless)";
    return false;
  }
};
