#include "sdl/SdlCanvas.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <stdexcept>
#include <vector>

#include "services/Log.h"
#include "services/MappedFile.h"

static_assert(sizeof(DrawVertex) == sizeof(SDL_Vertex), "draw vertices are submitted as SDL vertices");
static_assert(offsetof(DrawVertex, r) == offsetof(SDL_Vertex, color));
static_assert(offsetof(DrawVertex, u) == offsetof(SDL_Vertex, tex_coord));

SdlCanvas::SdlCanvas(SDL_Renderer* renderer, std::string regularFont, std::string boldFont)
    : renderer_(renderer), regular_(std::move(regularFont)), bold_(std::move(boldFont)) {
  texts_.reserve(256);
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer_, &info) == 0) {
    software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0 || (info.name && std::string(info.name) == "software");
    // The renderer's own format, so drawing a page never converts a pixel.
    if (info.num_texture_formats > 0 && !SDL_ISPIXELFORMAT_FOURCC(info.texture_formats[0]) &&
        SDL_BYTESPERPIXEL(info.texture_formats[0]) == 4 && SDL_ISPIXELFORMAT_ALPHA(info.texture_formats[0]))
      pageFormat_ = info.texture_formats[0];
  }
}

SdlCanvas::~SdlCanvas() {
  for (auto& [k, c] : texts_) Release(c);
  for (auto& [k, f] : fonts_) TTF_CloseFont(f);
  for (Page& p : pages_)
    if (p.texture) SDL_DestroyTexture(p.texture);
}

void SdlCanvas::MakePage(int page, int w, int h, bool drawn) {
  if (page < 0) return;
  DropPage(page);
  if (static_cast<std::size_t>(page) >= pages_.size()) pages_.resize(static_cast<std::size_t>(page) + 1);
  Page& p = pages_[static_cast<std::size_t>(page)];
  p.texture =
      SDL_CreateTexture(renderer_, pageFormat_, drawn ? SDL_TEXTUREACCESS_TARGET : SDL_TEXTUREACCESS_STATIC, w, h);
  if (!p.texture) {
    Log::Line(std::string("drawing: no texture for the shape atlas: ") + SDL_GetError());
    return;
  }
  p.w = w;
  p.h = h;
  SDL_SetTextureBlendMode(p.texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(p.texture, SDL_ScaleModeLinear);
}

bool SdlCanvas::DrawTriangles(int page, int y0, int y1, std::span<const DrawVertex> vertices,
                              std::span<const int> indices) {
  if (page < 0 || static_cast<std::size_t>(page) >= pages_.size()) return false;
  SDL_Texture* tex = pages_[static_cast<std::size_t>(page)].texture;
  if (!tex) return false;
  SDL_Texture* shown = SDL_GetRenderTarget(renderer_);
  if (SDL_SetRenderTarget(renderer_, tex) != 0) return false;
  // The same triangle filler as the frame's, into the page: the picture is the one it would draw.
  if (y0 == 0) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
  }
  const SDL_Rect rows{0, y0, pages_[static_cast<std::size_t>(page)].w, y1 - y0};
  SDL_RenderSetClipRect(renderer_, &rows);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  const int rc =
      SDL_RenderGeometry(renderer_, nullptr, reinterpret_cast<const SDL_Vertex*>(vertices.data()),
                         static_cast<int>(vertices.size()), indices.data(), static_cast<int>(indices.size()));
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderTarget(renderer_, shown);
  if (rc != 0) Log::Line(std::string("drawing: cannot draw into a backdrop's texture: ") + SDL_GetError());
  return rc == 0;
}

void SdlCanvas::DropPage(int page) {
  if (page < 0 || static_cast<std::size_t>(page) >= pages_.size()) return;
  Page& p = pages_[static_cast<std::size_t>(page)];
  if (p.texture) SDL_DestroyTexture(p.texture);
  p = {};
}

void SdlCanvas::Upload(int page, int x, int y, int w, int h, const std::uint8_t* rgba) {
  if (page < 0 || static_cast<std::size_t>(page) >= pages_.size()) return;
  SDL_Texture* tex = pages_[static_cast<std::size_t>(page)].texture;
  if (!tex) return;
  const void* pixels = rgba;
  if (pageFormat_ != SDL_PIXELFORMAT_RGBA32) {
    converted_.resize(static_cast<std::size_t>(w) * h * 4);
    if (SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_RGBA32, rgba, w * 4, pageFormat_, converted_.data(), w * 4) != 0)
      return;
    pixels = converted_.data();
  }
  const SDL_Rect r{x, y, w, h};
  SDL_UpdateTexture(tex, &r, pixels, w * 4);
}

