#pragma once
// The equation a file holds: its own text, or the equation data that the
// program's pictures and documents carry (EPS, PDF, SVG, PICT, PNG, JPEG,
// GIF, TIFF, WMF), or a foreign editor's MathType data in them.
#include "export/readback/PictureData.h"
#include "platform/core/FourCharCode.h"

#include <optional>
#include <string>
#include <string_view>

namespace files {

inline constexpr vorne::FourCharCode kWmfKind = vorne::FourCharCodeFromText("WMF ");
inline constexpr vorne::FourCharCode kTiffKind = vorne::FourCharCodeFromText("TIFF");

// The file's kind: its type code or the kind its bytes show, else the kind
// its extension names (a ".wmf" name is a WMF picture); 0 when unknown.
vorne::FourCharCode DetectFileKind(const std::string& path);

struct EquationRead {
  std::optional<std::string> text;  // the equation text
  std::string error;                // why there is none
};

// The equation carried by bytes of that kind; `choice` says which of
// MathType's two forms is tried first where a file holds both.
EquationRead ReadEquationFromBytes(vorne::FourCharCode kind, std::string_view bytes,
                                   readback::MathTypeChoice choice = {});

// The equation a graphic placed in a page layout carries, whatever its kind
// (the page-layout plug-in sends the bytes without it): read as a PICT clip
// or image, as EPS or PDF, as WMF, and last as SVG.
EquationRead ReadEquationFromGraphic(std::string_view bytes);

// Empty when the file at `path` may be read for an equation: a regular file
// (a pipe or device could block or never end) no larger than the largest
// equation file; else why not, in the user's words.
std::string EquationFileFault(const std::string& path);

// Reads the file, detects its kind (reported through `kind` when given) and
// finds the equation in it.
EquationRead ReadEquationFromFile(const std::string& path, vorne::FourCharCode* kind = nullptr);

}  // namespace files
