#include "scenes/GameSetup.h"

#include <filesystem>

#include "AnimationLibrary.h"
#include "Engine.h"
#include "EngineComponents.h"
#include "Resources.h"
#include "scenes/GameComponents.h"
#include "scenes/MenuScene.h"
#include "scenes/PlayScene.h"

void LoadGameContent(Engine& engine, const std::string& assetsDir) {
  namespace fs = std::filesystem;
  // Animation first: templates name its controllers. Start-up runs with no animator alive, so a
  // second start in one process (tests) begins from an empty library.
  AnimationLibrary::Shared().Clear();
  if (fs::is_directory(fs::path(assetsDir) / "animation"))
    AnimationLibrary::Shared().LoadFolder((fs::path(assetsDir) / "animation").string());
  for (const char* folder : {"templates", "layouts"}) {
    const fs::path dir = fs::path(assetsDir) / folder;
    if (fs::is_directory(dir)) engine.resources().LoadFolder(dir.string());
  }
  engine.resources().ValidateAll();
}

void RegisterGame(Engine& engine) {
  RegisterEngineComponents();
  RegisterGameComponents();
  // Build order: the index of each scene is its place in this list.
  engine.scenes().Register("Menu", BuildMenuScene);
  engine.scenes().Register("Play", BuildPlayScene);
  LoadGameContent(engine, AssetsDir());
}
