#include "export/files/EquationTextFile.h"

#include <fstream>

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

}  // namespace vorne
