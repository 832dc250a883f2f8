#pragma once
// Equation texts read from a file and written out as EPS files.
#include "export/eps/EpsSettings.h"
#include "model/CEqn.h"

#include <memory>
#include <string>

namespace eps {

// Whether an equation read from its text is laid out at its own rate, or
// left for a caller that lays it out at another rate anyway.
enum class LoadedLayout { kLaidOut, kNotLaidOut };

// The equation of a QXF text, laid out unless asked not to; null with
// `error` set when the text does not hold one.
std::unique_ptr<CEqn> LoadEquationText(const std::string& text, std::string& error,
                                       LoadedLayout layout = LoadedLayout::kLaidOut);

// Reads the QXF file `inPath` and writes its EPS to `outPath`, under a
// temporary name first so that a failure leaves no file. Returns an empty
// string on success, else a message naming the file.
std::string WriteEquationEpsFile(const std::string& inPath, const std::string& outPath, const EpsSettings& settings);

// The same, converting the EPS to PDF with the equation's data kept in it.
std::string WriteEquationPdfFile(const std::string& inPath, const std::string& outPath, const EpsSettings& settings);

}  // namespace eps
