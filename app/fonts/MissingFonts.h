#pragma once
// The offer to install the program's fonts for the desktop. The program
// always draws with its own fonts; other programs need them installed to
// show exported SVG, and EPS or PDF without embedded fonts, as intended.
// One caution alert names the families the desktop lacks and offers to
// install them into the user's fonts folder (item 1), to use them in this
// program only (item 2, nothing copied) or to leave things as they are
// (item 3).
#include <optional>
#include <string>
#include <vector>

namespace vorne {

// The alert's answers.
enum MissingFontsItem : short { kInstallFontsItem = 1, kOnlyHereItem = 2, kNotNowItem = 3 };

class MissingFonts {
 public:
  // `names`: the missing family names, as the program's single-byte text.
  explicit MissingFonts(std::string names);

  // True when the caller may go on normally (fonts installed, or used here
  // only); false when the user declined or the install failed (said in an alert).
  bool ShowAlert();

  // The folder of the program's fonts: $VORNE_FONT_DIR, then share/vorne/fonts
  // of the installed layout beside the executable, then the build's own.
  static std::optional<std::string> LocateFontsFolder();
  // Tests only: the places searched instead (none restores the program's).
  static void SetFontsFolderPlacesForTests(std::optional<std::vector<std::string>> places);

  // The alert's two texts.
  const std::string& Message() const { return m_Message; }
  const std::string& Explanation() const { return m_Explanation; }

 private:
  std::string m_Message;
  std::string m_Explanation;
};

// The application's hook for the model's once-per-run check.
bool InstallMissingFonts(const char* names);

}  // namespace vorne
