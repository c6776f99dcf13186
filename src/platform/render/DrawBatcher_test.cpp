/*
 * Checks that DrawBatcher joins quads into fewer calls without disturbing the order where pictures
 * overlap. ListOf turns a short table of items into a draw list with one command each, Merge
 * rewrites that list, and DrawnOrder reads back the marks hidden in the vertices' red channel.
 */
#include "render/DrawBatcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One quad a command, each marked by its red level, so the order it is drawn in can be read back.
struct Item {
  int page;  // -1: a text's box
  float x, y, w, h;
  bool solid = false;
};

DrawList ListOf(const std::vector<Item>& items, std::vector<std::string>& texts) {
  DrawList d;
  // The draw list keeps pointers to these strings. Reserving room for every item keeps push_back
  // from moving them, and the caller must keep the vector alive as long as the list.
  texts.reserve(items.size());
  for (std::size_t i = 0; i < items.size(); ++i) {
    const Item& it = items[i];
    // Marks start at 1 and must fit a byte, so a case can hold at most 255 items.
    const auto mark = static_cast<std::uint8_t>(i + 1);
    if (it.page < 0) {
      // The outline width is 0, so the batcher widens this box by just 2 pixels on each side.
      texts.push_back("T");
      d.texts.push_back({&texts.back(), &texts.back(), it.x, it.y, it.w, it.h, 20, Color::White(), Color::Black(), 0,
                         Text::Align::Center, false});
      d.commands.push_back({DrawCommand::Kind::Text, static_cast<int>(d.texts.size()) - 1, 0});
      continue;
    }
    const int base = static_cast<int>(d.vertices.size());
    d.vertices.push_back({it.x, it.y, mark, 0, 0, 255, 0, 0});
    d.vertices.push_back({it.x + it.w, it.y, mark, 0, 0, 255, 1, 0});
    d.vertices.push_back({it.x + it.w, it.y + it.h, mark, 0, 0, 255, 1, 1});
    d.vertices.push_back({it.x, it.y + it.h, mark, 0, 0, 255, 0, 1});
    const int first = static_cast<int>(d.indices.size());
    d.indices.insert(d.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    d.commands.push_back({DrawCommand::Kind::Atlas, first, 6, it.page, it.solid});
  }
  return d;
}

// The marks in the order they are drawn (a text counts as its position in the list).
std::vector<int> DrawnOrder(const DrawList& d) {
  std::vector<int> order;
  for (const DrawCommand& c : d.commands) {
    if (c.kind == DrawCommand::Kind::Text) {
      // Negative, so a text cannot be mistaken for a quad's mark: text 0 becomes -1.
      order.push_back(-(c.first + 1));
      continue;
    }
    // Six indices make a quad and all its vertices carry the same mark, so the first index is
    // enough.
    for (int i = c.first; i < c.first + c.count; i += 6)
      order.push_back(d.vertices[static_cast<std::size_t>(d.indices[static_cast<std::size_t>(i)])].r);
  }
  return order;
}

}  // namespace

TEST(DrawBatcherTest, QuadsOfAPageJoinAnEarlierCallOnlyWhenNothingBetweenOverlapsThem) {
  struct Case {
    const char* what;
    std::vector<Item> items;
    std::size_t commands;    // after joining
    std::vector<int> order;  // marks as drawn; texts as -(their number + 1)
  };
  // In the first case quad 3 skips the page 1 quad it does not touch and joins quad 1, then quad 4
  // joins quad 2: two calls, drawn 1, 3, 2, 4. In the third case quad 4 passes the page 2 quad and
  // lands behind quad 2 in the same call, so it is still drawn over it.
  const Case cases[] = {
      {"a HUD on two pages, nothing overlapping",
       {{0, 0, 0, 50, 50}, {1, 100, 0, 50, 50}, {0, 200, 0, 50, 50}, {1, 300, 0, 50, 50}},
       2,
       {1, 3, 2, 4}},
      {"the third lies over the second: it stays after it",
       {{0, 0, 0, 50, 50}, {1, 100, 0, 50, 50}, {0, 120, 20, 50, 50}},
       3,
       {1, 2, 3}},
      {"it joins past a quad it does not touch, even one of its own page it lies over",
       {{0, 0, 0, 50, 50}, {1, 100, 0, 50, 50}, {2, 300, 0, 50, 50}, {1, 110, 10, 20, 20}},
       3,
       {1, 2, 4, 3}},
      {"not past one it touches",
       {{0, 0, 0, 50, 50}, {2, 100, 0, 50, 50}, {1, 300, 0, 50, 50}, {0, 110, 10, 20, 20}},
       4,
       {1, 2, 3, 4}},
      {"a text it would move under keeps it after the text",
       {{0, 0, 0, 50, 50}, {-1, 100, 0, 80, 40}, {0, 120, 10, 20, 20}},
       3,
       {1, -1, 3}},
      {"a text elsewhere does not",
       {{0, 0, 0, 50, 50}, {-1, 400, 0, 80, 40}, {1, 100, 0, 50, 50}, {0, 200, 0, 50, 50}},
       3,
       {1, 4, -1, 3}},
      {"opaque and blended quads of one page stay apart",
       {{0, 0, 0, 50, 50, true}, {1, 100, 0, 50, 50}, {0, 200, 0, 50, 50}},
       3,
       {1, 2, 3}},
      {"edges that only touch do not overlap",
       {{0, 0, 0, 50, 50}, {1, 50, 0, 50, 50}, {0, 100, 0, 50, 50}},
       2,
       {1, 3, 2}},
  };
  // One batcher serves all cases, so anything left over from an earlier Merge would show up in the
  // next.
  DrawBatcher batcher;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> texts;
    DrawList d = ListOf(c.items, texts);
    const std::size_t quads = d.indices.size();
    batcher.Merge(d);
    EXPECT_EQ(d.commands.size(), c.commands);
    // Joining reorders indices but may neither drop nor repeat them.
    EXPECT_EQ(d.indices.size(), quads);
    EXPECT_EQ(DrawnOrder(d), c.order);
    for (const DrawCommand& k : d.commands)
      if (k.kind == DrawCommand::Kind::Atlas)
        for (int i = k.first; i < k.first + k.count; i += 6) {
          const int mark = d.vertices[static_cast<std::size_t>(d.indices[static_cast<std::size_t>(i)])].r;
          // The mark leads back to the item, which shows that no quad ended up in a call for
          // another page.
          EXPECT_EQ(c.items[static_cast<std::size_t>(mark - 1)].page, k.page) << "quad " << mark;
        }
  }
}
