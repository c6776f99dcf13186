/*
 * Draws the lab's levels as one SVG string, built from top to bottom by appending elements. A
 * first pass groups the rows by profile and finds the largest figures, which fix the axes and the
 * number of panels. Frames and grids go in next, then each profile's lines, bars and rings, and
 * the legends last. Later elements paint over earlier ones, so this order keeps the data above the
 * grid. The small lambdas that map a level or a figure to a position are shared by all these
 * steps.
 */
#include "app/lab/LabChart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

namespace {

constexpr double kWidth = 1000;
constexpr double kLeft = 70, kRight = 190, kTop = 56;
// The gap has to hold the level numbers under one panel and the caption above the next.
constexpr double kPanelHeight = 220, kGap = 72;
constexpr const char* kColours[] = {"#1f77b4", "#2ca02c", "#ff7f0e", "#9467bd", "#8c564b", "#17becf", "#7f7f7f"};
constexpr const char* kStuckColour = "#d62728";

std::string Num(double v, int decimals = 1) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  return buf;
}

// One pass over the characters, so the ampersand of an entity just written is not escaped a second
// time.
std::string Escape(const std::string& s) {
  std::string out;
  for (char c : s) {
    if (c == '&')
      out += "&amp;";
    else if (c == '<')
      out += "&lt;";
    else if (c == '>')
      out += "&gt;";
    else if (c == '"')
      out += "&quot;";
    else
      out += c;
  }
  return out;
}

// Only `s` is escaped. `extra` goes into the tag as it stands, so it must be well-formed
// attributes with a leading space.
std::string Text(double x, double y, const std::string& s, const char* anchor = "start", int size = 12,
                 const char* extra = "") {
  return "<text x=\"" + Num(x) + "\" y=\"" + Num(y) + "\" text-anchor=\"" + anchor + "\" font-size=\"" +
         std::to_string(size) + "\"" + extra + ">" + Escape(s) + "</text>\n";
}

std::string Line(double x1, double y1, double x2, double y2, const char* stroke, const char* extra = "") {
  return "<line x1=\"" + Num(x1) + "\" y1=\"" + Num(y1) + "\" x2=\"" + Num(x2) + "\" y2=\"" + Num(y2) + "\" stroke=\"" +
         stroke + "\"" + extra + "/>\n";
}

// A step between level ticks that gives at most a dozen labels; chapters of 15 when they fit.
int LevelStep(int span) {
  // The division drops the remainder: levels 1 to 120 have a span of 119, 119 / 5 = 23 is too
  // many, 119 / 10 = 11 fits, so the step is 10.
  for (int step : {1, 2, 5, 10, 15, 30, 60})
    if (span / step <= 12) return step;
  return 120;
}

// The top of an axis: the first of `tops` at or above the largest value.
double AxisTop(double largest, std::initializer_list<double> tops) {
  for (double top : tops)
    if (largest <= top) return top;
  // Past the last entry the axis ends on a multiple of it: with a last top of 1000, a largest
  // value of 2500 gives 3000.
  return std::ceil(largest / *(tops.end() - 1)) * *(tops.end() - 1);
}

}  // namespace

