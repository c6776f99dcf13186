#include "scenes/GameSetup.h"

#include <filesystem>

#include "Engine.h"
#include "EngineComponents.h"
#include "Resources.h"
#include "scenes/GameComponents.h"
#include "scenes/MenuScene.h"

void LoadGameContent(Engine& engine, const std::string& assetsDir) {
  namespace fs = std::filesystem;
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
  LoadGameContent(engine, AssetsDir());
}
