#ifdef STRIKELINE_HAS_WINDOW
#include "sdl/SdlCanvas.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

// The canvas drawn by SDL's software renderer into a picture in memory: no window, no display.
namespace {

std::string DejaVu(const char* file) {
  for (const char* d : {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/dejavu", "/usr/share/fonts/TTF"}) {
    const std::string p = std::string(d) + "/" + file;
    if (SDL_RWops* f = SDL_RWFromFile(p.c_str(), "rb")) {
      SDL_RWclose(f);
      return p;
    }
  }
  return {};
}

class CanvasPicture : public ::testing::Test {
 protected:
  static constexpr int kW = 320, kH = 160;
  void SetUp() override {
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    regular_ = DejaVu("DejaVuSans.ttf");
    bold_ = DejaVu("DejaVuSans-Bold.ttf");
    ASSERT_FALSE(regular_.empty() || bold_.empty()) << "the DejaVu fonts are not installed";
    drawn_ = Picture();
    expected_ = Picture();
    renderer_ = SDL_CreateSoftwareRenderer(drawn_);
    ASSERT_NE(renderer_, nullptr) << SDL_GetError();
    canvas_ = std::make_unique<SdlCanvas>(renderer_, regular_, bold_);
  }
  void TearDown() override {
    canvas_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(drawn_);
    SDL_FreeSurface(expected_);
    TTF_Quit();
  }
  // A picture the size of the test's canvas, filled with a pattern for blending to show against.
  static SDL_Surface* Picture() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGB888);
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x)
        static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] =
            SDL_MapRGB(s->format, static_cast<Uint8>(x * 255 / kW), static_cast<Uint8>(y * 255 / kH), 90);
    return s;
  }
  void Clear(SDL_Surface* s) {
    SDL_Surface* fresh = Picture();
    SDL_BlitSurface(fresh, nullptr, s, nullptr);
    SDL_FreeSurface(fresh);
  }
  // The largest difference of any colour channel between the two pictures' pixels at (x, y).
  int Difference(int x, int y) const {
    const Uint32 a = static_cast<Uint32*>(drawn_->pixels)[y * drawn_->pitch / 4 + x];
    const Uint32 b = static_cast<Uint32*>(expected_->pixels)[y * expected_->pitch / 4 + x];
    int worst = 0;
    for (int shift : {0, 8, 16})
      worst = std::max(worst, std::abs(static_cast<int>((a >> shift) & 255) - static_cast<int>((b >> shift) & 255)));
    return worst;
  }
  // The largest difference of any channel of any pixel between the two pictures.
  int LargestDifference() const {
    int worst = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) worst = std::max(worst, Difference(x, y));
    return worst;
  }

  std::string regular_, bold_;
  SDL_Surface* drawn_ = nullptr;
  SDL_Surface* expected_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SdlCanvas> canvas_;
};

DrawVertex V(float x, float y, Uint8 a, Uint8 r = 200, Uint8 g = 40, Uint8 b = 30) { return {x, y, r, g, b, a, 0, 0}; }

TEST_F(CanvasPicture, OpaqueAndTranslucentTrianglesLookAsIfAllWereBlended) {
  // Opaque, translucent, opaque and translucent again, overlapping, in one command: the canvas
  // draws the opaque runs without blending, which must not change a pixel.
  DrawList list;
  list.vertices = {V(10, 10, 255),
                   V(200, 20, 255),
                   V(60, 150, 255),
                   V(40, 30, 120, 20, 200),
                   V(300, 60, 120),
                   V(90, 140, 120, 20, 200),
                   V(150, 5, 255, 250, 250),
                   V(310, 150, 255, 10, 10),
                   V(120, 150, 255),
                   V(0, 0, 60, 255, 255, 0),
                   V(320, 0, 60, 255, 255, 0),
                   V(160, 160, 60, 255, 255, 0)};
  list.indices = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
  list.commands.push_back({DrawCommand::Kind::Triangles, 0, 12});
  canvas_->Draw(list, 1);

  SDL_Renderer* plain = SDL_CreateSoftwareRenderer(expected_);
  ASSERT_NE(plain, nullptr);
  SDL_SetRenderDrawBlendMode(plain, SDL_BLENDMODE_BLEND);
  SDL_RenderGeometry(plain, nullptr, reinterpret_cast<const SDL_Vertex*>(list.vertices.data()),
                     static_cast<int>(list.vertices.size()), list.indices.data(), 12);
  SDL_DestroyRenderer(plain);
  EXPECT_EQ(LargestDifference(), 0);
}

