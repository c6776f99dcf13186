#include "ui/MenuFocus.h"

#include <cmath>
#include <limits>
#include <string_view>

#include "core/Scene.h"
#include "core/SceneServices.h"
#include "ui/UiWidgets.h"

namespace {

Vec2 Centre(const Button& b) {
  const Widget::Rect r = b.CanvasRect();
  return {r.x + r.w / 2, r.y + r.h / 2};
}

}  // namespace

void MenuFocus::Awake() {
  for (GameObject* child : gameObject->children())
    if ((ring_ = child->GetComponent<Image>())) {
      ring_->enabled = false;  // drawn by the drawer at the focused button, not in its own place
      break;
    }
  order_.reserve(512);
}

void MenuFocus::OnEnable() {
  if (InputMap* input = gameObject->scene().services().input) input->ClearMenuCommands();
  focusObject_ = nullptr;
  focus_ = {};
  refocus_ = false;
  glowBefore_ = nullptr;
}

GameObject* MenuFocus::focused() const {
  if (!focusObject_ || gameObject->scene().Resolve(focus_) != focusObject_) return nullptr;
  return focusObject_;
}

const MenuFocus* MenuFocus::Of(const Scene& scene) { return scene.FindComponent<MenuFocus>(); }

bool MenuFocus::IsLive(GameObject& o, Button& b) {
  if (!o.activeInHierarchy() || !b.enabled || !b.interactable) return false;
  const Widget::Rect r = b.CanvasRect();
  if (r.w <= 0 || r.h <= 0) return false;
  return router_.HitTest(gameObject->scene(), Centre(b)) == &o;
}

void MenuFocus::Update() {
  InputMap* input = gameObject->scene().services().input;
  if (input)
    for (MenuCommand c = input->PopMenuCommand(); c != MenuCommand::None; c = input->PopMenuCommand()) Handle(c);
  // A focus in use follows the player to the next screen: when its button goes away (the panel
  // it opened replaced it), the first live button of what shows now takes it, as soon as one
  // is pressable (the input blocker may still be up).
  if (GameObject* f = focused(); f && !f->activeInHierarchy()) {
    focusObject_ = nullptr;
    refocus_ = true;
  }
  if (refocus_ && !focused()) Move(MenuCommand::Down);
  if (focused()) refocus_ = false;
  Place();
}

void MenuFocus::Handle(MenuCommand c) {
  Scene& scene = gameObject->scene();
  if (c == MenuCommand::Back) {
    // Several back buttons may be named, comma-separated: the first live one is pressed, so a
    // panel's own back button wins over the screen's under it.
    std::string_view names = backButton;
    while (!names.empty()) {
      const std::size_t comma = names.find(',');
      GameObject* back = scene.FindAnyByName(names.substr(0, comma));
      Button* b = back ? back->GetComponent<Button>() : nullptr;
      if (b && IsLive(*back, *b)) {
        b->Tap();
        return;
      }
      names = comma == std::string_view::npos ? std::string_view{} : names.substr(comma + 1);
    }
    return;
  }
  if (c == MenuCommand::Submit) {
    GameObject* f = focused();
    Button* b = f ? f->GetComponent<Button>() : nullptr;
    if (b && IsLive(*f, *b)) b->Tap();
    return;
  }
  Move(c);
}

void MenuFocus::Move(MenuCommand c) {
  Scene& scene = gameObject->scene();
  ui_.Collect(scene, order_);
  GameObject* from = focused();
  Button* fromButton = from ? from->GetComponent<Button>() : nullptr;
  GameObject* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (GameObject* o : order_) {
    Button* b = o->GetComponent<Button>();
    if (!b || o == from || !IsLive(*o, *b)) continue;
    if (!fromButton) {  // nothing focused yet: the first live button in drawing order
      best = o;
      break;
    }
    const Vec2 a = Centre(*fromButton), p = Centre(*b);
    const float dx = p.x - a.x, dy = p.y - a.y;
    float along = 0, across = 0;
    switch (c) {
      case MenuCommand::Left:
        along = -dx, across = dy;
        break;
      case MenuCommand::Right:
        along = dx, across = dy;
        break;
      case MenuCommand::Up:
        along = -dy, across = dx;
        break;
      default:
        along = dy, across = dx;
        break;
    }
    // Only what lies ahead within 45 degrees: a button barely lower but far to the side is not
    // "down" (the hub's bottom tiles and its page buttons), and an edge stays an edge.
    if (along <= 1 || std::fabs(across) > along) continue;
    // Straight ahead beats diagonal: sideways distance counts double.
    const float score = along + 2 * std::fabs(across);
    if (score < bestScore) {
      bestScore = score;
      best = o;
    }
  }
  if (!best) return;
  focusObject_ = best;
  focus_ = best->handle();
}

// The glow goes behind the button's backing: the outermost object that covers the same rectangle
// (a tab's picture around its button, or the button itself).
void MenuFocus::Place() {
  glowBefore_ = nullptr;
  GameObject* f = focused();
  Button* b = f ? f->GetComponent<Button>() : nullptr;
  if (!ring_ || !b) return;
  const Widget::Rect r = b->CanvasRect();
  GameObject* anchor = f;
  for (GameObject* p = f->parent(); p; p = p->parent()) {
    const Widget* w = p->GetComponent<Widget>();
    if (!w) break;
    const Widget::Rect pr = w->CanvasRect();
    if (std::fabs(pr.x - r.x) > 1 || std::fabs(pr.y - r.y) > 1 || std::fabs(pr.w - r.w) > 1 ||
        std::fabs(pr.h - r.h) > 1)
      break;
    anchor = p;
  }
  glowBefore_ = anchor;
  GameObject* ring = ring_->gameObject;
  ring->SetPosition({r.x + r.w / 2, r.y + r.h / 2, 0});
  const Vec3 s = ring->lossyScale();
  ring_->size = {(r.w + 2 * padding) / (s.x != 0 ? s.x : 1), (r.h + 2 * padding) / (s.y != 0 ? s.y : 1)};
}
