/*
 * Checks settings from the JSON text up to the file on disk. The first test feeds strings to
 * Settings::Parse, and the second covers the path beside the profile and LoadFile. The others
 * write a file, open it with SettingsFile::Open, alter a copy of Settings::Current and pass it to
 * Settings::Change, then compare what is on disk with what was there before. Opening sets
 * process-wide state, so those tests hold a RunFile whose destructor puts it back.
 */
#include "services/Settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "ScratchDrive.h"
#include "services/SettingsFile.h"

namespace {
// Binary mode lets the tests compare byte for byte. A file that cannot be opened reads as an empty
// string.
std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}
// The temporary stream is closed at the end of the statement, so the text is in the file before
// the next line of a test reads it.
void Write(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Both strings must occur in the same line; a file named in one problem and a key in another do
// not count.
bool Mentions(const std::vector<std::string>& lines, const std::string& a, const std::string& b) {
  for (const std::string& l : lines)
    if (l.find(a) != std::string::npos && l.find(b) != std::string::npos) return true;
  return false;
}

// Each test opens its own run's file and leaves none behind for the next.
struct RunFile {
  // Closing clears the path, so a later Save writes nothing. A RunFile declared before the TempDir
  // is destroyed after it, since locals go in reverse order.
  ~RunFile() {
    SettingsFile::Close();
    Settings::SetCurrent(Settings{});
  }
};
}  // namespace

TEST(Settings, AFileOverridesWhatItNamesAndAWrongKeyKeepsItsDefaultAndIsNamed) {
  auto l = Settings::Parse(R"({
    // the test units
    "rewarded_ad_unit": "r-1", "interstitial_ad_unit": "i-1",
    "store_page_url": "https://example.org/store", "ad_fill": false, "ad_latency_seconds": 0,
    "text_size": 150, "palette": "colour_blind", "reduced_motion": true, "vibration": true,
    "controls": {"stick": [120, 480]}, "bindings": [["attack", "J"]]
  })",
                           "x.settings.json");
  // Comments do not stop the values from applying and are no problem to report, but they give the
  // text a source other than Good, which is what makes the first save keep a copy.
  ASSERT_EQ(l.source, Settings::Source::Commented);
  // The streamed message is evaluated only when the expectation fails, so front() is not called on
  // an empty list.
  EXPECT_TRUE(l.problems.empty()) << l.problems.front();
  const Settings& s = l.settings;
  EXPECT_EQ(s.rewardedAdUnit, "r-1");
  EXPECT_EQ(s.interstitialAdUnit, "i-1");
  EXPECT_EQ(s.storePageUrl, "https://example.org/store");
  EXPECT_EQ(s.socialPageUrl, Settings{}.socialPageUrl) << "what the file leaves out keeps its default";
  EXPECT_FALSE(s.adFill);
  EXPECT_EQ(s.adLatencySeconds, 0);
  EXPECT_EQ(s.textSize, 150);
  EXPECT_EQ(s.palette, Settings::Palette::ColourBlind);
  EXPECT_TRUE(s.reducedMotion);
  EXPECT_TRUE(s.vibration);
  EXPECT_EQ(s.controls, nlohmann::json::parse(R"({"stick": [120, 480]})"));
  EXPECT_EQ(s.bindings, nlohmann::json::parse(R"([["attack", "J"]])"));

  // One wrong key costs that key only: the good key beside it still applies.
  struct Bad {
    // The text sizes show that the value is picked from a set and not a range: 140 is refused
    // although 125 and 150 are accepted in other tests. 125.0 is refused too, because JSON reads
    // it as a float and not an integer.
    const char* text;
    const char* named;
  } bad[] = {
      {R"({"rewarded_ad_unt": "r"})", "rewarded_ad_unt"},
      {R"({"rewarded_ad_unit": ""})", "rewarded_ad_unit"},
      {R"({"social_page_url": "file:///etc"})", "social_page_url"},
      {R"({"ad_fill": 1})", "ad_fill"},
      {R"({"ad_latency_seconds": -1})", "ad_latency_seconds"},
      {R"({"ad_video_seconds": "5"})", "ad_video_seconds"},
      {R"({"text_size": 140})", "text_size"},
      {R"({"text_size": 125.0})", "text_size"},
      {R"({"palette": "grey"})", "palette"},
      {R"({"reduced_motion": "yes"})", "reduced_motion"},
      {R"({"vibration": null})", "vibration"},
  };
  for (const Bad& b : bad) {
    SCOPED_TRACE(b.text);
    std::string text = b.text;
    // Position 1 is just after the opening brace, so {"ad_fill": 1} becomes {"ad_video_seconds":
    // 7, "ad_fill": 1}. The 7 must survive whatever is wrong with its neighbour.
    text.insert(1, R"("ad_video_seconds": 7, )");
    // When ad_video_seconds is itself the bad key, the original text is used again; otherwise the
    // key would stand in the object twice.
    if (std::string(b.named) == "ad_video_seconds") text = b.text;
    auto got = Settings::Parse(text, "x.settings.json");
    // A wrong value still leaves the source Good: the text is a JSON object without comments, so
    // it can be written back whole.
    EXPECT_EQ(got.source, Settings::Source::Good);
    EXPECT_TRUE(Mentions(got.problems, "x.settings.json", b.named));
    const Settings d;
    EXPECT_EQ(got.settings.rewardedAdUnit, d.rewardedAdUnit);
    EXPECT_EQ(got.settings.socialPageUrl, d.socialPageUrl);
    EXPECT_EQ(got.settings.adFill, d.adFill);
    EXPECT_EQ(got.settings.adLatencySeconds, d.adLatencySeconds);
    EXPECT_EQ(got.settings.textSize, d.textSize);
    EXPECT_EQ(got.settings.palette, d.palette);
    EXPECT_EQ(got.settings.reducedMotion, d.reducedMotion);
    EXPECT_EQ(got.settings.vibration, d.vibration);
    if (std::string(b.named) != "ad_video_seconds") {
      EXPECT_EQ(got.settings.adVideoSeconds, 7);
    }
  }

  // The first text is valid JSON but not an object, and the second breaks off inside a literal.
  // Such text yields no settings at all, unlike a single wrong key.
  for (const char* unusable : {R"([1, 2])", R"({"ad_fill": tru})", "", "\xff\xfe"}) {
    SCOPED_TRACE(unusable);
    auto got = Settings::Parse(unusable, "x.settings.json");
    EXPECT_EQ(got.source, Settings::Source::Unusable);
    EXPECT_TRUE(Mentions(got.problems, "x.settings.json", "default"));
    EXPECT_EQ(got.settings.adVideoSeconds, Settings{}.adVideoSeconds);
  }
}

