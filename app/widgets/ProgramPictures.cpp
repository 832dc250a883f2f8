/*
 * Finds numbered PNG files in one process-wide folder, worked out from the running executable on
 * first use and replaceable at run time, and chooses the number an indexed view shows.
 */
#include "app/widgets/ProgramPictures.h"

#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace vorne::widgets {

namespace {

std::string& FolderSetting() {
  static std::string folder = ProgramPictures::DefaultFolder();
  return folder;
}

}  // namespace

const std::string& ProgramPictures::Folder() { return FolderSetting(); }

void ProgramPictures::SetFolder(std::string folder) { FolderSetting() = std::move(folder); }

std::string ProgramPictures::DefaultFolder() {
  std::error_code ec;
  const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  // Drops the file name and its directory: /opt/x/bin/app gives /opt/x/share/vorne/pictures.
  return (executable.parent_path().parent_path() / "share" / "vorne" / "pictures").string();
}

std::string ProgramPictures::PathOf(int number) { return Folder() + "/" + std::to_string(number) + ".png"; }

std::unique_ptr<PngImage> ProgramPictures::Read(int number) {
  // With an empty folder PathOf would give a path in the root directory, such as /5.png.
  if (Folder().empty()) return nullptr;
  return PngImage::ReadFile(PathOf(number));
}

std::optional<int> ChooseIndexedPicture(int base, int index, const std::function<bool(int)>& readable) {
  if (base == 0) return std::nullopt;
  // Base 100 with index 3 gives 103 if readable, else 99; index -5 goes straight to 99.
  if (index >= 0 && readable(base + index)) return base + index;
  if (readable(base - 1)) return base - 1;
  return std::nullopt;
}

}  // namespace vorne::widgets
