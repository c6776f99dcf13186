/*
 * Checks the short number form in three ways: fixed examples, the calls that must change nothing,
 * and a comparison with a second implementation. Reference reaches its answer from printed decimal
 * digits, while the code under test rounds in integers, so a slip in one is unlikely to be
 * repeated in the other. The widget cases need an EngineFixture; the rest call the functions
 * directly.
 */
#include "profile/NumberText.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <string>

#include "EngineFixture.h"
#include "core/GameObject.h"
#include "core/Scene.h"
#include "ui/Text.h"

namespace {

// The views point at string literals, which outlive the table.
struct Row {
  std::int32_t value;
  std::string_view prefix;
  std::string_view suffix;
  std::string_view text;
};

// The letter follows the value, not the rounded result: 999996 gives 999.996, which rounds to
// 1000.00 and still prints with "k".
TEST(NumberTextTest, ShowsTheShortFormOfEveryExample) {
  const Row rows[] = {
      {0, "", "", "0"},
      {9999, "", "", "9999"},
      {10000, "", "", "10k"},
      {10005, "", "", "10.01k"},
      {12125, "", "", "12.12k"},  // an exact half in the third decimal goes to the even neighbour
      {12345, "", "", "12.35k"},
      {15500, "", "", "15.5k"},
      {999995, "", "", "999.99k"},  // the float quotient lies just below 999.995
      {999996, "", "", "1000k"},
      {999999, "", "", "1000k"},
      {1000000, "", "", "1m"},
      {999999999, "", "", "1000m"},  // exactly one billion as a float
      {1000000000, "", "", "1b"},
      {2147483647, "", "", "2.15b"},
      {250, "+", "", "+250"},
      {12000, "+ ", "  Atk", "+ 12k  Atk"},
      {1234567, "Highest Power ", "", "Highest Power 1.23m"},
      {7, "     ", "  Hp", "     7  Hp"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.value);
    EXPECT_EQ(NumberText(r.value, r.prefix, r.suffix), std::optional<std::string>(r.text));
  }
}

TEST(NumberTextTest, NegativeValuesHaveNoTextAndLeaveTheWidgetAlone) {
  EXPECT_EQ(NumberText(-1, "+", "k"), std::nullopt);
  EXPECT_EQ(NumberText(INT32_MIN), std::nullopt);

  std::string out = "kept";
  // -20000 is large enough to earn a letter if its sign were ignored, so an untouched q and out
  // show that the sign is checked before anything is written.
  float q = -7;
  EXPECT_FALSE(AppendNumberText(out, -20000, "+", "", &q));
  EXPECT_EQ(out, "kept");
  EXPECT_EQ(q, -7);

  EngineFixture fx;
  Text* text = fx.scene().CreateObject("total_Gold_Text")->AddComponent<Text>();
  RenderNumberText(text, 12345, "+");
  EXPECT_EQ(text->text(), "+12.35k");
  // Compared along with the text, since a negative value must return before SetText is reached.
  const auto revision = text->revision();
  RenderNumberText(text, -5, "+");
  EXPECT_EQ(text->text(), "+12.35k");
  EXPECT_EQ(text->revision(), revision);
  RenderNumberText(text, 3000);
  EXPECT_EQ(text->text(), "3000");
  EXPECT_THROW(RenderNumberText(nullptr, 1), std::invalid_argument);
}

TEST(NumberTextTest, ReportsTheScaledQuotientOnlyForLetteredForms) {
  float q = -1;
  NumberText(9999, "", "", &q);
  // 9999 is the last value printed in full, so no quotient exists and q keeps its -1.
  EXPECT_EQ(q, -1);
  NumberText(12125, "", "", &q);
  EXPECT_EQ(q, 12125.0f / 1000.0f);
  NumberText(2147483647, "", "", &q);
  EXPECT_EQ(q, 2147483647.0f / 1000000000.0f);
}

// An independent reference: the exact decimal expansion of the float quotient (glibc prints it
// digit for digit; 30 places cover every quotient of a value from 10000 up), rounded half to
// even by hand on the digits.
std::string Reference(std::int32_t v) {
  float divisor = 1000.0f;
  char letter = 'k';
  if (v >= 1000000000) {
    divisor = 1000000000.0f;
    letter = 'b';
  } else if (v >= 1000000) {
    divisor = 1000000.0f;
    letter = 'm';
  }
  // The division is done in float, as in the code under test; widening the result to double
  // changes nothing.
  const double q = static_cast<float>(v) / divisor;
  char exact[128];
  std::snprintf(exact, sizeof exact, "%.30f", q);
  std::string s = exact;
  const std::size_t point = s.find('.');
  // 12125 gives "12.125000...": keep becomes "1212" and rest starts with "5". Only zeros follow,
  // so it is an exact half, and 1212 is even and stays.
  std::string keep = s.substr(0, point) + s.substr(point + 1, 2);  // hundredths as digits
  const std::string rest = s.substr(point + 3);
  const bool aboveHalf = rest[0] > '5' || (rest[0] == '5' && rest.find_first_not_of('0', 1) != std::string::npos);
  const bool exactlyHalf = rest[0] == '5' && rest.find_first_not_of('0', 1) == std::string::npos;
  long long hundredths = std::stoll(keep);
  if (aboveHalf || (exactlyHalf && hundredths % 2 == 1)) ++hundredths;
  std::string out = std::to_string(hundredths / 100);
  // A cents value of 50 prints as ".5" and 5 as ".05"; the tens digit is written even when it is
  // 0.
  long long cents = hundredths % 100;
  if (cents != 0) {
    out += '.';
    out += static_cast<char>('0' + cents / 10);
    if (cents % 10) out += static_cast<char>('0' + cents % 10);
  }
  return out + letter;
}

TEST(NumberTextTest, AgreesWithExactDecimalRoundingAcrossTheRange) {
  std::setlocale(LC_NUMERIC, "C");  // the reference relies on printf's '.'
  // Every value of the "k" form is tried.
  for (std::int32_t v = 10000; v <= 999999; ++v) {
    ASSERT_EQ(NumberText(v).value(), Reference(v)) << v;
  }
  // The larger values are sampled. The counter is 64-bit because the last step goes past
  // INT32_MAX, and a step of 997 keeps the final digits changing.
  for (std::int64_t v = 1000000; v <= INT32_MAX; v += 997) {
    ASSERT_EQ(NumberText(static_cast<std::int32_t>(v)).value(), Reference(static_cast<std::int32_t>(v))) << v;
  }
}

}  // namespace
