/*
 * Checks that template lists taken by the quick scan end up equal to a full JSON parse, and that
 * other texts fall back to the parser and its messages. The first test puts a table of texts
 * through ScanContentList directly, then loads each as a file through Resources and compares the
 * bodies with an independent nlohmann parse. The second loads a list with one bad include and
 * shows that loading passes, while asking for that body throws.
 */
#include "core/ContentScan.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ScratchDrive.h"
#include "core/Resources.h"

namespace {

// A template file read at start without being parsed must give, once used, exactly the bodies a
// full parse gives; a file the scan does not take goes the ordinary way, with its own message.
TEST(ContentScanTest, TemplatesReadLazilyAreWhatAFullParseGivesAndBadFilesStopWithTheParsersMessage) {
  struct Case {
    const char* what;
    const char* text;
    bool scanned;       // the scan takes it (no full parse at start)
    const char* error;  // empty: loads
  };
  // The two expectations are separate. A row can be refused by the scan and still load, as the
  // exponent 1e2 does, and the last row is scanned yet fails, because the repeated name is found
  // by LoadFile while it registers the entries, not by the scan.
  const Case cases[] = {
      {"plain", R"({"templates": [{"name": "A", "tag": "Player"}, {"name": "B", "children": [{"template": "A"}]}]})",
       true, ""},
      {"comments, other keys, nesting, numbers",
       "// top\n{\"about\": {\"x\": [1, -2.5, 0, true, false, null]}, /* list */ \"templates\": [\n"
       "  {\"position\": [0.25, -3], \"name\": \"A\", \"children\": [{\"name\": \"c\", \"active\": false}]} // end\n]}",
       true, ""},
      {"text with escapes and UTF-8",
       "{\"templates\": [{\"name\": \"A\", \"label\": \"a \\\"b\\\" \\n \xC3\xA9 \xE2\x82\xAC\"}]}", true, ""},
      {"empty list", R"({"templates": []})", true, ""},
      {"an exponent is the parser's", R"({"templates": [{"name": "A", "scale": 1e2}]})", false, ""},
      {"a character code is the parser's", R"({"templates": [{"name": "A", "label": "\u00e9"}]})", false, ""},
      {"an escaped name is the parser's", R"({"templates": [{"name": "A\/B"}]})", false, ""},
      {"trailing comma", R"({"templates": [{"name": "A"},]})", false, "not valid JSON"},
      {"unclosed comment", "{\"templates\": [{\"name\": \"A\"}]} /* open", false, "not valid JSON"},
      {"leading zero", R"({"templates": [{"name": "A", "n": 01}]})", false, "not valid JSON"},
      {"garbage after the root", R"({"templates": [{"name": "A"}]} x)", false, "not valid JSON"},
      {"bad UTF-8", "{\"templates\": [{\"name\": \"A\", \"t\": \"\xC3\x28\"}]}", false, "not valid JSON"},
      {"control character", "{\"templates\": [{\"name\": \"A\", \"t\": \"a\tb\"}]}", false, "not valid JSON"},
      {"number too big", R"({"templates": [{"name": "A", "n": 1e400}]})", false, "not valid JSON"},
      {"no list", R"({"template": []})", false, "/: missing \"templates\""},
      {"entry without a name", R"({"templates": [{"tag": "x"}]})", false, "/templates/0: missing \"name\""},
      {"name that is no text", R"({"templates": [{"name": 3}]})", false, "/templates/0/name: expected a text"},
      {"twice the same name", R"({"templates": [{"name": "A"}, {"name": "A"}]})", true,
       "/templates/1/name: template \"A\" is defined twice"},
  };
  for (const Case& c : cases) {
    std::vector<ScannedEntry> entries;
    EXPECT_EQ(ScanContentList(c.text, "templates", entries), c.scanned) << c.what;
    TempDir dir;
    const std::string file = dir.File("t.json");
    // Binary mode keeps the bytes exactly as the row gives them, and the temporary stream closes
    // at the end of the statement, so the file is complete before LoadFolder reads it.
    std::ofstream(file, std::ios::binary) << c.text;
    Resources res;
    try {
      res.LoadFolder(std::filesystem::path(file).parent_path().string());
      // Reached when loading did not throw, which is right just for rows with an empty error.
      EXPECT_STREQ(c.error, "") << c.what << ": loaded";
    } catch (const ContentError& e) {
      EXPECT_NE(std::string(c.error), "") << c.what << ": " << e.what();
      if (*c.error) {
        EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << c.what << ": " << e.what();
      }
      // The error has to name the file it came from, whichever of the two ways found it.
      EXPECT_EQ(e.file(), file) << c.what;
      continue;
    }
    // The last argument lets the parser skip comments, which some rows contain; the one before it
    // keeps exceptions on.
    const nlohmann::json whole = nlohmann::json::parse(c.text, nullptr, true, true);
    ASSERT_EQ(res.Names().size(), whole["templates"].size()) << c.what;
    for (std::size_t i = 0; i < whole["templates"].size(); ++i) {
      const nlohmann::json& expect = whole["templates"][i];
      const Template* t = res.Find(expect["name"].get<std::string>());
      ASSERT_NE(t, nullptr) << c.what;
      // For a scanned row this call is what parses the entry, from its own slice of the text, so a
      // wrong begin or end would show up here.
      EXPECT_EQ(res.Body(*t), expect) << c.what;
      // The place is the index in the list, the same for both ways of loading: the second entry is
      // "/templates/1".
      EXPECT_EQ(t->path, "/templates/" + std::to_string(i)) << c.what;
    }
  }
}

// The names a template uses are looked up when it is first used, and a wrong one names its place.
TEST(ContentScanTest, ALazilyReadTemplateWithAnUnknownNameFailsWhereItIsUsed) {
  TempDir dir;
  const std::string file = dir.File("t.json");
  std::ofstream(file) << R"({"templates": [{"name": "Ok"}, {"name": "X", "children": [{"template": "Nowhere"}]}]})";
  Resources res;
  // Must not throw: the scan accepts the text, and included names are not looked up while loading.
  res.LoadFolder(std::filesystem::path(file).parent_path().string());
  // A bad neighbour in the same file does not matter, since each body is read and checked by
  // itself.
  EXPECT_NO_THROW(res.Body(*res.Find("Ok")));
  try {
    res.Body(*res.Find("X"));
    ADD_FAILURE() << "accepted an unknown template";
  } catch (const ContentError& e) {
    EXPECT_NE(std::string(e.what()).find("/templates/1/children/0/template: unknown template \"Nowhere\""),
              std::string::npos)
        << e.what();
  }
  // The check visits the templates nobody has used as well, and X still fails although its body
  // was already parsed above.
  EXPECT_THROW(res.CheckReferences(), ContentError);
}

}  // namespace
