#include "sdl/SdlCanvas.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <stdexcept>
#include <vector>

#include "services/Log.h"
#include "services/MappedFile.h"

static_assert(sizeof(DrawVertex) == sizeof(SDL_Vertex), "draw vertices are submitted as SDL vertices");
static_assert(offsetof(DrawVertex, r) == offsetof(SDL_Vertex, color));
static_assert(offsetof(DrawVertex, u) == offsetof(SDL_Vertex, tex_coord));

namespace {
// Whether a quad (its corners in order round it, as the drawer lays them) has its edges along the axes.
bool Upright(const DrawVertex* q) {
  return q[0].y == q[1].y && q[1].x == q[2].x && q[2].y == q[3].y && q[3].x == q[0].x;
}
}  // namespace

SdlCanvas::SdlCanvas(SDL_Renderer* renderer, std::string regularFont, std::string boldFont)
    : renderer_(renderer), regular_(std::move(regularFont)), bold_(std::move(boldFont)) {
  texts_.resize(kTexts);
  textIndex_.assign(2 * kTexts, -1);
  freeTexts_.reserve(kTexts);
  for (std::size_t i = kTexts; i-- > 0;) freeTexts_.push_back(static_cast<std::int32_t>(i));
  // The atlas's shared pages and its pages of their own (each over a quarter of a shared page,
  // within its budget of texels): a page made mid-battle does not grow the table.
  pages_.reserve(128);
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer_, &info) == 0) {
    software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0 || (info.name && std::string(info.name) == "software");
    // The renderer's own format, so drawing a page never converts a pixel.
    if (info.num_texture_formats > 0 && !SDL_ISPIXELFORMAT_FOURCC(info.texture_formats[0]) &&
        SDL_BYTESPERPIXEL(info.texture_formats[0]) == 4 && SDL_ISPIXELFORMAT_ALPHA(info.texture_formats[0]))
      pageFormat_ = info.texture_formats[0];
  }
  // A backdrop's page is opaque: in the screen's own format the software renderer copies it
  // row by row as it stands, instead of converting every pixel of the window each frame.
  backdropFormat_ = pageFormat_;
  if (software_)
    if (SDL_Window* window = SDL_RenderGetWindow(renderer_)) {
      const Uint32 f = SDL_GetWindowPixelFormat(window);
      if (f != SDL_PIXELFORMAT_UNKNOWN && !SDL_ISPIXELFORMAT_FOURCC(f) && SDL_BYTESPERPIXEL(f) == 4)
        backdropFormat_ = f;
    }
}

SdlCanvas::~SdlCanvas() {
  for (CachedText& c : texts_) Release(c);
  for (Face& f : faces_)
    if (f.font) TTF_CloseFont(f.font);
  for (Page& p : pages_)
    if (p.texture) SDL_DestroyTexture(p.texture);
}

void SdlCanvas::MakePage(int page, int w, int h, bool drawn) {
  if (page < 0) return;
  DropPage(page);
  if (static_cast<std::size_t>(page) >= pages_.size()) pages_.resize(static_cast<std::size_t>(page) + 1);
  // A backdrop gets a texture of its own only from the software renderer, whose triangle filler
  // is slow and whose plain copy is quick. OpenGL draws its triangles for less than it copies a
  // window-sized texture where it runs on the CPU (llvmpipe, a phone browser's software WebGL),
  // and a GPU does either for nothing; without a texture the backdrop stays triangles (and the
  // texture's megabytes are never taken).
  if (drawn && !software_) return;
  Page& p = pages_[static_cast<std::size_t>(page)];
  p.texture = drawn ? SDL_CreateTexture(renderer_, backdropFormat_, SDL_TEXTUREACCESS_TARGET, w, h)
                    : SDL_CreateTexture(renderer_, pageFormat_, SDL_TEXTUREACCESS_STATIC, w, h);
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
  const int rc = Triangles(vertices, indices.data(), static_cast<int>(indices.size()));
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderTarget(renderer_, shown);
  if (rc != 0) Log::Line(std::string("drawing: cannot draw into a backdrop's texture: ") + SDL_GetError());
  return rc == 0;
}

