#pragma once

class GameObject;
class Scene;

// Puts the shop's content into the hub's shop panel and wires it to the shop on the hub's object
// and to the points panel on its free tab.
void BuildShopContent(Scene& scene, GameObject& hubObject);