TEST(Settings, TheFileSitsBesideTheProfileAndMayBeAbsent) {
  // An extension on the profile is replaced, and a name without one just gets the suffix.
  EXPECT_EQ(Settings::PathBesideProfile("/data/strikeline/profile.db"), "/data/strikeline/profile.settings.json");
  EXPECT_EQ(Settings::PathBesideProfile("/tmp/x"), "/tmp/x.settings.json");
  TempDir dir;
  const std::string path = dir.File("p.settings.json");
  auto absent = Settings::LoadFile(path);
  EXPECT_EQ(absent.source, Settings::Source::Absent);
  // LoadFile itself is silent about an absent file; the line saying that none is saved yet is
  // added by SettingsFile::Open.
  EXPECT_TRUE(absent.problems.empty());
  EXPECT_EQ(absent.settings.rewardedAdUnit, Settings{}.rewardedAdUnit);
  Write(path, R"({"ad_video_seconds": 2.5})");
  auto present = Settings::LoadFile(path);
  EXPECT_EQ(present.source, Settings::Source::Good);
  // 2.5 has an exact binary form, so comparing with == is sound here.
  EXPECT_EQ(present.settings.adVideoSeconds, 2.5);
}

TEST(Settings, AChangeIsWrittenAtOnceAndKeepsEveryKeyItDoesNotOwn) {
  RunFile run;
  TempDir dir;
  const std::string path = dir.File("p.settings.json");
  // Developer keys, one of them wrong, a key of some other build, and a controls layout.
  Write(path, R"({"rewarded_ad_unit": "r-9", "ad_latency_seconds": -3, "future_key": [1, {"a": 2}],
                  "controls": {"size": 120}, "palette": "colour_blind"})");
  const auto problems = SettingsFile::Open(path);
  EXPECT_TRUE(Mentions(problems, path, "ad_latency_seconds"));
  EXPECT_TRUE(Mentions(problems, path, "future_key"));
  EXPECT_EQ(Settings::Current().rewardedAdUnit, "r-9");
  EXPECT_EQ(Settings::Current().palette, Settings::Palette::ColourBlind);

  const std::uint32_t before = Settings::Revision();
  // Starting from Current, and not from a fresh Settings, is what carries the developer keys and
  // the unknown key into the saved text.
  Settings s = Settings::Current();
  s.textSize = 125;
  s.reducedMotion = true;
  s.bindings = nlohmann::json::parse(R"({"attack": ["K"]})");
  ASSERT_TRUE(Settings::Change(s));
  EXPECT_NE(Settings::Revision(), before) << "what applies the settings must see the change";
  EXPECT_EQ(Settings::Current().textSize, 125);

  const nlohmann::json onDisk = nlohmann::json::parse(Read(path));
  EXPECT_EQ(onDisk["rewarded_ad_unit"], "r-9");
  EXPECT_EQ(onDisk["ad_latency_seconds"], -3) << "a wrong developer value stays for the tester to fix";
  EXPECT_EQ(onDisk["future_key"], nlohmann::json::parse(R"([1, {"a": 2}])"));
  EXPECT_EQ(onDisk["controls"], nlohmann::json::parse(R"({"size": 120})"));
  EXPECT_EQ(onDisk["text_size"], 125);
  EXPECT_EQ(onDisk["palette"], "colour_blind");
  // The dot at the end of the prefix leaves out p.settings.json itself, while a ".saving-" file or
  // a kept copy would match.
  EXPECT_TRUE(dir.Matching("p.settings.json.").empty()) << "nothing set aside, no temporary file left";

  // The next start reads back what was chosen.
  const Settings again = Settings::LoadFile(path).settings;
  EXPECT_EQ(again.textSize, 125);
  EXPECT_TRUE(again.reducedMotion);
  EXPECT_EQ(again.bindings, s.bindings);
  EXPECT_EQ(again.controls, s.controls);
  // Comparing the whole text also covers what has no field checked here, such as future_key.
  EXPECT_EQ(again.ToText(), s.ToText());
}

