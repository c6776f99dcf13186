#include "sdl/SdlBackend.h"

#ifndef STRIKELINE_NO_PNG
#include <SDL_image.h>
#endif
#include <SDL_ttf.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "core/Scene.h"
#include "engine/Engine.h"
#include "render/StyleSheet.h"
#include "sdl/SdlAudioDevice.h"
#include "sdl/SdlCanvas.h"
#include "services/Log.h"
#include "ui/ControlNames.h"
#include "ui/InputMap.h"

namespace {
// Control ids for the input map: keys use their key code; pad controls sit above every key code.
constexpr std::uint32_t kPadButtonControl = 0x80000000u;
constexpr std::uint32_t kPadTriggerControl = 0x80010000u;

constexpr int kCanvasW = 1000, kCanvasH = 600;

// Where fonts-dejavu-core puts its files on the systems we ship for.
const char* const kFontDirs[] = {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/TTF", "/usr/share/fonts/dejavu",
                                 "/usr/local/share/fonts/truetype/dejavu"};

std::string FindFont(const WindowOptions& o, bool bold) {
  namespace fs = std::filesystem;
  std::string chosen;
  if (const char* env = std::getenv("STRIKELINE_FONT"); env && *env)
    chosen = env;
  else if (!o.fontPath.empty())
    chosen = o.fontPath;
  if (!chosen.empty()) {
    if (!fs::is_regular_file(chosen)) throw std::runtime_error("the font \"" + chosen + "\" does not exist");
    if (bold) {
      // A chosen font with a bold sibling uses it; otherwise the same face serves both.
      fs::path p(chosen);
      fs::path b = p.parent_path() / (p.stem().string() + "-Bold" + p.extension().string());
      if (fs::is_regular_file(b)) return b.string();
    }
    return chosen;
  }
  const char* file = bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
  for (const char* d : kFontDirs) {
    fs::path p = fs::path(d) / file;
    if (fs::is_regular_file(p)) return p.string();
  }
  throw std::runtime_error(std::string("the game's font ") + file +
                           " was not found: install the fonts-dejavu-core package (apt-get install fonts-dejavu-core)"
                           " or set STRIKELINE_FONT to a .ttf file");
}

// A font file that exists can still be unusable (not a font, cut short): it is opened and asked to
// draw before any window opens, so it stops the start with its name instead of the first frame.
void CheckFont(const std::string& path) {
  TTF_Font* f = TTF_OpenFont(path.c_str(), 24);
  if (!f) throw std::runtime_error("cannot use the font " + path + ": " + TTF_GetError());
  SDL_Surface* probe = TTF_RenderUTF8_Blended(f, "Strikeline 0123456789 +%", SDL_Color{255, 255, 255, 255});
  TTF_CloseFont(f);
  if (!probe) throw std::runtime_error("cannot use the font " + path + ": " + TTF_GetError());
  SDL_FreeSurface(probe);
}

// The sentence for a window that cannot open, naming the display the environment points at.
std::string NoWindow(const std::string& why) {
  const char* x = SDL_getenv("DISPLAY");
  const char* wl = SDL_getenv("WAYLAND_DISPLAY");
  std::string what;
  if ((x && *x) || (wl && *wl)) {
    what = "cannot open a window: the display ";
    what += (x && *x) ? std::string(x) + " (DISPLAY)" : std::string(wl) + " (WAYLAND_DISPLAY)";
    what += " cannot be reached";
  } else {
    what = "cannot open a window: no display was found (DISPLAY and WAYLAND_DISPLAY are not set)";
  }
  if (!why.empty()) what += " (" + why + ")";
  return what +
         ". Without a display, run the game with --headless, or start a virtual one (Xvfb :99 & export "
         "DISPLAY=:99)";
}

}  // namespace

SdlBackend::SdlBackend(const WindowOptions& options) : options_(options), drawer_(StyleSheet::Get()) {
  regularFont_ = FindFont(options, false);
  boldFont_ = FindFont(options, true);
  if (TTF_Init() != 0) throw std::runtime_error(std::string("cannot start the text renderer: ") + TTF_GetError());
  ttf_ = true;
  try {
    CheckFont(regularFont_);
    if (boldFont_ != regularFont_) CheckFont(boldFont_);
    // The device opens with the first frame; the engine holds on to it from the start.
    audio_ = std::make_unique<SdlAudioDevice>();
    Connect();
    if (!options.openLater) Open();
  } catch (...) {
    Close();  // a constructor that throws runs no destructor
    throw;
  }
}

