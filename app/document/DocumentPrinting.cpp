#include "app/document/DocumentPrinting.h"

#include "foundation/TextIds.h"
#include "platform/core/PString.h"
#include "platform/res/StringLists.h"
#include "platform/ui/Alerts.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

namespace vorne::printing {

namespace {

// The smallest resolution a picture is tried at: the screen's.
constexpr int kLowestPictureDpi = kPointsPerInch;

// An edge at `from` dots per inch at `to`, truncated toward zero; in 64
// bits, because a wide 16-bit frame times 1200 / 72 passes 16 bits by far.
std::int64_t ScaledEdge(std::int16_t edge, int from, int to) { return std::int64_t{edge} * to / from; }

// A drawing of `width` by `height` dots, shrunk to fit the printable area,
// keeping its proportions, when larger, and placed at its top left.
print::DeviceRect FitOnPage(std::int64_t width, std::int64_t height, const print::DeviceRect& printable) {
  if (width > printable.Width() || height > printable.Height()) {
    // Too large for the page: smaller, never cut off and never stretched.
    if (width * printable.Height() > height * printable.Width()) {
      height = height * printable.Width() / width;
      width = printable.Width();
    } else {
      width = width * printable.Height() / height;
      height = printable.Height();
    }
  }
  return {printable.left, printable.top, printable.left + width, printable.top + height};
}

std::string WithStatus(std::string format, OSStatus status) {
  const std::string number = std::to_string(status);
  const std::size_t at = format.find("%d");
  if (at == std::string::npos) return format + " (" + number + ")";
  return format.replace(at, 2, number);
}

}  // namespace

OSStatus SetPICTBounds(PrintRecord& record, const Rect& frame) {
  record.bounds = Rect{0, 0, static_cast<std::int16_t>(frame.bottom - frame.top),
                       static_cast<std::int16_t>(frame.right - frame.left)};
  return noErr;
}

std::uint32_t MyGetDocumentNumPagesInDoc(const PrintRecord&) { return 1; }

void SetPrintSettingsOnPrivateData(PrintRecord& record, std::optional<print::PrintSettings> settings) {
  record.printSettings = std::move(settings);
}

OSStatus MySetupPageFormatForPrinting(print::PrintSession& session, PrintRecord& record, print::PageFormat& format) {
  if (record.pageFormat) {
    const OSStatus status = session.ValidatePageFormat(*record.pageFormat);
    if (status != noErr) {
      record.pageFormat.reset();
      return status;
    }
    format = *record.pageFormat;
    return noErr;
  }
  format = session.DefaultPageFormat();
  // The page is drawn at 300 dots per inch unless the printer says otherwise.
  format.resolutionDpi = print::PageFormat{}.resolutionDpi;
  record.pageFormat = format;
  return noErr;
}

print::DeviceRect PrintTarget(const Rect& bounds, int boundsDpi, int printerDpi, const print::DeviceRect& printable) {
  return FitOnPage(ScaledEdge(bounds.right, boundsDpi, printerDpi) - ScaledEdge(bounds.left, boundsDpi, printerDpi),
                   ScaledEdge(bounds.bottom, boundsDpi, printerDpi) - ScaledEdge(bounds.top, boundsDpi, printerDpi),
                   printable);
}

print::DeviceRect OutlineTarget(double width, double height, int printerDpi, const print::DeviceRect& printable) {
  const auto dots = [printerDpi](double points) {
    return std::max<std::int64_t>(1, std::llround(points * printerDpi / kPointsPerInch));
  };
  return FitOnPage(dots(width), dots(height), printable);
}

eps::EpsPlacement PlaceOnPaper(double width, double height, const print::PaperLayout& paper) {
  eps::EpsPlacement placement;
  placement.paperWidth = paper.width;
  placement.paperHeight = paper.height;
  placement.left = paper.printableLeft;
  placement.top = paper.printableTop;
  if (width > 0 && height > 0)
    placement.scale = std::min({1.0, paper.printableWidth / width, paper.printableHeight / height});
  return placement;
}

int PictureDpi(int printerDpi) { return std::clamp(printerDpi, 1, kMaxPictureDpi); }

OSStatus DrawPICTData(print::PrintSession& session, PrintRecord& record, int printerDpi) {
  if (record.kind != 0) return noErr;
  if (session.TakesPdfPages() && record.makePdfPage) {
    if (std::optional<std::string> page = record.makePdfPage(session.Paper())) return session.DrawPdfPage(*page);
    // Without Ghostscript the file gets the outlines a printer gets.
  }
  if (record.makeOutlines && printerDpi > 0) {
    if (std::optional<print::VectorDrawing> drawing = record.makeOutlines();
        drawing && drawing->width > 0 && drawing->height > 0)
      return session.DrawVector(*drawing,
                                OutlineTarget(drawing->width, drawing->height, printerDpi, session.PrintableArea()));
    // Outlines that cannot be made leave the picture.
  }
  if (!record.makePicture || printerDpi <= 0) return kNoPrintPicture;
  // A picture past the size limits is made again at half the resolution,
  // down to the screen's.
  std::optional<raster::RasterImage> picture;
  int dpi = PictureDpi(printerDpi);
  for (;; dpi /= 2) {
    picture = record.makePicture(dpi);
    if (picture || dpi <= kLowestPictureDpi) break;
  }
  if (!picture || picture->Empty() || picture->width > INT16_MAX || picture->height > INT16_MAX) return kNoPrintPicture;
  // The picture made at the resolution is the 100 % picture laid out for
  // it: its own size sets the place on the page.
  const Rect frame{0, 0, static_cast<std::int16_t>(picture->height), static_cast<std::int16_t>(picture->width)};
  const print::DeviceRect target = PrintTarget(frame, dpi, printerDpi, session.PrintableArea());
  const print::RgbImage image{picture->width, picture->height, picture->rgb.data(), picture->RowBytes()};
  return session.DrawImage(image, target);
}

OSStatus MyDoPrintLoop(print::PrintSession& session, print::PrintSettings& settings, PrintRecord& record) {
  const int dpi = session.ResolutionDpi();
  if (dpi <= 0) return print::kPrintJobFailed;
  // A document has one page: "all pages" and any range print that page.
  settings.firstPage = 1;
  if (settings.lastPage > 1) settings.lastPage = 1;

  OSStatus status = session.BeginDocument();
  if (status != noErr) return status;
  OSStatus loopError = noErr;
  for (std::uint32_t page = settings.firstPage; page <= settings.lastPage; ++page) {
    if ((loopError = session.Error()) != noErr) break;
    if ((loopError = session.BeginPage()) != noErr) break;
    const OSStatus drawn = DrawPICTData(session, record, dpi);
    if (drawn == kNoPrintPicture) {
      // An empty page is not a printed equation: nothing goes out.
      session.AbortDocument();
      return kNoPrintPicture;
    }
    const OSStatus ended = session.EndPage();
    loopError = drawn != noErr ? drawn : ended;
    if (loopError != noErr) break;
  }
  status = session.EndDocument();
  return loopError != noErr ? loopError : status;
}

void DoErrorAlert(OSStatus status) {
  if (status == noErr || status == print::kPrintCancelled) return;
  unsigned char format[256];
  GetIndString(format, texts::kMessageList, texts::kPrintErrorFormat);
  ParamText(WithStatus(PStringToString(format), status));
  ShowAlert(AlertKind::Stop, texts::kMessageAlertId);
}

}  // namespace vorne::printing
