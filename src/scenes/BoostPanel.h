#pragma once

class Boost_Buff_Controller;
class Scene;

// Hands the boost panel of a select scene (the "Boost_Panel" template in its layout) its widgets
// and its click sound; returns the panel's controller.
Boost_Buff_Controller* WireBoostPanel(Scene& scene);
