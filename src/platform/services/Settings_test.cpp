#include "services/Settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

TEST(Settings, AFileOverridesWhatItNamesAndAMistakeIsNamedNotIgnored) {
  std::string why;
  auto s = Settings::Parse(R"({
    // the test units
    "rewarded_ad_unit": "r-1", "interstitial_ad_unit": "i-1",
    "store_page_url": "https://example.org/store", "ad_fill": false, "ad_latency_seconds": 0
  })",
                           "x.settings.json", &why);
  ASSERT_TRUE(s) << why;
  EXPECT_EQ(s->rewardedAdUnit, "r-1");
  EXPECT_EQ(s->interstitialAdUnit, "i-1");
  EXPECT_EQ(s->storePageUrl, "https://example.org/store");
  EXPECT_EQ(s->socialPageUrl, Settings{}.socialPageUrl) << "what the file leaves out keeps its default";
  EXPECT_FALSE(s->adFill);
  EXPECT_EQ(s->adLatencySeconds, 0);

  struct Bad {
    const char* text;
    const char* named;
  } bad[] = {
      {R"({"rewarded_ad_unt": "r"})", "rewarded_ad_unt"},
      {R"({"rewarded_ad_unit": ""})", "rewarded_ad_unit"},
      {R"({"social_page_url": "file:///etc"})", "social_page_url"},
      {R"({"ad_fill": 1})", "ad_fill"},
      {R"({"ad_latency_seconds": -1})", "ad_latency_seconds"},
      {R"({"ad_video_seconds": "5"})", "ad_video_seconds"},
      {R"([1, 2])", "object"},
      {R"({"ad_fill": tru})", "JSON"},
  };
  for (const Bad& b : bad) {
    SCOPED_TRACE(b.text);
    std::string error;
    EXPECT_FALSE(Settings::Parse(b.text, "x.settings.json", &error));
    EXPECT_NE(error.find("x.settings.json"), std::string::npos);
    EXPECT_NE(error.find(b.named), std::string::npos) << error;
  }
}

TEST(Settings, TheFileSitsBesideTheProfileAndMayBeAbsent) {
  EXPECT_EQ(Settings::PathBesideProfile("/data/strikeline/profile.db"), "/data/strikeline/profile.settings.json");
  EXPECT_EQ(Settings::PathBesideProfile("/tmp/x"), "/tmp/x.settings.json");
  const auto dir = std::filesystem::temp_directory_path() / ("strikeline-settings-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "p.settings.json").string();
  std::string why;
  auto absent = Settings::LoadFile(path, &why);
  ASSERT_TRUE(absent);
  EXPECT_EQ(absent->rewardedAdUnit, Settings{}.rewardedAdUnit);
  std::ofstream(path) << R"({"ad_video_seconds": 2.5})";
  auto present = Settings::LoadFile(path, &why);
  ASSERT_TRUE(present) << why;
  EXPECT_EQ(present->adVideoSeconds, 2.5);
  std::filesystem::remove_all(dir);
}
