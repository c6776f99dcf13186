#pragma once

class Scene;

// The scene "Keys": the key and gamepad bindings, a row per action.
void BuildKeysScene(Scene& scene);
