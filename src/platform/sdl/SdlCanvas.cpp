#include "sdl/SdlCanvas.h"

#include <cmath>
#include <cstddef>
#include <stdexcept>
#include <vector>

#include "services/Log.h"

static_assert(sizeof(DrawVertex) == sizeof(SDL_Vertex), "draw vertices are submitted as SDL vertices");
static_assert(offsetof(DrawVertex, r) == offsetof(SDL_Vertex, color));
static_assert(offsetof(DrawVertex, u) == offsetof(SDL_Vertex, tex_coord));

SdlCanvas::SdlCanvas(SDL_Renderer* renderer, std::string regularFont, std::string boldFont)
    : renderer_(renderer), regular_(std::move(regularFont)), bold_(std::move(boldFont)) {
  texts_.reserve(256);
}

SdlCanvas::~SdlCanvas() {
  for (auto& [k, c] : texts_) Release(c);
  for (auto& [k, f] : fonts_) TTF_CloseFont(f);
}

void SdlCanvas::Release(CachedText& c) {
  if (c.fill) SDL_DestroyTexture(c.fill);
  if (c.outline) SDL_DestroyTexture(c.outline);
  c.fill = c.outline = nullptr;
}

TTF_Font* SdlCanvas::Font(int px, bool bold, int outlinePx) {
  const std::uint64_t key =
      (static_cast<std::uint64_t>(px) << 20) | (static_cast<std::uint64_t>(outlinePx) << 1) | (bold ? 1 : 0);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  // The font files are read once; every size and outline opens from memory.
  std::vector<char>& bytes = bold ? boldBytes_ : regularBytes_;
  if (bytes.empty()) {
    SDL_RWops* rw = SDL_RWFromFile((bold ? bold_ : regular_).c_str(), "rb");
    const Sint64 n = rw ? SDL_RWsize(rw) : -1;
    if (n > 0) {
      bytes.resize(static_cast<std::size_t>(n));
      if (SDL_RWread(rw, bytes.data(), 1, bytes.size()) != bytes.size()) bytes.clear();
    }
    if (rw) SDL_RWclose(rw);
    if (bytes.empty()) throw std::runtime_error("cannot read the font " + (bold ? bold_ : regular_));
  }
  TTF_Font* f = TTF_OpenFontRW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, px);
  if (!f) throw std::runtime_error("cannot open the font " + (bold ? bold_ : regular_) + ": " + TTF_GetError());
  TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
  if (outlinePx > 0) TTF_SetFontOutline(f, outlinePx);
  fonts_[key] = f;
  return f;
}

void SdlCanvas::Draw(const DrawList& list, float scale) {
  ++frame_;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  const auto* verts = reinterpret_cast<const SDL_Vertex*>(list.vertices.data());
  for (const DrawCommand& c : list.commands) {
    if (c.kind == DrawCommand::Kind::Triangles) {
      SDL_RenderGeometry(renderer_, nullptr, verts, static_cast<int>(list.vertices.size()),
                         list.indices.data() + c.first, c.count);
    } else {
      DrawOne(list.texts[static_cast<std::size_t>(c.first)], scale);
    }
  }
  if (frame_ % 120 == 0) Evict();
}

void SdlCanvas::Evict() {
  // Texts that have not been drawn for a while (their widget is gone or hidden) free their
  // textures; the widget's text comes back through a new render if it shows again.
  for (auto it = texts_.begin(); it != texts_.end();) {
    if (frame_ - it->second.lastUsed > 240) {
      Release(it->second);
      it = texts_.erase(it);
    } else {
      ++it;
    }
  }
}

void SdlCanvas::DrawOne(const DrawText& t, float scale) {
  const int px = std::max(4, static_cast<int>(std::lround(t.size * scale)));
  const int opx = t.outlineWidth > 0 ? std::max(1, static_cast<int>(std::lround(t.outlineWidth * scale))) : 0;
  CachedText& c = texts_[t.key];
  c.lastUsed = frame_;
  if (c.text != *t.text || c.px != px || c.outlinePx != opx || c.bold != t.bold || c.align != t.align || !c.fill) {
    Release(c);
    c.text = *t.text;
    c.px = px;
    c.outlinePx = opx;
    c.bold = t.bold;
    c.align = t.align;
    const SDL_Color white{255, 255, 255, 255};
    const int wrapAlign = t.align == Text::Align::Left    ? TTF_WRAPPED_ALIGN_LEFT
                          : t.align == Text::Align::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                          : TTF_WRAPPED_ALIGN_CENTER;
    // A text wider than its box wraps at the box's width instead of spilling over its panel;
    // the outline pass wraps at the same places because its glyphs are wider by the rim.
    const Uint32 wrapPx = static_cast<Uint32>(std::max(1.0f, t.w * scale));
    auto render = [&](TTF_Font* f, SDL_Texture** tex, int* w, int* h, int rim) {
      TTF_SetFontWrappedAlign(f, wrapAlign);
      SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, c.text.c_str(), white, wrapPx + 2 * rim);
      if (!s) {
        Log::Line(std::string("text: cannot render \"") + c.text + "\": " + TTF_GetError());
        return;
      }
      *tex = SDL_CreateTextureFromSurface(renderer_, s);
      *w = s->w;
      *h = s->h;
      SDL_FreeSurface(s);
      if (*tex) SDL_SetTextureBlendMode(*tex, SDL_BLENDMODE_BLEND);
    };
    render(Font(px, t.bold, 0), &c.fill, &c.w, &c.h, 0);
    if (opx > 0) render(Font(px, t.bold, opx), &c.outline, &c.ow, &c.oh, opx);
    ++textRenders_;
  }
  if (!c.fill) return;
  const float w = static_cast<float>(c.w) / scale, h = static_cast<float>(c.h) / scale;
  float x = t.x + (t.w - w) / 2;
  if (t.align == Text::Align::Left)
    x = t.x;
  else if (t.align == Text::Align::Right)
    x = t.x + t.w - w;
  const float y = t.y + (t.h - h) / 2;
  auto Byte = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  if (c.outline) {
    const float o = static_cast<float>(c.outlinePx) / scale;
    // A slight drop under the outline gives the chunky, raised look of game lettering.
    const SDL_FRect dst{x - o, y - o + o * 0.6f, static_cast<float>(c.ow) / scale, static_cast<float>(c.oh) / scale};
    SDL_SetTextureColorMod(c.outline, Byte(t.outlineColor.r), Byte(t.outlineColor.g), Byte(t.outlineColor.b));
    SDL_SetTextureAlphaMod(c.outline, Byte(t.outlineColor.a));
    SDL_RenderCopyF(renderer_, c.outline, nullptr, &dst);
    const SDL_FRect rim{x - o, y - o, dst.w, dst.h};
    SDL_RenderCopyF(renderer_, c.outline, nullptr, &rim);
  }
  const SDL_FRect dst{x, y, w, h};
  SDL_SetTextureColorMod(c.fill, Byte(t.color.r), Byte(t.color.g), Byte(t.color.b));
  SDL_SetTextureAlphaMod(c.fill, Byte(t.color.a));
  SDL_RenderCopyF(renderer_, c.fill, nullptr, &dst);
}
