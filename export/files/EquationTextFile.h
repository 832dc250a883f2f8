#pragma once
// Reading the equation text an export starts from.
#include <string>

namespace vorne {

// Reads the equation text at `path` into `text`, refusing a file larger than
// the equation-text limit before holding it whole. Returns an empty string on
// success, else the reason, naming the file.
std::string ReadEquationTextFile(const std::string& path, std::string& text);

}  // namespace vorne