int SdlCanvas::Triangles(std::span<const DrawVertex> vertices, const int* indices, int count) {
  // Runs of opaque triangles are drawn without blending: the same pixels, without the software
  // renderer's scratch surface for every blended triangle or OpenGL reading what lies under them.
  const auto* verts = reinterpret_cast<const SDL_Vertex*>(vertices.data());
  const int nverts = static_cast<int>(vertices.size());
  int rc = 0, start = 0;
  bool solid = false;
  auto flush = [&](int end) {
    if (end <= start) return;
    SDL_SetRenderDrawBlendMode(renderer_, solid ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    if (SDL_RenderGeometry(renderer_, nullptr, verts, nverts, indices + start, end - start) != 0) rc = -1;
  };
  for (int i = 0; i + 2 < count; i += 3) {
    const bool opaque = vertices[static_cast<std::size_t>(indices[i])].a == 255 &&
                        vertices[static_cast<std::size_t>(indices[i + 1])].a == 255 &&
                        vertices[static_cast<std::size_t>(indices[i + 2])].a == 255;
    if (i == 0) {
      solid = opaque;
    } else if (opaque != solid) {
      flush(i);
      start = i;
      solid = opaque;
    }
  }
  flush(count);
  return rc;
}

std::int64_t SdlCanvas::textureTexels() const {
  std::int64_t texels = 0;
  for (const Page& p : pages_)
    if (p.texture) texels += static_cast<std::int64_t>(p.w) * p.h;
  for (const CachedText& c : texts_)
    if (c.texture) texels += static_cast<std::int64_t>(c.tw) * c.th;
  return texels;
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
    const bool upright = Upright(q);
    const SDL_Rect src{static_cast<int>(std::lround(q[0].u * pw)), static_cast<int>(std::lround(q[0].v * ph)),
                       static_cast<int>(std::lround(srcW)), static_cast<int>(std::lround(srcH))};
    if (upright && std::fabs(dstW - srcW) <= 0.5f && std::fabs(dstH - srcH) <= 0.5f) {
      flush(i);
      const SDL_FRect dst{q[0].x, q[0].y, static_cast<float>(src.w) / scale, static_cast<float>(src.h) / scale};
      SDL_SetTextureColorMod(tex, q[0].r, q[0].g, q[0].b);
      SDL_SetTextureAlphaMod(tex, q[0].a);
      SDL_RenderCopyF(renderer_, tex, &src, &dst);
      continue;
    }
    // A turned or mirrored rectangle (a rig's limb, a foe facing left) is one rotating copy: the
    // triangle filler would blend each of its two triangles through a scratch picture of its own,
    // several times slower for the same few hundred pixels. A sheared quad stays on triangles.
    const float ax = q[1].x - q[0].x, ay = q[1].y - q[0].y, bx = q[3].x - q[0].x, by = q[3].y - q[0].y;
    const float w = std::hypot(ax, ay), h = std::hypot(bx, by), cross = ax * by - ay * bx;
    if (w * scale < 1 || h * scale < 1 || std::fabs(ax * bx + ay * by) > 0.02f * w * h) {
      if (run < 0) run = i;
      continue;
    }
    flush(i);
    // Mirrored, the picture's top edge runs from the second corner to the first.
    const bool mirrored = cross < 0;
    const float angle = mirrored ? std::atan2(-ay, -ax) : std::atan2(ay, ax);
    const float cx = (q[0].x + q[2].x) / 2, cy = (q[0].y + q[2].y) / 2;
    const SDL_FRect dst{cx - w / 2, cy - h / 2, w, h};
    SDL_SetTextureColorMod(tex, q[0].r, q[0].g, q[0].b);
    SDL_SetTextureAlphaMod(tex, q[0].a);
    // Sampled nearest, as the triangle filler samples: the same picture, and the rotation skips
    // its filtering pass, which is most of its cost.
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeNearest);
    SDL_RenderCopyExF(renderer_, tex, &src, &dst, static_cast<double>(angle) * 180.0 / M_PI, nullptr,
                      mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
  }
  flush(c.first + c.count);
  SDL_SetTextureColorMod(tex, 255, 255, 255);
  SDL_SetTextureAlphaMod(tex, 255);
  if (c.solid) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
}

