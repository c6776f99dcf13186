#pragma once

class Scene;

// The infinity and arena start screen "Infi_Arena": banner, figures, rewards and the play button
// that opens the boost panel.
void BuildInfiArenaScene(Scene& scene);