void SdlBackend::Connect() {
  // Without a Wayland display, probing for one only prints a stray line of its own before our
  // message; X11 is the one to try (asking for a driver on purpose still wins).
#ifndef __EMSCRIPTEN__  // in the browser the page's canvas is the only display
  const char* wl = SDL_getenv("WAYLAND_DISPLAY");
  const char* askedDriver = SDL_getenv("SDL_VIDEODRIVER");
  if (!(wl && *wl) && !(askedDriver && *askedDriver)) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
#endif
  // Touches are handled as touches; without this every tap would also arrive as a click.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  // A frame drawn by the software renderer goes straight to the window. Left to itself SDL may
  // hand it to an OpenGL context as a texture every frame, which where OpenGL itself runs on the
  // CPU (llvmpipe) costs more than drawing the whole frame did.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    const std::string why = SDL_GetError();
    throw std::runtime_error(NoWindow(why == "No available video device" || why == "x11 not available" ? "" : why));
  }
  {
    // With no display SDL may fall back to a driver nobody can see (offscreen, dummy); a player
    // must hear that there is no screen instead of staring at nothing. Asking for such a driver
    // on purpose (SDL_VIDEODRIVER) still works.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    const std::string d = driver ? driver : "";
    if ((d == "offscreen" || d == "dummy" || d == "evdev") && !(asked && *asked))
      throw std::runtime_error(NoWindow(""));
  }
}

// Most of a window's start is here: the graphics driver is loaded and its shaders compiled.
void SdlBackend::Open() {
  if (window_) return;
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_Window* window = SDL_CreateWindow("Strikeline", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options_.width,
                                        options_.height, flags);
  if (!window) throw std::runtime_error(NoWindow(SDL_GetError()));
  renderer_ = SDL_CreateRenderer(
      window, -1,
      SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | (options_.vsync ? SDL_RENDERER_PRESENTVSYNC : 0));
  if (!renderer_) {
    Log::Line(std::string("window: no accelerated renderer (") + SDL_GetError() + "), drawing in software");
    renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
  }
  if (!renderer_) {
    const std::string why = SDL_GetError();
    SDL_DestroyWindow(window);
    throw std::runtime_error("cannot create a renderer: " + why);
  }
  window_ = window;  // open: a second Open does nothing
  // The canvas keeps its 5:3 shape in any window: bars fill the rest.
  SDL_RenderSetLogicalSize(renderer_, kCanvasW, kCanvasH);
  canvas_ = std::make_unique<SdlCanvas>(renderer_, regularFont_, boldFont_);
  {
    // A backdrop gets a texture of its own, as large as the renderer takes.
    SDL_RendererInfo info{};
    int side = 4096;
    if (SDL_GetRendererInfo(renderer_, &info) == 0 && info.max_texture_width > 0 && info.max_texture_height > 0)
      side = std::min({side, info.max_texture_width, info.max_texture_height});
    // Small shared pages, made as they fill, so the atlas holds about what the screen draws.
    atlas_ = std::make_unique<ShapeAtlas>(*canvas_, 512, 8, 2048, side);
  }
  drawer_.SetAtlas(atlas_.get());
  drawer_.SetBakeTints(canvas_->software());
  shownTexts_.reserve(128);
  SDL_StopTextInput();  // no on-screen keyboard or input method over the game
}

void SdlBackend::Close() {
  drawer_.SetAtlas(nullptr);
  atlas_.reset();
  canvas_.reset();
  audio_.reset();
  for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
  pads_.clear();
  if (haptic_) SDL_HapticClose(haptic_);
  haptic_ = nullptr;
  if (ttf_) TTF_Quit();
  ttf_ = false;
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  renderer_ = nullptr;
  window_ = nullptr;
  // The sound device and the pads start SDL's parts of their own; this stops every part.
  SDL_Quit();
}

