#pragma once

class Boost_Buff_Controller;
class GameObject;
class Scene;

// Hands the boost panel of a select scene (the "Boost_Panel" template in its layout) its widgets
// and its click sound; the loading overlay covers every other part of `layout` but its camera.
// Returns the panel's controller.
Boost_Buff_Controller* WireBoostPanel(Scene& scene, GameObject& layout);
