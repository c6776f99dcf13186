// The colours that carry meaning in a battle stay apart for players with red-green colour
// blindness: a real battle frame is drawn with the colour-blind palette, the colours that tell
// things apart are read back from its pixels, run through the Machado et al. (2009) simulations of
// deuteranopia and protanopia (severity 1, on linear RGB), and every pair must stay at least
// kApart apart in CIEDE2000. The standard palette is measured too, and must fail somewhere:
// otherwise the check could not tell a bad palette from a good one. Run under Xvfb by
// "window.palette"; the first argument is a folder for the frames it saves.
#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "WindowDriving.h"
#include "animation/Rig.h"
#include "battle/E_Ui_Hp.h"
#include "battle/GameController.h"
#include "core/GameObject.h"
#include "core/Scene.h"
#include "core/Time.h"
#include "engine/Engine.h"
#include "engine/WindowOptions.h"
#include "fighters/Battle_Palette.h"
#include "fighters/enemies/Monter_Controller.h"
#include "fighters/player/Player_Controller.h"
#include "menus/Level_Controller.h"
#include "menus/Z_Main_Menu_Ui_Controller.h"
#include "render/Camera.h"
#include "render/ShapeRenderer.h"
#include "scenes/GameSetup.h"
#include "services/KeyValueStore.h"
#include "services/Settings.h"
#include "ui/UiWidgets.h"

