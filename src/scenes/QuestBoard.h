#pragma once

class Scene;

// Registers the quest board's component type and the operations its claim buttons call.
void RegisterQuestComponents();

// Hands the board on the hub's object the widgets of its twelve rows, found by their names in the
// scene, and gives each claim button its row's claim. A scene without a board is left alone; a
// board whose layout lacks a row's widget stops the scene with the name that is missing.
void WireQuestBoard(Scene& scene);
