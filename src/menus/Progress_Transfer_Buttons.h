#pragma once
#include <string>

#include "core/Component.h"

class Text;

// The "Export progress" and "Import progress" buttons of the settings panel, and the line under
// them that says what happened.
//
// In a window the files live in the save folder (the profile's), where the player can copy them
// to and from another device: export writes NAME-YYYYMMDD-HHMMSS.strikeline-progress there and
// says where; import takes the newest such file there, says which one and what it would replace,
// and imports at the second press, so one stray tap never replaces anything. In the browser,
// export is a download and import opens the browser's file dialog; the picked file is imported
// as soon as it arrives. After an import the hub starts again on the new profile, and its notice
// says where the replaced profile was kept.
class Progress_Transfer_Buttons : public Component {
 public:
  static void BindOperations();
  static constexpr const char* kExtension = ".strikeline-progress";

  void Start() override;
  void Update() override;

  void Export_Progress();
  void Import_Progress();

  // The newest progress file in `folder`, or empty.
  static std::string NewestExport(const std::string& folder);

  Text* progress_Transfer_Text = nullptr;

 private:
  void FindText();
  void Show(const std::string& line);
  void ImportFile(const std::string& file);
  std::string armedFile_;  // the file a second press of import takes
};