TEST(Settings, AFileTheGameCannotWriteBackWholeIsSetAsideBeforeTheFirstSave) {
  // The first text is cut off inside the object, so its ad_fill is lost with the rest and must not
  // appear in the new file. The commented text can be parsed, so its ad_fill is carried over even
  // though the comment is not.
  struct Case {
    const char* text;
    const char* tag;
    bool keepsDeveloperKey;
  } cases[] = {
      {"{\"ad_fill\": false, \"text_size\": 15", "unreadable", false},
      {"[\"not\", \"settings\"]", "unreadable", false},
      {"// why: the store of the test build\n{\"ad_fill\": false}", "as-written", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    RunFile run;
    TempDir dir;
    const std::string path = dir.File("p.settings.json");
    Write(path, c.text);
    SettingsFile::Open(path);
    EXPECT_EQ(Read(path), c.text) << "reading changes nothing";
    Settings s = Settings::Current();
    // Flipping the loaded value makes a real change, whatever the default is.
    s.vibration = !s.vibration;
    ASSERT_TRUE(Settings::Change(s));
    // The tag tells why the copy was made, and the dash divides it from the time that follows.
    const auto aside = dir.Matching(std::string("p.settings.json.") + c.tag + "-");
    // This has to be an assertion that stops the test, because aside[0] is read next.
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(Read(aside[0].string()), c.text) << "the old file is kept byte for byte";
    const nlohmann::json onDisk = nlohmann::json::parse(Read(path));
    EXPECT_EQ(onDisk["vibration"], s.vibration);
    EXPECT_EQ(onDisk.contains("ad_fill"), c.keepsDeveloperKey);
    // Only the first save sets aside: the game wrote the file since.
    ASSERT_TRUE(Settings::Change(s));
    // The first save left the source Good, so the second one goes straight to the replace and the
    // count stays at one.
    EXPECT_EQ(dir.Matching("p.settings.json.").size(), 1u);
  }
}

TEST(Settings, AFailedSaveLeavesTheOldFileWholeAndSaysSo) {
  RunFile run;
  TempDir dir;
  const std::string path = dir.File("p.settings.json");
  Write(path, R"({"text_size": 125})");
  SettingsFile::Open(path);
  // The temporary file's place is taken: the write cannot begin.
  std::filesystem::create_directory(path + ".saving-" + std::to_string(::getpid()));
  Settings s = Settings::Current();
  s.textSize = 150;
  std::string why;
  // The directory made above has the name WriteAtomically builds from the path and the process id,
  // so the two must stay in step. Opening a directory for writing fails, and the reason then
  // speaks of the temporary file.
  EXPECT_FALSE(SettingsFile::WriteAtomically(path, s.ToText(), &why));
  EXPECT_NE(why.find("temporary"), std::string::npos) << why;
  EXPECT_FALSE(Settings::Change(s));
  EXPECT_EQ(Settings::Current().textSize, 150) << "the change holds for this run";
  EXPECT_EQ(Read(path), R"({"text_size": 125})");
  // Missing parent folders are not created, so the temporary file cannot be made there either.
  EXPECT_FALSE(SettingsFile::WriteAtomically(dir.File("no/such/folder.json"), "{}", &why));

  ScratchDrive drive("64k");
  SKIP_WITHOUT_DRIVE(drive);
  const std::string full = drive.dir().File("f.settings.json");
  Write(full, R"({"text_size": 125})");
  drive.Fill();
  // 256 KiB of spaces is more than a 64k drive could hold even when empty. Spaces after the object
  // are legal JSON, so the text is wrong in nothing but its length.
  std::string big(256 * 1024, ' ');
  EXPECT_FALSE(SettingsFile::WriteAtomically(full, "{\"text_size\": 150}" + big, &why));
  EXPECT_EQ(Read(full), R"({"text_size": 125})") << "a full disk keeps the old file";
  // The unlink in WriteAtomically's failure path is what this checks.
  EXPECT_TRUE(drive.dir().Matching("f.settings.json.").empty()) << "no temporary file is left behind";
}
