#pragma once
// Reading the equation text an export starts from, and writing the file an
// export makes of it.
#include <functional>
#include <string>

namespace vorne {

// Reads the equation text at `path` into `text`, refusing a file larger than
// the equation-text limit before holding it whole. Returns an empty string on
// success, else the reason, naming the file.
std::string ReadEquationTextFile(const std::string& path, std::string& text);

// How an export makes the bytes of its file from an equation text: an empty
// string with `bytes` set, else the reason.
using EquationFileMaker = std::function<std::string(const std::string& text, std::string& bytes)>;

// Reads the equation text file `inPath`, makes the export's bytes of it and
// writes them to `outPath` under a temporary name moved into place, so that a
// failure keeps the old file and concurrent writers never see each other's
// half-written output. Returns an empty string on success, else a message
// naming the file: "IN: reason" when nothing could be made, "OUT:
// writeFailure: reason" when the file cannot be written.
std::string WriteEquationFile(const std::string& inPath, const std::string& outPath, const EquationFileMaker& make,
                              const std::string& writeFailure);

}  // namespace vorne
