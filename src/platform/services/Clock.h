#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The device's date and time. The system clock in normal runs; a fixed clock (set from an
// ISO-8601 text with its UTC offset, moved only when told) for scripts and tests.
class Clock {
 public:
  // 100-nanosecond ticks between 0001-01-01T00:00:00 and the Unix epoch.
  static constexpr std::int64_t kUnixEpochTicks = 621355968000000000LL;
  static constexpr std::int64_t kTicksPerSecond = 10000000LL;

  // Parses "2026-12-23T10:00:00+02:00" (or "Z", or no offset meaning UTC; fractional seconds
  // allowed). Returns the UTC instant in Unix seconds and the offset, or nothing if malformed.
  struct Instant {
    double unixSeconds;
    int offsetSeconds;
  };
  static std::optional<Instant> ParseIso(std::string_view text);
  static std::string FormatIso(double unixSeconds, int offsetSeconds);

  void UseSystemTime();
  void SetFixed(double unixSeconds, int offsetSeconds);
  void Advance(double seconds);  // fixed clock only; the system clock moves by itself
  bool IsFixed() const { return fixed_; }
  // The device's time zone by its IANA name ("Europe/Berlin"), from the system's zone database, so
  // daylight-saving rules apply to every offset asked for from now on (a fixed clock included: its
  // instant stays, its offset follows the zone). False, changing nothing, for an unknown name.
  bool SetZone(std::string_view ianaName);
  const std::string& zone() const { return zone_; }

  double NowUnixSeconds() const;
  // Offset from UTC in seconds, for now or for a given instant (zone rules can differ by date).
  int UtcOffsetSeconds() const;
  int UtcOffsetSecondsAt(double unixSeconds) const;
  // Local wall-clock time now, in ticks since 0001-01-01.
  std::int64_t LocalNowTicks() const;
  std::string NowIso() const;

 private:
  bool fixed_ = false;
  double fixedUnix_ = 0;
  int fixedOffset_ = 0;
  std::string zone_;
};
