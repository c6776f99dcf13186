#pragma once

class PhysicsWorld;
class AudioModel;
class InputMap;

// The engine's systems that the components of a scene talk to. The engine owns them and hands the
// same set to every scene it builds; a component reaches them through its object's scene, so the
// physics, audio and input layers never need to know the engine that assembles them.
struct SceneServices {
  PhysicsWorld* physics = nullptr;
  AudioModel* audio = nullptr;
  InputMap* input = nullptr;
};