void SdlCanvas::DrawQuads(const DrawList& list, const DrawCommand& c, float scale) {
  if (static_cast<std::size_t>(c.page) >= pages_.size() || !pages_[static_cast<std::size_t>(c.page)].texture) return;
  const Page& page = pages_[static_cast<std::size_t>(c.page)];
  SDL_Texture* tex = page.texture;
  const auto* verts = reinterpret_cast<const SDL_Vertex*>(list.vertices.data());
  const int nverts = static_cast<int>(list.vertices.size());
  // An opaque raster replaces what is under it: no blending, and the software renderer's plain
  // copy instead of its blender.
  if (c.solid) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
  if (!software_) {
    SDL_RenderGeometry(renderer_, tex, verts, nverts, list.indices.data() + c.first, c.count);
    if (c.solid) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    return;
  }
  // The software renderer copies an upright raster at its own size with its fast blitter; only
  // turned, flipped or stretched quads pay for the textured triangle filler.
  const float pw = static_cast<float>(page.w), ph = static_cast<float>(page.h);
  int run = -1;  // first index of quads waiting for the triangle path
  auto flush = [&](int upTo) {
    if (run >= 0) SDL_RenderGeometry(renderer_, tex, verts, nverts, list.indices.data() + run, upTo - run);
    run = -1;
  };
  for (int i = c.first; i < c.first + c.count; i += 6) {
    const DrawVertex* q = &list.vertices[static_cast<std::size_t>(list.indices[static_cast<std::size_t>(i)])];
    const float srcW = (q[1].u - q[0].u) * pw, srcH = (q[3].v - q[0].v) * ph;
    const float dstW = (q[1].x - q[0].x) * scale, dstH = (q[3].y - q[0].y) * scale;
    const bool upright = q[0].y == q[1].y && q[1].x == q[2].x && q[2].y == q[3].y && q[3].x == q[0].x;
    if (!upright || std::fabs(dstW - srcW) > 0.5f || std::fabs(dstH - srcH) > 0.5f) {
      if (run < 0) run = i;
      continue;
    }
    flush(i);
    const SDL_Rect src{static_cast<int>(std::lround(q[0].u * pw)), static_cast<int>(std::lround(q[0].v * ph)),
                       static_cast<int>(std::lround(srcW)), static_cast<int>(std::lround(srcH))};
    const SDL_FRect dst{q[0].x, q[0].y, static_cast<float>(src.w) / scale, static_cast<float>(src.h) / scale};
    SDL_SetTextureColorMod(tex, q[0].r, q[0].g, q[0].b);
    SDL_SetTextureAlphaMod(tex, q[0].a);
    SDL_RenderCopyF(renderer_, tex, &src, &dst);
  }
  flush(c.first + c.count);
  SDL_SetTextureColorMod(tex, 255, 255, 255);
  SDL_SetTextureAlphaMod(tex, 255);
  if (c.solid) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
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
  // Each font file is mapped once and every size and outline opens from it: the file's pages are
  // shared with the disk cache, and only those the glyphs drawn need are ever touched.
  std::shared_ptr<const MappedFile>& file = bold ? boldFile_ : regularFile_;
  if (!file) file = MappedFile::Open(bold ? bold_ : regular_);
  if (!file) throw std::runtime_error("cannot read the font " + (bold ? bold_ : regular_));
  TTF_Font* f = TTF_OpenFontRW(SDL_RWFromConstMem(file->bytes().data(), static_cast<int>(file->size())), 1, px);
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
    } else if (c.kind == DrawCommand::Kind::Atlas) {
      DrawQuads(list, c, scale);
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

bool SdlCanvas::DrawnTextSize(const void* key, float* w, float* h) const {
  auto it = texts_.find(key);
  if (it == texts_.end() || it->second.lastUsed != frame_ || !it->second.fill) return false;
  *w = it->second.drawnW;
  *h = it->second.drawnH;
  return true;
}

bool SdlCanvas::DrawnTextFit(const void* key, float* share, int* lines) const {
  auto it = texts_.find(key);
  if (it == texts_.end() || it->second.lastUsed != frame_ || !it->second.fill || it->second.px <= 0) return false;
  *share = static_cast<float>(it->second.fitPx) / static_cast<float>(it->second.px);
  *lines = it->second.lines;
  return true;
}

void SdlCanvas::RenderFitted(CachedText& c, int wrapAlign, float scale) {
  const SDL_Color white{255, 255, 255, 255};
  auto render = [&](TTF_Font* f, SDL_Texture** tex, int* w, int* h, int wrap) {
    TTF_SetFontWrappedAlign(f, wrapAlign);
    SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, c.text.c_str(), white, static_cast<Uint32>(wrap));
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
  // A text never spills out of its box, at any text size: on one line when it fits the width,
  // wrapped when the box is tall enough for the lines, else smaller until one of those holds. A
  // line counts as tall as its font size (the glyphs, not the font's spacing below them).
  const int boxW = std::max(1, c.boxW), boxH = std::max(1, c.boxH);
  int px = c.px, lines = 1;
  for (;;) {
    TTF_Font* f = Font(px, c.bold, 0);
    int w = 0, h = 0;
    TTF_SizeUTF8(f, c.text.c_str(), &w, &h);
    const int skip = TTF_FontLineSkip(f);
    const bool wraps = c.text.find('\n') != std::string::npos;
    if (w <= boxW && px <= boxH && !wraps) break;
    if (px + skip <= boxH || wraps) {
      // Room for two lines or more: wrap at the box and see how many it takes.
      int sw = 0, sh = 0;
      SDL_Texture* probe = nullptr;
      render(f, &probe, &sw, &sh, boxW);
      lines = std::max(1, static_cast<int>(std::lround(static_cast<float>(sh) / static_cast<float>(skip))));
      if (probe) SDL_DestroyTexture(probe);
      if (sw <= boxW && (lines - 1) * skip + px <= boxH) break;
    }
    lines = 1;
    if (px <= 4) break;
    // One line that fits is always a way out: go straight to it, unless a smaller step may still
    // hold two lines or more.
    const int step = std::min(px - 1, static_cast<int>(static_cast<float>(px) * 0.92f));
    int single = std::min(w > boxW ? static_cast<int>(static_cast<float>(px) * boxW / w) : px, boxH);
    if (single >= px) single = step;
    px = std::max(4, static_cast<float>(step) * 2.2f <= static_cast<float>(boxH) ? std::max(single, step) : single);
  }
  c.fitPx = px;
  c.fitOutlinePx =
      c.outlinePx > 0 ? std::max(1, static_cast<int>(std::lround(static_cast<float>(c.outlinePx) * px / c.px))) : 0;
  render(Font(px, c.bold, 0), &c.fill, &c.w, &c.h, boxW);
  if (c.fitOutlinePx > 0) render(Font(px, c.bold, c.fitOutlinePx), &c.outline, &c.ow, &c.oh, boxW + 2 * c.fitOutlinePx);
  const int skip = TTF_FontLineSkip(Font(px, c.bold, 0));
  lines = std::max(1, static_cast<int>(std::lround(static_cast<float>(c.h) / static_cast<float>(skip))));
  c.drawnW = static_cast<float>(c.w) / scale;
  c.drawnH = static_cast<float>((lines - 1) * skip + px) / scale;
  c.lines = lines;
  ++textRenders_;
}

void SdlCanvas::DrawOne(const DrawText& t, float scale) {
  const int px = std::max(4, static_cast<int>(std::lround(t.size * scale)));
  const int opx = t.outlineWidth > 0 ? std::max(1, static_cast<int>(std::lround(t.outlineWidth * scale))) : 0;
  const int boxW = static_cast<int>(std::floor(t.w * scale)), boxH = static_cast<int>(std::floor(t.h * scale));
  CachedText& c = texts_[t.key];
  c.lastUsed = frame_;
  if (c.text != *t.text || c.px != px || c.outlinePx != opx || c.bold != t.bold || c.align != t.align ||
      c.boxW != boxW || c.boxH != boxH || !c.fill) {
    Release(c);
    c.text = *t.text;
    c.px = px;
    c.outlinePx = opx;
    c.bold = t.bold;
    c.align = t.align;
    c.boxW = boxW;
    c.boxH = boxH;
    const int wrapAlign = t.align == Text::Align::Left    ? TTF_WRAPPED_ALIGN_LEFT
                          : t.align == Text::Align::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                          : TTF_WRAPPED_ALIGN_CENTER;
    RenderFitted(c, wrapAlign, scale);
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
    const float o = static_cast<float>(c.fitOutlinePx) / scale;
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
