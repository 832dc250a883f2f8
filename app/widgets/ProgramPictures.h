#pragma once
// The pictures the program ships for its dialogs, found by number: the PNG
// file "<number>.png" in the program's picture folder (share/vorne/pictures
// beside the executable unless set otherwise, e.g. by a test).
#include "platform/gfx/PngImage.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace vorne::widgets {

class ProgramPictures {
 public:
  static const std::string& Folder();
  static void SetFolder(std::string folder);
  // The folder shipped beside the executable.
  static std::string DefaultFolder();
  static std::string PathOf(int number);
  // Null when the file is missing, empty or not a readable PNG.
  static std::unique_ptr<PngImage> Read(int number);
};

// The picture an indexed picture view draws: base + index, else (for a
// negative index or a missing picture) base - 1, else none. Nothing without
// a base.
std::optional<int> ChooseIndexedPicture(int base, int index, const std::function<bool(int)>& readable);

}  // namespace vorne::widgets
