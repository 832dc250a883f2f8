#pragma once
// PNG files of a picture's pixels: opaque RGB, or with an alpha made from
// each pixel's lightness so that the equation lies on a transparent
// background (RGBA, or a colour table with its alphas when the picture has
// few enough colours), or RGB with white declared transparent.
#include "export/raster/RasterImage.h"

#include <cstdint>
#include <optional>
#include <string>

namespace raster {

// How strongly lightness turns into transparency, in percent.
inline constexpr int kAlphaFactorPercent = 200;

// The alpha of one pixel on a transparent background: greys up to 128 stay
// opaque, lighter greys fade with their lightness; coloured pixels stay
// opaque unless they are nearly grey and light.
std::uint8_t AlphaOfPixel(std::uint8_t red, std::uint8_t green, std::uint8_t blue, int factorPercent);

// An 8-bit RGB PNG of the image, with a pHYs chunk of `dpi` dots per inch
// unless it is 0. Nothing when libpng fails.
std::optional<std::string> EncodePng(const RasterImage& image, std::uint16_t dpi);

// Rewrites the PNG as RGBA with every pixel's alpha from AlphaOfPixel.
// False, and the PNG unchanged, when it cannot be read or written.
bool AddAlphaToPNG(std::string& png, int factorPercent, std::uint16_t dpi);
bool AddAlphaChannelToPng(std::string& png, std::uint16_t dpi);

// The PNG rewritten as RGB with a tRNS chunk declaring white transparent;
// nothing when it cannot be read or written.
std::optional<std::string> AddTransparentToPng(const std::string& png);

struct PngExportOptions {
  bool whiteBackground = false;     // on: no transparency
  std::uint16_t resolutionDpi = 0;  // written as pHYs unless 0
};

// The picture's pixels as a PNG carrying `webData` (the equation's text in
// its web form) in a text chunk unless it is empty. A transparent picture of
// at most 256 colours is written as a colour table, else as RGBA: the same
// pixels to every reader either way. Nothing when encoding fails.
std::optional<std::string> ExportPNG(const RasterImage& image, const std::string& webData,
                                     const PngExportOptions& options);

}  // namespace raster
