#include "scenes/GameSetup.h"

#include <filesystem>

#include "animation/AnimationLibrary.h"
#include "audio/SoundBank.h"
#include "core/Resources.h"
#include "engine/Engine.h"
#include "engine/EngineComponents.h"
#include "scenes/ControlsEditorScene.h"
#include "scenes/DemoScene.h"
#include "scenes/GameComponents.h"
#include "scenes/InfiArenaScene.h"
#include "scenes/KeysScene.h"
#include "scenes/LevelScene.h"
#include "scenes/MenuScene.h"
#include "scenes/PlayScene.h"

void LoadGameContent(Engine& engine, const std::string& assetsDir) {
  namespace fs = std::filesystem;
  // Clips name operations and templates name controllers: animation first, then templates.
  const fs::path animation = fs::path(assetsDir) / "animation";
  AnimationLibrary::Shared().Clear();  // a second start in one process (tests) loads afresh
  if (fs::is_directory(animation)) AnimationLibrary::Shared().LoadFolder(animation.string());
  for (const char* folder : {"templates", "layouts"}) {
    const fs::path dir = fs::path(assetsDir) / folder;
    if (fs::is_directory(dir)) engine.resources().LoadFolder(dir.string());
  }
  // Building every template to check its fields is the content test's job. A start reads each
  // template file through (bad JSON stops it here) but parses a template, and makes sure every
  // name it uses resolves, only when the template is first used.
}

namespace {
// Sounds made once are kept beside the program, in a folder of its own (never the player's): a
// later start reads them instead of making them again. Where that folder cannot be written, every
// start makes them.
std::string SoundCacheFile() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) return (exe.parent_path() / "strikeline-sounds.cache").string();
#endif
  return "";
}
}  // namespace

void RegisterGame(Engine& engine) {
  RegisterEngineComponents();
  RegisterGameComponents();
  // Build order: the index of each scene is its place in this list.
  engine.scenes().Register("Menu", BuildMenuScene);
  engine.scenes().Register("Level", BuildLevelScene);
  engine.scenes().Register("Infi_Arena", BuildInfiArenaScene);
  engine.scenes().Register("Play", PlaySceneSteps());
  // The showcase of the look, after the game's own scenes so their indices stay put.
  RegisterDemoScene(engine.scenes());
  // The settings panel's two screens of their own.
  engine.scenes().Register("Controls", BuildControlsEditorScene);
  engine.scenes().Register("Keys", BuildKeysScene);
  // Headless runs only need each clip's name and length; the window synthesizes the sound.
  const bool synthesize = !engine.backend().IsHeadless();
  LoadSoundBank(engine.audio(), AssetsDir() + "/audio/sounds.json", synthesize, synthesize ? SoundCacheFile() : "");
  LoadGameContent(engine, AssetsDir());
}