TEST_F(CanvasPicture, ATextLooksAsItsOutlineAndFillBlendedOneByOne) {
  // One widget's text through colour and fade changes: each frame must show that frame's
  // colours (the text's picture is kept between frames) and match its layers blended in turn.
  struct Case {
    const char* what;
    Color fill, outline;
    float outlineWidth;
  };
  const Case cases[] = {
      {"opaque, outlined", {1, 0.85f, 0.2f, 1}, {0.1f, 0.05f, 0.2f, 1}, 5},
      {"another colour", {0.2f, 0.6f, 1, 1}, {0.1f, 0.05f, 0.2f, 1}, 5},
      {"half faded", {0.2f, 0.6f, 1, 0.5f}, {0.1f, 0.05f, 0.2f, 0.5f}, 5},
      {"nearly gone", {0.2f, 0.6f, 1, 0.1f}, {0.1f, 0.05f, 0.2f, 0.1f}, 5},
      {"no outline", {0.9f, 0.9f, 0.9f, 1}, {0, 0, 0, 1}, 0},
  };
  const std::string text = "Lv: 1-15";
  const int px = 40;
  TTF_Font* fill = TTF_OpenFont(bold_.c_str(), px);
  TTF_Font* outline = TTF_OpenFont(bold_.c_str(), px);
  ASSERT_TRUE(fill && outline);
  TTF_SetFontHinting(fill, TTF_HINTING_LIGHT);
  TTF_SetFontHinting(outline, TTF_HINTING_LIGHT);
  TTF_SetFontOutline(outline, 5);  // its drop, 0.6 of it, falls on a whole row
  const SDL_Color white{255, 255, 255, 255};
  SDL_Surface* f = TTF_RenderUTF8_Blended_Wrapped(fill, text.c_str(), white, 300);
  SDL_Surface* o = TTF_RenderUTF8_Blended_Wrapped(outline, text.c_str(), white, 310);
  ASSERT_TRUE(f && o);
  // Texts of other sizes and outlines drawn first: the canvas resizes one font per face, and the
  // text must still come out as from fonts opened at its own size and outline.
  const std::string other = "Gold 12,345";
  const int otherKeys[3] = {};
  const float otherSizes[3][2] = {{22, 3}, {57, 7}, {40, 2}};
  for (int i = 0; i < 3; ++i) {
    DrawList list;
    list.texts.push_back(DrawText{&other, &otherKeys[i], 0, 0, 320, 100, otherSizes[i][0], Color::White(),
                                  Color::Black(), otherSizes[i][1], Text::Align::Left, true});
    list.commands.push_back({DrawCommand::Kind::Text, 0, 0});
    canvas_->Draw(list, 1);
  }
  const int key = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Clear(drawn_);
    Clear(expected_);
    // Left aligned in a box exactly as tall as the text: it lands on whole pixels.
    DrawText t{&text,
               &key,
               20.0f,
               30.0f,
               300.0f,
               static_cast<float>(f->h),
               px,
               c.fill,
               c.outline,
               c.outlineWidth,
               Text::Align::Left,
               true};
    DrawList list;
    list.texts.push_back(t);
    list.commands.push_back({DrawCommand::Kind::Text, 0, 0});
    canvas_->Draw(list, 1);

    auto blit = [&](SDL_Surface* s, Color k, int x, int y) {
      auto byte = [](float v) { return static_cast<Uint8>(std::lround(v * 255)); };
      SDL_SetSurfaceColorMod(s, byte(k.r), byte(k.g), byte(k.b));
      SDL_SetSurfaceAlphaMod(s, byte(k.a));
      SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
      SDL_Rect at{x, y, s->w, s->h};
      SDL_BlitSurface(s, nullptr, expected_, &at);
    };
    if (c.outlineWidth > 0) {
      blit(o, c.outline, 20 - 5, 30 - 5 + 3);  // the drop under the rim
      blit(o, c.outline, 20 - 5, 30 - 5);
    }
    blit(f, c.fill, 20, 30);
    EXPECT_LE(LargestDifference(), 3);  // three 8-bit blends round differently from one
  }
  SDL_FreeSurface(f);
  SDL_FreeSurface(o);
  TTF_CloseFont(fill);
  TTF_CloseFont(outline);
}