bool SdlCanvas::Covers(const DrawList& list, float w, float h) {
  // The leading opaque, upright quads (a scrolling backdrop's tiles), each as tall as the canvas,
  // must leave no column uncovered. A handful at most: walked left to right until covered.
  float covered = 0;
  for (const DrawCommand& c : list.commands) {
    if (c.kind != DrawCommand::Kind::Atlas || !c.solid) break;
    for (int pass = 0; pass < 4 && covered < w; ++pass)
      for (int i = c.first; i + 5 < c.first + c.count; i += 6) {
        const DrawVertex* q = &list.vertices[static_cast<std::size_t>(list.indices[static_cast<std::size_t>(i)])];
        const float x0 = std::min(q[0].x, q[1].x), x1 = std::max(q[0].x, q[1].x);
        const float y0 = std::min(q[0].y, q[3].y), y1 = std::max(q[0].y, q[3].y);
        const bool upright = Upright(q);
        if (upright && y0 <= 0 && y1 >= h && x0 <= covered && x1 > covered) covered = x1;
      }
    if (covered >= w) return true;
  }
  return false;
}

void SdlCanvas::Release(CachedText& c) {
  if (c.texture) SDL_DestroyTexture(c.texture);
  c.texture = nullptr;
  c.fill.clear();
  c.outline.clear();
  c.w = c.h = c.ow = c.oh = 0;
}

TTF_Font* SdlCanvas::Font(int px, bool bold, int outlinePx) {
  Face& face = faces_[(bold ? 2u : 0u) + (outlinePx > 0 ? 1u : 0u)];
  const std::string& path = bold ? bold_ : regular_;
  if (!face.font) {
    // Each font file is mapped once and its fonts open from it: the file's pages are shared with
    // the disk cache, and only those the glyphs drawn need are ever touched.
    std::shared_ptr<const MappedFile>& file = bold ? boldFile_ : regularFile_;
    if (!file) file = MappedFile::Open(path);
    if (!file) throw std::runtime_error("cannot read the font " + path);
    face.font = TTF_OpenFontRW(SDL_RWFromConstMem(file->bytes().data(), static_cast<int>(file->size())), 1, px);
    if (!face.font) throw std::runtime_error("cannot open the font " + path + ": " + TTF_GetError());
    TTF_SetFontHinting(face.font, TTF_HINTING_LIGHT);
    face.px = px;
  } else if (face.px != px) {
    // Resizing drops the glyphs kept at the old size, so it is done only when the size changes.
    if (TTF_SetFontSize(face.font, px) != 0)
      throw std::runtime_error("cannot size the font " + path + ": " + TTF_GetError());
    face.px = px;
  }
  if (face.outlinePx != outlinePx) {
    TTF_SetFontOutline(face.font, outlinePx);
    face.outlinePx = outlinePx;
  }
  return face.font;
}

void SdlCanvas::Draw(const DrawList& list, float scale) {
  ++frame_;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  for (const DrawCommand& c : list.commands) {
    if (c.kind == DrawCommand::Kind::Triangles) {
      Triangles(list.vertices, list.indices.data() + c.first, c.count);
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    } else if (c.kind == DrawCommand::Kind::Atlas) {
      DrawQuads(list, c, scale);
    } else {
      DrawOne(list.texts[static_cast<std::size_t>(c.first)], scale);
    }
  }
  if (frame_ % 120 == 0) Evict();
}

std::size_t SdlCanvas::TextSlot(const void* key) const {
  const auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(key));
  return static_cast<std::size_t>((bits >> 4) * 0x9e3779b97f4a7c15ull >> 32) & (textIndex_.size() - 1);
}

void SdlCanvas::IndexTexts() {
  std::fill(textIndex_.begin(), textIndex_.end(), -1);
  for (std::size_t i = 0; i < texts_.size(); ++i) {
    if (!texts_[i].key) continue;
    std::size_t at = TextSlot(texts_[i].key);
    while (textIndex_[at] >= 0) at = (at + 1) & (textIndex_.size() - 1);
    textIndex_[at] = static_cast<std::int32_t>(i);
  }
}

const SdlCanvas::CachedText* SdlCanvas::FindText(const void* key) const {
  for (std::size_t at = TextSlot(key); textIndex_[at] >= 0; at = (at + 1) & (textIndex_.size() - 1)) {
    const CachedText& c = texts_[static_cast<std::size_t>(textIndex_[at])];
    if (c.key == key) return &c;
  }
  return nullptr;
}

