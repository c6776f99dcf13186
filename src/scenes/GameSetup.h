#pragma once
#include <string>

class Engine;

// Everything the game adds to the engine before the first scene: component types and operation
// bindings, the four scenes in build order, and the content (templates, layouts), checked whole.
// Throws ContentError naming file, place and reason if the content is bad.
void RegisterGame(Engine& engine);
// The content folder's parts, loaded by RegisterGame.
void LoadGameContent(Engine& engine, const std::string& assetsDir);
