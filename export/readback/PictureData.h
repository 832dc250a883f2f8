#pragma once
// The equation's own text found again in picture and image bytes: the clip
// comments of PICT pictures (3.0 raw, 3.5 compressed and 6-bit encoded), the
// web form in PNG, JPEG and GIF images, the compressed text of WMF pictures,
// and, failing those, a foreign editor's MathType data through the MathType
// import.
#include <optional>
#include <string>
#include <string_view>

namespace readback {

// The kind of equation data the bytes hold, by the first marker found.
// clang-format off
enum ClipVersion : int {
  kNoClip = 0,
  kClip30 = 30,
  kClip35 = 35,
  kImageData = 70,
  kMathType3 = 1030,
  kMathType5 = 1050,
  kMathType6 = 1060,
};
// clang-format on

ClipVersion getPICTClipVersion(std::string_view bytes);

// Every raw segment between a start and an end marker, joined.
std::optional<std::string> ReadClip30ToHandle(std::string_view bytes);
// The 6-bit text between the first start marker and the next end marker, decoded and expanded.
std::optional<std::string> ReadClip35ToHandle(std::string_view bytes);
// The web form after "QuorvitexQXF" (JPEG), "QuorviteQXF" (GIF, as data
// sub-blocks or as one run after a size byte) or "tEXtQuorvitex" (PNG), up to
// the next NUL byte, decoded and expanded.
std::optional<std::string> ReadQXF6bitToHandle(std::string_view bytes);

struct ReadBack {
  std::optional<std::string> text;  // the equation text
  std::string error;                // why there is none
};

// Whether MathType's MathML is preferred over its MTEF data when both are there.
struct MathTypeChoice {
  bool mathMLOverMtef = false;
};

// MathType's MathML among other bytes (the first "<math display" element
// with an end), imported.
ReadBack ReadMathTypeMathMLToHandle(std::string_view bytes);
// The bytes through the MathType import.
ReadBack loadMathTypePICT(std::string_view bytes);

// PICT clip or image bytes to the equation text, by the kind of data found.
ReadBack ConvertPICTClipToQXFM(std::string_view bytes, MathTypeChoice choice = {});

// WMF bytes: a "Quorvitex" marker, a 32-bit little-endian count and that many
// bytes of compressed text; else the whole bytes through the MathType import.
ReadBack loadWMF(std::string_view bytes);

}  // namespace readback
