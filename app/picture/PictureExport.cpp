#include "app/picture/PictureExport.h"

#include "app/files/CFileInspector.h"
#include "export/codec/SixBitText.h"
#include "export/eps/EpsFile.h"
#include "export/files/EquationTextFile.h"
#include "export/raster/GifImage.h"
#include "export/raster/JpegImage.h"
#include "export/raster/PictFile.h"
#include "export/raster/PngImage.h"
#include "export/raster/TiffImage.h"
#include "foundation/HMemory.h"
#include "foundation/HString.h"
#include "model/qxf/QxfWriter.h"
#include "platform/core/FileReplace.h"
#include "platform/core/FourCharCode.h"
#include "platform/fs/FinderInfo.h"

#include <cctype>
#include <filesystem>
#include <new>

namespace picture {

namespace {

constexpr short kFullRate = 100;

vorne::FourCharCode FileTypeOf(PictureKind kind) {
  switch (kind) {
    case PictureKind::kPng: return vorne::FourCharCodeFromText("PNGf");
    case PictureKind::kJpeg: return vorne::FourCharCodeFromText("JPEG");
    case PictureKind::kTiff: return vorne::FourCharCodeFromText("TIFF");
    case PictureKind::kGif: return vorne::FourCharCodeFromText("GIFf");
    case PictureKind::kPict: return vorne::FourCharCodeFromText("PICT");
  }
  return 0;
}

std::string PictureWebDataOf(CEqn& eqn, PictureKind kind) {
  HString text;
  qxf::eq_save_all(eqn, text);
  HStHandle web(MakeQXFWebData(text, WebDataCompressionOf(kind)));
  if (!web.Get()) return {};
  return std::string(*web.Get(), static_cast<std::size_t>(get_handle_size(web.Get())));
}

}  // namespace

std::optional<PictureKind> PictureKindOfName(const std::string& path) {
  std::string extension = std::filesystem::path(path).extension().string();
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (extension == ".png") return PictureKind::kPng;
  if (extension == ".jpg" || extension == ".jpeg") return PictureKind::kJpeg;
  if (extension == ".tif" || extension == ".tiff") return PictureKind::kTiff;
  if (extension == ".gif") return PictureKind::kGif;
  if (extension == ".pict" || extension == ".pic") return PictureKind::kPict;
  return std::nullopt;
}

PictureParts PartsOf(PictureKind kind) {
  return kind == PictureKind::kPict ? PictureParts::kWhole : PictureParts::kPixelsOnly;
}

BlockCompression WebDataCompressionOf(PictureKind kind) {
  return kind == PictureKind::kPng ? BlockCompression::kQuick : BlockCompression::kStandard;
}

std::optional<std::string> ExportPicture(PictureKind kind, const EquationPicture& picture, const std::string& webData,
                                         const PictureOptions& options) {
  switch (kind) {
    case PictureKind::kPng:
      return raster::ExportPNG(picture.pixels, webData,
                               raster::PngExportOptions{options.whiteBackground, options.resolutionDpi});
    case PictureKind::kJpeg: return raster::ExportJpeg(picture.pixels, webData);
    case PictureKind::kTiff: return raster::ExportTIFF(picture.pixels);
    case PictureKind::kGif: return raster::ExportGif(picture.pixels, webData);
    case PictureKind::kPict: {
      std::optional<std::string> copy = raster::ExportPict(picture.bytes);
      if (copy) *copy = raster::PictFileBytes(*copy);
      return copy;
    }
  }
  return std::nullopt;
}

PictureOptions SaveAsPictureOptions(const CPref& prefs, std::uint16_t exportRatePercent) {
  PictureOptions options;
  options.resolutionDpi = static_cast<std::uint16_t>(prefs.m_ImageResolution);
  options.useBitmapPict = prefs.m_UseBitmapPICT;
  options.whiteBackground = prefs.m_WhiteBackground;
  options.useMinimumBoundingBox = prefs.m_UseMinimumBoundingBox;
  options.baselineShiftTenths = prefs.m_PictBaselineShift;
  options.copyRatePercent = exportRatePercent;
  return options;
}

PictureOptions OptionsAtRate(short rate) {
  PictureOptions options;
  if (rate <= kFullRate) {
    options.copyRatePercent = static_cast<std::uint16_t>(rate);
  } else {
    options.resolutionDpi = static_cast<std::uint16_t>(kScreenDpi * rate / kFullRate);
  }
  return options;
}

PictureOptions FactorySaveAsOptions(short rate) {
  PictureOptions options = SaveAsPictureOptions(CPref::FactoryRecord(), kFullRate);
  const PictureOptions atRate = OptionsAtRate(rate);
  options.resolutionDpi = atRate.resolutionDpi;
  options.copyRatePercent = atRate.copyRatePercent;
  return options;
}

std::optional<std::string> EquationPictureFileBytes(const std::string& text, PictureKind kind,
                                                    const PictureOptions& options, std::string& error) {
  // The picture lays the equation out at its own rate, so it is laid out
  // once, there. The equation is dropped after drawing, so nothing needs
  // putting back, and its text is saved as drawn: the view rate and the
  // display aids the picture hides are no part of the text.
  std::unique_ptr<CEqn> eqn = eps::LoadEquationText(text, error, eps::LoadedLayout::kNotLaidOut);
  if (!eqn) return std::nullopt;
  std::optional<EquationPicture> picture =
      eq_make_pictureForCAndP(*eqn, nullptr, options, error, PartsOf(kind), AfterPicture::kLeaveAsDrawn);
  if (!picture) return std::nullopt;
  const std::string webData = kind == PictureKind::kTiff ? std::string() : PictureWebDataOf(*eqn, kind);
  return ExportPicture(kind, *picture, webData, options);
}

std::string WriteEquationPictureFile(const std::string& inPath, const std::string& outPath, PictureKind kind,
                                     const PictureOptions& options) {
  std::string text;
  if (std::string failure = vorne::ReadEquationTextFile(inPath, text); !failure.empty()) return failure;
  try {
    std::string error;
    std::optional<std::string> bytes = EquationPictureFileBytes(text, kind, options, error);
    if (!bytes) return (error.empty() ? outPath + ": the picture cannot be encoded" : inPath + ": " + error);
    if (const std::string reason = vorne::ReplaceFileContents(outPath, *bytes); !reason.empty())
      return outPath + ": the picture cannot be written: " + reason;
  } catch (const std::bad_alloc&) {
    return inPath + ": not enough memory to make the picture";
  }
  // Where the file system keeps no user attributes, the file's bytes still tell its kind.
  (void)vorne::WriteFinderInfo(outPath, FileTypeOf(kind), files::kCreatorCode);
  return {};
}

}  // namespace picture