TEST_F(CanvasPicture, ATextIsMeasuredByTheColumnsItsGlyphsCoverWhateverItsAlignment) {
  // A centred or right-aligned text is rendered into a picture as wide as its box; what the
  // canvas reports drawn must still be the text, where the picture shows it.
  const std::string text = "Opacity 100 %";
  const int key = 0;
  const float boxX = 10, boxW = 300;
  float widths[3] = {};
  const Text::Align aligns[] = {Text::Align::Left, Text::Align::Center, Text::Align::Right};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    Clear(drawn_);
    DrawText t{&text, &key, boxX, 40, boxW, 60, 24, {1, 1, 1, 1}, {0, 0, 0, 1}, 0, aligns[i], true};
    DrawList list;
    list.texts.push_back(t);
    list.commands.push_back({DrawCommand::Kind::Text, 0, 0});
    canvas_->Draw(list, 1);
    float left = 0, w = 0, h = 0;
    ASSERT_TRUE(canvas_->DrawnText(&key, &left, &w, &h));
    // The columns the picture changed in.
    int first = kW, last = -1;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x)
        if (Difference(x, y) > 100) {
          first = std::min(first, x);
          last = std::max(last, x);
        }
    ASSERT_LE(first, last) << "the text drew nothing";
    EXPECT_NEAR(left, static_cast<float>(first), 1.5f);
    EXPECT_NEAR(w, static_cast<float>(last - first + 1), 2.5f);
    EXPECT_LT(w, boxW - 60) << "the text, not its box";
    widths[i] = w;
  }
  EXPECT_FLOAT_EQ(widths[0], widths[1]);
  EXPECT_FLOAT_EQ(widths[0], widths[2]);
}

TEST_F(CanvasPicture, TurnedAndMirroredRastersLandWhereTheirTrianglesWould) {
  // A raster whose texels tell where they are (red across, green down) drawn as a turned or
  // mirrored quad: the canvas copies it with a rotation instead of the triangle filler, which must
  // put every texel where the quad's two triangles would, give or take a pixel at its rim.
  constexpr int kPage = 64;
  std::vector<std::uint8_t> texels(kPage * kPage * 4);
  for (int y = 0; y < kPage; ++y)
    for (int x = 0; x < kPage; ++x) {
      std::uint8_t* t = &texels[static_cast<std::size_t>(y * kPage + x) * 4];
      t[0] = static_cast<std::uint8_t>(x * 4);
      t[1] = static_cast<std::uint8_t>(y * 4);
      t[2] = 200;
      t[3] = 255;
    }
  canvas_->MakePage(0, kPage, kPage, false);
  canvas_->Upload(0, 0, 0, kPage, kPage, texels.data());
  SDL_Renderer* plain = SDL_CreateSoftwareRenderer(expected_);
  ASSERT_NE(plain, nullptr);
  SDL_Texture* page = SDL_CreateTexture(plain, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, kPage, kPage);
  ASSERT_NE(page, nullptr);
  SDL_UpdateTexture(page, nullptr, texels.data(), kPage * 4);
  SDL_SetTextureBlendMode(page, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(page, SDL_ScaleModeNearest);

  struct Case {
    const char* what;
    float degrees;
    bool mirrored;
    Uint8 alpha;
  };
  const Case cases[] = {{"upright", 0, false, 255},         {"mirrored", 0, true, 255},
                        {"a quarter turn", 90, false, 255}, {"turned", 33, false, 255},
                        {"turned back", -140, false, 160},  {"turned and mirrored", 57, true, 255}};
  // Texels 8..48 across and 16..40 down, 40 x 24 pixels on screen around (160, 80).
  const float u0 = 8.0f / kPage, v0 = 16.0f / kPage, u1 = 48.0f / kPage, v1 = 40.0f / kPage;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Clear(drawn_);
    Clear(expected_);
    const float a = c.degrees * 3.14159265f / 180, cs = std::cos(a), sn = std::sin(a), flip = c.mirrored ? -1.0f : 1.0f;
    auto at = [&](float x, float y) {  // a corner relative to the middle, as the screen shows it
      x *= flip;
      return SDL_FPoint{160 + x * cs - y * sn, 80 + x * sn + y * cs};
    };
    const SDL_FPoint p[4] = {at(-20, -12), at(20, -12), at(20, 12), at(-20, 12)};
    DrawList list;
    const float uv[4][2] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    for (int k = 0; k < 4; ++k) list.vertices.push_back({p[k].x, p[k].y, 255, 255, 255, c.alpha, uv[k][0], uv[k][1]});
    list.indices = {0, 1, 2, 0, 2, 3};
    list.commands.push_back({DrawCommand::Kind::Atlas, 0, 6, 0, false});
    canvas_->Draw(list, 1);
    SDL_SetTextureAlphaMod(page, c.alpha);
    SDL_RenderGeometry(plain, page, reinterpret_cast<const SDL_Vertex*>(list.vertices.data()), 4, list.indices.data(),
                       6);
    SDL_RenderFlush(plain);
    // A texel one step off is 4 levels; a quad turned the wrong way or mirrored on the wrong side
    // is off by a hundred over most of its area. The rim may differ by a pixel.
    int off = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x)
        if (Difference(x, y) > 12) ++off;
    EXPECT_LE(off, 2 * (40 + 24) + 8) << "pixels off of the quad's " << 40 * 24;
  }
  SDL_DestroyTexture(page);
  SDL_DestroyRenderer(plain);
}

