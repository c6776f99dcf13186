#pragma once

// Registers the content types of what is drawn and touched: "ShapeRenderer" (a vector shape in
// the world), "Rig" (a fighter's bones and parts with a skin) and "Stick" (the movement stick).
void RegisterWindowComponents();
