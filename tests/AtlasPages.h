#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "render/ShapeAtlas.h"

// An atlas target whose pages are pictures in memory, so a test can read back what the atlas
// put in them. How it draws triangles into a page is the test's own.
class AtlasPages : public AtlasTarget {
 public:
  struct Page {
    int w = 0, h = 0;
    std::vector<std::uint8_t> rgba;
  };
  void MakePage(int page, int w, int h, bool) override {
    if (static_cast<std::size_t>(page) >= pages.size()) pages.resize(static_cast<std::size_t>(page) + 1);
    pages[static_cast<std::size_t>(page)] = {w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h * 4)};
  }
  void DropPage(int page) override {
    if (static_cast<std::size_t>(page) < pages.size()) pages[static_cast<std::size_t>(page)] = {};
    ++dropped;
  }
  void Upload(int page, int x, int y, int w, int h, const std::uint8_t* rgba) override {
    Page& p = pages.at(static_cast<std::size_t>(page));
    ASSERT_LE(x + w, p.w);
    ASSERT_LE(y + h, p.h);
    for (int r = 0; r < h; ++r)
      std::copy(rgba + static_cast<std::size_t>(r) * w * 4, rgba + static_cast<std::size_t>(r + 1) * w * 4,
                p.rgba.begin() + (static_cast<std::size_t>(y + r) * p.w + x) * 4);
    uploadedRows += h;
  }

  std::vector<Page> pages;
  int dropped = 0;
  int uploadedRows = 0;
};