SdlBackend::~SdlBackend() { Close(); }

AudioDevice& SdlBackend::Audio() { return *audio_; }

void SdlBackend::OpenUrl(std::string_view url) {
  const std::string u(url);
  if (SDL_OpenURL(u.c_str()) != 0) Log::Line("browser: cannot open " + u + ": " + SDL_GetError());
}

void SdlBackend::WaitFor(double seconds) {
  const int ms = static_cast<int>(seconds * 1000);
  if (ms > 0) SDL_WaitEventTimeout(nullptr, ms);
}

double SdlBackend::RealSeconds() {
  return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

void SdlBackend::ToggleFullscreen() {
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

Vec2 SdlBackend::WindowToCanvas(float wx, float wy) const {
  float lx = 0, ly = 0;
  SDL_RenderWindowToLogical(renderer_, static_cast<int>(std::lround(wx)), static_cast<int>(std::lround(wy)), &lx, &ly);
  return {lx, ly};
}

void SdlBackend::PublishKeyboardAxes(Engine& engine) {
  const float h = (keys_[1] ? 1.0f : 0.0f) - (keys_[0] ? 1.0f : 0.0f);
  const float v = (keys_[2] ? 1.0f : 0.0f) - (keys_[3] ? 1.0f : 0.0f);
  engine.input().SetAxes(InputMap::Source::Keyboard, h, v);
}

void SdlBackend::PublishPadAxes(Engine& engine) {
  float h = padX_, v = padY_;
  if (dpad_[0] || dpad_[1]) h = (dpad_[1] ? 1.0f : 0.0f) - (dpad_[0] ? 1.0f : 0.0f);
  if (dpad_[2] || dpad_[3]) v = (dpad_[2] ? 1.0f : 0.0f) - (dpad_[3] ? 1.0f : 0.0f);
  engine.input().SetAxes(InputMap::Source::Gamepad, h, v);
}

void SdlBackend::SetInBackground(Engine& engine, bool background) {
  if (background) LetGoOfEverything(engine);
  engine.SetApplicationPaused(background);
}

void SdlBackend::LetGoOfEverything(Engine& engine) {
  // Nothing stays held while the player is away: no stuck block, no drifting stick.
  router_.CancelAll(engine.scene());
  keys_ = {};
  dpad_ = {};
  triggers_ = {};
  padX_ = padY_ = 0;
  engine.input().SetAxes(InputMap::Source::Keyboard, 0, 0);
  engine.input().SetAxes(InputMap::Source::Gamepad, 0, 0);
  engine.input().SetAxes(InputMap::Source::Stick, 0, 0);
  engine.input().ReleaseAll(engine.scene());
}

void SdlBackend::HandleKey(Engine& engine, const SDL_KeyboardEvent& k) {
  const bool down = k.type == SDL_KEYDOWN;
  if (down && k.repeat) return;
  const SDL_Keycode key = k.keysym.sym;
  if (down && (key == SDLK_F11 || (key == SDLK_RETURN && (k.keysym.mod & KMOD_ALT)))) {
    ToggleFullscreen();
    return;
  }
  if (down && engine.input().OfferCapture(false, SDL_GetKeyName(key))) return;  // a "press a key" prompt
  const ControlBinding c = ControlNames::Key(SDL_GetKeyName(key));
  if (down) engine.input().PushMenuCommand(c.command);
  if (c.direction >= 0) {
    keys_[static_cast<std::size_t>(c.direction)] = down;
    PublishKeyboardAxes(engine);
  }
  if (c.action != GameAction::Count)
    engine.input().SetAction(engine.scene(), c.action, down, static_cast<std::uint32_t>(key));
}

void SdlBackend::HandlePad(Engine& engine, const SDL_Event& e) {
  switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED:
      if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) {
        pads_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
        Log::Line(std::string("input: gamepad connected: ") +
                  (SDL_GameControllerName(pad) ? SDL_GameControllerName(pad) : "?"));
      }
      return;
    case SDL_CONTROLLERDEVICEREMOVED: {
      auto it = pads_.find(e.cdevice.which);
      if (it == pads_.end()) return;
      SDL_GameControllerClose(it->second);
      pads_.erase(it);
      padX_ = padY_ = 0;
      dpad_ = {};
      PublishPadAxes(engine);
      return;
    }
    case SDL_CONTROLLERAXISMOTION: {
      // A small dead zone: worn sticks rest a little off centre.
      auto norm = [](Sint16 v) {
        float f = static_cast<float>(v) / 32767.0f;
        return std::fabs(f) < 0.2f ? 0.0f : std::clamp((f - std::copysign(0.2f, f)) / 0.8f, -1.0f, 1.0f);
      };
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
        padX_ = norm(e.caxis.value);
      else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
        padY_ = -norm(e.caxis.value);
      else if (e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT || e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT) {
        // A trigger is a button once pulled past half way, bound by its axis name.
        const bool right = e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
        const bool pulled = e.caxis.value > 16000;
        bool& was = triggers_[right ? 1 : 0];
        if (pulled == was) return;
        was = pulled;
        const char* name = right ? "righttrigger" : "lefttrigger";
        if (pulled && engine.input().OfferCapture(true, name)) return;
        const ControlBinding c = ControlNames::PadButton(name);
        if (pulled) engine.input().PushMenuCommand(c.command);
        if (c.action != GameAction::Count)
          engine.input().SetAction(engine.scene(), c.action, pulled, kPadTriggerControl + (right ? 1u : 0u));
        return;
      } else {
        return;
      }
      PublishPadAxes(engine);
      return;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
      const char* name = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(e.cbutton.button));
      if (down && engine.input().OfferCapture(true, name ? name : "")) return;  // a "press a button" prompt
      const ControlBinding c = ControlNames::PadButton(name ? name : "");
      if (down) engine.input().PushMenuCommand(c.command);
      if (c.direction >= 0) {
        dpad_[static_cast<std::size_t>(c.direction)] = down;
        PublishPadAxes(engine);
      }
      if (c.action != GameAction::Count)
        engine.input().SetAction(engine.scene(), c.action, down, kPadButtonControl + e.cbutton.button);
      return;
    }
    default:
      return;
  }
}