TEST_F(CanvasPicture, ATextComesBackTheSameAfterItsEntryWasLetGoOrTakenOver) {
  // Texts live in a pool of entries that keep their storage: a widget's text coming back after
  // its entry went to other texts (let go while hidden, or taken when the pool was full) must be
  // drawn as it was, not with what another text left in the entry.
  const std::string text = "PAUSED", other = "Gold 12,345";
  const int key = 0;
  auto one = [&](const std::string& s, const void* k, float x) {
    DrawList list;
    list.texts.push_back(
        DrawText{&s, k, x, 40, 280, 60, 36, {1, 0.85f, 0.2f, 1}, {0.1f, 0.05f, 0.2f, 1}, 4, Text::Align::Center, true});
    list.commands.push_back({DrawCommand::Kind::Text, 0, 0});
    canvas_->Draw(list, 1);
  };
  one(text, &key, 20);
  SDL_BlitSurface(drawn_, nullptr, expected_, nullptr);
  float left0 = 0, w0 = 0, h0 = 0;
  ASSERT_TRUE(canvas_->DrawnText(&key, &left0, &w0, &h0));
  std::vector<int> others(700);
  struct Case {
    const char* what;
    std::function<void()> between;
  } cases[] = {
      {"let go while hidden, then its entry reused",
       [&] {
         for (int i = 0; i < 300; ++i) canvas_->Draw(DrawList{}, 1);
         for (int i = 0; i < 3; ++i) one(other, &others[static_cast<std::size_t>(i)], 0);
       }},
      {"taken over by newer texts while the pool was full",
       [&] {
         for (int& k : others) one(other, &k, 0);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.between();
    Clear(drawn_);
    one(text, &key, 20);
    EXPECT_EQ(LargestDifference(), 0);
    float left = 0, w = 0, h = 0;
    ASSERT_TRUE(canvas_->DrawnText(&key, &left, &w, &h));
    EXPECT_EQ(left, left0);
    EXPECT_EQ(w, w0);
    EXPECT_EQ(h, h0);
  }
}

TEST(SdlCanvasCover, OnlyOpaqueQuadsThatLeaveNoColumnUncoveredSkipTheClear) {
  // Tiles of a scrolling backdrop, left and right edges and tops and bottoms in canvas pixels.
  struct Tile {
    float x0, x1, y0, y1;
  };
  struct Case {
    const char* what;
    std::vector<Tile> tiles;
    bool solid;
    bool covers;
  };
  const Case cases[] = {
      {"two tiles, the second from where the first ends", {{-553, 874, -100, 600}, {873, 2300, -100, 600}}, true, true},
      {"the same, listed right to left", {{873, 2300, -100, 600}, {-553, 874, -100, 600}}, true, true},
      {"a column between them", {{-553, 870, -100, 600}, {873, 2300, -100, 600}}, true, false},
      {"short of the bottom", {{-10, 1010, 0, 590}}, true, false},
      {"blended", {{-10, 1010, 0, 600}}, false, false},
      {"one tile, the whole canvas", {{0, 1000, 0, 600}}, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DrawList list;
    for (const Tile& t : c.tiles) {
      const int base = static_cast<int>(list.vertices.size());
      list.vertices.push_back({t.x0, t.y0, 255, 255, 255, 255, 0, 0});
      list.vertices.push_back({t.x1, t.y0, 255, 255, 255, 255, 1, 0});
      list.vertices.push_back({t.x1, t.y1, 255, 255, 255, 255, 1, 1});
      list.vertices.push_back({t.x0, t.y1, 255, 255, 255, 255, 0, 1});
      list.indices.insert(list.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    list.commands.push_back({DrawCommand::Kind::Atlas, 0, static_cast<int>(list.indices.size()), 8, c.solid});
    EXPECT_EQ(SdlCanvas::Covers(list, 1000, 600), c.covers);
  }
  DrawList none;
  EXPECT_FALSE(SdlCanvas::Covers(none, 1000, 600));
}

}  // namespace
#endif
