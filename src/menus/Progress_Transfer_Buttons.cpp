/*
 * Moves the player's progress out to a file and back in, with one path for a window and one for
 * the browser. Export flushes the store first, because the export is made from the profile's file
 * on disk. Import in a window goes through armedFile_, which carries the choice from the first
 * press to the second; in the browser Update collects the picked file. Both import paths end in
 * ImportFile, which loads the hub again on success.
 */
#include "menus/Progress_Transfer_Buttons.h"

#include <filesystem>

#include "core/Bindings.h"
#include "core/GameObject.h"
#include "engine/Engine.h"
#include "profile/Progress_Transfer.h"
#include "services/FileExchange.h"
#include "services/KeyValueStore.h"
#include "services/Log.h"
#include "services/SaveFolder.h"
#include "ui/Text.h"

namespace fs = std::filesystem;

namespace {

// A bare file name has no parent path, so it gives "." and the folder can still be listed.
std::string FolderOf(const std::string& path) {
  const fs::path dir = fs::path(path).parent_path();
  return dir.empty() ? std::string(".") : dir.string();
}

// A profile "save.dat" gives "save-", the UTC stamp and the extension; the stamp keeps exports
// from different seconds apart.
std::string ExportName(const std::string& profilePath) {
  return fs::path(profilePath).stem().string() + "-" + UtcFileStamp() + Progress_Transfer_Buttons::kExtension;
}

}  // namespace

void Progress_Transfer_Buttons::BindOperations() {
  using C = Progress_Transfer_Buttons;
  Bindings::Bind<C>("Progress_Transfer_Buttons", "Export_Progress", &C::Export_Progress);
  Bindings::Bind<C>("Progress_Transfer_Buttons", "Import_Progress", &C::Import_Progress);
}

void Progress_Transfer_Buttons::Start() { FindText(); }

// A press can come in the tick the panel opens, before Start.
void Progress_Transfer_Buttons::FindText() {
  if (!progress_Transfer_Text)
    if (GameObject* line = gameObject->FindDescendant("progress_Transfer_Text"))
      progress_Transfer_Text = line->GetComponent<Text>();
}

void Progress_Transfer_Buttons::Update() {
  // The browser's file dialog answers between frames, whenever the player has chosen.
  if (!FileExchange::InBrowser()) return;
  const std::string picked = FileExchange::TakePicked();
  if (!picked.empty()) ImportFile(picked);
}

// The line is logged even when the panel has no text to show it on.
void Progress_Transfer_Buttons::Show(const std::string& line) {
  Log::Line("progress: " + line);
  FindText();
  if (progress_Transfer_Text) progress_Transfer_Text->SetText(line);
}

std::string Progress_Transfer_Buttons::NewestExport(const std::string& folder) {
  std::error_code ec;
  fs::path newest;
  fs::file_time_type newestTime{};
  // The error_code forms keep a missing or unreadable folder from throwing: the loop ends, and the
  // result is the newest file found so far, or empty.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path& p = it->path();
    const std::string name = p.filename().string();
    // The length test comes first because the subtraction after it would wrap around for a name
    // shorter than the extension. It also drops a file named with the extension alone.
    if (name.size() <= std::string_view(kExtension).size() ||
        name.compare(name.size() - std::string_view(kExtension).size(), std::string::npos, kExtension) != 0)
      continue;
    // A separate code, so one file that cannot be read is skipped without ending the whole search.
    std::error_code tec;
    const auto t = fs::last_write_time(p, tec);
    if (tec || !it->is_regular_file(tec)) continue;
    // Ties (files copied in the same second) go to the later name, which holds the later time.
    if (newest.empty() || t > newestTime || (t == newestTime && p.filename() > newest.filename())) {
      newest = p;
      newestTime = t;
    }
  }
  return newest.string();
}

void Progress_Transfer_Buttons::Export_Progress() {
  // An export takes back an armed import, so the next import press asks again.
  armedFile_.clear();
  KeyValueStore* store = Engine::Get().store();
  if (!store || store->path().empty()) return Show("There is no saved progress to export.");
  // Whatever is still waiting to be saved goes into the file too.
  store->Flush();
  const std::string name = ExportName(store->path());
  if (FileExchange::InBrowser()) {
    std::string bytes;
    const Progress_Transfer::Result r = Progress_Transfer::ExportBytes(store->path(), &bytes);
    if (!r.ok()) return Show("Export failed: " + r.message);
    if (!FileExchange::Offer(name, bytes)) return Show("This page cannot offer downloads.");
    return Show("Exported as the download " + name + ".");
  }
  const std::string file = (fs::path(FolderOf(store->path())) / name).string();
  const Progress_Transfer::Result r = Progress_Transfer::Export(store->path(), file);
  if (!r.ok()) return Show("Export failed: " + r.message);
  Show("Exported to " + file);
}

void Progress_Transfer_Buttons::Import_Progress() {
  KeyValueStore* store = Engine::Get().store();
  if (!store || store->path().empty()) return Show("There is no profile to import into.");
  if (FileExchange::InBrowser()) {
    // Nothing is shown when the dialog opens; the answer arrives later through Update.
    if (!FileExchange::AskForFile()) Show("This page cannot open files.");
    return;
  }
  const std::string newest = NewestExport(FolderOf(store->path()));
  if (newest.empty()) {
    armedFile_.clear();
    return Show("No progress file (*" + std::string(kExtension) + ") in " + FolderOf(store->path()) + ".");
  }
  // The armed path is compared with the newest file as of this press. If a newer one has turned up
  // since the first press, it is checked and announced in its turn instead of being imported
  // unasked.
  if (armedFile_ == newest) return ImportFile(newest);
  // First press: say which file it would take, after checking it, and wait for the second.
  armedFile_.clear();
  const Progress_Transfer::Result check = Progress_Transfer::CheckFile(newest);
  if (!check.ok()) return Show("Cannot import " + newest + ": " + check.message);
  // Armed only after the check has passed, so a second press on a bad file repeats the check and
  // its message.
  armedFile_ = newest;
  Log::Line("progress: " + newest + " is good progress, " + check.message);
  Show("Press again to load " + fs::path(newest).filename().string() + ".");
}

void Progress_Transfer_Buttons::ImportFile(const std::string& file) {
  // Disarmed before the attempt, so after a refusal another try in a window takes two presses
  // again.
  armedFile_.clear();
  KeyValueStore* store = Engine::Get().store();
  if (!store) return;
  const Progress_Transfer::Result r = Progress_Transfer::ImportInto(*store, file);
  if (!r.ok()) return Show("Import refused: " + r.message + ". Nothing was changed.");
  Show("Imported from " + file);
  // Every screen reads the new profile from the start, as at a launch.
  Engine::Get().scenes().LoadScene("Menu");
}
