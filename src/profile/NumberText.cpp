#include "profile/NumberText.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

#include "ui/Text.h"

namespace {

void AppendDecimal(std::string& out, std::uint64_t n) {
  char digits[24];
  const auto r = std::to_chars(digits, digits + sizeof digits, n);
  out.append(digits, r.ptr);
}

// The float q in hundredths, rounded to the nearest with exact halves going to the even
// neighbour. Done in integers on q's exact binary value: q = m * 2^e with a 24-bit m, so
// 100 * q = 100 * m * 2^e exactly, and the rounding sees every bit. (Scaling in floating point
// first, as round(q * 100), would round twice and get some halves and near-halves wrong.)
std::uint64_t HundredthsHalfEven(float q) {
  int exp = 0;
  const float frac = std::frexp(q, &exp);                                  // q = frac * 2^exp, frac in [0.5, 1)
  const auto mantissa = static_cast<std::uint64_t>(std::ldexp(frac, 24));  // exact: 24 bits
  const std::uint64_t scaled = mantissa * 100;
  const int shift = 24 - exp;  // 100 * q = scaled / 2^shift
  if (shift <= 0) return scaled << -shift;
  if (shift >= 64) return 0;  // far below a hundredth (not reachable from an int32 >= 10000)
  const std::uint64_t whole = scaled >> shift;
  const std::uint64_t rest = scaled - (whole << shift);
  const std::uint64_t half = std::uint64_t{1} << (shift - 1);
  if (rest > half || (rest == half && (whole & 1) != 0)) return whole + 1;
  return whole;
}

// Prints hundredths in the shortest form: no trailing zeros and no point for a whole number,
// always '.' whatever the device's regional settings say.
void AppendHundredths(std::string& out, std::uint64_t hundredths) {
  AppendDecimal(out, hundredths / 100);
  const unsigned cents = static_cast<unsigned>(hundredths % 100);
  if (cents == 0) return;
  out.push_back('.');
  out.push_back(static_cast<char>('0' + cents / 10));
  if (cents % 10 != 0) out.push_back(static_cast<char>('0' + cents % 10));
}

}  // namespace

bool AppendNumberText(std::string& out, std::int32_t v, std::string_view prefix, std::string_view suffix,
                      float* quotientOut) {
  if (v < 0) return false;
  out.append(prefix);
  if (v <= 9999) {
    AppendDecimal(out, static_cast<std::uint64_t>(v));
  } else {
    float divisor = 1000.0f;
    char letter = 'k';
    if (v >= 1000000000) {
      divisor = 1000000000.0f;
      letter = 'b';
    } else if (v >= 1000000) {
      divisor = 1000000.0f;
      letter = 'm';
    }
    // Both operands are 32-bit floats on purpose: the float rounding of v and of the quotient is
    // part of what the player sees (999999999 becomes exactly one billion and shows "1000m").
    const float q = static_cast<float>(v) / divisor;
    if (quotientOut) *quotientOut = q;
    AppendHundredths(out, HundredthsHalfEven(q));
    out.push_back(letter);
  }
  out.append(suffix);
  return true;
}

std::optional<std::string> NumberText(std::int32_t v, std::string_view prefix, std::string_view suffix,
                                      float* quotientOut) {
  std::string out;
  if (!AppendNumberText(out, v, prefix, suffix, quotientOut)) return std::nullopt;
  return out;
}

void RenderNumberText(Text* widget, std::int32_t v, std::string_view prefix, std::string_view suffix,
                      float* quotientOut) {
  if (!widget) throw std::invalid_argument("RenderNumberText: no text widget to write into");
  // One buffer per thread, reused: redrawing a balance costs no allocation once it has grown to
  // the longest text shown.
  thread_local std::string scratch = [] {
    std::string s;
    s.reserve(64);
    return s;
  }();
  scratch.clear();
  if (!AppendNumberText(scratch, v, prefix, suffix, quotientOut)) return;
  widget->SetText(scratch);
}
