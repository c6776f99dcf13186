#pragma once
#include <string>
#include <vector>

#include "audio/AudioDevice.h"
#include "engine/Backend.h"

// No window, no sound device, no devices: input comes from scripts, time only moves by ticks.
// What would have been opened in a browser is kept (and logged) for tests.
class HeadlessBackend final : public Backend {
 public:
  const char* Name() const override { return "headless"; }
  bool IsHeadless() const override { return true; }
  bool PumpEvents(Engine&) override { return true; }
  void Present(Engine&) override {}
  AudioDevice& Audio() override { return audio_; }
  void OpenUrl(std::string_view url) override;
  // No device: the buzz is logged, so a script can see it was asked for.
  bool Vibrate(float strength, int milliseconds) override;
  double RealSeconds() override;

  const std::vector<std::string>& openedUrls() const { return opened_; }

 private:
  NullAudioDevice audio_;
  std::vector<std::string> opened_;
};