SdlCanvas::CachedText& SdlCanvas::TextFor(const void* key) {
  if (const CachedText* c = FindText(key)) return const_cast<CachedText&>(*c);
  if (freeTexts_.empty()) {
    // Every entry holds a text: the one drawn longest ago gives way.
    std::size_t oldest = 0;
    for (std::size_t i = 1; i < texts_.size(); ++i)
      if (texts_[i].lastUsed < texts_[oldest].lastUsed) oldest = i;
    Release(texts_[oldest]);
    texts_[oldest].lastKey = texts_[oldest].key;
    texts_[oldest].key = nullptr;
    freeTexts_.push_back(static_cast<std::int32_t>(oldest));
    IndexTexts();
  }
  // The widget's own entry, if it is still free, has the storage its text needs.
  std::size_t pick = freeTexts_.size() - 1;
  for (std::size_t i = 0; i < freeTexts_.size(); ++i)
    if (texts_[static_cast<std::size_t>(freeTexts_[i])].lastKey == key) {
      pick = i;
      break;
    }
  const std::int32_t e = freeTexts_[pick];
  freeTexts_[pick] = freeTexts_.back();
  freeTexts_.pop_back();
  CachedText& c = texts_[static_cast<std::size_t>(e)];
  c.key = key;
  std::size_t at = TextSlot(key);
  while (textIndex_[at] >= 0) at = (at + 1) & (textIndex_.size() - 1);
  textIndex_[at] = e;
  return c;
}

void SdlCanvas::Evict() {
  // Texts that have not been drawn for a while (their widget is gone or hidden) free their
  // textures; the widget's text comes back through a new render if it shows again. Their entries
  // keep the masks' storage of an ordinary text (a title or a button's label) for it, but not a
  // large one's.
  constexpr std::size_t kKeptBytes = 64 * 1024;
  bool evicted = false;
  for (std::size_t i = 0; i < texts_.size(); ++i) {
    CachedText& c = texts_[i];
    if (!c.key || frame_ - c.lastUsed <= 240) continue;
    Release(c);
    if (c.fill.capacity() + c.outline.capacity() > kKeptBytes) {
      std::vector<std::uint8_t>().swap(c.fill);
      std::vector<std::uint8_t>().swap(c.outline);
    }
    c.lastKey = c.key;
    c.key = nullptr;
    freeTexts_.push_back(static_cast<std::int32_t>(i));
    evicted = true;
  }
  if (evicted) IndexTexts();
}

bool SdlCanvas::DrawnText(const void* key, float* left, float* w, float* h) const {
  const CachedText* c = FindText(key);
  if (!c || c->lastUsed != frame_ || c->fill.empty()) return false;
  *left = c->drawnLeft;
  *w = c->drawnW;
  *h = c->drawnH;
  return true;
}

bool SdlCanvas::DrawnTextFit(const void* key, float* share, int* lines) const {
  const CachedText* c = FindText(key);
  if (!c || c->lastUsed != frame_ || c->fill.empty() || c->px <= 0) return false;
  *share = static_cast<float>(c->fitPx) / static_cast<float>(c->px);
  *lines = c->lines;
  return true;
}

