/*
 * Exercises the audio model, clock, browser and input map through their public calls. The audio,
 * browser and input tests run inside an EngineFixture, with time moved by engine ticks where it
 * matters; the clock tests need no engine and set and advance a fixed instant by hand. The log
 * sink and the TZ variable are shared by the whole process, so the tests that touch them undo
 * their change before they end.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "EngineFixture.h"
#include "audio/AudioModel.h"
#include "audio/AudioSource.h"
#include "core/Time.h"
#include "services/Browser.h"
#include "services/Clock.h"
#include "services/Log.h"
#include "ui/Button.h"
#include "ui/InputMap.h"

namespace {

TEST(AudioTest, SourcesKnowWhatPlaysAndSnapshotsFadeTheBusesOverTheTransition) {
  EngineFixture fx;
  AudioModel& audio = fx.engine().audio();
  const AudioClip& punch = audio.AddClip("punch", 0.25f, false);
  // The two levels are decibels for bus 0 and bus 1, so this snapshot silences the first and
  // leaves the second at full level.
  audio.AddSnapshot({"Music_Off", {-80, 0}});
  GameObject* o = fx.scene().CreateObject("Speaker");
  auto* src = o->AddComponent<AudioSource>();
  fx.scene().FinishCreation();

  src->clip = &punch;
  src->Play();
  EXPECT_TRUE(src->isPlaying());
  EXPECT_EQ(src->lastPlayed(), &punch);
  // 0.3 s of ticks outlasts the 0.25 s clip, so the source must report that it has finished.
  fx.engine().RunSeconds(0.3);
  EXPECT_FALSE(src->isPlaying());

  audio.TransitionTo("Music_Off", 1.0f);
  fx.engine().RunSeconds(0.5);
  // Halfway through the 1 s transition bus 0 must lie strictly between its two ends. The bounds
  // are loose, so the test does not fix the exact curve of the fade.
  EXPECT_LT(audio.BusDb(0), -3);
  EXPECT_GT(audio.BusDb(0), -80);
  EXPECT_FLOAT_EQ(audio.BusDb(1), 0);
  // Brings the total to 1.1 s, past the end of the transition: the level must stop on its target
  // and not run beyond it.
  fx.engine().RunSeconds(0.6);
  EXPECT_FLOAT_EQ(audio.BusDb(0), -80);
  EXPECT_EQ(audio.currentSnapshot(), "Music_Off");
  EXPECT_THROW(audio.TransitionTo("Nope", 0), std::invalid_argument);
}

TEST(ClockTest, IsoTimesRoundTripWithTheirOffset) {
  struct Case {
    const char* text;
    double unix;
    int offset;
  };
  // The unix value is in UTC, so the offset is taken off the written time: 10:00 at +02:00 is
  // 08:00 UTC, and 23:30 on 29 February at -05:30 is 05:00 UTC on 1 March. Offsets are in seconds,
  // so two hours is 7200 and minus five and a half hours is -19800.
  const Case cases[] = {
      {"1970-01-01T00:00:00Z", 0, 0},
      {"2026-12-23T10:00:00+02:00", 1798012800, 7200},
      {"2024-02-29T23:30:00-05:30", 1709269200, -19800},
  };
  for (const Case& c : cases) {
    auto t = Clock::ParseIso(c.text);
    ASSERT_TRUE(t) << c.text;
    EXPECT_DOUBLE_EQ(t->unixSeconds, c.unix) << c.text;
    EXPECT_EQ(t->offsetSeconds, c.offset) << c.text;
  }
  EXPECT_EQ(Clock::FormatIso(1798012800, 7200), "2026-12-23T10:00:00+02:00");
  // Covers wrong form as well as well-formed dates that do not exist: month 13, 31 February, 29
  // February in a year that is no leap year, second 60 and year 0.
  for (const char* bad :
       {"", "2026-13-01T00:00:00Z", "2026-12-23 10:00", "2026-12-23T10:00:00+2", "tomorrow", "2026-02-31T00:00:00Z",
        "2025-02-29T00:00:00Z", "2026-12-23T10:00:60Z", "0000-01-01T00:00:00Z"})
    EXPECT_FALSE(Clock::ParseIso(bad)) << bad;

  Clock clock;
  clock.SetFixed(0, 3600);
  // Local 01:00 on 1970-01-01 in ticks from year 1.
  EXPECT_EQ(clock.LocalNowTicks(), Clock::kUnixEpochTicks + 3600 * Clock::kTicksPerSecond);
  // Exactly one day later the local time is again 01:00, since the fixed offset of one hour stays
  // in force.
  clock.Advance(86400);
  EXPECT_EQ(clock.NowIso(), "1970-01-02T01:00:00+01:00");
}

TEST(ClockTest, AZoneGivesEachInstantItsOwnOffset) {
  // The zone is the process's (TZ): put back whatever the run had.
  const char* before = std::getenv("TZ");
  // Copied because the pointer from getenv may stop being valid once the environment changes.
  // Later, before is only compared with null, to tell an unset variable from an empty one.
  const std::string saved = before ? before : "";
  Clock clock;
  // Half an hour before Berlin moves its clocks forward, which happens at 01:00 UTC on this day.
  clock.SetFixed(Clock::ParseIso("2026-03-29T00:30:00Z")->unixSeconds, 0);
  ASSERT_TRUE(clock.SetZone("Europe/Berlin"));
  EXPECT_EQ(clock.UtcOffsetSeconds(), 3600) << "winter time before 01:00 UTC";
  // Now 01:30 UTC, past the change: with two hours added, local time is 03:30, and the hour from
  // 02:00 to 03:00 never appears.
  clock.Advance(3600);
  EXPECT_EQ(clock.UtcOffsetSeconds(), 7200) << "summer time after the spring-forward";
  EXPECT_EQ(clock.NowIso(), "2026-03-29T03:30:00+02:00");
  ASSERT_TRUE(clock.SetZone("America/New_York"));
  EXPECT_EQ(clock.NowIso(), "2026-03-28T21:30:00-04:00") << "the same instant in the new zone";
  for (const char* bad : {"Mars/Olympus", "../../etc/passwd", "/usr/share/zoneinfo/UTC", "", "Europe/Berlin "})
    EXPECT_FALSE(clock.SetZone(bad)) << bad;
  // A refused name must leave the zone set before it in place.
  EXPECT_EQ(clock.zone(), "America/New_York");
  if (before)
    setenv("TZ", saved.c_str(), 1);
  else
    unsetenv("TZ");
  // Makes the C library read TZ again, so later tests do not run with the zone left by this one.
  tzset();
}

TEST(BrowserTest, OnlyWebAddressesReachTheSystemOpener) {
  EngineFixture fx;
  std::vector<std::string> log;
  Log::SetSink([&](std::string_view l) { log.emplace_back(l); });
  Browser::Open("https://example.org/game");
  Browser::Open("file:///etc/passwd");
  Browser::Open("javascript:alert(1)");
  // The sink refers to the local log vector, so it must be removed before that vector goes out of
  // scope.
  Log::SetSink({});
  // The Engine constructor points Browser at the backend, which records what it is asked to open.
  EXPECT_EQ(fx.backend().openedUrls(), (std::vector<std::string>{"https://example.org/game"}));
  EXPECT_EQ(log.size(), 3u);  // one open, two refusals
}

TEST(InputTest, TheStrongestSourceWinsEachAxisAndActionsPressTheirButtons) {
  EngineFixture fx;
  InputMap& in = fx.engine().input();
  in.SetAxes(InputMap::Source::Keyboard, 1, 0);
  in.SetAxes(InputMap::Source::Stick, -0.4f, 0.7f);
  // Each axis takes the value furthest from zero; sources are not added up. Horizontal has 1
  // against -0.4 and gives 1, vertical has 0 against 0.7 and gives 0.7.
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1);
  EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.7f);
  in.SetAxes(InputMap::Source::Keyboard, 0, 0);
  // The stick's earlier value is still held, so it takes over as soon as the keyboard returns to
  // zero.
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), -0.4f);
  in.SetAxes(InputMap::Source::Gamepad, 3, -3);  // clamped
  EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), -1);

  GameObject* o = fx.scene().CreateObject("block_Button");
  auto* b = o->AddComponent<Button>();
  b->action = "Block";
  int pressed = 0, clicked = 0;
  b->clickListeners.push_back([&] { ++clicked; });
  fx.scene().FinishCreation();
  in.SetAction(&fx.scene(), GameAction::Block, true);
  EXPECT_TRUE(b->pressed());
  pressed += b->pressed();
  in.SetAction(&fx.scene(), GameAction::Block, false);
  EXPECT_FALSE(b->pressed());
  // The click is counted once for the whole press and release.
  EXPECT_EQ(clicked, 1);
  // Two controls hold one action: letting go of one keeps it held.
  in.SetAction(&fx.scene(), GameAction::Block, true, 'k');
  in.SetAction(&fx.scene(), GameAction::Block, true, 0x80000001u);
  in.SetAction(&fx.scene(), GameAction::Block, false, 'k');
  EXPECT_TRUE(b->pressed());
  // The last control holding the action lets go, and only this release makes the second click.
  in.SetAction(&fx.scene(), GameAction::Block, false, 0x80000001u);
  EXPECT_FALSE(b->pressed());
  EXPECT_EQ(clicked, 2);
  in.SetAction(&fx.scene(), GameAction::Block, true, 'k');
  in.ReleaseAll(&fx.scene());  // focus lost: let go, but a half-made press is no click
  EXPECT_FALSE(in.IsDown(GameAction::Block));
  EXPECT_FALSE(b->pressed());
  EXPECT_EQ(clicked, 2);

  b->interactable = false;  // a disabled button ignores its key too
  in.SetAction(&fx.scene(), GameAction::Block, true);
  EXPECT_FALSE(b->pressed());
  EXPECT_EQ(pressed, 1);
}

}  // namespace
