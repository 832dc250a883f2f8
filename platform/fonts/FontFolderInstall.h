#pragma once
// Installing the program's fonts for the desktop: the font files of a folder
// copied into the user's own fonts folder, where fontconfig's standard
// configuration finds them for every program.
//
// The copy is made in a temporary folder beside the target and checked
// before it takes the target's place; only then does an older copy go to
// the Trash. Any failure keeps the old folder and removes the temporary one.
// No link is ever followed: only regular font files are copied, and a target
// or fonts folder that is a link is refused.
#include <chrono>
#include <string>

namespace vorne {

// The folder the fonts are installed as, inside the user's fonts folder.
inline constexpr char kInstalledFontsFolderName[] = "Quorvitex Vorne Fonts";

// $XDG_DATA_HOME/fonts (~/.local/share/fonts); empty without a home.
std::string UserFontsFolder();

// A file name of a font file the install copies (.otf, .ttf, .ttc).
bool IsFontFileName(const std::string& name);

struct FontFolderInstall {
  bool installed = false;
  std::string reason;  // why not, for the user
  std::string folder;  // where the fonts are now
};

// Copies the font files of `source` into UserFontsFolder()/kInstalledFontsFolderName.
FontFolderInstall InstallFontFolder(const std::string& source);

// Runs fc-cache on the folder (posix_spawn, an argument vector, output
// discarded); it is stopped after `limit`. True when it ended well in time.
bool RefreshFontCache(const std::string& folder, std::chrono::milliseconds limit);

}  // namespace vorne
