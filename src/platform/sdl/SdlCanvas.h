#pragma once
#include <SDL.h>
#include <SDL_ttf.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "render/DrawList.h"
#include "render/ShapeAtlas.h"

class MappedFile;

// Puts a draw list on the renderer: triangles through SDL_RenderGeometry, texts as cached
// textures. Text is rasterized at the window's real pixel size (crisp at any scale) as coverage
// masks of its fill and its outline, kept; they are composed into one texture in the text's
// colours, again only when a colour or the fade changes, so a frame blends one picture per text.
// A text is rendered again only when its string, size or weight changes. Rasterised shapes live
// in atlas pages, one texture each.
class SdlCanvas final : public AtlasTarget {
 public:
  SdlCanvas(SDL_Renderer* renderer, std::string regularFont, std::string boldFont);
  ~SdlCanvas() override;
  SdlCanvas(const SdlCanvas&) = delete;
  SdlCanvas& operator=(const SdlCanvas&) = delete;

  // Draws the list in canvas coordinates onto the current target. `pixelScale` is how many
  // output pixels one canvas pixel covers (text is rasterized at that density).
  void Draw(const DrawList& list, float pixelScale);
  std::int64_t textRenders() const { return textRenders_; }
  // Drawn by SDL's software renderer (a plain copy costs half a tinted or faded one).
  bool software() const { return software_; }
  std::size_t cachedTexts() const { return texts_.size() - freeTexts_.size(); }
  // Texels its textures hold: the atlas's pages and the texts' pictures.
  std::int64_t textureTexels() const;
  // Where, in canvas pixels, the widget keyed `key` drew its text in the last frame (after
  // fitting it to its box): the left edge of the pixels it covers, their width and the lines'
  // height; false if it drew none.
  bool DrawnText(const void* key, float* left, float* w, float* h) const;
  // The share of its asked size that text was drawn at, and its number of lines.
  bool DrawnTextFit(const void* key, float* share, int* lines) const;
  // Whether the list's first quads are opaque and cover the whole `w` x `h` canvas, so nothing
  // under them can show.
  static bool Covers(const DrawList& list, float w, float h);
  void MakePage(int page, int w, int h, bool drawn) override;
  bool DrawTriangles(int page, int y0, int y1, std::span<const DrawVertex> vertices,
                     std::span<const int> indices) override;
  void DropPage(int page) override;
  void Upload(int page, int x, int y, int w, int h, const std::uint8_t* rgba) override;

 private:
  struct CachedText {
    const void* key = nullptr;      // the widget drawing it; null while the entry is free
    const void* lastKey = nullptr;  // while free: the widget it last drew, which gets it back first
    std::string text;
    int px = 0, outlinePx = 0;        // as asked
    int boxW = 0, boxH = 0;           // the box it was fitted to, in pixels
    int fitPx = 0, fitOutlinePx = 0;  // as drawn
    float drawnW = 0, drawnH = 0;     // canvas pixels
    int inkLeft = 0;                  // the glyphs' first column, in the texture's pixels
    float drawnLeft = 0;              // where that column was drawn, in canvas pixels
    int lines = 1;
    bool bold = false;
    Text::Align align = Text::Align::Center;
    std::vector<std::uint8_t> fill, outline;  // coverage, a byte a pixel
    int w = 0, h = 0, ow = 0, oh = 0;
    SDL_Texture* texture = nullptr;  // fill and outline put together in their colours
    int tw = 0, th = 0;
    std::array<Uint8, 8> colours{};  // fill and outline RGBA the texture was composed in
    bool composed = false;
    std::int64_t lastUsed = 0;
  };
  TTF_Font* Font(int px, bool bold, int outlinePx);
  void DrawOne(const DrawText& t, float scale);
  // Renders the cached text at the largest size up to the asked one that fits its box.
  void RenderFitted(CachedText& c, int wrapAlign, float scale);
  void Compose(CachedText& c, const std::array<Uint8, 8>& colours);
  void Release(CachedText& c);
  void Evict();
  const CachedText* FindText(const void* key) const;
  // The entry of `key`'s text, taken from the free ones (or from the text drawn longest ago) when
  // it has none.
  CachedText& TextFor(const void* key);
  std::size_t TextSlot(const void* key) const;
  void IndexTexts();
  void DrawQuads(const DrawList& list, const DrawCommand& c, float scale);
  // Untextured triangles in order; 0, or -1 when the renderer refused some.
  int Triangles(std::span<const DrawVertex> vertices, const int* indices, int count);

  SDL_Renderer* renderer_;
  std::string regular_, bold_;
  std::shared_ptr<const MappedFile> regularFile_, boldFile_;  // outlive every font opened from them
  // One font a face (regular, bold) and kind (plain, outlined), resized to each text as it is
  // rendered: a new text size opens nothing (no parse of the face's tables, no allocation), and
  // the fonts are as many whatever the sizes a screen asks for.
  struct Face {
    TTF_Font* font = nullptr;
    int px = 0, outlinePx = 0;
  };
  std::array<Face, 4> faces_{};
  // Texts by the widget drawing them, in a pool made once and found by open addressing. A text
  // not drawn for a while gives up its texture and its entry, but the entry keeps the storage of
  // its string and masks (up to a size), and goes back to that widget first: a pause screen shown
  // again, or a popup back from its pool, allocates nothing.
  static constexpr std::size_t kTexts = 512;
  std::vector<CachedText> texts_;
  std::vector<std::int32_t> textIndex_;  // entry by key; -1 is a free slot
  std::vector<std::int32_t> freeTexts_;
  std::int64_t frame_ = 0;
  std::int64_t textRenders_ = 0;
  struct Page {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
  };
  std::vector<Page> pages_;
  std::vector<std::uint8_t> converted_;
  std::vector<Uint32> composed_;  // a band of a text's picture on its way to its texture
  Uint32 pageFormat_ = SDL_PIXELFORMAT_ARGB8888;
  Uint32 backdropFormat_ = SDL_PIXELFORMAT_ARGB8888;
  bool software_ = false;
};