void SdlCanvas::RenderFitted(CachedText& c, int wrapAlign, float scale) {
  const SDL_Color white{255, 255, 255, 255};
  // Renders the text in white and keeps its coverage, a byte a pixel, in `mask` (when given).
  auto render = [&](TTF_Font* f, std::vector<std::uint8_t>* mask, int* w, int* h, int wrap) {
    TTF_SetFontWrappedAlign(f, wrapAlign);
    SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, c.text.c_str(), white, static_cast<Uint32>(wrap));
    if (!s) {
      Log::Line(std::string("text: cannot render \"") + c.text + "\": " + TTF_GetError());
      return;
    }
    *w = s->w;
    *h = s->h;
    if (mask && s->format->BytesPerPixel == 4 && SDL_LockSurface(s) == 0) {
      const std::size_t need = static_cast<std::size_t>(s->w) * static_cast<std::size_t>(s->h);
      if (mask->capacity() < need) {
        // Room for whatever its box can hold (the box is the wrap width, and at least as tall as the
        // box, grown by the outline like the width): a counter that gains a digit, or a damage
        // number, renders into the storage it already has.
        const int grow = wrap - std::max(1, c.boxW);
        const std::size_t room =
            static_cast<std::size_t>(wrap) * static_cast<std::size_t>(std::max(s->h, std::max(1, c.boxH) + grow));
        mask->reserve(std::max(need, room));
      }
      mask->resize(need);
      const Uint32 amask = s->format->Amask;
      const int ashift = s->format->Ashift;
      for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x)
          (*mask)[static_cast<std::size_t>(y) * static_cast<std::size_t>(s->w) + static_cast<std::size_t>(x)] =
              static_cast<std::uint8_t>((row[x] & amask) >> ashift);
      }
      SDL_UnlockSurface(s);
    }
    SDL_FreeSurface(s);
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
      render(f, nullptr, &sw, &sh, boxW);
      lines = std::max(1, static_cast<int>(std::lround(static_cast<float>(sh) / static_cast<float>(skip))));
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
  if (c.fill.empty()) c.w = c.h = 0;
  if (c.outline.empty()) c.ow = c.oh = 0;
  c.composed = false;
  const int skip = TTF_FontLineSkip(Font(px, c.bold, 0));
  lines = std::max(1, static_cast<int>(std::lround(static_cast<float>(c.h) / static_cast<float>(skip))));
  // A centred or right-aligned text is rendered into a picture as wide as its box, so the
  // picture's width says nothing of the text's: measure the columns its glyphs cover (their
  // faintest edge pixels aside). The outline is a rim around them and is not counted. In the
  // composed texture the fill sits one outline width in.
  int inkLo = std::numeric_limits<int>::max(), inkHi = -1;
  for (int y = 0; y < c.h; ++y) {
    const std::uint8_t* row = c.fill.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(c.w);
    for (int x = 0; x < c.w; ++x)
      if (row[x] >= 64) {
        inkLo = std::min(inkLo, x);
        inkHi = std::max(inkHi, x);
      }
  }
  if (inkHi < inkLo) inkLo = inkHi = 0;
  c.inkLeft = inkLo + (c.outline.empty() ? 0 : c.fitOutlinePx);
  c.drawnW = static_cast<float>(inkHi - inkLo + 1) / scale;
  c.drawnH = static_cast<float>((lines - 1) * skip + px) / scale;
  c.lines = lines;
  ++textRenders_;
}

