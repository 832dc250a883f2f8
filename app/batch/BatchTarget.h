#pragma once
// The file a batch conversion writes: made empty under its name first, so
// that the name is taken in the run's order, and written afterwards through
// the same open file, wherever a later conflict renaming has moved it.
#include "platform/core/FourCharCode.h"

#include <memory>
#include <string>
#include <string_view>

namespace batch {

class Target {
 public:
  // Makes the empty file folder/name with the type and creator of the output
  // kind. Nothing, with `err` set, when the name is not one file name in the
  // folder (-37), the file exists (-48) or the file system refuses it.
  static std::unique_ptr<Target> Create(const std::string& folder, const std::string& name,
                                        vorne::FourCharCode saveType, short& err);
  ~Target();
  Target(const Target&) = delete;
  Target& operator=(const Target&) = delete;

  // Writes the bytes as the file's whole content; false when that fails.
  bool Write(std::string_view bytes);

 private:
  explicit Target(int descriptor) : m_descriptor(descriptor) {}
  int m_descriptor;
};

// True when `name` names a file inside its folder: not empty, no slash or
// NUL, and neither "." nor "..".
bool IsSingleFileName(const std::string& name);

}  // namespace batch
