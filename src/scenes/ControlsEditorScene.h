#pragma once

class Scene;

// The scene "Controls": the on-screen controls editor over a still battle screen.
void BuildControlsEditorScene(Scene& scene);