void SdlCanvas::DrawOne(const DrawText& t, float scale) {
  const int px = std::max(4, static_cast<int>(std::lround(t.size * scale)));
  const int opx = t.outlineWidth > 0 ? std::max(1, static_cast<int>(std::lround(t.outlineWidth * scale))) : 0;
  const int boxW = static_cast<int>(std::floor(t.w * scale)), boxH = static_cast<int>(std::floor(t.h * scale));
  CachedText& c = TextFor(t.key);
  c.lastUsed = frame_;
  if (c.text != *t.text || c.px != px || c.outlinePx != opx || c.bold != t.bold || c.align != t.align ||
      c.boxW != boxW || c.boxH != boxH || c.fill.empty()) {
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
  if (c.fill.empty()) return;
  auto Byte = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  const std::array<Uint8, 8> colours{Byte(t.color.r),        Byte(t.color.g),        Byte(t.color.b),
                                     Byte(t.color.a),        Byte(t.outlineColor.r), Byte(t.outlineColor.g),
                                     Byte(t.outlineColor.b), Byte(t.outlineColor.a)};
  if (!c.composed || c.colours != colours) Compose(c, colours);
  if (!c.texture) return;
  const float w = static_cast<float>(c.w) / scale, h = static_cast<float>(c.h) / scale;
  float x = t.x + (t.w - w) / 2;
  if (t.align == Text::Align::Left)
    x = t.x;
  else if (t.align == Text::Align::Right)
    x = t.x + t.w - w;
  const float y = t.y + (t.h - h) / 2;
  const float o = static_cast<float>(c.outline.empty() ? 0 : c.fitOutlinePx) / scale;
  const SDL_FRect dst{x - o, y - o, static_cast<float>(c.tw) / scale, static_cast<float>(c.th) / scale};
  c.drawnLeft = dst.x + static_cast<float>(c.inkLeft) / scale;
  SDL_RenderCopyF(renderer_, c.texture, nullptr, &dst);
}

void SdlCanvas::Compose(CachedText& c, const std::array<Uint8, 8>& colours) {
  // The outline twice (a slight drop under it gives the chunky, raised look of game lettering,
  // then the rim), the fill over them: put together here once, in their colours, so a frame
  // blends one picture per text instead of three tinted ones. The layers are combined the way
  // blending them one by one onto the screen would combine them, fade included.
  const bool outlined = !c.outline.empty();
  const int o = outlined ? c.fitOutlinePx : 0;
  // The drop is 0.6 of the outline, between two rows as filtering would place it.
  const float drop = static_cast<float>(o) * 0.6f;
  const int drop0 = static_cast<int>(drop);
  const float dropShare = drop - static_cast<float>(drop0);
  const int tw = outlined ? std::max(c.ow, o + c.w) : c.w,
            th = outlined ? std::max(c.oh + drop0 + (dropShare > 0 ? 1 : 0), o + c.h) : c.h;
  if (tw <= 0 || th <= 0) return;
  if (!c.texture || c.tw != tw || c.th != th) {
    if (c.texture) SDL_DestroyTexture(c.texture);
    c.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, tw, th);
    c.tw = tw;
    c.th = th;
    if (!c.texture) {
      Log::Line(std::string("text: no texture for \"") + c.text + "\": " + SDL_GetError());
      return;
    }
    SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
  }
  c.colours = colours;
  c.composed = true;
  const float fr = colours[0], fg = colours[1], fb = colours[2], fa = colours[3] / 255.0f;
  const float orr = colours[4], og = colours[5], ob = colours[6], oa = colours[7] / 255.0f;
  // Clear texels carry the colour at the text's rim, so filtering never darkens its edge.
  const float er = outlined ? orr : fr, eg = outlined ? og : fg, eb = outlined ? ob : fb;
  // A coverage byte as a share: the same float as dividing it every time.
  static const std::array<float, 256> kShare = [] {
    std::array<float, 256> t{};
    for (std::size_t i = 0; i < t.size(); ++i) t[i] = static_cast<float>(i) / 255.0f;
    return t;
  }();
  // Rounded half away from zero, as lround does, and held to a byte, without a library call a
  // channel: every texel of every new text goes through it four times.
  auto byte = [](float v) -> Uint32 {
    const double d = static_cast<double>(v) + 0.5;
    if (!(d > 0)) return 0;
    return d >= 255 ? 255u : static_cast<Uint32>(d);
  };
  const Uint32 clear = byte(er) << 16 | byte(eg) << 8 | byte(eb);
  auto row = [](const std::vector<std::uint8_t>& m, int w, int h, int y) -> const std::uint8_t* {
    return y < 0 || y >= h ? nullptr : m.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w);
  };
  // Put together and uploaded a band of rows at a time: no copy of the whole picture is kept
  // beside the texture.
  constexpr int kBand = 16;
  composed_.resize(static_cast<std::size_t>(tw) * static_cast<std::size_t>(std::min(th, kBand)));
  for (int y = 0; y < th; ++y) {
    const int band = y % kBand;
    const std::uint8_t* rim = outlined ? row(c.outline, c.ow, c.oh, y) : nullptr;
    const std::uint8_t* under0 = outlined ? row(c.outline, c.ow, c.oh, y - drop0) : nullptr;
    const std::uint8_t* under1 = outlined ? row(c.outline, c.ow, c.oh, y - drop0 - 1) : nullptr;
    const std::uint8_t* fill = row(c.fill, c.w, c.h, y - o);
    Uint32* out = composed_.data() + static_cast<std::size_t>(band) * static_cast<std::size_t>(tw);
    for (int x = 0; x < tw; ++x) {
      const bool inOutline = x < c.ow, inFill = fill && x >= o && x - o < c.w;
      const std::uint8_t cr = rim && inOutline ? rim[x] : 0, c0 = under0 && inOutline ? under0[x] : 0,
                         c1 = under1 && inOutline ? under1[x] : 0, cf = inFill ? fill[x - o] : 0;
      // Most of a text's box is bare.
      if ((cr | c0 | c1 | cf) == 0) {
        out[x] = clear;
        continue;
      }
      float ao = 0;
      if (outlined) {
        const float edge = kShare[cr] * oa;
        const float under = (kShare[c0] * (1 - dropShare) + kShare[c1] * dropShare) * oa;
        ao = edge + under * (1 - edge);
      }
      const float af = kShare[cf] * fa;
      const float a = af + ao * (1 - af);
      float r = er, g = eg, b = eb;
      if (a > 0) {
        const float k = ao * (1 - af);
        r = (fr * af + orr * k) / a;
        g = (fg * af + og * k) / a;
        b = (fb * af + ob * k) / a;
      }
      out[x] = byte(a * 255) << 24 | byte(r) << 16 | byte(g) << 8 | byte(b);
    }
    if (band == kBand - 1 || y == th - 1) {
      const SDL_Rect rows{0, y - band, tw, band + 1};
      SDL_UpdateTexture(c.texture, &rows, composed_.data(), tw * 4);
    }
  }
}