bool SdlBackend::PumpEvents(Engine& engine) {
  // The sound device opens, and every sound is readied for it, once the first frame is up; what
  // was played before that starts then.
  if (presented_ && !audioPrepared_) {
    audio_->Open();
    audio_->Prepare(engine.audio());
    audioPrepared_ = true;
  }
  audio_->Poll(RealSeconds());
  if (presented_ && !padsStarted_) {
    // Scanning for gamepads takes a while; it waits until the first frame is up. Pads already
    // plugged in then arrive as "added" events like any hot-plugged one.
    padsStarted_ = true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
      Log::Line(std::string("input: no gamepad support (") + SDL_GetError() + ")");
  }
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    Scene* scene = engine.scene();
    switch (e.type) {
      case SDL_QUIT:
      case SDL_APP_TERMINATING:
        LetGoOfEverything(engine);
        engine.FlushProfile();
        return false;
      case SDL_APP_WILLENTERBACKGROUND:
        SetInBackground(engine, true);
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        SetInBackground(engine, false);
        break;
      case SDL_RENDER_TARGETS_RESET:
      case SDL_RENDER_DEVICE_RESET:
        dirty_ = true;
        break;
      case SDL_WINDOWEVENT:
        dirty_ = true;  // exposed, resized, moved between screens: draw again
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
          SetInBackground(engine, true);
        } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || e.window.event == SDL_WINDOWEVENT_RESTORED) {
          SetInBackground(engine, false);
        }
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        HandleKey(engine, e.key);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        // Mouse coordinates already come in canvas pixels (the renderer's logical size).
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !scene) break;
        if (e.type == SDL_MOUSEBUTTONDOWN)
          router_.Down(*scene, PointerRouter::kMouse, {static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
        else
          router_.Up(*scene, PointerRouter::kMouse, {static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID || !(e.motion.state & SDL_BUTTON_LMASK) || !scene) break;
        router_.Move(*scene, PointerRouter::kMouse, {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        if (!scene) break;
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        const Vec2 p = WindowToCanvas(e.tfinger.x * static_cast<float>(w), e.tfinger.y * static_cast<float>(h));
        // Finger ids are small non-negative numbers; keep them apart from the mouse's.
        const std::int64_t id = static_cast<std::int64_t>(e.tfinger.fingerId & 0x7FFFFFFFFFFFll);
        if (e.type == SDL_FINGERDOWN)
          router_.Down(*scene, id, p);
        else if (e.type == SDL_FINGERMOTION)
          router_.Move(*scene, id, p);
        else
          router_.Up(*scene, id, p);
        break;
      }
      default:
        HandlePad(engine, e);
        break;
    }
  }
  return true;
}

void SdlBackend::Render(Engine& engine, float pixelScale) {
  // A backdrop that covers a window of the canvas's own shape leaves nothing of the clear to see.
  int ow = 0, oh = 0;
  SDL_GetRendererOutputSize(renderer_, &ow, &oh);
  if (ow * kCanvasH != oh * kCanvasW || !SdlCanvas::Covers(frame_, kCanvasW, kCanvasH)) {
    const Color bg = frame_.clear;
    SDL_SetRenderDrawColor(renderer_, static_cast<Uint8>(bg.r * 255), static_cast<Uint8>(bg.g * 255),
                           static_cast<Uint8>(bg.b * 255), 255);
    SDL_RenderClear(renderer_);
  }
  (void)engine;
  canvas_->Draw(frame_, pixelScale);
}

bool SdlBackend::SameAsShown(const DrawList& n) const {
  const DrawList& f = frame_;
  if (n.vertices.size() != f.vertices.size() || n.indices != f.indices || n.commands != f.commands ||
      n.texts.size() != f.texts.size() || std::memcmp(&n.clear, &f.clear, sizeof n.clear) != 0)
    return false;
  if (!n.vertices.empty() && std::memcmp(n.vertices.data(), f.vertices.data(), n.vertices.size() * sizeof(DrawVertex)))
    return false;
  for (std::size_t i = 0; i < n.texts.size(); ++i) {
    const DrawText &a = n.texts[i], &b = f.texts[i];
    if (a.key != b.key || a.x != b.x || a.y != b.y || a.w != b.w || a.h != b.h || a.size != b.size ||
        a.outlineWidth != b.outlineWidth || a.align != b.align || a.bold != b.bold ||
        std::memcmp(&a.color, &b.color, sizeof a.color) != 0 ||
        std::memcmp(&a.outlineColor, &b.outlineColor, sizeof a.outlineColor) != 0 || *a.text != shownTexts_[i])
      return false;
  }
  return true;
}

void SdlBackend::Present(Engine& engine) {
  int ow = kCanvasW, oh = kCanvasH;
  SDL_GetRendererOutputSize(renderer_, &ow, &oh);
  const float scale = std::max(std::min(static_cast<float>(ow) / kCanvasW, static_cast<float>(oh) / kCanvasH), 0.25f);
  if (Scene* s = engine.scene())
    drawer_.Build(*s, next_, scale);
  else
    next_.Clear();
  // A frame that would put the same picture on screen is not drawn: an idle screen rests.
  if (presented_ && !dirty_ && SameAsShown(next_)) return;
  std::swap(frame_, next_);
  shownTexts_.resize(frame_.texts.size());
  for (std::size_t i = 0; i < frame_.texts.size(); ++i) shownTexts_[i] = *frame_.texts[i].text;
  Render(engine, scale);
  SDL_RenderPresent(renderer_);
  presented_ = true;
  dirty_ = false;
}

std::int64_t SdlBackend::TextureTexels() const { return canvas_ ? canvas_->textureTexels() : 0; }

bool SdlBackend::DrawnText(const void* key, float* left, float* w, float* h) const {
  return canvas_ && canvas_->DrawnText(key, left, w, h);
}

bool SdlBackend::DrawnTextFit(const void* key, float* share, int* lines) const {
  return canvas_ && canvas_->DrawnTextFit(key, share, lines);
}

bool SdlBackend::Vibrate(float strength, int milliseconds) {
  strength = std::clamp(strength, 0.0f, 1.0f);
#ifdef __EMSCRIPTEN__
  // The page's vibration call; a browser without one (a desktop's) buzzes nothing, and none is
  // made before the player has touched the page (browsers refuse it, with a console warning).
  return EM_ASM_INT(
             {
               if (!navigator.vibrate || (navigator.userActivation && !navigator.userActivation.hasBeenActive))
                 return 0;
               return navigator.vibrate($0) ? 1 : 0;
             },
             milliseconds) != 0;
#else
  bool buzzed = false;
  const Uint16 power = static_cast<Uint16>(strength * 0xffff);
  for (auto& [id, pad] : pads_)
    buzzed = SDL_GameControllerRumble(pad, power, power, static_cast<Uint32>(milliseconds)) == 0 || buzzed;
  // A phone's vibrator is a haptic device; it is looked for on the first buzz only, so a game
  // that never buzzes never opens it.
  if (!hapticLooked_) {
    hapticLooked_ = true;
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) == 0 && SDL_NumHaptics() > 0) {
      haptic_ = SDL_HapticOpen(0);
      if (haptic_ && SDL_HapticRumbleInit(haptic_) != 0) {
        SDL_HapticClose(haptic_);
        haptic_ = nullptr;
      }
    }
  }
  if (haptic_) buzzed = SDL_HapticRumblePlay(haptic_, strength, static_cast<Uint32>(milliseconds)) == 0 || buzzed;
  return buzzed;
