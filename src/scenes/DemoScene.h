#pragma once
class SceneManager;

// A showcase of the game's look: the stage, three fighters with their skins, and the UI kit
// (panel, styled buttons in every state, texts, a bar and the movement stick). "NEXT SKIN"
// swaps the hero's skin and counts the taps, so a click changes the picture.
void RegisterDemoScene(SceneManager& scenes);
