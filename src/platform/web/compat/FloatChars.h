// Floating-point text conversion with std::to_chars / std::from_chars semantics, for C++ libraries
// that convert only integers (see the charconv header beside this one).
#pragma once
#include <strings.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <system_error>

namespace strikeline_compat {

// Floats go through strtof rather than a narrowed strtod, which would round twice and could land
// on a neighbouring float.
template <class F>
F ParseFloat(const char* text) {
  if constexpr (sizeof(F) == sizeof(float))
    return std::strtof(text, nullptr);
  else
    return std::strtod(text, nullptr);
}

// Builds the text in a local buffer and copies it only once the length is known to fit, so a
// too-small range is left unwritten. No terminator is added; the returned ptr marks the end.
template <class F>
std::to_chars_result ShortestToChars(char* first, char* last, F value) {
  char out[64];
  int n = 0;
  if (std::isnan(value)) {
    n = std::snprintf(out, sizeof out, "%s", std::signbit(value) ? "-nan" : "nan");
  } else if (std::isinf(value)) {
    n = std::snprintf(out, sizeof out, "%s", value < 0 ? "-inf" : "inf");
  } else if (value == 0) {
    n = std::snprintf(out, sizeof out, "%s", std::signbit(value) ? "-0" : "0");
  } else {
    // The fewest significant digits that read back as the same value.
    char sci[48];
    // 9 significant digits identify any float and 17 any double, so the loop's last pass reads
    // back exactly even if no shorter one did.
    constexpr int kMaxDigits = sizeof(F) == sizeof(float) ? 9 : 17;
    for (int precision = 0; precision < kMaxDigits; ++precision) {
      std::snprintf(sci, sizeof sci, "%.*e", precision, static_cast<double>(value));
      if (ParseFloat<F>(sci) == value) break;
    }
    // sci is "-d.ddde+XX": split into sign, digits and exponent.
    const char* p = sci;
    const bool negative = *p == '-';
    if (negative) ++p;
    char digits[24];
    int count = 0;
    for (; *p && *p != 'e'; ++p)
      if (*p != '.') digits[count++] = *p;
    while (count > 1 && digits[count - 1] == '0') --count;
    // p stopped at the 'e', and atoi takes the sign that follows it.
    const int exponent = std::atoi(p + 1);
    const int absExp = exponent < 0 ? -exponent : exponent;
    // Lengths leave out the minus sign, which both forms share. For 0.001 both come to 5 and the
    // tie goes to fixed; for 0.0001 fixed needs 6 against 5, so it prints as 1e-04.
    const int sciLen = count + (count > 1 ? 1 : 0) + 2 + (absExp >= 100 ? 3 : 2);
    const int fixedLen = exponent >= 0 ? (count > exponent + 1 ? count + 1 : exponent + 1) : 1 - exponent + count;
    if (negative) out[n++] = '-';
    if (fixedLen <= sciLen) {
      if (exponent + 1 >= count) {
        // A whole number prints every digit of its exact value, as the standard form does.
        n += std::snprintf(out + n, sizeof out - n, "%.0f", std::fabs(static_cast<double>(value)));
      } else if (exponent >= 0) {
        for (int i = 0; i < count; ++i) {
          if (i == exponent + 1) out[n++] = '.';
          out[n++] = i < count ? digits[i] : '0';
        }
      } else {
        out[n++] = '0';
        out[n++] = '.';
        // The exponent counts the point's shift, so 0.001 (exponent -3) gets two zeros before its
        // digit.
        for (int i = 0; i < -exponent - 1; ++i) out[n++] = '0';
        for (int i = 0; i < count; ++i) out[n++] = digits[i];
      }
    } else {
      out[n++] = digits[0];
      if (count > 1) out[n++] = '.';
      for (int i = 1; i < count; ++i) out[n++] = digits[i];
      n += std::snprintf(out + n, sizeof out - n, "e%c%02d", exponent < 0 ? '-' : '+', absExp);
    }
  }
  if (n > last - first) return {last, std::errc::value_too_large};
  std::memcpy(first, out, n);
  return {first + n, std::errc{}};
}

template <class F>
std::from_chars_result DecimalFromChars(const char* first, const char* last, F& value) {
  // Only what from_chars accepts: an optional '-', digits with an optional point, an optional
  // exponent. No leading blanks, no '+', no hexadecimal.
  const char* p = first;
  if (p < last && *p == '-') ++p;
  // "infinity" is tried before "inf", or the longer word would be consumed only up to its third
  // letter.
  for (const char* word : {"infinity", "inf", "nan"}) {
    const auto len = static_cast<std::ptrdiff_t>(std::strlen(word));
    if (last - p >= len && strncasecmp(p, word, len) == 0) {
      const F magnitude = word[0] == 'n' ? std::numeric_limits<F>::quiet_NaN() : std::numeric_limits<F>::infinity();
      value = *first == '-' ? -magnitude : magnitude;
      return {p + len, std::errc{}};
    }
  }
  const char* mantissa = p;
  while (p < last && *p >= '0' && *p <= '9') ++p;
  // Digits on either side of the point are enough: "5." and ".5" pass, while "." and "-" are
  // refused with ptr back at first.
  bool any = p > mantissa;
  if (p < last && *p == '.') {
    ++p;
    const char* fraction = p;
    while (p < last && *p >= '0' && *p <= '9') ++p;
    any = any || p > fraction;
  }
  if (!any) return {first, std::errc::invalid_argument};
  if (p < last && (*p == 'e' || *p == 'E')) {
    const char* e = p + 1;
    if (e < last && (*e == '-' || *e == '+')) ++e;
    const char* expDigits = e;
    while (e < last && *e >= '0' && *e <= '9') ++e;
    // An exponent without digits is not consumed: "1e+" reads as 1 and ptr stays on the 'e'.
    if (e > expDigits) p = e;
  }
  // The input need not be null-terminated, so the accepted span is copied. This also keeps the C
  // parser from seeing more than was scanned: "0x10" hands it just "0".
  const std::string text(first, p);
  // The C parser sets errno on a range error but does not clear it on success, so an old ERANGE
  // would otherwise look like a new one.
  errno = 0;
  const F parsed = ParseFloat<F>(text.c_str());
  // value is left as it was, while ptr still moves past the number.
  if (errno == ERANGE) return {p, std::errc::result_out_of_range};
  value = parsed;
  return {p, std::errc{}};
}

}  // namespace strikeline_compat