#endif
}

bool SdlBackend::SaveScreenshot(const std::string& path, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  if (!presented_) return fail("no frame has been presented yet");
  const std::string ext = std::filesystem::path(path).extension().string();
  if (ext != ".png" && ext != ".bmp") return fail("a screenshot is saved as .png or .bmp, not \"" + path + "\"");
  // The back buffer is gone after presenting, so the same frame is drawn again into a canvas-
  // sized picture: the file is always 1000 x 600, whatever the window's size.
  SDL_Texture* target =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_TARGET, kCanvasW, kCanvasH);
  if (!target) return fail(std::string("cannot make a picture to draw into: ") + SDL_GetError());
  SDL_SetRenderTarget(renderer_, target);
  const Color bg = frame_.clear;
  SDL_SetRenderDrawColor(renderer_, static_cast<Uint8>(bg.r * 255), static_cast<Uint8>(bg.g * 255),
                         static_cast<Uint8>(bg.b * 255), 255);
  SDL_RenderClear(renderer_);
  canvas_->Draw(frame_, 1.0f);
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kCanvasW) * kCanvasH * 4);
  const int rc = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ABGR8888, pixels.data(), kCanvasW * 4);
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_DestroyTexture(target);
  if (rc != 0) return fail(std::string("cannot read the frame back: ") + SDL_GetError());
  for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;  // the screen has no transparency
  SDL_Surface* s =
      SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), kCanvasW, kCanvasH, 32, kCanvasW * 4, SDL_PIXELFORMAT_ABGR8888);
  if (!s) return fail(SDL_GetError());
