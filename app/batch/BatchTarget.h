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
  // Removes the file of a failed conversion, so that no empty or partial
  // output is left to look like a result (or to take the name from the next
  // run). A file moved away from its name meanwhile is left where it is: the
  // name now belongs to someone else. The caller keeps conflict renaming in
  // the same folder from running at the same time.
  void Discard();

 private:
  Target(int descriptor, std::string path) : m_descriptor(descriptor), m_path(std::move(path)) {}
  int m_descriptor;
  std::string m_path;
};

// True when `name` names a file inside its folder: not empty, no slash or
// NUL, and neither "." nor "..".
bool IsSingleFileName(const std::string& name);

}  // namespace batch
