#pragma once
#include <SDL.h>

#include <array>
#include <map>
#include <memory>
#include <string>

#include "engine/Backend.h"
#include "engine/WindowOptions.h"
#include "render/DrawList.h"
#include "render/SceneDrawer.h"
#include "ui/PointerRouter.h"

class SdlAudioDevice;
class SdlCanvas;
class ShapeAtlas;
class Scene;

// The real window: a 1000 x 600 canvas letterboxed into a resizable window, keyboard, mouse,
// touch and gamepads into the one input map, SDL_mixer sound, and focus changes into the
// engine's pause hook.
class SdlBackend final : public Backend {
 public:
  explicit SdlBackend(const WindowOptions& options);
  ~SdlBackend() override;

  const char* Name() const override { return "sdl"; }
  bool IsHeadless() const override { return false; }
  void Open() override;
  bool PumpEvents(Engine& engine) override;
  void SetInBackground(Engine& engine, bool background) override;
  void Present(Engine& engine) override;
  bool Vibrate(float strength, int milliseconds) override;
  bool DrawnText(const void* key, float* left, float* w, float* h) const override;
  bool DrawnTextFit(const void* key, float* share, int* lines) const override;
  AudioDevice& Audio() override;
  void OpenUrl(std::string_view url) override;
  double RealSeconds() override;
  void WaitFor(double seconds) override;
  bool SaveScreenshot(const std::string& path, std::string* error) override;

  void ToggleFullscreen();
  SDL_Window* window() const { return window_; }
  const DrawList& lastFrame() const { return frame_; }
  const SceneDrawer& drawer() const { return drawer_; }
  // Texels held in the window's textures (the shape atlas and the texts).
  std::int64_t TextureTexels() const;
  // Window pixels to canvas pixels (letterbox bars map outside 0..1000 x 0..600).
  Vec2 WindowToCanvas(float wx, float wy) const;

 private:
  void HandleKey(Engine& engine, const SDL_KeyboardEvent& key);
  void HandlePad(Engine& engine, const SDL_Event& e);
  void PublishKeyboardAxes(Engine& engine);
  void PublishPadAxes(Engine& engine);
  void LetGoOfEverything(Engine& engine);
  void Render(Engine& engine, float pixelScale);
  void Connect();
  void Close();
  bool SameAsShown(const DrawList& next) const;

  WindowOptions options_;
  std::string regularFont_, boldFont_;
  bool ttf_ = false;  // the text renderer was started, so is stopped once
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SdlAudioDevice> audio_;
  std::unique_ptr<SdlCanvas> canvas_;
  std::unique_ptr<ShapeAtlas> atlas_;
  SceneDrawer drawer_;
  DrawList frame_;  // the frame on screen
  DrawList next_;   // the frame being laid out
  std::vector<std::string> shownTexts_;
  bool dirty_ = true;  // the window needs drawing whatever the frame holds (exposed, resized)
  PointerRouter router_;
  bool presented_ = false;
  bool audioPrepared_ = false;
  bool padsStarted_ = false;
  SDL_Haptic* haptic_ = nullptr;
  bool hapticLooked_ = false;
  std::array<bool, 4> keys_{};  // left, right, up, down
  std::map<SDL_JoystickID, SDL_GameController*> pads_;
  float padX_ = 0, padY_ = 0;
  std::array<bool, 4> dpad_{};
  std::array<bool, 2> triggers_{};  // left, right: pulled past half way
};
