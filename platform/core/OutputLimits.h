#pragma once
// Upper bounds on what the program makes or takes whole from files it is
// handed (pictures it draws, files it reads back, packages it indexes), kept
// beside the readers' limits of Limits.h. Past one, the work is refused with
// a clear error before anything is allocated for it.
#include <cstddef>
#include <cstdint>

namespace vorne::limits {

// Largest file an equation is read back from when its kind is detected (a
// picture or document of the program's, or an equation text): one
// equation's picture stays far below it, so a larger file is refused before
// it is read.
inline constexpr std::size_t kMaxEquationFileBytes = std::size_t{64} << 20;

// Most pixels a picture of an equation may have (four bytes each while it is
// drawn, so 128 MB): a huge size or view rate is refused before the image is
// made rather than after minutes of drawing and a file of gigabytes.
inline constexpr std::int64_t kMaxPicturePixels = std::int64_t{32} << 20;

// Most entries a zip package (a Word document) may have: one of ten thousand
// equations holds about thirty thousand parts.
inline constexpr std::size_t kMaxZipEntries = std::size_t{1} << 18;

}  // namespace vorne::limits