std::string LabChart::Svg(const std::vector<LabLevel>& levels, int firstLevel, int lastLevel,
                          const std::string& title) {
  const double plotRight = kWidth - kRight;
  // Kept at zero or more so that the divisor span + 1 in the level positions cannot reach zero.
  const int span = std::max(0, lastLevel - firstLevel);
  // Half a level of room at both ends, so the first and last bars stay inside the frame.
  auto x = [&](int level) { return kLeft + (plotRight - kLeft) * (level - firstLevel + 0.5) / (span + 1); };

  std::vector<std::string> profiles;
  std::map<std::string, std::vector<const LabLevel*>> byProfile;
  double slowest = 0, mostBattles = 0;
  bool path = false;
  for (const LabLevel& l : levels) {
    // `profiles` keeps the order of first appearance, which decides colours and legend rows, while
    // the map sorts by name. The test must come before the next line, which creates the map entry.
    if (!byProfile.count(l.profile)) profiles.push_back(l.profile);
    byProfile[l.profile].push_back(&l);
    if (auto t = l.MedianTimeToWinSeconds()) slowest = std::max(slowest, *t);
    if (l.onPath) path = true;
    // A level that was never won has no count and does not stretch the axis; its bar is drawn at
    // full height instead.
    if (l.battlesToPass) mostBattles = std::max(mostBattles, static_cast<double>(*l.battlesToPass));
  }
  // With no win at all `slowest` stays 0 and the axis still ends at 10, so the division by the top
  // is never by zero.
  const double timeTop = AxisTop(slowest, {10, 20, 30, 60, 90, 120, 180, 240, 300, 450, 600, 900});
  const double battlesTop = AxisTop(mostBattles, {4, 8, 20, 40, 80, 100, 200, 400, 1000});
  const int panels = path ? 3 : 2;
  auto top = [&](int panel) { return kTop + panel * (kPanelHeight + kGap); };
  // SVG's y grows downwards, so a rate of 1 lands on the panel's top edge and 0 on its bottom
  // edge.
  auto yRate = [&](double r) { return top(0) + kPanelHeight * (1 - r); };
  auto yTime = [&](double s) { return top(1) + kPanelHeight * (1 - std::min(s, timeTop) / timeTop); };
  auto yBattles = [&](double n) { return top(2) + kPanelHeight * (1 - std::min(n, battlesTop) / battlesTop); };
  // The last panel needs no gap below it, only 48 units for the level numbers and the axis
  // caption: two panels give 56 + 2 * 292 - 72 + 48 = 616.
  const double height = top(panels) - kGap + 48;

  std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Num(kWidth) + "\" height=\"" + Num(height) +
                    "\" viewBox=\"0 0 " + Num(kWidth) + " " + Num(height) +
                    "\" font-family=\"DejaVu Sans, sans-serif\">\n";
  svg += "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
  svg += Text(kLeft, 28, title, "start", 16, " font-weight=\"bold\"");

  // Frames, level grid and value grid of every panel.
  const int step = LevelStep(span);
  for (int panel = 0; panel < panels; ++panel) {
    const double t = top(panel);
    svg += "<rect x=\"" + Num(kLeft) + "\" y=\"" + Num(t) + "\" width=\"" + Num(plotRight - kLeft) + "\" height=\"" +
           Num(kPanelHeight) + "\" fill=\"none\" stroke=\"#333\"/>\n";
    for (int l = firstLevel; l <= lastLevel; ++l) {
      // The first level is labelled even when it is off the step: for 1 to 120 the labels are 1,
      // 10, 20 and so on up to 120.
      if (l != firstLevel && l % step != 0) continue;
      svg += Line(x(l), t, x(l), t + kPanelHeight, "#e5e5e5");
      svg += Text(x(l), t + kPanelHeight + 16, std::to_string(l), "middle", 11);
    }
    for (int i = 0; i <= 4; ++i) {
      const double f = i / 4.0;
      const double y = t + kPanelHeight * (1 - f);
      // The dashed middle line of the win-rate panel is the 0.5 that MarkStuck compares against.
      const bool half = panel == 0 && i == 2;
      svg += Line(kLeft, y, plotRight, y, half ? "#999" : "#e5e5e5", half ? " stroke-dasharray=\"5,4\"" : "");
      const std::string label = panel == 0   ? Num(f, 2)
                                : panel == 1 ? std::to_string(static_cast<int>(timeTop * f))
                                             : std::to_string(static_cast<int>(battlesTop * f));
      svg += Text(kLeft - 6, y + 4, label, "end", 11);
    }
  }
  svg += Text(kLeft, top(0) - 8, "win rate (0 to 1), per level", "start", 13);
  svg += Text(kLeft, top(1) - 8, "median time to win, seconds of game time (battles won)", "start", 13);
  if (path) svg += Text(kLeft, top(2) - 8, "battles the greedy path played to get past the level", "start", 13);
  svg += Text((kLeft + plotRight) / 2, top(panels - 1) + kPanelHeight + 36, "level", "middle", 12);

  // One line per profile; a level without a figure breaks its line.
  for (std::size_t p = 0; p < profiles.size(); ++p) {
    // The colours start over after the seventh profile. Red is not among them because it marks
    // stuck levels.
    const char* colour = kColours[p % std::size(kColours)];
    const auto& rows = byProfile[profiles[p]];
    // `value` picks a level's figure, or nothing, and `y` turns it into a height. After a missing
    // figure the path restarts with a move: figures on levels 2 and 4 but not 3 give "M M", two
    // separate pieces.
    auto polyline = [&](auto value, auto y) {
      std::string d;
      bool open = false;
      for (const LabLevel* l : rows) {
        const std::optional<double> v = value(*l);
        if (!v) {
          open = false;
          continue;
        }
        d += (open ? " L" : " M") + Num(x(l->level)) + "," + Num(y(*v));
        open = true;
      }
      if (!d.empty()) svg += "<path d=\"" + d + "\" fill=\"none\" stroke=\"" + colour + "\" stroke-width=\"1.8\"/>\n";
      // A figure with gaps on both sides is a move without a line and would not show, so short
      // ranges also get dots. Above 40 rows the dots are left out.
      if (rows.size() <= 40)
        for (const LabLevel* l : rows)
          if (auto v = value(*l))
            svg += "<circle cx=\"" + Num(x(l->level)) + "\" cy=\"" + Num(y(*v)) + "\" r=\"2.5\" fill=\"" + colour +
                   "\"/>\n";
    };
    // WinRate gives a number even for a level without battles, so this line has no breaks; the
    // time line breaks wherever no battle was won.
    polyline([](const LabLevel& l) { return std::optional<double>(l.WinRate()); }, yRate);
    polyline([](const LabLevel& l) { return l.MedianTimeToWinSeconds(); }, yTime);
    // The path's bars: red where it got stuck, full height where it never won; the five levels
    // that cost it most carry their numbers.
    const double barWidth = std::max(1.0, (plotRight - kLeft) / (span + 1) * 0.7);
    std::vector<const LabLevel*> costliest;
    for (const LabLevel* l : rows) {
      // A row that passes this test has also set `path`, so the third panel these bars are drawn
      // in exists.
      if (!l->onPath) continue;
      costliest.push_back(l);
      const double n = l->battlesToPass ? *l->battlesToPass : battlesTop;
      svg += "<rect x=\"" + Num(x(l->level) - barWidth / 2) + "\" y=\"" + Num(yBattles(n)) + "\" width=\"" +
             Num(barWidth) + "\" height=\"" + Num(top(2) + kPanelHeight - yBattles(n)) + "\" fill=\"" +
             (l->stuck ? kStuckColour : colour) + "\"/>\n";
    }
    // 1 << 30 puts levels that were never won ahead of the counted ones. The stable sort keeps
    // equal counts in the order of the rows, so the five labels come out the same on each run.
    std::stable_sort(costliest.begin(), costliest.end(), [](const LabLevel* a, const LabLevel* b) {
      return a->battlesToPass.value_or(1 << 30) > b->battlesToPass.value_or(1 << 30);
    });
    for (std::size_t i = 0; i < costliest.size() && i < 5; ++i) {
      const LabLevel* l = costliest[i];
      const double n = l->battlesToPass ? *l->battlesToPass : battlesTop;
      svg += Text(x(l->level), yBattles(n) - 4, std::to_string(l->level), "middle", 10, " fill=\"#d62728\"");
    }
    // A fixed profile's stuck points, ringed on its win rate.
    for (const LabLevel* l : rows) {
      // Stuck levels on a path are already shown by their red bars.
      if (!l->stuck || l->onPath) continue;
      const double cx = x(l->level), cy = yRate(l->WinRate());
      svg += "<circle cx=\"" + Num(cx) + "\" cy=\"" + Num(cy) + "\" r=\"6\" fill=\"none\" stroke=\"" + kStuckColour +
             "\" stroke-width=\"2\"/>\n";
      svg += Text(cx, cy - 9, std::to_string(l->level), "middle", 10, " fill=\"#d62728\"");
    }
    const double ly = top(0) + 14 + 20 * static_cast<double>(p);
    svg += Line(plotRight + 16, ly - 4, plotRight + 40, ly - 4, colour, " stroke-width=\"3\"");
    svg += Text(plotRight + 46, ly, profiles[p], "start", 12);
  }
  const bool fixed = std::any_of(levels.begin(), levels.end(), [](const LabLevel& l) { return !l.onPath; });
  if (fixed) {
    // The ring's key sits below the last profile name, so it moves down by 20 units with each
    // further profile.
    const double ly = top(0) + 14 + 20 * static_cast<double>(profiles.size()) + 8;
    svg += "<circle cx=\"" + Num(plotRight + 28) + "\" cy=\"" + Num(ly - 4) + "\" r=\"6\" fill=\"none\" stroke=\"" +
           kStuckColour + "\" stroke-width=\"2\"/>\n";
    // SVG text does not wrap by itself, so the legend is cut into short lines that fit the right
    // margin.
    const char* legend[] = {"stuck: won less", "than half, after a", "level won at least", "half the time"};
    for (std::size_t i = 0; i < std::size(legend); ++i)
      svg += Text(plotRight + 46, ly + 15 * static_cast<double>(i), legend[i], "start", 12);
  }
  if (path) {
    const double by = top(2) + 14;
    svg += "<rect x=\"" + Num(plotRight + 22) + "\" y=\"" + Num(by - 10) + "\" width=\"12\" height=\"12\" fill=\"" +
           kStuckColour + "\"/>\n";
    const char* barLegend[] = {"stuck: a whole", "round or more of", "battles to pass,", "or never won (full",
                               "height)"};
    for (std::size_t i = 0; i < std::size(barLegend); ++i)
      svg += Text(plotRight + 46, by + 15 * static_cast<double>(i), barLegend[i], "start", 12);
  }
  svg += "</svg>\n";
  return svg;
}
