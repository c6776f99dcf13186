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
  // Building every template to check its fields is the content test's job; a start only makes sure
  // that every name a template uses resolves.
  engine.resources().CheckReferences();
}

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
  LoadSoundBank(engine.audio(), AssetsDir() + "/audio/sounds.json", !engine.backend().IsHeadless());
  LoadGameContent(engine, AssetsDir());
}
