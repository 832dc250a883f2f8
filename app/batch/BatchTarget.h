#pragma once
// The file a batch conversion writes: written whole under a temporary name of
// its own in the destination folder, and given its name only then, so that a
// run that stops half-way (killed, out of disk) never leaves an empty or
// partial file under an output's name.
#include "platform/core/FourCharCode.h"

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

namespace batch {

class Target {
 public:
  // Makes the temporary file for folder/name, with the type and creator of
  // the output kind. Nothing, with `err` set, when the name is not one file
  // name in the folder (-37), a file of that name exists (-48, unless
  // `nameMayBeTaken`: the commit moves it aside) or the file system refuses it.
  static std::unique_ptr<Target> Create(const std::string& folder, const std::string& name,
                                        vorne::FourCharCode saveType, short& err, bool nameMayBeTaken = false);
  // Removes the temporary file unless it was given its name.
  ~Target();
  Target(const Target&) = delete;
  Target& operator=(const Target&) = delete;

  // Writes the bytes as the file's whole content; false when that fails.
  bool Write(std::string_view bytes);
  // Gives the written file its name, never replacing an entry of that name:
  // one taken meanwhile (by this run or another) is moved aside to the next
  // free "old N" name first when `renameConflict` is set, and otherwise
  // refuses the name (-48 in `err`). True when the file has its name. When
  // the file there cannot be moved aside, why goes to `reason` when given.
  bool Commit(bool renameConflict, std::FILE* log, short& err, std::string* reason = nullptr);
  // Removes the file of a failed conversion.
  void Discard();

 private:
  Target(int descriptor, std::string folder, std::string name, std::string temporary)
      : m_descriptor(descriptor),
        m_folder(std::move(folder)),
        m_name(std::move(name)),
        m_temporary(std::move(temporary)) {}
  int m_descriptor;
  std::string m_folder;
  std::string m_name;
  std::string m_temporary;  // empty once committed or discarded
};

// True when `name` names a file inside its folder: not empty, no slash or
// NUL, and neither "." nor "..".
bool IsSingleFileName(const std::string& name);

}  // namespace batch
