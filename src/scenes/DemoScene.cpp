/*
 * Registers the "Demo" scene together with the two operations and the component type that its
 * layout can name. The builder stored with the scene runs later, when the scene is built, and
 * instantiates the "Demo" template.
 */
#include "scenes/DemoScene.h"

#include "core/Bindings.h"
#include "core/Content.h"
#include "core/GameObject.h"
#include "core/Resources.h"
#include "core/SceneManager.h"
#include "engine/Engine.h"
#include "scenes/Demo_Controller.h"

namespace {
void BuildController(GameObject& o, const ContentNode&) { o.AddComponent<Demo_Controller>(); }
}  // namespace

void RegisterDemoScene(SceneManager& scenes) {
  Bindings::Bind<Demo_Controller>("Demo_Controller", "Next_Skin", &Demo_Controller::Next_Skin);
  Bindings::Bind<Demo_Controller>("Demo_Controller", "Count_Tap", &Demo_Controller::Count_Tap);
  ComponentFactory::Register("Demo_Controller", BuildController);
  scenes.Register("Demo", [](Scene& scene) {
    Resources& res = Engine::Get().resources();
    // With the template already held, no file is read, so a second visit goes straight to
    // instantiating.
    if (!res.Has("Demo")) {
      const std::string file = AssetsDir() + "/layouts/demo.json";
      nlohmann::json doc = LoadContentFile(file);
      ContentNode list = ContentNode(doc, file)["templates"];
      for (std::size_t i = 0; i < list.Size(); ++i) {
        ContentNode t = list.At(i);
        // A template name that is already taken keeps its first body instead of being added twice.
        if (!res.Has(t.String("name"))) res.Add(t.String("name"), t.json(), file, t.path());
      }
    }
    res.Instantiate(scene, "Demo", {0, 0, 0});
  });
}