namespace {

using window_driving::Frames;

// CIEDE2000 units. About 2 is the smallest difference most people notice side by side; 20 is a
// difference read at a glance on a small mark in a busy battle.
constexpr double kApart = 20.0;

using Rgb = std::array<double, 3>;  // 0..255

int Fail(const std::string& why) {
  std::fprintf(stderr, "palette check: %s\n", why.c_str());
  return 1;
}

double Linear(double c) {
  c /= 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
double Encoded(double c) {
  c = std::clamp(c, 0.0, 1.0);
  return 255.0 * (c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1 / 2.4) - 0.055);
}

using Matrix = std::array<std::array<double, 3>, 3>;
constexpr Matrix kNormal{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
constexpr Matrix kDeuteranopia{
    {{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}};
constexpr Matrix kProtanopia{
    {{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}};

Rgb Simulate(const Rgb& c, const Matrix& m) {
  const double l[3] = {Linear(c[0]), Linear(c[1]), Linear(c[2])};
  Rgb out{};
  for (int i = 0; i < 3; ++i)
    out[static_cast<std::size_t>(i)] = Encoded(m[i][0] * l[0] + m[i][1] * l[1] + m[i][2] * l[2]);
  return out;
}

std::array<double, 3> Lab(const Rgb& c) {
  const double r = Linear(c[0]), g = Linear(c[1]), b = Linear(c[2]);
  const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
  const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
  const double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
  auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116.0; };
  return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

double Deg(double rad) { return rad * 180.0 / M_PI; }
double Rad(double deg) { return deg * M_PI / 180.0; }

// CIEDE2000 (Sharma, Wu and Dalal's formulation).
double DeltaE00(const Rgb& c1, const Rgb& c2) {
  const auto [L1, a1, b1] = Lab(c1);
  const auto [L2, a2, b2] = Lab(c2);
  const double C1 = std::hypot(a1, b1), C2 = std::hypot(a2, b2), Cb = (C1 + C2) / 2;
  const double G = 0.5 * (1 - std::sqrt(std::pow(Cb, 7) / (std::pow(Cb, 7) + std::pow(25.0, 7))));
  const double a1p = (1 + G) * a1, a2p = (1 + G) * a2;
  const double C1p = std::hypot(a1p, b1), C2p = std::hypot(a2p, b2);
  auto hue = [](double b, double a) {
    double h = Deg(std::atan2(b, a));
    return h < 0 ? h + 360 : h;
  };
  const double h1p = hue(b1, a1p), h2p = hue(b2, a2p);
  const double dLp = L2 - L1, dCp = C2p - C1p;
  double dh = h2p - h1p;
  if (C1p * C2p == 0)
    dh = 0;
  else if (dh > 180)
    dh -= 360;
  else if (dh < -180)
    dh += 360;
  const double dHp = 2 * std::sqrt(C1p * C2p) * std::sin(Rad(dh / 2));
  const double Lbp = (L1 + L2) / 2, Cbp = (C1p + C2p) / 2;
  double hbp = h1p + h2p;
  if (C1p * C2p != 0) {
    if (std::fabs(h1p - h2p) <= 180)
      hbp = (h1p + h2p) / 2;
    else
      hbp = h1p + h2p < 360 ? (h1p + h2p + 360) / 2 : (h1p + h2p - 360) / 2;
  }
  const double T = 1 - 0.17 * std::cos(Rad(hbp - 30)) + 0.24 * std::cos(Rad(2 * hbp)) +
                   0.32 * std::cos(Rad(3 * hbp + 6)) - 0.20 * std::cos(Rad(4 * hbp - 63));
  const double dTheta = 30 * std::exp(-std::pow((hbp - 275) / 25, 2));
  const double Rc = 2 * std::sqrt(std::pow(Cbp, 7) / (std::pow(Cbp, 7) + std::pow(25.0, 7)));
  const double Sl = 1 + 0.015 * std::pow(Lbp - 50, 2) / std::sqrt(20 + std::pow(Lbp - 50, 2));
  const double Sc = 1 + 0.045 * Cbp, Sh = 1 + 0.015 * Cbp * T;
  const double Rt = -std::sin(Rad(2 * dTheta)) * Rc;
  return std::sqrt(std::pow(dLp / Sl, 2) + std::pow(dCp / Sc, 2) + std::pow(dHp / Sh, 2) +
                   Rt * (dCp / Sc) * (dHp / Sh));
}

// One frame read back: the canvas-sized screenshot the game itself saves.
struct Frame {
  SDL_Surface* s = nullptr;
  ~Frame() {
    if (s) SDL_FreeSurface(s);
  }
  Rgb At(int x, int y) const {
    const auto* p = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch + x * 3;
    return {static_cast<double>(p[0]), static_cast<double>(p[1]), static_cast<double>(p[2])};
  }
};

std::unique_ptr<Frame> Shot(Backend& b, const std::string& path) {
  std::string why;
  if (!b.SaveScreenshot(path, &why)) throw std::runtime_error(why);
  SDL_Surface* raw = SDL_LoadBMP(path.c_str());
  if (!raw) throw std::runtime_error(SDL_GetError());
  auto f = std::make_unique<Frame>();
  f->s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGB24, 0);
  SDL_FreeSurface(raw);
  if (!f->s) throw std::runtime_error(SDL_GetError());
  return f;
}

// The colour a mark drew in: the most common colour among the pixels of `area` that differ
// from the same frame without the mark (a glyph's or a digit's flat fill, not its rim).
Rgb MarkColour(const Frame& with, const Frame& without, const Widget::Rect& area) {
  std::map<std::array<int, 3>, int> count;
  for (int y = std::max(0, static_cast<int>(area.y)); y < std::min(600, static_cast<int>(area.y + area.h)); ++y)
    for (int x = std::max(0, static_cast<int>(area.x)); x < std::min(1000, static_cast<int>(area.x + area.w)); ++x) {
      const Rgb a = with.At(x, y), b = without.At(x, y);
      if (std::fabs(a[0] - b[0]) + std::fabs(a[1] - b[1]) + std::fabs(a[2] - b[2]) < 30) continue;
      ++count[{static_cast<int>(a[0]), static_cast<int>(a[1]), static_cast<int>(a[2])}];
    }
  if (count.empty()) throw std::runtime_error("a mark drew nothing where it was looked for");
  auto best = std::max_element(count.begin(), count.end(), [](auto& x, auto& y) { return x.second < y.second; });
  return {static_cast<double>(best->first[0]), static_cast<double>(best->first[1]),
          static_cast<double>(best->first[2])};
}

Rgb Middle(const Frame& f, const Widget::Rect& r, float along = 0.5f) {
  return f.At(static_cast<int>(r.x + r.w * along), static_cast<int>(r.y + r.h / 2));
}

struct Named {
  std::string name;
  Rgb colour;
};

// The closest any two marks of a group come, under each view; the pair is named.
double Closest(const std::vector<Named>& marks, std::string* which) {
  double closest = 1e9;
  const std::pair<const char*, const Matrix*> views[] = {
      {"normal", &kNormal}, {"deuteranopia", &kDeuteranopia}, {"protanopia", &kProtanopia}};
  for (std::size_t i = 0; i < marks.size(); ++i)
    for (std::size_t j = i + 1; j < marks.size(); ++j)
      for (auto& [view, m] : views) {
        const double d = DeltaE00(Simulate(marks[i].colour, *m), Simulate(marks[j].colour, *m));
        if (d < closest) {
          closest = d;
          char buf[200];
          std::snprintf(buf, sizeof buf, "%s and %s under %s: %.1f", marks[i].name.c_str(), marks[j].name.c_str(), view,
                        d);
          *which = buf;
        }
      }
  return closest;
}

template <class T>
T* Find(Scene& s, const char* name) {
  GameObject* o = s.FindAnyByName(name);
  T* c = o ? o->GetComponent<T>() : nullptr;
  if (!c) throw std::runtime_error(std::string("the battle has no ") + name);
  return c;
}

// The battle's meaningful colours as one palette draws them.
std::vector<std::vector<Named>> Measure(Backend& backend, Engine& engine, const std::string& dir, const char* tag) {
  Scene& s = *engine.scene();
  auto* player = s.FindComponent<Player_Controller>();
  if (!player) throw std::runtime_error("the battle has no player");
  std::vector<std::vector<Named>> groups(4);

  // The bars, full.
  player->p_Current_Power_Enegi = 0;
  Frames(backend, engine, 2);
  auto bars = Shot(backend, dir + "/" + tag + "-bars.bmp");
  groups[0].push_back({"health bar", Middle(*bars, Find<Slider>(s, "slider_Player_Health")->CanvasRect(), 0.2f)});

  // The tiers: the multiplier beside the energy bar, drawn large on its own so its fill shows.
  Text* x = Find<Text>(s, "x_Dame_Text");
  x->fontSize = 90;
  x->outline = false;
  x->size = {220, 110};
  const int energy[4] = {100, 300, 700, 1000};
  const char* tiers[4] = {"no tier", "Super", "Master", "God"};
  for (int t = 0; t < 4; ++t) {
    Time::timeScale = 1;
    player->p_Current_Power_Enegi = energy[t];
    Frames(backend, engine, 2);
    Time::timeScale = 0;
    // The fighter sets the multiplier's colour every tick: the text is switched off instead.
    x->enabled = false;
    Frames(backend, engine, 1);
    auto without = Shot(backend, dir + "/" + tag + "-tier-blank.bmp");
    x->enabled = true;
    Frames(backend, engine, 1);
    auto with = Shot(backend, dir + "/" + tag + "-tier-" + std::to_string(t) + ".bmp");
    groups[1].push_back({std::string("tier ") + tiers[t], MarkColour(*with, *without, x->CanvasRect())});
    if (t == 0)  // a tenth full: the left end shows the bar's own colour
      groups[0].push_back({"energy bar", Middle(*with, Find<Slider>(s, "player_Enegi_Slider")->CanvasRect(), 0.04f)});
  }
  // The numbers: a plain and a critical hit, large, held still where they appear.
  GameObject* number = s.FindAnyByName("hp_Enemy_Ui_Object[0]");
  auto* hits = number ? number->GetComponent<E_Ui_Hp>() : nullptr;
  if (!hits) throw std::runtime_error("the battle has no damage number");
  const Widget::Rect everywhere{0, 0, 1000, 600};
  for (const int critical : {0, 1}) {
    Time::timeScale = 1;
    number->SetActive(true);
    number->SetPosition(player->gameObject->position() + Vec3{3, 4, 0});
    hits->Add_Level_Ui_Hp(888, critical, 100, 1);
    Frames(backend, engine, 3);
    // Still from here: only the number differs between the two frames.
    Time::timeScale = 0;
    number->transform.localScale = {3, 3, 3};
    Frames(backend, engine, 1);
    auto with = Shot(backend, dir + "/" + tag + "-number-" + std::to_string(critical) + ".bmp");
    number->SetActive(false);
    Frames(backend, engine, 1);
    auto without = Shot(backend, dir + "/" + tag + "-number-blank.bmp");
    groups[2].push_back({critical ? "critical number" : "damage number", MarkColour(*with, *without, everywhere)});
  }
  number->SetActive(true);

  // The charge glow of the forms that wear it yellow, red and blue (forms 0, 4 and 6), with the
  // Kaio Ki glow gone (no energy) and the fighter's figure off, so the middle of the charge glow,
  // where its three layers overlap, shows.
  GameObject* aura = player->gameObject->FindDescendant("charge_aura");
  GameObject* camera = s.FindAnyByName("Main_Camera");
  const Camera* view = camera ? camera->GetComponent<Camera>() : nullptr;
  if (!aura || !view || !player->player_Sprite_Ren)
    throw std::runtime_error("the fighter has no charge glow to look at");
  player->p_Current_Power_Enegi = 0;
  Frames(backend, engine, 30);
  Time::timeScale = 0;
  for (ShapeRenderer* part : player->player_Sprite_Ren->parts()) part->enabled = false;
  aura->SetActive(true);
  const float perUnit = 300.0f / view->orthographicSize;  // canvas pixels per world unit
  const Vec3 at = aura->position(), eye = camera->position();
  const int cx = static_cast<int>(500 + (at.x - eye.x) * perUnit),
            cy = static_cast<int>(300 - (at.y - eye.y) * perUnit);
  const std::pair<int, const char*> forms[] = {{0, "yellow glow"}, {4, "red glow"}, {6, "blue glow"}};
  for (const auto& [form, name] : forms) {
    for (int i = 0; i < 3; ++i)
      player->shaiyan_Buff_Color[static_cast<std::size_t>(i)]->color = Battle_Palette::Form_Aura(form, i);
    Frames(backend, engine, 1);
    auto shot = Shot(backend, dir + "/" + tag + "-glow-" + std::to_string(form) + ".bmp");
    Rgb sum{};
    for (int dy = -2; dy <= 2; ++dy)
      for (int dx = -2; dx <= 2; ++dx) {
        const Rgb c = shot->At(cx + dx, cy + dy);
        for (std::size_t k = 0; k < 3; ++k) sum[k] += c[k] / 25.0;
      }
    groups[3].push_back({name, sum});
  }
  aura->SetActive(false);
  for (ShapeRenderer* part : player->player_Sprite_Ren->parts()) part->enabled = true;

  // A foe's charge glow beside them, read the same way: a foe of the pool stood a few steps
  // ahead of the fighter, its figure off and its glow on, so it shows over the same backdrop.
  auto* battle = s.FindComponent<GameController>();
  GameObject* foe = battle && !battle->chua_Spawm_Enemy_Object.empty() ? battle->chua_Spawm_Enemy_Object.front()
                    : battle && !battle->da_Spawm_Enemy_Object.empty() ? battle->da_Spawm_Enemy_Object.front()
                                                                       : nullptr;
  auto* foeCode = foe ? foe->GetComponent<Monter_Controller>() : nullptr;
  GameObject* foeGlow = foe ? foe->FindDescendant("Fx_Charge") : nullptr;
  if (!foeCode || !foeGlow) throw std::runtime_error("the battle has no foe with a charge glow to look at");
  const Vec3 foeWas = foe->position();
  const bool foeWasActive = foe->activeSelf();
  foe->SetActive(true);
  foe->SetPosition(player->gameObject->position() + Vec3{5, 0, 0});
  for (ShapeRenderer* part : foeCode->enemy_SpriteRen) part->enabled = false;
  foeGlow->SetActive(true);
  foeGlow->GetComponent<ShapeRenderer>()->enabled = true;
  Frames(backend, engine, 1);
  {
    auto shot = Shot(backend, dir + "/" + tag + "-foe-glow.bmp");
    const Vec3 g = foeGlow->position();
    const int fx = static_cast<int>(500 + (g.x - eye.x) * perUnit),
              fy = static_cast<int>(300 - (g.y - eye.y) * perUnit);
    Rgb sum{};
    for (int dy = -2; dy <= 2; ++dy)
      for (int dx = -2; dx <= 2; ++dx) {
        const Rgb c = shot->At(fx + dx, fy + dy);
        for (std::size_t k = 0; k < 3; ++k) sum[k] += c[k] / 25.0;
      }
    groups[3].push_back({"foe's glow", sum});
  }
  foeGlow->SetActive(false);
  for (ShapeRenderer* part : foeCode->enemy_SpriteRen) part->enabled = true;
  foe->SetPosition(foeWas);
  foe->SetActive(foeWasActive);
  Time::timeScale = 1;
  return groups;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Fail("usage: palette_check FOLDER");
  const std::string dir = argv[1];
  try {
    std::unique_ptr<Backend> backend = CreateWindowBackend(WindowOptions{});
    auto store = KeyValueStore::InMemory();
    Engine engine(*backend, 1);
    engine.SetStore(store.get());
    RegisterGame(engine);
    // A player who owns every Kaio Ki tier, in a story battle.
    engine.StartScene("Menu");
    Frames(*backend, engine, 2);
    store->SetInt("SUPER_KAI_O", 1);
    store->SetInt("MASTER_KAI_O", 1);
    store->SetInt("GOD_KAI_O", 1);
    Z_Main_Menu_Ui_Controller::choose_Mode_Level = 1;
    Level_Controller::this_Level = 1;
    int worstBad = 0;
    for (const bool colourBlind : {false, true}) {
      Settings s;
      s.palette = colourBlind ? Settings::Palette::ColourBlind : Settings::Palette::Standard;
      Settings::SetCurrent(s);
      engine.StartScene("Play");
      Frames(*backend, engine, 200);
      const char* tag = colourBlind ? "colour-blind" : "standard";
      const auto groups = Measure(*backend, engine, dir, tag);
      for (const auto& g : groups) {
        if (g.size() < 2) continue;
        std::string which;
        const double d = Closest(g, &which);
        std::printf("palette check: %s: closest %s\n", tag, which.c_str());
        if (colourBlind && d < kApart) return Fail(std::string("the colour-blind palette lets ") + which);
        if (!colourBlind && d < kApart) ++worstBad;
      }
    }
    if (worstBad == 0)
      return Fail(
          "the standard palette passed as well: the check cannot tell a palette that fails from one that holds");
  } catch (const std::exception& e) {
    return Fail(e.what());
  }
  std::puts("palette check: ok");
  return 0;
}
