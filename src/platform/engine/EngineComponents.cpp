/*
 * Builds the engine's components from content nodes: a Build function adds its component to the
 * object, reads the node's fields over the defaults, and calls Fail on the field or node whose
 * value cannot be used. RegisterEngineComponents hands these functions to ComponentFactory under
 * the type names content writes, then adds the animator and window types. Shapes, sprites, layers
 * and sounds are looked up while building, so the style sheet and sprite library must be loaded
 * first, and a source with a clip needs a running Engine.
 */
#include "engine/EngineComponents.h"

#include "animation/Animator.h"
#include "audio/AudioModel.h"
#include "audio/AudioSource.h"
#include "core/GameObject.h"
#include "core/Resources.h"
#include "engine/Engine.h"
#include "engine/WindowComponents.h"
#include "physics/Collider2D.h"
#include "physics/Rigidbody2D.h"
#include "render/Camera.h"
#include "render/SpriteLibrary.h"
#include "render/SpriteRenderer.h"
#include "render/StyleSheet.h"
#include "ui/InputMap.h"
#include "ui/MenuFocus.h"
#include "ui/UiWidgets.h"

namespace {

// Shared by the text, image, slider and button builders. Fields missing from the node leave the
// widget's own values alone, so each widget type can keep different defaults.
void ReadWidget(Widget& w, const ContentNode& n) {
  if (n.Has("size")) w.size = n["size"].ToVec2();
  w.order = n.Int("order", w.order);
}

Text::Align ReadAlign(const ContentNode& n) {
  const std::string a = n.String("align", "center");
  if (a == "left") return Text::Align::Left;
  if (a == "center") return Text::Align::Center;
  if (a == "right") return Text::Align::Right;
  // Reached only when the node has an align key, since a missing one reads as "center" and has
  // returned by now. Fail throws, so no value is needed after it.
  n["align"].Fail("align must be left, center or right");
}

void BuildText(GameObject& o, const ContentNode& n) {
  auto* t = o.AddComponent<Text>();
  ReadWidget(*t, n);
  t->SetText(n.String("text", ""));
  t->fontSize = n.Float("fontSize", t->fontSize);
  // The lower bound is exclusive and the upper one inclusive: 0 is refused, 400 passes.
  if (t->fontSize <= 0 || t->fontSize > 400) n["fontSize"].Fail("font size must be between 0 and 400");
  if (n.Has("color")) t->color = n["color"].ToColor();
  t->align = ReadAlign(n);
  t->bold = n.Bool("bold", t->bold);
  t->outline = n.Bool("outline", t->outline);
}

void BuildImage(GameObject& o, const ContentNode& n) {
  auto* i = o.AddComponent<Image>();
  ReadWidget(*i, n);
  if (n.Has("color")) i->color = n["color"].ToColor();
  i->shape = n.String("shape", i->shape);
  // The check runs on the final value, so an image that names no shape still needs its default
  // shape in the style sheet.
  if (!StyleSheet::Get().FindShape(i->shape)) n["shape"].Fail("the style sheet has no shape \"" + i->shape + "\"");
  i->fillAmount = n.Float("fillAmount", 1.0f);
  if (i->fillAmount < 0 || i->fillAmount > 1) n["fillAmount"].Fail("fillAmount must be between 0 and 1");
  i->raycastTarget = n.Bool("raycastTarget", false);
}

void BuildSlider(GameObject& o, const ContentNode& n) {
  auto* s = o.AddComponent<Slider>();
  ReadWidget(*s, n);
  s->minValue = n.Float("min", 0);
  s->maxValue = n.Float("max", 1);
  // Equal ends are accepted; only a reversed range such as min 5, max 2 is an error.
  if (s->maxValue < s->minValue) n["max"].Fail("max is below min");
  // Comes after the range, so SetValue already sees the final minimum and maximum. Without a value
  // the slider starts at its minimum.
  s->SetValue(n.Float("value", s->minValue));
  if (n.Has("fillColor")) s->fillColor = n["fillColor"].ToColor();
  if (n.Has("backColor")) s->backColor = n["backColor"].ToColor();
}

void BuildButton(GameObject& o, const ContentNode& n) {
  auto* b = o.AddComponent<Button>();
  ReadWidget(*b, n);
  b->interactable = n.Bool("interactable", true);
  b->label = n.String("label", "");
  b->action = n.String("action", "");
  // A button may have no game action. The parsed enum value is thrown away: the button keeps the
  // name, and this only proves that the name resolves.
  if (!b->action.empty()) {
    GameAction a;
    if (!GameActionFromName(b->action, &a)) n["action"].Fail("unknown game action \"" + b->action + "\"");
  }
  // Operation names are checked here; the scene binds them to their targets once it is built.
  const char* lists[] = {"onClick", "onPress", "onRelease"};
  // The index li is stored in each named call as its event, so the order of the list matters: 0 is
  // onClick, 1 is onPress, 2 is onRelease. An entry under "onPress" is stored with a leading 1.
  for (int li = 0; li < 3; ++li) {
    if (!n.Has(lists[li])) continue;
    ContentNode calls = n[lists[li]];
    for (std::size_t k = 0; k < calls.Size(); ++k) {
      ContentNode c = calls.At(k);
      const std::string op = c.String("call");
      if (!Bindings::IsKnown(op)) c["call"].Fail("no class has an operation named \"" + op + "\"");
      b->namedCalls.push_back({li, c.String("target", ""), op, c.Int("int", 0)});
    }
  }
}

void BuildSprite(GameObject& o, const ContentNode& n) {
  auto* s = o.AddComponent<SpriteRenderer>();
  s->sprite = n.String("sprite", "");
  // A sprite name may be left out, but one that is given must exist.
  if (!s->sprite.empty() && !SpriteLibrary::Get().Find(s->sprite))
    n["sprite"].Fail("no sprite named \"" + s->sprite + "\"");
  if (n.Has("color")) s->color = n["color"].ToColor();
  s->sortingLayer = n.String("layer", "Default");
  // LayerIndex answers a negative number for an unknown layer. "Default" goes through the same
  // check, so the style sheet must define it.
  if (StyleSheet::Get().LayerIndex(s->sortingLayer) < 0)
    n["layer"].Fail("no sorting layer \"" + s->sortingLayer + "\"");
  s->sortingOrder = n.Int("order", 0);
  s->flipX = n.Bool("flipX", false);
  if (n.Has("size")) s->size = n["size"].ToVec2();
}

void BuildMenuFocus(GameObject& o, const ContentNode& n) {
  auto* f = o.AddComponent<MenuFocus>();
  f->backButton = n.String("backButton", "");
  f->padding = n.Float("padding", f->padding);
}

void BuildCamera(GameObject& o, const ContentNode& n) {
  auto* c = o.AddComponent<Camera>();
  c->orthographicSize = n.Float("orthographicSize", c->orthographicSize);
  c->aspect = n.Float("aspect", c->aspect);
  // Fails on the whole node rather than one field, because either of the two values may be the
  // wrong one.
  if (c->orthographicSize <= 0 || c->aspect <= 0) n.Fail("camera size and aspect must be positive");
}

void BuildBody(GameObject& o, const ContentNode&) { o.AddComponent<Rigidbody2D>(); }

void BuildCollider(GameObject& o, const ContentNode& n) {
  auto* c = o.AddComponent<Collider2D>();
  if (n.Has("size")) c->size = n["size"].ToVec2();
  if (n.Has("offset")) c->offset = n["offset"].ToVec2();
  // A radius of 0 keeps the collider a box; anything above it makes a circle when Collider2D
  // creates its fixture. The size must be positive even for a circle, because the check below does
  // not look at which shape is used.
  c->radius = n.Float("radius", 0);
  if (c->size.x <= 0 || c->size.y <= 0 || c->radius < 0) n.Fail("collider sizes must be positive");
}

void BuildAudioSource(GameObject& o, const ContentNode& n) {
  auto* a = o.AddComponent<AudioSource>();
  const std::string bus = n.String("bus", "effects");
  if (bus == "music")
    a->bus = AudioSource::Music;
  else if (bus == "effects")
    a->bus = AudioSource::Effects;
  else
    n["bus"].Fail("bus must be music or effects");
  a->loop = n.Bool("loop", false);
  a->volume = n.Float("volume", 1.0f);
  a->playOnAwake = n.Bool("playOnAwake", false);
  // Clips come from the sound bank loaded at start-up; a build without one (unit tests) has no
  // clips at all and plays nothing, but with a bank a name it lacks is a content error.
  if (n.Has("clip")) {
    AudioModel& audio = Engine::Get().audio();
    const std::string name = n.String("clip");
    a->clip = audio.FindClip(name);
    if (!a->clip && !audio.Clips().empty()) n["clip"].Fail("no sound named \"" + name + "\"");
  }
}

}  // namespace

void RegisterEngineComponents() {
  ComponentFactory::Register("Text", BuildText);
  ComponentFactory::Register("Image", BuildImage);
  ComponentFactory::Register("Slider", BuildSlider);
  ComponentFactory::Register("Button", BuildButton);
  ComponentFactory::Register("SpriteRenderer", BuildSprite);
  ComponentFactory::Register("Camera", BuildCamera);
  ComponentFactory::Register("MenuFocus", BuildMenuFocus);
  ComponentFactory::Register("Rigidbody2D", BuildBody);
  ComponentFactory::Register("Collider2D", BuildCollider);
  ComponentFactory::Register("AudioSource", BuildAudioSource);
  RegisterAnimatorComponent();
  RegisterWindowComponents();
}
