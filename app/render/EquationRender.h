#pragma once
// An equation text turned into a picture: load, lay out at a view rate and
// draw through the equation view into an image of the equation's frame.
#include "platform/gfx/CairoCanvas.h"

#include <memory>
#include <string>

namespace vorne {

inline constexpr short kDefaultRenderRate = 100;
inline constexpr short kMinRenderRate = 25;
inline constexpr short kMaxRenderRate = 3200;

// Prepares the process-wide tables the model draws from; once per process.
void PrepareEquationTables();

struct RenderedEquation {
  std::unique_ptr<CairoCanvas> image;  // null on failure
  std::string error;                   // why, when there is no image
};

// Any allocation refused on the way fails the render: no image, an error.
RenderedEquation RenderEquationText(const std::string& text, short rate);

// Reads `inPath`, renders it and writes `outPath` as PNG. The file is replaced
// whole (ReplaceFileContents), so a failure leaves what was there.
// Returns an empty string on success, else a message naming the file.
std::string RenderEquationFile(const std::string& inPath, const std::string& outPath, short rate);

}  // namespace vorne
