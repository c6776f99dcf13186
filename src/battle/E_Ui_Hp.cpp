/*
 * Turns a damage value into digit pictures and an animation trigger. LayoutFor does the
 * arithmetic, and Add_Level_Ui_Hp applies its result to the six slots after setting drawing order,
 * scale and tint. Awake must run first, because it finds the slots and sizes the working picture
 * list. The trigger is fired last, once the slots hold their new pictures.
 */
#include "battle/E_Ui_Hp.h"

#include <algorithm>
#include <cstdio>

#include "battle/AnimTrigger.h"
#include "core/Bindings.h"
#include "core/GameObject.h"
#include "fighters/Battle_Palette.h"
#include "render/SpriteRenderer.h"
#include "services/Random.h"
#include "services/Settings.h"

E_Ui_Hp::Layout E_Ui_Hp::LayoutFor(std::int32_t v) {
  Layout l;
  auto& p = l.picture;
  if (v < 0) return l;
  // Below 100 the tens digit is shown even when it is 0: 7 gives 0 and a random digit, 57 gives 5
  // and a random digit.
  if (v < 100) {
    p[0] = v / 10;
    p[1] = Random::Int(0, 9);
    l.trigger = "Hp_UI_Chuc_No_Phay";
  } else if (v < 1000) {
    p[0] = v / 100;
    p[1] = (v % 100) / 10;
    p[2] = Random::Int(0, 9);
    l.trigger = "Hp_UI_Tram_No_Phay";
  } else if (v < 1000000000) {
    // One decimal and a letter: thousands below a million, else millions.
    const bool millions = v >= 1000000;
    const std::int32_t unit = millions ? 1000000 : 1000;
    const std::int32_t whole = v / unit;  // 1 to 999
    const int digits = whole >= 100 ? 3 : (whole >= 10 ? 2 : 1);
    if (digits == 1) {
      p[0] = whole;
    } else if (digits == 2) {
      p[0] = whole / 10;
      p[1] = whole % 10;
    } else {
      p[0] = whole / 100;
      p[1] = (whole / 10) % 10;
      p[2] = whole % 10;
    }
    p[3] = kSeparator;
    // The remainder is cut, not rounded: 45678 gives whole 45 and 678 / 100 = 6, so 45.6 with the
    // thousands letter. 999999 therefore stays at 999.9 thousands and never needs a fourth leading
    // digit.
    p[4] = (v % unit) / (unit / 10);
    p[5] = millions ? kMillions : kThousands;
    static constexpr const char* kTriggers[3] = {"Hp_UI_Phay_1", "Hp_UI_Phay_2", "Hp_UI_Phay_3"};
    l.trigger = kTriggers[digits - 1];
  }
  return l;
}

void E_Ui_Hp::BindOperations() { Bindings::Bind<E_Ui_Hp>("E_Ui_Hp", "End_Hp_Action", &E_Ui_Hp::End_Hp_Action); }

void E_Ui_Hp::Awake() {
  hp_Ui_Ani = gameObject;
  // Slots not wired by code are the children named after them.
  for (std::size_t s = 0; s < number_Render.size(); ++s) {
    if (number_Render[s]) continue;
    char name[24];
    std::snprintf(name, sizeof name, "number_Render[%zu]", s);
    if (GameObject* slot = gameObject->FindDescendant(name)) number_Render[s] = slot->GetComponent<SpriteRenderer>();
  }
  // Takes its size from the normal set, so that set must be filled before Awake; with an empty set
  // no slot would ever change its picture.
  number_Sprites.assign(number_Sprites_nomar_Dame.size(), std::string());
  // Picture names are copied on every hit; room for the longest name keeps that off the heap.
  std::size_t longest = 0;
  for (auto& s : number_Sprites_nomar_Dame) longest = std::max(longest, s.size());
  for (auto& s : number_Sprites_Crit_Dame) longest = std::max(longest, s.size());
  for (auto& s : number_Sprites) s.reserve(longest);
  for (SpriteRenderer* r : number_Render)
    if (r) r->sprite.reserve(longest);
  drawnParts_.clear();
  // Walks the whole subtree with an explicit stack, so labels at any depth are found, this object
  // included.
  std::vector<GameObject*> stack{gameObject};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    if (auto* r = o->GetComponent<SpriteRenderer>()) drawnParts_.push_back(r);
    for (GameObject* c : o->children()) stack.push_back(c);
  }
  // A slot wired in from outside the subtree is added too, and the search keeps one already found
  // from being listed twice.
  for (SpriteRenderer* r : number_Render)
    if (r && std::find(drawnParts_.begin(), drawnParts_.end(), r) == drawnParts_.end()) drawnParts_.push_back(r);
}

void E_Ui_Hp::Add_Level_Ui_Hp(std::int32_t b, int a, int spotinglayer, int choose_Ani) {
  for (SpriteRenderer* r : drawnParts_) r->sortingOrder = spotinglayer;
  const bool critical = a == 1;
  const std::vector<std::string>& set = critical ? number_Sprites_Crit_Dame : number_Sprites_nomar_Dame;
  for (std::size_t i = 0; i < number_Sprites.size() && i < set.size(); ++i) number_Sprites[i] = set[i];
  // The battle's numbers grow with the player's text size, and wear the chosen palette.
  const float scale = (critical ? 1.2f : 1.0f) * static_cast<float>(Settings::Current().textSize) / 100.0f;
  gameObject->transform.localScale = {scale, scale, scale};
  const Color tint = critical ? Battle_Palette::Critical_Tint() : Battle_Palette::Damage_Tint();
  for (SpriteRenderer* r : number_Render)
    if (r) r->color = {tint.r, tint.g, tint.b, r->color.a};

  if (choose_Ani == 3) {
    FireAnimTrigger(hp_Ui_Ani, "Hp_UI_Dodge");
  } else if (choose_Ani == 2) {
    FireAnimTrigger(hp_Ui_Ani, "Hp_UI_Block");
  } else if (choose_Ani == 1) {
    const Layout l = LayoutFor(b);
    // A negative value or one from 1000000000 up fires nothing, though order, scale and tint are
    // already set.
    if (!l.trigger) return;
    for (int s = 0; s < kSlots; ++s) {
      const int pic = l.picture[static_cast<std::size_t>(s)];
      SpriteRenderer* r = number_Render[static_cast<std::size_t>(s)];
      if (pic == kKeep || !r || static_cast<std::size_t>(pic) >= number_Sprites.size()) continue;
      r->sprite = number_Sprites[static_cast<std::size_t>(pic)];
    }
    FireAnimTrigger(hp_Ui_Ani, l.trigger);
  }
}

void E_Ui_Hp::End_Hp_Action() { FireAnimTrigger(hp_Ui_Ani, "Hp_UI_Idle"); }