#ifdef STRIKELINE_NO_PNG
  // The browser build carries no image library; BMP is all it writes.
  if (ext == ".png") {
    SDL_FreeSurface(s);
    return fail("this build saves screenshots as .bmp only");
  }
  const bool ok = SDL_SaveBMP(s, path.c_str()) == 0;
#else
  // The image library (and the codecs it brings) is opened for the first PNG, not at every start.
  using SavePng = int (*)(SDL_Surface*, const char*);
  static const SavePng savePng = [] {
    void* so = SDL_LoadObject("libSDL2_image-2.0.so.0");
    return so ? reinterpret_cast<SavePng>(SDL_LoadFunction(so, "IMG_SavePNG")) : nullptr;
  }();
  if (ext == ".png" && !savePng) {
    SDL_FreeSurface(s);
    return fail("cannot save PNG: no image library (" + std::string(SDL_GetError()) + ")");
  }
  const bool ok = (ext == ".png" ? savePng(s, path.c_str()) : SDL_SaveBMP(s, path.c_str())) == 0;
#endif
  SDL_FreeSurface(s);
  return ok ? true : fail("cannot write \"" + path + "\": " + SDL_GetError());
}

std::unique_ptr<Backend> CreateWindowBackend(const WindowOptions& options) {
  return std::make_unique<SdlBackend>(options);
}
