/*
 * Converts between ISO text and Unix seconds, and tells the current time from either the system
 * clock or a held instant. Parsing and formatting keep no state and treat an instant as UTC
 * seconds beside a separate offset. The local readings take the instant first, then look up the
 * offset for that same instant, so both sides of a daylight-saving change come out right. A zone
 * is applied through the process's TZ variable, so it also moves the offsets of any other clock
 * here that runs on system time.
 */
#include "services/Clock.h"

#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>

namespace {
// Reads exactly n decimal digits, refusing signs and spaces; on failure *out keeps its old value.
bool Digits(std::string_view s, std::size_t at, std::size_t n, int* out) {
  if (at + n > s.size()) return false;
  int v = 0;
  for (std::size_t i = at; i < at + n; ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
    v = v * 10 + (s[i] - '0');
  }
  *out = v;
  return true;
}
}  // namespace

std::optional<Clock::Instant> Clock::ParseIso(std::string_view s) {
  int Y, M, D, h, mi, sec;
  // The length test must come before s[4] and the later indexing, since the first Digits call only
  // vouches for four characters.
  if (!Digits(s, 0, 4, &Y) || s.size() < 19 || s[4] != '-' || !Digits(s, 5, 2, &M) || s[7] != '-' ||
      !Digits(s, 8, 2, &D) || (s[10] != 'T' && s[10] != ' ') || !Digits(s, 11, 2, &h) || s[13] != ':' ||
      !Digits(s, 14, 2, &mi) || s[16] != ':' || !Digits(s, 17, 2, &sec))
    return std::nullopt;
  // A real calendar day (no 31 February, no year 0) and a second from 0 to 59: the device clock
  // never reads a leap second.
  const std::chrono::year_month_day ymd{std::chrono::year{Y}, std::chrono::month{static_cast<unsigned>(M)},
                                        std::chrono::day{static_cast<unsigned>(D)}};
  if (Y < 1 || !ymd.ok() || h > 23 || mi > 59 || sec > 59) return std::nullopt;
  std::size_t at = 19;
  double frac = 0;
  if (at < s.size() && s[at] == '.') {
    double scale = 0.1;
    ++at;
    // A dot needs at least one digit after it, so "10:00:00." is malformed.
    if (at >= s.size() || s[at] < '0' || s[at] > '9') return std::nullopt;
    while (at < s.size() && s[at] >= '0' && s[at] <= '9') {
      frac += (s[at] - '0') * scale;
      scale /= 10;
      ++at;
    }
  }
  int offset = 0;
  if (at < s.size()) {
    if (s[at] == 'Z' && at + 1 == s.size()) {
      offset = 0;
    } else if ((s[at] == '+' || s[at] == '-') && s.size() == at + 6 && s[at + 3] == ':') {
      int oh, om;
      if (!Digits(s, at + 1, 2, &oh) || !Digits(s, at + 4, 2, &om) || oh > 14 || om > 59) return std::nullopt;
      offset = (oh * 3600 + om * 60) * (s[at] == '-' ? -1 : 1);
    } else {
      return std::nullopt;
    }
  }
  using namespace std::chrono;
  const std::int64_t days =
      sys_days{year{Y} / month{static_cast<unsigned>(M)} / day{static_cast<unsigned>(D)}}.time_since_epoch().count();
  const double localUnix = static_cast<double>(days * 86400 + h * 3600 + mi * 60 + sec) + frac;
  // The fields are local time, so the offset is subtracted: 10:00:00 with +02:00 (7200) becomes
  // 08:00:00 UTC.
  return Instant{localUnix - offset, offset};
}

std::string Clock::FormatIso(double unixSeconds, int offsetSeconds) {
  // Floor rather than a cast, so instants before 1970 also round to the earlier second: -0.5
  // becomes -1.
  const double local = std::floor(unixSeconds) + offsetSeconds;
  const std::int64_t t = static_cast<std::int64_t>(local);
  std::int64_t days = t / 86400, rem = t % 86400;
  // Division truncates toward zero, so a negative time needs a borrowed day: -1 gives day 0,
  // remainder -1, corrected to day -1, 86399, which is 1969-12-31 23:59:59.
  if (rem < 0) {
    rem += 86400;
    --days;
  }
  const std::chrono::year_month_day date{std::chrono::sys_days{std::chrono::days{days}}};
  const int y = static_cast<int>(date.year());
  const unsigned m = static_cast<unsigned>(date.month()), d = static_cast<unsigned>(date.day());
  const int off = offsetSeconds < 0 ? -offsetSeconds : offsetSeconds;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04d-%02u-%02uT%02d:%02d:%02d%c%02d:%02d", y, m, d, static_cast<int>(rem / 3600),
                static_cast<int>(rem / 60 % 60), static_cast<int>(rem % 60), offsetSeconds < 0 ? '-' : '+', off / 3600,
                off / 60 % 60);
  return buf;
}

void Clock::UseSystemTime() { fixed_ = false; }

void Clock::SetFixed(double unixSeconds, int offsetSeconds) {
  fixed_ = true;
  fixedUnix_ = unixSeconds;
  fixedOffset_ = offsetSeconds;
}

void Clock::Advance(double seconds) {
  if (fixed_) fixedUnix_ += seconds;
}

double Clock::NowUnixSeconds() const {
  if (fixed_) return fixedUnix_;
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

int Clock::UtcOffsetSeconds() const { return UtcOffsetSecondsAt(NowUnixSeconds()); }

bool Clock::SetZone(std::string_view ianaName) {
  // Only names of the database's own shape, so a name can never reach outside the zone folder.
  if (ianaName.empty() || ianaName.front() == '/' || ianaName.find("..") != std::string_view::npos) return false;
  for (char c : ianaName)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '/' || c == '_' || c == '-' || c == '+')) return false;
  const std::string name(ianaName);
  std::error_code ec;
  // Checked before TZ is touched, so an unknown name leaves the old zone working; the error code
  // form reports a filesystem failure as false instead of throwing.
  if (!std::filesystem::is_regular_file("/usr/share/zoneinfo/" + name, ec)) return false;
  // The C library's local time follows TZ: the device's zone is the process's zone, set once here
  // so that each later conversion only reads the rules already loaded.
  setenv("TZ", (":" + name).c_str(), 1);
  tzset();
  zone_ = name;
  return true;
}

int Clock::UtcOffsetSecondsAt(double unixSeconds) const {
  // The offset given to SetFixed counts only until a zone is set; from then on the zone's rules
  // win.
  if (fixed_ && zone_.empty()) return fixedOffset_;
  std::time_t t = static_cast<std::time_t>(unixSeconds);
  std::tm tm{};
  localtime_r(&t, &tm);
  return static_cast<int>(tm.tm_gmtoff);
}

std::int64_t Clock::LocalNowTicks() const {
  const double now = NowUnixSeconds();
  const double local = now + UtcOffsetSecondsAt(now);
  // The epoch is added as an integer after rounding, because doubles near 6.2e17 are 128 ticks
  // apart.
  return kUnixEpochTicks + static_cast<std::int64_t>(std::llround(local * 1e7));
}

std::string Clock::NowIso() const {
  // One reading serves both the time and its offset, so they cannot disagree.
  const double now = NowUnixSeconds();
  return FormatIso(now, UtcOffsetSecondsAt(now));
}
