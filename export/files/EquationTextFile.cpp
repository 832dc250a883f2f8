#include "export/files/EquationTextFile.h"

#include <fstream>

#include "platform/core/FileReplace.h"
#include "platform/core/Limits.h"

namespace vorne {

std::string ReadEquationTextFile(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return path + ": cannot be read";
  text.clear();
  char buffer[65536];
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    text.append(buffer, static_cast<std::size_t>(in.gcount()));
    if (text.size() > limits::kMaxEquationTextBytes) return path + ": the equation text is too large";
  }
  if (in.bad()) return path + ": cannot be read";
  return {};
}

std::string WriteEquationFile(const std::string& inPath, const std::string& outPath, const EquationFileMaker& make,
                              const std::string& writeFailure) {
  std::string text;
  if (std::string failure = ReadEquationTextFile(inPath, text); !failure.empty()) return failure;
  std::string bytes;
  if (std::string reason = make(text, bytes); !reason.empty()) return inPath + ": " + reason;
  if (std::string failure = ReplaceFileContents(outPath, bytes); !failure.empty())
    return outPath + ": " + writeFailure + ": " + failure;
  return {};
}

}  // namespace vorne
